"""Prints the benchmark's table. It writes to the home folder: run it through scripts/bench."""

import sys
import tempfile
from pathlib import Path

import programs
from loopback import Site
from measurements import BY_NAME
from report import HEADING, format_row


def main(build, *names):
    if unknown := [name for name in names if name not in BY_NAME]:
        sys.exit(f"No measurement {unknown[0]}. There are: {', '.join(BY_NAME)}.")

    with tempfile.TemporaryDirectory() as folder:
        pair = programs.prepare(Path(build).resolve(), Path(folder), Site())
        print("Each figure is the median of its n samples unless it names another statistic.",
              "Memory is PSS, of the whole process tree unless stated.\n")
        print(format_row(HEADING), flush=True)
        for name in names or BY_NAME:
            for row in BY_NAME[name](pair):
                print(format_row(row), flush=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
