#!/usr/bin/python3
"""Reads the job clipboard file: an object stream holding an attribute pool
(code 1110) and then a collection (code 150) of fields (code 1100). Prints
what it found as JSON; fails on anything that does not fit the layout."""
import json
import struct
import sys

COLLECTION_CODES = (150, 80)


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("short read at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def text(self):
        return self.take(self.u16()).decode("latin-1")

    def extended(self):
        raw = self.take(10)
        mantissa, exp_sign = struct.unpack("<QH", raw)
        if mantissa == 0 and exp_sign & 0x7FFF == 0:
            return 0.0
        sign = -1.0 if exp_sign & 0x8000 else 1.0
        return sign * mantissa * 2.0 ** ((exp_sign & 0x7FFF) - 16383 - 63)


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
