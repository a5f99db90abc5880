"""Starts Quillo or the bare window and works it from outside, as a user would."""

import contextlib
import json
import shutil
import subprocess
import sys
import time
from collections import namedtuple

import processes
from waiting import PATIENCE, wait_for, wait_until_steady

# In the content area, which is the bottom of either program's window.
CONTENT_HEIGHT = 990
ADD_TAB = (1190, 38)
DELETE_TAB = (1171, 38)
DOWNLOAD_LINK = (600, 100)
PAGE_TEXT = (600, 400)
DICTIONARIES = (1127, 14)
VIEW_SIZE = "1200x915"

Pair = namedtuple("Pair", "quillo bare")


def prepare(build, folder, site):
    """Both programs, each run once so that no measurement pays for an empty cache or profile."""
    quillo = Program([_copy_bundle(build, folder, site)], site, folder / "Quillo.log")
    with quillo.running() as browser:
        sandbox = ["--sandbox"] if processes.count_named(browser.tree(), "bwrap") else []
        browser.settled_memory()
    bare = Program([build / "bench/BareWindow", site.home_page, site.pane_page, *sandbox], site,
                   folder / "BareWindow.log")
    with bare.running() as browser:
        browser.settled_memory()
    return Pair(quillo, bare)


def _copy_bundle(build, folder, site):
    contents = shutil.copytree(build / "Quillo.app", folder / "Quillo.app") / "Contents"
    file = contents / "Resources/Sites.json"
    sites = {name: site.origin if value.startswith("http") else value
             for name, value in json.loads(file.read_text()).items()}
    sites.update(HomePage=site.home_page, PaneStartPage=site.pane_page)
    file.write_text(json.dumps(sites))
    return contents / "MacOS/Quillo"


def _xdotool(*arguments):
    """Prints nothing where there is nothing to find."""
    return subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True,
                          timeout=PATIENCE, check=False).stdout.strip()


class Program(namedtuple("Program", "command site log")):
    @contextlib.contextmanager
    def running(self):
        with self.log.open("w") as log:
            browser = Browser(self.command, self.site, log)
        try:
            browser.wait_for_first_page()
            yield browser
        except Exception:
            sys.stderr.write(self.log.read_text(errors="replace"))
            raise
        finally:
            browser.quit()


class Browser:
    def __init__(self, command, site, log):
        self._site = site
        self._site.shown.clear()
        _xdotool("mousemove", 0, 0)  # or the window would open under the pointer
        self._started = time.monotonic()
        self._process = subprocess.Popen(command, stdout=log, stderr=log)
        self.pid = self._process.pid
        self.is_quillo = command[0].name == "Quillo"
        self.start_ms = self._window = self._content_top = None

    def wait_for_first_page(self):
        self.start_ms = self._ms_until_shown(self._started)
        self._window = wait_for("the window", lambda: _xdotool("getactivewindow"))
        geometry = _xdotool("getwindowgeometry", "--shell", self._window)
        height = dict(line.split("=") for line in geometry.splitlines())["HEIGHT"]
        self._content_top = int(height) - CONTENT_HEIGHT

    def quit(self):
        pids = self.tree()
        self._process.terminate()
        self._process.wait(PATIENCE)
        wait_for("the engine's processes to end",
                 lambda: not any(map(processes.is_running, pids)))

    def tree(self):
        return processes.tree(self.pid)

    def settled_memory(self):
        # PSS itself moves whenever another program maps the same libraries.
        wait_until_steady("memory", lambda: processes.anonymous_mib(self.tree()),
                          tolerance=1, seconds=1.5)
        return processes.pss_mib(self.tree())

    def wait_until_quiet(self, seconds):
        pids = self.tree()
        wait_until_steady("the processor", lambda: processes.activity_since({}, pids).cpu_ms,
                          tolerance=10, seconds=seconds)

    def click(self, point):
        """Returns the time of the release, on which a button acts."""
        x, y = point
        _xdotool("mousemove", "--window", self._window, x, self._content_top + y,
                 "mousedown", 1, "mouseup", 1)
        return time.monotonic()

    def key(self, keys):
        """Returns the time that the key was sent."""
        _xdotool("key", keys)
        return time.monotonic()

    def add_tab(self):
        """Returns the milliseconds from the click to the page being shown."""
        return self._ms_until_shown(self.click(ADD_TAB))

    def add_tabs(self, count):
        for _ in range(count):
            self.add_tab()

    def delete_tabs(self, count):
        for _ in range(count):
            self.click(DELETE_TAB)

    def open_and_close_window(self):
        _xdotool("key", "ctrl+n")
        self._ms_until_shown(time.monotonic())
        wait_for("a new window", lambda: _xdotool("getactivewindow") not in ("", self._window))
        _xdotool("key", "ctrl+w")
        wait_for("the first window", lambda: _xdotool("getactivewindow") == self._window)

    def _ms_until_shown(self, since):
        shown = wait_for("a page to be shown", self._take_shown)
        if shown.view_size != VIEW_SIZE:
            raise RuntimeError(f"a view is {shown.view_size}, not {VIEW_SIZE}")
        return (shown.time - since) * 1000

    def _take_shown(self):
        if self._process.poll() is not None:
            raise RuntimeError(f"{self._process.args[0]} ended with {self._process.returncode}")
        return self._site.shown.pop(0) if self._site.shown else None
