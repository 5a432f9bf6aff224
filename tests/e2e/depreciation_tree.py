#!/usr/bin/python3
"""Reads the Depreciation dialog and its schedule window over the
accessibility bus after a Calculate, as a screen reader would: the method
list under its label with its selected item, each field under its label with
its text, each result after its caption, and the schedule's text.

  depreciation_tree.py check   the checks; exit status 1 on the first misses
  depreciation_tree.py dump    prints the tree of every window of the program
"""
import sys

import atspi as tree

DIALOG = "Depreciation"
SCHEDULE = "Depreciation Schedule"
LISTS = {"Method:": "Declining Balance"}
# The asset typed in, as Calculate writes its fields back.
FIELDS = {
    "Asset Cost ($):": "2400.00",
    "Salvage Value ($):": "300.00",
    "Useful Life (years):": "10",
    "Declining Balance Factor (%):": "200.0",
    "Year:": "10",
}
# Year 10 of 2400.00 down to 300.00 at 200 %: the salvage floor takes only
# the 22.12 left above it (1228.80 x 0.8^6 = 322.12 at the year's start).
RESULTS = {
    "Depreciation for the Year ($):": "22.12",
    "Accumulated Depreciation ($):": "2100.00",
    "Book Value at Year End ($):": "300.00",
    "Remaining Depreciable Value ($):": "0.00",
}
LINES = [
    " Method:                   Declining Balance",
    "      1            480.00         480.00         1920.00",
    "     10             22.12        2100.00          300.00",
    "   Total          2100.00",
]


def check(dialog, schedule):
    misses = []
    tree.check_readout(dialog, FIELDS, LISTS, RESULTS, misses)
    texts = [node for node, _ in tree.walk(schedule) if node.getRoleName() == "text"]
    if len(texts) != 1:
        misses.append("%d texts in the schedule window, not 1" % len(texts))
    else:
        if texts[0].name != SCHEDULE:
            misses.append("the schedule's text is named '%s'" % texts[0].name)
        lines = (tree.text_of(texts[0]) or "").split("\n")
        misses += ["the schedule has no line %r" % line for line in LINES if line not in lines]
    return misses


def main():
    return tree.run_checks((DIALOG, SCHEDULE), check)


if __name__ == "__main__":
    sys.exit(main())
