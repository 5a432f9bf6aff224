#!/usr/bin/python3
"""Reads the Interest Rate Conversion dialog over the accessibility bus after
a Calculate, as a screen reader would: the nominal rate under its label with
its text, the compounding list with its selected item, the effective rate
(the unknown, which Calculate fills in and enables as every calculator does)
and the periodic rate after its caption.

  rate_conversion_tree.py check   the checks; exit status 1 on the first misses
  rate_conversion_tree.py dump    prints the tree of every window of the program
"""
import sys

import atspi as tree

DIALOG = "Interest Rate Conversion"
# 5.25 % compounded quarterly: (1 + 0.0525 / 4)^4 - 1 = 5.354 % a year, 1.312 % a quarter.
FIELDS = {"Nominal Annual Rate (%):": "5.250", "Effective Annual Rate (%):": "5.354"}
LISTS = {"Compounded:": "Quarterly"}
RESULTS = {"Periodic Rate (%):": "1.312"}


def check(dialog):
    misses = []
    tree.check_readout(dialog, FIELDS, LISTS, RESULTS, misses)
    return misses


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    app = tree.find_program()
    if app is None:
        print("accessibility: the program did not appear on the accessibility bus")
        return 1
    if mode == "dump":
        tree.dump(app)
        return 0
    dialog = tree.find_named(app, DIALOG)
    if dialog is None:
        print("accessibility: no '%s' window on the accessibility bus" % DIALOG)
        tree.dump(app)
        return 1
    misses = tree.checked_until(lambda: check(dialog))
    for miss in misses:
        print("accessibility: " + miss)
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
