"""What the accessibility checks share: walking a program's tree on the
accessibility bus as a screen reader does, finding windows as they appear,
and reading a node's states, labels, selection and text.
"""
import sys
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
        if node.getRoleName() in ("document frame", "text"):
            extra += ", text '%s'" % text_of(node, 60)
        print("%s%s '%s'%s" % ("  " * depth, node.getRoleName(), node.name, " (" + extra + ")" if extra else ""))


def labels_for(node):
    """The nodes node says it labels."""
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


# The boundaries a screen reader asks for as the caret moves, by name.
BOUNDARIES = (("character", pyatspi.TEXT_BOUNDARY_CHAR), ("word", pyatspi.TEXT_BOUNDARY_WORD_START),
              ("line", pyatspi.TEXT_BOUNDARY_LINE_START))


def text_misses(node, what):
    """What a screen reader would read wrong of node's text: at every offset,
    the end included, the character, word and line there must hold the offset
    (or end the text) and read as that part of the whole text, and the runs
    of attributes must hold the offset, one over the whole text of a single
    line, since the line spoken is built from the runs. Each call must answer
    at all."""
    misses = []
    text = node.queryText()
    count = text.characterCount
    whole = text.getText(0, count)
    for offset in range(count + 1):
        for name, boundary in BOUNDARIES:
            try:
                unit, start, end = text.getTextAtOffset(offset, boundary)
            except Exception as error:  # the program hung or failed answering: nothing more will answer
                return misses + ["%s: no answer for the %s at %d of %r (%s)" % (what, name, offset, whole, error)]
            if not (start <= offset and (offset < end or end == count)) or unit != whole[start:end]:
                misses.append("%s: the %s at %d is %r (%d-%d) of %r" % (what, name, offset, unit, start, end, whole))
        _, start, end = text.getAttributeRun(offset, False)
        if (start, end) != (0, count) if "\n" not in whole else not (start <= offset < end or start < end == count):
            misses.append("%s: the attribute run at %d is %d-%d of %r" % (what, offset, start, end, whole))
    if count and "\n" not in whole:
        line = text.getTextAtOffset(count, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        if line != whole:
            misses.append("%s: the line at the end reads %r, not %r" % (what, line, whole))
    return misses


def result_misses(dialog, caption, shown):
    """What a screen reader would miss of the result under the static text
    caption in dialog: the caption labels exactly one read-only text named
    by it and labelled by it, which reads shown, unit by unit."""
    captions = [node for node, _ in walk(dialog) if node.name == caption and node.getRoleName() in ("label", "static")]
    if len(captions) != 1:
        return ["%d captions '%s'" % (len(captions), caption)]
    results = labels_for(captions[0])
    if len(results) != 1:
        return ["'%s' labels %d nodes, not 1" % (caption, len(results))]
    result = results[0]
    misses = []
    if result.getRoleName() != "text" or not result.getState().contains(pyatspi.STATE_READ_ONLY):
        misses.append("'%s' labels a %s, not read-only text (%s)" % (caption, result.getRoleName(), states(result)))
    if result.name != caption:
        misses.append("the result under '%s' is named '%s'" % (caption, result.name))
    if labelled_by(result) != [caption]:
        misses.append("the result under '%s' is labelled by %s" % (caption, labelled_by(result)))
    if text_of(result) != shown:
        misses.append("'%s' reads %r, not %r" % (caption, text_of(result), shown))
    return misses + text_misses(result, "the result '%s'" % caption)

def check_readout(dialog, fields, lists, results, misses):
    """Checks a calculator's dialog as a screen reader reads it: each entry
    field (fields: label -> text) found by the name its label gives it,
    labelled by that label and reading its text; each list (lists:
    label -> selected item) named by its label with that item selected; and
    each result (results: caption -> text) read-only text named and labelled
    by its caption, reading what it shows. Appends what misses to misses."""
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
    for caption, shown in results.items():
        misses.extend(result_misses(dialog, caption, shown))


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


def run_checks(window_names, check):
    """The whole command line of a tree check of coinwise: "dump" as the first
    argument prints the tree of every window of the program; otherwise each
    named window is found and check(*windows), a list of misses, runs until it
    finds none (checked_until), each miss of its last run printed. The exit
    status: 0 when nothing is amiss; 1 on a miss, and when the program or a
    window does not appear (the tree then printed)."""
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    app = find_program()
    if app is None:
        print("accessibility: the program did not appear on the accessibility bus")
        return 1
    if mode == "dump":
        dump(app)
        return 0
    windows = []
    for name in window_names:
        window = find_named(app, name)
        if window is None:
            print("accessibility: no '%s' window on the accessibility bus" % name)
            dump(app)
            return 1
        windows.append(window)
    misses = checked_until(lambda: check(*windows))
    for miss in misses:
        print("accessibility: " + miss)
    return 1 if misses else 0
