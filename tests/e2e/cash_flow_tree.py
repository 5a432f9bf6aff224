#!/usr/bin/python3
"""Reads the Discounted Cash Flow dialog over the accessibility bus after a
Calculate, as a screen reader would: the cash-flow box is an entry field
under its label whose whole text reads back, and every result is read-only
text named by its own label, read unit by unit as the caret moves.

  cash_flow_tree.py check   the checks; exit status 1 on the first misses
  cash_flow_tree.py dump    prints the tree of every window of the program
"""
import sys

import pyatspi

import atspi as tree

DIALOG = "Discounted Cash Flow"
BOX = "Cash Flows (CF) in $:"
# What the flows 1000 0 and 0 1100 give at 5 % a year, one flow a year.
BOX_TEXT = "1000 0\n0 1100"
COUNT = "Number of Cash Flows:"
COUNT_TEXT = "2"
# Each result is read-only text named and labelled by its caption.
RESULTS = {
    "Net Present Value (NPV) ($):": "47.62",
    "Profitability Index (PI):": "1.05",
    "Discounted Payback (years):": "0.95",
    "Internal Rate of Return (IRR) (%):": "10.000",
    "Return On Investment (ROI) (%):": "110.000",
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
        misses += tree.text_misses(box, "the box")

    counts = [node for node in nodes if node.name == COUNT]
    expect(len(counts) == 1, "%d nodes named '%s'" % (len(counts), COUNT))
    if counts:
        expect(tree.text_of(counts[0]) == COUNT_TEXT,
               "the count reads %r, not %r" % (tree.text_of(counts[0]), COUNT_TEXT))
    for label, shown in RESULTS.items():
        misses += tree.result_misses(dialog, label, shown)
    return misses


def main():
    return tree.run_checks((DIALOG,), check)


if __name__ == "__main__":
    sys.exit(main())
