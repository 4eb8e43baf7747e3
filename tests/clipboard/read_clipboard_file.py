#!/usr/bin/python3
"""Reads the job clipboard file: an object stream holding an attribute pool
(code 1110) and then a collection (code 150) of fields (code 1100). Prints
what it found as JSON; fails on anything that does not fit the layout."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from le_reader import Reader  # noqa: E402

COLLECTION_CODES = (150, 80)


def collection(r, item):
    code = r.u16()
    if code not in COLLECTION_CODES:
        raise ValueError("collection expected, code %d" % code)
    count = r.i32()
    capacity = r.i32()
    if capacity < count:
        raise ValueError("capacity %d below count %d" % (capacity, count))
    r.i16()  # growth step
    return [item(r) for _ in range(count)]


def attr_set(r):
    if r.u16() != 1000:
        raise ValueError("attribute set expected")
    s = {"version": r.i32(), "name": r.text(), "kind": r.u8(), "face": r.text(), "size": r.i32(),
         "colour": r.i32(), "bold": r.u8(), "italic": r.u8(), "char_width": r.extended(),
         "angle": r.i32()}
    r.take(2)  # alignments
    r.take(4 * 4)  # spacings, stroke steps, minimum size
    r.take(4)  # reduction, wrap, vertical, reserved 20
    r.u8()  # reserved 21
    s["picture"] = r.text()
    r.take(4 * 4 + 2 + 1 + 1 + 4)  # picture rectangle, mirrors, reserved 29, bound, borders
    r.take(4 + 4 + 4 * 4 + 2)  # border colour and width, margins, reserved 41 and 42
    s["refcount"] = r.i32()
    s["id"] = r.i32()
    if s["version"] >= 1:
        s["barcode"] = r.text()
        r.i32()
    if s["version"] >= 2:
        r.i32()
    return s


def field(r):
    if r.u16() != 1100:
        raise ValueError("field expected")
    f = {"version": r.i32(), "rect": [r.i32(), r.i32(), r.i32(), r.i32()], "kind": r.u8()}
    has_children = r.u8()
    f["children"] = collection(r, field) if has_children else None
    f["attached"] = collection(r, field) if r.u8() else None
    f["attr"] = r.i32()
    f["zoom"] = r.extended()
    f["text"] = r.text()
    f["selected"] = r.u8()
    r.take(2)  # side
    f["position"] = r.i32()
    r.take(4)  # editable, remap mark, layout mark, colour code
    r.i32()  # character count
    f["gen_row"] = r.i32()
    f["gen_group"] = r.text()
    f["visible"] = r.u8()
    if f["version"] == 1:
        r.i32()  # strip pitch
    return f


def main():
    with open(sys.argv[1], "rb") as stream:
        r = Reader(stream.read())
    if r.u16() != 1110:
        raise ValueError("attribute pool expected first")
    pool = {"version": r.i32(), "sets": collection(r, attr_set)}
    fields = collection(r, field)
    print(json.dumps({"pool": pool, "fields": fields, "left": len(r.data) - r.pos}))


main()
