"""What the accessibility checks share: walking a program's tree on the
accessibility bus as a screen reader does, finding windows as they appear,
and reading a node's states, labels, selection and text.
"""
import time

import pyatspi


def children(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def find(parent, test, timeout=15.0):
    """The first child of parent that passes the test, waiting for it to appear;
    None after the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for node in children(parent):
            if test(node):
                return node
        time.sleep(0.2)
    return None


def find_named(parent, name, timeout=15.0):
    return find(parent, lambda node: node.name == name, timeout)


def find_program(name="coinwise", timeout=15.0):
    return find_named(pyatspi.Registry.getDesktop(0), name, timeout)


def states(node):
    state = node.getState()
    names = []
    for value, name in ((pyatspi.STATE_CHECKABLE, "checkable"), (pyatspi.STATE_CHECKED, "checked"),
                        (pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_ENABLED, "enabled"),
                        (pyatspi.STATE_SELECTED, "selected"), (pyatspi.STATE_MULTI_LINE, "multi-line")):
        if state.contains(value):
            names.append(name)
    return names


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def selected_items(node):
    return [child.name for child in children(node) if child.getState().contains(pyatspi.STATE_SELECTED)]


def text_of(node, limit=None):
    """The node's text through its text interface (at most limit characters),
    or None when it has none."""
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    count = text.characterCount if limit is None else min(text.characterCount, limit)
    return text.getText(0, count)


def dump(app):
    """Prints the tree of every window of the program, for reading a failure."""
    for node, depth in walk(app):
        extra = ", ".join(states(node) + ["labelled by " + n for n in labelled_by(node)])
        if node.getRoleName() == "document frame":
            extra += ", text '%s'" % text_of(node, 60)
        print("%s%s '%s'%s" % ("  " * depth, node.getRoleName(), node.name, " (" + extra + ")" if extra else ""))
