#!/usr/bin/python3
"""Reads the Loan with Extra Payments dialog and its schedule window over the
accessibility bus, as a screen reader would: the one-time box under its label
with the text typed, each result read-only text named by its caption, and the schedule's text
with its Extra column and the closing line.

  loan_extra_tree.py results   the dialog's box and results only
  loan_extra_tree.py check     those and the schedule; exit status 1 on misses
  loan_extra_tree.py dump      prints the tree of every window of the program
"""
import sys
import time

import pyatspi

import atspi as tree

DIALOG = "Loan with Extra Payments"
SCHEDULE = "Loan Amortization Schedule"
BOX = "One-time Extra Payments:"
# The minus sign was refused as it was typed.
BOX_TEXT = "60 10000"
# 200000 at 6 % for 360 months, 100.00 extra from payment 1 and 10000 at 60.
RESULTS = {
    "Periodic Payment ($):": "1199.10",
    "Payments Made:": "272",
    "Last Payment Due Date:": "8/1/2047",
    "Last Payment ($):": "49.11",
    "Total Interest ($):": "162105.49",
    "Interest Saved ($):": "69570.89",
    "Time Saved (years):": "7.33",
}
LINES = [
    "   Number   Due Date   Payment      Extra    Portion   Portion     Principal",
    " Extra per Period:  $    100.00     Starting with Payment:          1",
    "      60    12/01/29    1199.10   10100.00   10401.44     897.67   169131.71",
    " The extra payments saved 88 payments and $69570.89 of interest.",
]


def check_dialog(dialog, misses):
    def expect(condition, what):
        if not condition:
            misses.append(what)

    nodes = [node for node, _ in tree.walk(dialog)]
    boxes = [node for node in nodes if node.getRoleName() == "text" and node.name == BOX]
    expect(len(boxes) == 1, "%d entry fields named '%s'" % (len(boxes), BOX))
    if boxes:
        box = boxes[0]
        expect(box.getState().contains(pyatspi.STATE_MULTI_LINE), "the box is not multi-line")
        expect(tree.text_of(box) == BOX_TEXT, "the box reads %r, not %r" % (tree.text_of(box), BOX_TEXT))
    for label, shown in RESULTS.items():
        misses += tree.result_misses(dialog, label, shown)


def check_schedule(schedule, misses):
    texts = [node for node, _ in tree.walk(schedule) if node.getRoleName() == "text"]
    if len(texts) != 1:
        misses.append("%d texts in the schedule window, not 1" % len(texts))
        return
    lines = tree.text_of(texts[0]).split("\n")
    for line in LINES:
        if line not in lines:
            misses.append("the schedule has no line %r" % line)


def run(app, mode, quiet):
    misses = []
    dialog = tree.find_named(app, DIALOG)
    if dialog is None:
        misses.append("no '%s' window on the accessibility bus" % DIALOG)
    else:
        check_dialog(dialog, misses)
    if mode == "check":
        schedule = tree.find_named(app, SCHEDULE)
        if schedule is None:
            misses.append("no '%s' window on the accessibility bus" % SCHEDULE)
        else:
            check_schedule(schedule, misses)
    if not quiet:
        for miss in misses:
            print("accessibility: " + miss)
    return not misses


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    app = tree.find_program()
    if app is None:
        print("accessibility: the program did not appear on the accessibility bus")
        return 1
    if mode == "dump":
        tree.dump(app)
        return 0
    # What Calculate and Schedule write takes a moment to reach the bus.
    for _ in range(20):
        if run(app, mode, quiet=True):
            return 0
        time.sleep(0.25)
    return 0 if run(app, mode, quiet=False) else 1


if __name__ == "__main__":
    sys.exit(main())
