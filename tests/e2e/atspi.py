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


def check_readout(dialog, fields, lists, results, misses):
    """Checks a calculator's dialog as a screen reader reads it: each entry
    field (fields: label -> text) found by the name its label gives it,
    labelled by that label and reading its text; each list (lists:
    label -> selected item) named by its label with that item selected; and
    each result (results: caption -> text) the node right after its caption,
    reading what it shows. Appends what misses to misses."""
    nodes = [node for node, _ in walk(dialog)]
    for label, shown in fields.items():
        found = [node for node in nodes if node.getRoleName() == "text" and node.name == label]
        if len(found) != 1:
            misses.append("%d entry fields named '%s'" % (len(found), label))
            continue
        field = found[0]
        if label not in labelled_by(field):
            misses.append("'%s' is labelled by %s" % (label, labelled_by(field)))
        if text_of(field) != shown:
            misses.append("'%s' reads %r, not %r" % (label, text_of(field), shown))
    for label, item in lists.items():
        found = [node for node in nodes if node.getRoleName() in ("list", "list box") and node.name == label]
        if len(found) != 1:
            misses.append("%d lists named '%s'" % (len(found), label))
        elif selected_items(found[0]) != [item]:
            misses.append("'%s' has %s selected, not '%s'" % (label, selected_items(found[0]), item))
    siblings = list(children(dialog))
    for caption, shown in results.items():
        at = [index for index, node in enumerate(siblings) if node.name == caption]
        if len(at) != 1 or at[0] + 1 >= len(siblings):
            misses.append("%d captions '%s' with a result after them" % (len(at), caption))
            continue
        result = siblings[at[0] + 1]
        if result.name != shown:
            misses.append("'%s' reads '%s', not '%s'" % (caption, result.name, shown))


def checked_until(check, tries=20, pause=0.25):
    """Runs check() (a list of misses) until it finds none or the tries run
    out, since what a Calculate wrote may reach the bus a moment later; the
    misses of the last run."""
    misses = check()
    for _ in range(tries):
        if not misses:
            break
        time.sleep(pause)
        misses = check()
    return misses
