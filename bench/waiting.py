"""Waits that always end."""

import time

PATIENCE = 60  # seconds


def wait_for(what, probe, interval=0.01, patience=PATIENCE):
    """Returns the first true result of `probe`."""
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        if result := probe():
            return result
        time.sleep(interval)
    raise TimeoutError(f"gave up waiting for {what}")


def wait_until_steady(what, read, tolerance, seconds):
    """Returns once the reading has stayed within `tolerance` for `seconds`."""
    readings = []
    needed = 5

    def is_steady():
        readings.append(read())
        recent = readings[-needed:]
        return len(recent) == needed and max(recent) - min(recent) <= tolerance

    wait_for(f"{what} to settle", is_steady, interval=seconds / (needed - 1))
