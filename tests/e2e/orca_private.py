#!/usr/bin/python3
"""Starts the screen reader Orca for the end-to-end test's own session.

Orca refuses to start while any other Orca of the same user is running,
whatever its display and buses: the user's own screen reader, or the Orca of
a test that is just ending. The Orca started here hears only the test's
private X server and accessibility bus, so that check is left out; all else is
Orca's own start-up, with the arguments given.

  orca_private.py PATH-TO-ORCA ORCA-ARGUMENTS...
"""
import sys


def main():
    orca = sys.argv[1]
    namespace = {"__name__": "orca_private", "__file__": orca}
    with open(orca, encoding="utf-8") as source:
        exec(compile(source.read(), orca, "exec"), namespace)  # defines Orca's main() and its helpers
    namespace["otherOrcas"] = lambda: []
    sys.argv = [orca] + sys.argv[2:]
    return namespace["main"]()


if __name__ == "__main__":
    sys.exit(main())
