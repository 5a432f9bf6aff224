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
    return tree.run_checks((DIALOG,), check)


if __name__ == "__main__":
    sys.exit(main())
