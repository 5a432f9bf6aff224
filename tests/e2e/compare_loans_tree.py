#!/usr/bin/python3
"""Reads the Compare Loans dialog over the accessibility bus, as a screen
reader would: every entry field by a name that says its loan ("Loan B Annual
Rate (%):"), the figures typed, and the results and the loan of lowest cost.

  compare_loans_tree.py check   the checks; exit status 1 on the first misses
  compare_loans_tree.py dump    prints the tree of every window of the program
"""
import sys

import atspi as tree

DIALOG = "Compare Loans"
ROWS = ["Number of Payments:", "Annual Rate (%):", "Loan Principal ($):", "Points and Fees ($):",
        "Balloon Payment ($):"]
# The fields after Calculate, written back in their formats; Loan C untouched.
FIELDS = {
    "Loan A": ["360", "6.000", "200000.00", "0.00", "0.00"],
    "Loan B": ["360", "5.500", "200000.00", "4000.00", "0.00"],
    "Loan C": ["", "", "", "0.0", "0.0"],
}
# Figures of the independent computation in tests/calc/annuity/compare_loans_test.cpp,
# each under the caption that names its loan; Loan C, left empty, shows none.
RESULTS = {
    "Loan A Periodic Payment ($):": "1199.10",
    "Loan B Periodic Payment ($):": "1135.58",
    "Loan A Total Interest ($):": "231676.38",
    "Loan B Total Interest ($):": "208808.08",
    "Loan A Total Cost ($):": "431676.38",
    "Loan B Total Cost ($):": "412808.08",
    "Loan A Annual Percentage Rate (%):": "6.000",
    "Loan B Annual Percentage Rate (%):": "5.684",
    "Loan A Last Payment Due Date:": "12/1/2054",
    "Lowest Total Cost:": "Loan B",
}


def check_dialog(dialog, misses):
    def expect(condition, what):
        if not condition:
            misses.append(what)

    nodes = [node for node, _ in tree.walk(dialog)]
    fields = {node.name: node for node in nodes if node.getRoleName() == "text"}
    for loan, texts in FIELDS.items():
        for row, text in zip(ROWS, texts):
            name = "%s %s" % (loan, row)
            expect(name in fields, "no entry field named '%s'" % name)
            if name in fields:
                shown = tree.text_of(fields[name])
                expect(shown == text, "'%s' reads %r, not %r" % (name, shown, text))
    for caption, shown in RESULTS.items():
        misses.extend(tree.result_misses(dialog, caption, shown))


def check(dialog):
    misses = []
    check_dialog(dialog, misses)
    return misses


if __name__ == "__main__":
    sys.exit(tree.run_checks([DIALOG], check))
