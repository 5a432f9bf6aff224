#!/usr/bin/python3
"""Reads the Dated Cash Flows dialog over the accessibility bus after a
Calculate, as a screen reader would: the box of flows is an entry field
under its label whose whole text reads back, and the count and every result
read under their own labels.

  dated_flows_tree.py check   the checks; exit status 1 on the first misses
  dated_flows_tree.py dump    prints the tree of every window of the program
"""
import sys

import pyatspi

import atspi as tree

DIALOG = "Dated Cash Flows"
BOX = "Cash Flows:"
# -1000 on 1/1/2023 and 1100 a year (365 days) later, at 5 % a year.
BOX_TEXT = "1/1/2023 -1000\n1/1/2024 1100"
# The count and each result under its caption: read-only text named and
# labelled by the caption, reading what it shows.
RESULTS = {
    "Number of Cash Flows:": "2",
    "Net Present Value ($):": "47.62",
    "Internal Rate of Return (%):": "10.000",
    "Total Paid Out ($):": "1000.00",
    "Total Received ($):": "1100.00",
    "First Date:": "1/1/2023",
    "Last Date:": "1/1/2024",
}


def check(dialog):
    misses = []

    def expect(condition, what):
        if not condition:
            misses.append(what)

    nodes = [node for node, _ in tree.walk(dialog)]
    boxes = [node for node in nodes if node.getRoleName() == "text" and node.name == BOX]
    expect(len(boxes) == 1, "%d entry fields named '%s'" % (len(boxes), BOX))
    if boxes:
        box = boxes[0]
        expect(BOX in tree.labelled_by(box), "the box is labelled by %s" % tree.labelled_by(box))
        expect(box.getState().contains(pyatspi.STATE_MULTI_LINE), "the box is not multi-line")
        expect(tree.text_of(box) == BOX_TEXT, "the box reads %r, not %r" % (tree.text_of(box), BOX_TEXT))

    for caption, shown in RESULTS.items():
        misses.extend(tree.result_misses(dialog, caption, shown))
    return misses


def main():
    return tree.run_checks((DIALOG,), check)


if __name__ == "__main__":
    sys.exit(main())
