#!/usr/bin/python3
"""Reads one window of a program over the accessibility bus, as a screen reader
would, and checks what every dialog owes it: each control a user works (an
entry field, a list, a radio button, a push button) has a name no other of
them in the window shares, a document that is read has a name, and every label
labels a control that takes input (an entry field or a list), never a button or
another text.

  dialog_names_tree.py check PROGRAM TITLE   TITLE a regular expression for the
                                             window's name; exit status 1 on misses
  dialog_names_tree.py dump PROGRAM          prints the tree of every window
"""
import re
import sys

import pyatspi

from atspi import dump, find, find_program, walk

# The controls a user works, which a screen reader announces by their names.
WORKED = {"text", "list", "list box", "combo box", "radio button", "check box", "push button"}
# What is read rather than worked: named, though it may share its name (the
# help's "Contents" topic and its Contents button).
READ = {"document frame"}
# The controls that take input, the only ones a label may label.
INPUT = {"text", "list", "list box", "combo box"}


def label_targets(node):
    targets = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def labels_of(node):
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return labels


def check(window):
    misses = []
    names = {}
    for node, _ in walk(window):
        role = node.getRoleName()
        if role in WORKED | READ and not node.name:
            misses.append("a %s has no name" % role)
        elif role in WORKED:
            names.setdefault(node.name, []).append(role)
        for target in label_targets(node):
            if target.getRoleName() not in INPUT:
                misses.append("'%s' labels the %s '%s', which takes no input"
                              % (node.name, target.getRoleName(), target.name))
        if labels_of(node) and role not in INPUT:
            misses.append("the %s '%s' is labelled by %s, but takes no input"
                          % (role, node.name, [label.name for label in labels_of(node)]))
    for name, roles in sorted(names.items()):
        if len(roles) > 1:
            misses.append("%d controls are named '%s' (%s)" % (len(roles), name, ", ".join(roles)))
    for miss in misses:
        print("accessibility: '%s': %s" % (window.name, miss))
    return not misses


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    program = sys.argv[2] if len(sys.argv) > 2 else "coinwise"
    app = find_program(program)
    if app is None:
        print("accessibility: '%s' did not appear on the accessibility bus" % program)
        return 1
    if mode == "dump":
        dump(app)
        return 0
    title = re.compile(sys.argv[3])
    window = find(app, lambda node: title.fullmatch(node.name or "") is not None)
    if window is None:
        print("accessibility: no window '%s' on the accessibility bus" % title.pattern)
        dump(app)
        return 1
    return 0 if check(window) else 1


if __name__ == "__main__":
    sys.exit(main())
