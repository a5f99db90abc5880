"""The desktop's clipboard, read and held from outside either program."""

import contextlib
import subprocess
import time

from waiting import PATIENCE, wait_for

MARK = b"marked"


def _read(target=None):
    command = ["xclip", "-out", "-selection", "clipboard", *(["-target", target] if target else [])]
    return subprocess.run(command, capture_output=True, timeout=PATIENCE, check=False).stdout


@contextlib.contextmanager
def _marked():
    """Holds the clipboard with a mark of its own until a program takes it."""
    holder = subprocess.Popen(["xclip", "-in", "-quiet", "-selection", "clipboard"],
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        holder.stdin.write(MARK)
        holder.stdin.close()
        wait_for("the clipboard to be marked", lambda: _read() == MARK)
        yield _read("TARGETS")
    finally:
        if holder.poll() is None:
            holder.terminate()
        holder.wait(PATIENCE)


def ms_until_taken(act):
    """Marks the clipboard, calls `act`, which returns when it acted, and returns the milliseconds
    until a program has put something else on the clipboard, with what it put there."""
    with _marked() as marked_targets:
        acted = act()
        # The targets that the owner offers are few, where the text may be megabytes.
        wait_for("the clipboard to be taken",
                 lambda: (targets := _read("TARGETS")) and targets != marked_targets)
        taken = time.monotonic()
    return (taken - acted) * 1000, _read()
