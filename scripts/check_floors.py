#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher floor, or when the
includes of two rooms run both ways.

The floors, lowest first: platform/; core/ and genlib/; app/widgets/; the
window rooms of app/ and output/; app/mainwindow/; app/main.cpp. A file may
include headers of its own floor and of the floors below. Tests, fuzz
targets, benchmarks and tools stand above all and are not checked.

    python3 scripts/check_floors.py [SOURCE_DIR]
"""
import os
import re
import sys

WINDOW_ROOMS = ("analysis", "articleeditor", "barcodeeditor", "catalogue",
                "devmenu", "orders", "properties")
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def room_of(path):
    """The room and floor of a file path relative to the source folder, or
    (None, None) for a file the floors do not cover."""
    parts = path.split("/")
    top = parts[0]
    if top == "platform":
        return "platform", 0
    if top in ("core", "genlib"):
        return top, 1
    if top == "output":
        return "output", 3
    if top != "app":
        return None, None
    if len(parts) == 2:
        return "app", 5
    room = parts[1]
    if room == "widgets":
        return "app/widgets", 2
    if room in WINDOW_ROOMS:
        return "app/" + room, 3
    if room == "mainwindow":
        return "app/mainwindow", 4
    return "app/" + room, -1


def sources(root):
    for top in ("platform", "core", "genlib", "output", "app"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_ENDINGS):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def find_circle(edges):
    """Rooms that include one another in a circle, or None."""
    state = {}
    stack = []

    def visit(room):
        state[room] = 1
        stack.append(room)
        for other in sorted(edges.get(room, ())):
            if state.get(other) == 1:
                return stack[stack.index(other):] + [other]
            if other not in state:
                found = visit(other)
                if found:
                    return found
        stack.pop()
        state[room] = 2
        return None

    for room in sorted(edges):
        if room not in state:
            found = visit(room)
            if found:
                return found
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = []
    edges = {}
    if os.path.isdir(os.path.join(root, "app", "lib")):
        faults.append("app/lib: every file of the program's windows belongs in a room of app/")
    for path in sources(root):
        room, floor = room_of(path)
        if floor == -1:
            faults.append(f"{path}: app/{path.split('/')[1]}/ is no room the floors know; "
                          "give it its floor in scripts/check_floors.py")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            text = source.read()
        for header in INCLUDE.findall(text):
            other, other_floor = room_of(header)
            if other is None or other == room:
                continue
            if other_floor > floor:
                faults.append(f"{path}: includes {header}, a header of a higher floor "
                              f"({other} above {room})")
            edges.setdefault(room, set()).add(other)
    circle = find_circle(edges)
    if circle:
        faults.append("rooms include one another in a circle: " + " -> ".join(circle))
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s)" if faults else "every include stays on its floor or below it")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
