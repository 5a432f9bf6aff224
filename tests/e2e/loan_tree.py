#!/usr/bin/python3
"""Reads the Loan Amortization dialog and its schedule window over the
accessibility bus, as a screen reader would: the frequency list under its label
with its selected item, each field's text and the payment under its caption
unit by unit at every offset, and the schedule's whole text through the text
interface of its window.

  loan_tree.py check   the checks; exit status 1 on the first misses
  loan_tree.py dump    prints the tree of every window of the program
"""
import sys

import pyatspi

from atspi import children, dump, find, find_program, result_misses, selected_items, text_misses, text_of, walk

PROGRAM = "coinwise"
LOAN = "Loan Amortization"
SCHEDULE = "Loan Amortization Schedule"
LIST = "Payments are Made:"
# What each field reads after Calculate, the numbers as written back, and the
# result under its caption.
FIELDS = {
    "Prepared for:": "Sample Borrower",
    "First Payment Due Date:": "11/30/1994",
    "Number of Payments:": "14",
    "Annual Rate (%):": "12.000",
    "Loan Principal ($):": "1000.00",
    "Balloon Payment ($):": "200.00",
}
RESULT = ("Periodic Payment ($):", "63.52")
ITEMS = ["Monthly", "Quarterly", "Semiannually", "Annually"]
# Lines of the schedule of the loan typed in (today's date is the clock's).
LINES = [
    "         L O A N   A M O R T I Z A T I O N   S C H E D U L E",
    " Loan Principal:   $    1000.00     Annual Interest Rate (%): 12.000",
    " Number of Payments:         14     Payments are made:       Monthly",
    "       1    11/30/94      63.52      53.52      10.00      946.48",
    "      14    12/30/95     263.52     260.91       2.61        0.00",
    "      Annual Totals:     962.25     892.42      69.83",
]












def check(loan, schedule):
    misses = []

    def expect(condition, what):
        if not condition:
            misses.append(what)

    lists = [node for node, _ in walk(loan) if node.getRoleName() in ("list", "list box")]
    expect(len(lists) == 1, "%d lists in the loan dialog, not 1" % len(lists))
    if lists:
        box = lists[0]
        expect(box.name == LIST, "the list is named '%s', not '%s'" % (box.name, LIST))
        names = [child.name for child in children(box)]
        expect(names == ITEMS, "the list's items are %s" % names)
        expect(selected_items(box) == ["Monthly"], "the selected items are %s" % selected_items(box))

    for name, shown in FIELDS.items():
        fields = [node for node, _ in walk(loan) if node.getRoleName() == "text" and node.name == name]
        expect(len(fields) == 1, "%d fields named '%s'" % (len(fields), name))
        if fields:
            expect(text_of(fields[0]) == shown, "'%s' reads %r, not %r" % (name, text_of(fields[0]), shown))
            misses += text_misses(fields[0], "the field '%s'" % name)
    misses += result_misses(loan, *RESULT)

    texts = [node for node, _ in walk(schedule) if node.getRoleName() == "text"]
    expect(len(texts) == 1, "%d texts in the schedule window, not 1" % len(texts))
    if texts:
        field = texts[0]
        expect(field.getState().contains(pyatspi.STATE_MULTI_LINE), "the schedule's text is not multi-line")
        text = field.queryText()
        lines = text.getText(0, text.characterCount).split("\n")
        for line in LINES:
            expect(line in lines, "the schedule has no line %r" % line)
        expect(" Prepared for: Sample Borrower" in " ".join(lines), "the schedule names no borrower")
    for miss in misses:
        print("accessibility: " + miss)
    return not misses


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    app = find_program(PROGRAM)
    if app is None:
        print("accessibility: the program did not appear on the accessibility bus")
        return 1
    if mode == "dump":
        dump(app)
        return 0
    windows = {}
    for name in (LOAN, SCHEDULE):
        windows[name] = find(app, lambda node, name=name: node.name == name)
        if windows[name] is None:
            print("accessibility: no '%s' window on the accessibility bus" % name)
            dump(app)
            return 1
    return 0 if check(windows[LOAN], windows[SCHEDULE]) else 1


if __name__ == "__main__":
    sys.exit(main())
