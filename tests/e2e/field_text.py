"""Prints the text of the field named FIELD in the program's window titled
WINDOW, read over the accessibility bus (the windowing system may offer no
other way in); fails when either cannot be found.

    field_text.py WINDOW FIELD
"""
import sys

from atspi import find_named, find_program, text_of, walk


def main():
    window_name, field_name = sys.argv[1:3]
    app = find_program()
    window = find_named(app, window_name) if app is not None else None
    if window is None:
        sys.exit(f"no window '{window_name}' on the accessibility bus")
    for node, _ in walk(window):
        if node.name == field_name and node.getRoleName() == "text":
            print(text_of(node))
            return
    sys.exit(f"no field '{field_name}' in '{window_name}'")


main()
