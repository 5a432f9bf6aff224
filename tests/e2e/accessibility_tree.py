#!/usr/bin/python3
"""Reads the Compound Interest dialog over the accessibility bus, as a screen
reader would, and checks its roles, names, label relations and checked states.

  accessibility_tree.py check   the checks; exit status 1 on the first misses
  accessibility_tree.py dump    prints the tree of every window of the program
"""
import sys

import pyatspi

from atspi import dump, find_named, find_program, labelled_by, states, walk

PROGRAM = "coinwise"
DIALOG = "Compound Interest"
FIELDS = [
    "Compounding Periods per Year:",
    "Number of Periods:",
    "Annual Rate (%):",
    "Present Value ($):",
    "Future Value ($):",
]
# The unknown buttons, top to bottom; the last row's is checked when it opens.
UNKNOWN_ROWS = ["Number of Periods:", "Annual Rate (%):", "Present Value ($):", "Future Value ($):"]
CHECKED_ROW = "Future Value ($):"


















def check(dialog):
    misses = []

    def expect(condition, what):
        if not condition:
            misses.append(what)

    expect(dialog.getRoleName() == "dialog", "the dialog's role is '%s', not 'dialog'" % dialog.getRoleName())
    nodes = [node for node, _ in walk(dialog)]
    fields = {}
    for node in nodes:
        if node.getRoleName() == "text":
            fields.setdefault(node.name, node)
    for label in FIELDS:
        field = fields.get(label)
        expect(field is not None, "no entry field named '%s' (fields: %s)" % (label, sorted(fields)))
        if field is not None:
            expect(label in labelled_by(field),
                   "the field '%s' is labelled by %s" % (label, labelled_by(field)))

    arrows = [node for node in nodes if node.name in ("-->",) or node.name.startswith("Unknown: ")]
    expect(len(arrows) == 4, "%d unknown buttons, not 4" % len(arrows))
    for row, button in zip(UNKNOWN_ROWS, arrows):
        role = button.getRoleName()
        expect(role == "radio button", "the unknown button of '%s' has the role '%s'" % (row, role))
        checked = "checked" in states(button)
        expect(checked == (row == CHECKED_ROW),
               "the unknown button of '%s' is %s" % (row, "checked" if checked else "not checked"))
    for row, button in zip(UNKNOWN_ROWS, arrows):
        expect(button.name == "Unknown: " + row,
               "the unknown button of '%s' is named '%s'" % (row, button.name))
    if len(arrows) == 4:
        misses += check_press(arrows)
    for miss in misses:
        print("accessibility: " + miss)
    return not misses


def check_press(arrows):
    """Presses the first unknown button through its action, as a screen reader
    user would, and checks that the check moved and that the bus announced it."""
    from gi.repository import GLib

    heard = []

    def listen(event):
        heard.append((event.source.getIndexInParent(), bool(event.detail1)))

    def press():
        action = arrows[0].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" in names:
            action.doAction(names.index("Press"))
        else:
            heard.append(("no press action", names))
        return False

    def stop():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(listen, "object:state-changed:checked")
    GLib.timeout_add(300, press)
    GLib.timeout_add(3000, stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listen, "object:state-changed:checked")

    misses = []
    first, last = arrows[0], arrows[-1]
    if "checked" not in states(first) or "checked" in states(last):
        misses.append("pressing the first unknown button did not move the check to it")
    for index, checked, what in ((first.getIndexInParent(), True, "checking the first"),
                                 (last.getIndexInParent(), False, "unchecking the last")):
        if (index, checked) not in heard:
            misses.append("%s unknown button was not announced (heard %s)" % (what, heard))
    return misses


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    app = find_program(PROGRAM)
    if app is None:
        print("accessibility: the program did not appear on the accessibility bus")
        return 1
    if mode == "dump":
        dump(app)
        return 0
    dialog = find_named(app, DIALOG)
    if dialog is None:
        print("accessibility: no '%s' window on the accessibility bus" % DIALOG)
        dump(app)
        return 1
    return 0 if check(dialog) else 1


if __name__ == "__main__":
    sys.exit(main())
