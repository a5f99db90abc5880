"""What /proc says about processes. Any of them may end while it is being read."""

import contextlib
import os
import re
from collections import defaultdict, namedtuple
from pathlib import Path

PROC = Path("/proc")

Activity = namedtuple("Activity", "cpu_ms wake_ups")


def _read(path):
    try:
        return path.read_text(errors="replace")
    except OSError:
        return ""


def _field(text, name):
    match = re.search(rf"^{name}:\s+(\d+)", text, re.MULTILINE)
    return int(match[1]) if match else 0


def tree(root):
    children = defaultdict(list)
    for folder in PROC.glob("[0-9]*"):
        if fields := _read(folder / "stat").rpartition(")")[2].split():
            children[int(fields[1])].append(int(folder.name))
    pids = [root]
    for pid in pids:
        pids.extend(children.pop(pid, []))
    return pids


def count_named(pids, name):
    longest_name = 15
    return sum(_read(PROC / f"{pid}/comm").strip() == name[:longest_name] for pid in pids)


def is_running(pid):
    """False for a zombie too, which nothing may be there to reap."""
    return bool(_read(PROC / f"{pid}/cmdline"))


def pss_mib(pids):
    return sum(_field(_read(PROC / f"{pid}/smaps_rollup"), "Pss") for pid in pids) / 1024


def anonymous_mib(pids):
    return sum(_field(_read(PROC / f"{pid}/status"), "RssAnon") for pid in pids) / 1024


def activity_by_thread(pids):
    threads = {}
    for pid in pids:
        for thread in _threads(pid):
            if times := _read(thread / "schedstat").split():
                wake_ups = _field(_read(thread / "status"), "voluntary_ctxt_switches")
                threads[pid, int(thread.name)] = Activity(int(times[0]) / 1e6, wake_ups)
    return threads


def _threads(pid):
    try:
        return list((PROC / f"{pid}/task").iterdir())
    except OSError:
        return []


def activity_since(before, pids):
    """Thread by thread, since a thread that ends takes its counts with it."""
    cpu_ms = wake_ups = 0
    for thread, now in activity_by_thread(pids).items():
        then = before.get(thread, Activity(0, 0))
        cpu_ms += now.cpu_ms - then.cpu_ms
        wake_ups += now.wake_ups - then.wake_ups
    return Activity(cpu_ms, wake_ups)


def x_clients():
    """The connections that the X server of $DISPLAY holds, other than its listening sockets."""
    display = os.environ["DISPLAY"].lstrip(":").split(".")[0]
    servers = [folder for folder in PROC.glob("[0-9]*")
               if _read(folder / "cmdline").split("\0")[:2] in (["Xvfb", f":{display}"],
                                                                ["Xorg", f":{display}"])]
    if not servers:
        raise RuntimeError(f"no X server of display :{display} among this user's processes")
    listening = {line.split()[6] for line in _read(PROC / "net/unix").splitlines()[1:]
                 if line.split()[3] == "00010000"}
    sockets = set()
    for fd in _fds(servers[0]):
        with contextlib.suppress(OSError):
            if (target := os.readlink(fd)).startswith("socket:["):
                sockets.add(target[8:-1])
    return len(sockets - listening)


def _fds(folder):
    try:
        return list((folder / "fd").iterdir())
    except OSError:
        return []
