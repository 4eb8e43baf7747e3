#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher floor, or when the
includes of rooms on one floor run in a circle.

The floors, lowest first: platform/; core/ and genlib/; app/widgets/; the
window rooms of app/ and the sub-rooms of output/; app/mainwindow/;
app/main.cpp. A file may include headers of its own floor and of the floors
below. Every include is first resolved to the file the compiler takes, the
way the compiler looks: "..." beside the including file and then from the
source folder, <...> from the source folder only. So "../../app/x.h",
"app/x.h" and <app/x.h> count alike. Tests, fuzz targets, benchmarks and
tools stand above all and are not checked.

    python3 scripts/check_floors.py [SOURCE_DIR]
"""
import os
import re
import sys

WINDOW_ROOMS = ("analysis", "articleeditor", "barcodeeditor", "catalogue",
                "devmenu", "orders", "properties")
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
TOPS = ("platform", "core", "genlib", "output", "app")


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
        if len(parts) == 2:
            return "output", -1
        return "output/" + parts[1], 3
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


def resolve(root, path, header, quoted):
    """The source-relative path of the file an include names, or None when
    it names no file of our tree. A quoted include is looked up beside the
    including file first; any include then from the source folder. A name
    that finds no file (a header the build generates) counts by its name
    from the source folder."""
    places = [os.path.dirname(path)] if quoted else []
    places.append("")
    for place in places:
        name = os.path.normpath(os.path.join(place, header)).replace(os.sep, "/")
        if not name.startswith("../") and os.path.isfile(os.path.join(root, name)):
            return name
    name = os.path.normpath(header).replace(os.sep, "/")
    return name if name.split("/")[0] in TOPS else None


def sources(root):
    for top in TOPS:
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


def homeless(path, room):
    """The fault of a file that lies in no room the floors know."""
    if room == "output":
        return f"{path}: every file of output/ belongs in a sub-room of output/"
    return f"{path}: {room}/ is no room the floors know; give it its floor in scripts/check_floors.py"


def check_file(root, path, room, floor, edges):
    """The upward includes of one file; adds the rooms it uses to edges."""
    faults = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        text = source.read()
    for quoted, angled in INCLUDE.findall(text):
        header = quoted or angled
        target = resolve(root, path, header, bool(quoted))
        other, other_floor = room_of(target) if target else (None, None)
        if other is None or other == room:
            continue
        named = header if header == target else f"{header} ({target})"
        if other_floor > floor:
            faults.append(f"{path}: includes {named}, a header of a higher floor "
                          f"({other} above {room})")
        edges.setdefault(room, set()).add(other)
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = []
    edges = {}
    if os.path.isdir(os.path.join(root, "app", "lib")):
        faults.append("app/lib: every file of the program's windows belongs in a room of app/")
    for path in sources(root):
        room, floor = room_of(path)
        if floor == -1:
            faults.append(homeless(path, room))
        else:
            faults += check_file(root, path, room, floor, edges)
    circle = find_circle(edges)
    if circle:
        faults.append("rooms include one another in a circle: " + " -> ".join(circle))
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s)" if faults else "every include stays on its floor or below it")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
