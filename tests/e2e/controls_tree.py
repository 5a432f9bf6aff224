#!/usr/bin/python3
"""Reads the platform's list box and multi-line field over the accessibility
bus, as a screen reader would: the list under its label with its selected item
(also after the Down key), and the field's whole text through its text
interface.

  controls_tree.py check PROGRAM   the checks; exit status 1 on the first misses
  controls_tree.py dump PROGRAM    prints the tree of every window of the program
"""
import subprocess
import sys
import time

import pyatspi

from atspi import children, dump, find, find_program, selected_items, walk

DIALOG = "Controls"
LIST = "Frequency:"
ITEMS = ["Monthly", "Quarterly", "Semiannually", "Annually"]
FIELD = "Flows:"
FIELD_TEXT = "100 0\n0 60\n0 60"












def check(dialog):
    misses = []

    def expect(condition, what):
        if not condition:
            misses.append(what)

    nodes = [node for node, _ in walk(dialog)]
    lists = [node for node in nodes if node.getRoleName() in ("list", "list box")]
    expect(len(lists) == 1, "%d lists, not 1" % len(lists))
    if lists:
        box = lists[0]
        expect(box.name == LIST, "the list is named '%s', not '%s'" % (box.name, LIST))
        names = [child.name for child in children(box)]
        expect(names == ITEMS, "the list's items are %s" % names)
        expect(selected_items(box) == ["Quarterly"], "the selected items are %s" % selected_items(box))
        # The list has the focus (the first tab stop): Down selects the next item.
        subprocess.run(["xdotool", "key", "Down"], check=False)
        deadline = time.monotonic() + 5.0
        while time.monotonic() < deadline and selected_items(box) != ["Semiannually"]:
            time.sleep(0.2)
        expect(selected_items(box) == ["Semiannually"],
               "after Down the selected items are %s" % selected_items(box))

    fields = [node for node in nodes if node.getRoleName() == "text" and node.name == FIELD]
    expect(len(fields) == 1, "no text named '%s' (texts: %s)" %
           (FIELD, [node.name for node in nodes if node.getRoleName() == "text"]))
    if fields:
        field = fields[0]
        expect(field.getState().contains(pyatspi.STATE_MULTI_LINE), "the field is not multi-line")
        text = field.queryText()
        whole = text.getText(0, text.characterCount)
        expect(whole == FIELD_TEXT, "the field's text reads %r" % whole)
    for miss in misses:
        print("accessibility: " + miss)
    return not misses


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    program = sys.argv[2] if len(sys.argv) > 2 else "platform_controls_demo"
    app = find_program(program)
    if app is None:
        print("accessibility: the program did not appear on the accessibility bus")
        return 1
    if mode == "dump":
        dump(app)
        return 0
    dialog = find(app, lambda node: node.name == DIALOG)
    if dialog is None:
        print("accessibility: no '%s' window on the accessibility bus" % DIALOG)
        dump(app)
        return 1
    return 0 if check(dialog) else 1


if __name__ == "__main__":
    sys.exit(main())
