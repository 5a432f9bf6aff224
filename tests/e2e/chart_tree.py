#!/usr/bin/python3
"""Reads a loan's chart window over the accessibility bus, as a screen reader
would: the picture by its role, name and description, the value line under it
as a label whose name is the values at the cursor once Right has moved it, and
the picture's point, named by the same values, which takes the focus as the
cursor moves (a screen reader speaks what takes the focus, and passes over a
change of anything else).

  chart_tree.py check   the checks; exit status 1 on the first misses
  chart_tree.py dump    prints the tree of every window of the program
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi import children, dump, find, find_program, walk

PROGRAM = "coinwise"
TITLE = "Loan Chart - Sample Borrower"
DESCRIPTION = ("Remaining principal falls from 1000.00 to 0.00 over 14 monthly payments, "
               "11/30/1994 to 12/30/1995; total interest 89.29.")
# Right twice from no cursor: the first payment, then the second.
VALUE_LINE = "Payment 2, due 12/30/1994: remaining principal 892.42, interest so far 19.46"
# One more Right: what a screen reader hears as the cursor moves.
NEXT_VALUE_LINE = "Payment 3, due 1/30/1995: remaining principal 837.83, interest so far 28.39"


EVENTS = ("object:property-change:accessible-name", "object:state-changed:focused")


def heard_changes(key, expected, timeout=8.0):
    """Presses the key and listens on the bus: which of a name change and a
    focus change to an object named the expected text arrive (by the last
    part of their kind), as a screen reader hears a live label change and the
    focus come to the picture's new point."""
    heard = set()

    def on_event(event):
        if event.source is not None and event.source.name == expected:
            if event.type.startswith("object:state-changed:focused") and not event.detail1:
                return
            heard.add(event.type.split(":")[-1])
            if len(heard) == len(EVENTS):
                pyatspi.Registry.stop()

    def press():
        subprocess.run(["xdotool", "key", key], check=False)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(on_event, kind)
    GLib.timeout_add(500, press)
    GLib.timeout_add(int(timeout * 1000), give_up)
    pyatspi.Registry.start()
    for kind in EVENTS:
        pyatspi.Registry.deregisterEventListener(on_event, kind)
    return heard


def check(window):
    misses = []

    def expect(condition, what):
        if not condition:
            misses.append(what)

    pictures = []
    deadline = time.monotonic() + 10
    while not pictures and time.monotonic() < deadline:
        pictures = [node for node, _ in walk(window) if node.getRoleName() == "image"]
        time.sleep(0.2)
    expect(len(pictures) == 1, "%d pictures in the chart window, not 1" % len(pictures))
    picture = pictures[0] if pictures else None
    if picture:
        expect(picture.name == TITLE, "the picture is named %r" % picture.name)
        expect(picture.description == DESCRIPTION, "the picture's description is %r" % picture.description)
    # Right twice: the value line follows the keys; it may reach the bus a
    # moment later.
    subprocess.run(["xdotool", "key", "--delay", "100", "Right", "Right"], check=False)
    deadline = time.monotonic() + 10
    labels = []
    while time.monotonic() < deadline:
        labels = [node.name for node, _ in walk(window) if node.getRoleName() == "label"]
        if VALUE_LINE in labels:
            break
        time.sleep(0.2)
    expect(VALUE_LINE in labels, "no label %r among %s" % (VALUE_LINE, labels))
    if picture:
        points = [child.name for child in children(picture)]
        expect(points == [VALUE_LINE], "the picture's points are %s, not the values" % points)
        expect(picture.description == DESCRIPTION, "the picture's description became %r" % picture.description)
    heard = heard_changes("Right", NEXT_VALUE_LINE)
    expect("accessible-name" in heard, "Right sent no name change to %r over the bus" % NEXT_VALUE_LINE)
    expect("focused" in heard, "Right gave no point named %r the focus" % NEXT_VALUE_LINE)
    for miss in misses:
        print("accessibility: " + miss)
    if misses:
        dump_window(window)
    return not misses


def dump_window(window):
    for node, depth in walk(window):
        print("  " * depth + "%s %r %r" % (node.getRoleName(), node.name, node.description))


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    app = find_program(PROGRAM)
    if app is None:
        print("accessibility: the program did not appear on the accessibility bus")
        return 1
    if mode == "dump":
        dump(app)
        return 0
    window = find(app, lambda node: node.name == TITLE)
    if window is None:
        print("accessibility: no '%s' window on the accessibility bus" % TITLE)
        dump(app)
        return 1
    return 0 if check(window) else 1


if __name__ == "__main__":
    sys.exit(main())
