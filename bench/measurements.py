"""The measurements. Each takes the pair of programs and yields rows of the table."""

import time
from collections import namedtuple
from pathlib import Path

import clipboard
import preferences
import processes
from loopback import DOWNLOAD_NAME, DOWNLOAD_SIZE, LINE, LONG_PAGE_LINES
from programs import DICTIONARIES, DOWNLOAD_LINK, PAGE_TEXT, Pair
from report import limit_row, margin_row, ratio_row, spread_rows
from waiting import wait_for

IDLE_SECONDS = 10

Census = namedtuple("Census", "pages page_processes own_mib")


def _interleave(programs, rounds, measure):
    """Runs one program at a time, or they would share pages of memory and halve their PSS."""
    results = Pair([], [])
    turns = list(zip(programs, results))
    for _ in range(rounds):
        for program, result in turns:
            with program.running() as browser:
                result.append(measure(browser))
        turns.reverse()
    return results


def _columns(results):
    """Splits a pair of lists of tuples into a pair of lists for each place in the tuples."""
    return map(Pair, zip(*results.quillo), zip(*results.bare))


def start(programs):
    # Enough starts that the slow ones show, which a median alone would hide.
    times = _interleave(programs, 15, lambda browser: browser.start_ms)
    yield from spread_rows("start to first page shown", "ms", times, (1.10, 1.15))


def memory(programs):
    def measure(browser):
        one_tab = browser.settled_memory()
        browser.add_tabs(19)
        return one_tab, browser.settled_memory()

    one_tab, twenty_tabs = _columns(_interleave(programs, 3, measure))
    yield ratio_row("memory with one tab", "MiB", one_tab, 1.10)
    yield ratio_row("memory with 20 tabs", "MiB", twenty_tabs, 1.10)


def _time_new_tab(browser):
    browser.wait_until_quiet(0.3)
    return browser.add_tab()


def second_tab(programs):
    yield ratio_row('"+" to page shown, 2nd tab', "ms",
                    _interleave(programs, 9, _time_new_tab), 1.15)


def fiftieth_tab(programs):
    # Getting there is slow, so its neighbours serve as further samples.
    def measure(browser):
        browser.add_tabs(46)
        return [_time_new_tab(browser) for _ in range(5)]

    times = Pair(*(sum(runs, []) for runs in _interleave(programs, 2, measure)))
    yield ratio_row('"+" to page shown, 50th tab (48th to 52nd)', "ms", times, 1.15)


def leftovers(programs):
    site = programs.quillo.site

    def open_and_close(browser, tabs):
        browser.add_tabs(tabs)
        browser.delete_tabs(tabs)
        browser.open_and_close_window()

    def census(browser):
        browser.settled_memory()
        return Census(pages=site.running_pages(),
                      page_processes=processes.count_named(browser.tree(), "WebKitWebProcess"),
                      own_mib=processes.pss_mib([browser.pid]))

    site.pages_ping = True
    with programs.quillo.running() as browser:
        open_and_close(browser, tabs=2)
        before = census(browser)
        for _ in range(10):
            open_and_close(browser, tabs=10)
        after = census(browser)
    site.pages_ping = False

    if before.pages != 2:
        raise RuntimeError(f"{before.pages} pages answer where a tab and the pane are open")
    yield limit_row("100 tabs, 10 windows closed: own process grew", "MiB",
                    after.own_mib - before.own_mib, 15)
    yield limit_row("  pages left running", "", after.pages - before.pages, 0)
    yield limit_row("  page processes left", "", after.page_processes - before.page_processes, 0)


def many_tabs(programs):
    """Quillo alone: what tabs in one window cost in memory, page processes and X clients."""
    def census(browser):
        memory = browser.settled_memory()
        return (memory, processes.count_named(browser.tree(), "WebKitWebProcess"),
                processes.x_clients())

    with programs.quillo.running() as browser:
        first = census(browser)
        browser.add_tabs(19)
        twenty = census(browser)
        browser.add_tabs(280)
        three_hundred = census(browser)
    for tabs, (memory, page_processes, clients) in ((1, first), (20, twenty),
                                                    (300, three_hundred)):
        yield limit_row(f"{tabs} tabs: memory", "MiB", memory, 1000 if tabs < 300 else 4000)
        yield limit_row("  page processes", "", page_processes, 25)
        yield limit_row("  X clients, of the whole desktop", "", clients, 64)


def long_selection(programs):
    """The whole of a page of 100,000 lines selected: Quillo's reading of it, which a press on a
    site button puts on the clipboard as the query, beside the engine's own copy of it."""
    def copied(act):
        ms, text = clipboard.ms_until_taken(act)
        if text.count(LINE.encode()) != LONG_PAGE_LINES:
            raise RuntimeError("the clipboard holds less than the whole selection")
        return ms

    def press_site_button(browser):
        ms = copied(lambda: browser.click(DICTIONARIES))
        browser.key("Escape")
        browser.wait_until_quiet(0.3)
        return ms

    def measure(browser):
        browser.click(PAGE_TEXT)
        browser.wait_until_quiet(0.5)  # or the key could come before the click
        browser.key("ctrl+a")
        # The engine is busy with a selection of that size for a while before it takes a script.
        browser.wait_until_quiet(1)
        engines = [copied(lambda: browser.key("ctrl+c")) for _ in range(3)]
        if browser.is_quillo:
            return [press_site_button(browser) for _ in range(3)], engines
        return engines, engines

    programs.quillo.site.long_pages = True
    try:
        query, copy = _columns(_interleave(programs, 2, measure))
    finally:
        programs.quillo.site.long_pages = False
    query, copy = (Pair(*(sum(runs, []) for runs in pair)) for pair in (query, copy))
    yield ratio_row(f"{LONG_PAGE_LINES:,} lines selected: site button to query", "ms", query, 1.0)
    yield ratio_row("  Ctrl+C to the engine's copy", "ms", copy, 1.15)


def idle(programs):
    def measure(browser):
        browser.wait_until_quiet(3)  # the scroll bar waits two seconds before it fades out
        pids = browser.tree()
        before = processes.activity_by_thread(pids)
        time.sleep(IDLE_SECONDS)
        return (*processes.activity_since(before, [browser.pid]),
                *processes.activity_since(before, pids))

    own_cpu, own_wake_ups, cpu, wake_ups = _columns(_interleave(programs, 2, measure))
    yield margin_row(f"idle for {IDLE_SECONDS} s: wake-ups of own process", "", own_wake_ups, 2)
    yield margin_row("  wake-ups of the tree", "", wake_ups, 5)
    yield margin_row("  CPU of own process", "ms", own_cpu, 5)
    yield margin_row("  CPU of the tree", "ms", cpu, 5)


def download(programs):
    file = Path.home() / "Desktop" / DOWNLOAD_NAME
    with programs.quillo.running() as browser:
        readings = [browser.settled_memory()]

        def has_arrived():
            readings.append(processes.pss_mib(browser.tree()))
            return file.exists()

        browser.click(DOWNLOAD_LINK)
        wait_for("the download", has_arrived, interval=0.1, patience=300)

    if file.stat().st_size != DOWNLOAD_SIZE:
        raise RuntimeError("the download is incomplete")
    file.unlink()
    yield limit_row("1 GiB download: memory grew at most", "MiB", max(readings) - readings[0], 20)


def preferences_file(programs):
    """One read of a 50 MB preferences file, as Quillo reads it at its start (a damaged one kept
    and mended), by a program of its own built beside the bare window; of each kind of file that
    costs most, the slowest and the one that takes the most memory beyond its text."""
    rounds = 3
    results = preferences.reads(Path(programs.bare.command[0]).with_name("ReadPreferences"),
                                rounds)
    kind, ms = preferences.worst(results, 0)
    yield limit_row(f"50 MB preferences file read, {kind}", "ms", ms, 2000, rounds)
    kind, mib = preferences.worst(results, 1)
    yield limit_row(f"  peak RSS beyond its text, {kind}", "MiB", mib, 64, rounds)


BY_NAME = {measurement.__name__.replace("_", "-"): measurement for measurement in
           (start, memory, second_tab, fiftieth_tab, leftovers, many_tabs, long_selection, idle,
            download, preferences_file)}
