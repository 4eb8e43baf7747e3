"""Decodes a language file on its own, from the documented layout only.

An object stream holding one collection: u16 class code (150, or 80 for
files of the older writer), i32 count, i32 capacity, i16 growth step, then
count items, each u16 class code 2100, i32 number, u16 text length and the
text bytes. Prints a JSON object {number: text} with the bytes decoded in
the code page given on the command line; fails on anything else.
"""
import json
import struct
import sys


def decode(data, codepage):
    pos = 0

    def take(fmt):
        nonlocal pos
        size = struct.calcsize(fmt)
        if pos + size > len(data):
            raise ValueError("file ends inside a value at offset %d" % pos)
        values = struct.unpack_from(fmt, data, pos)
        pos += size
        return values

    (code,) = take("<H")
    if code not in (150, 80):
        raise ValueError("first object has class code %d, not a collection" % code)
    count, _capacity, _delta = take("<iih")
    texts = {}
    for _ in range(count):
        (item_code,) = take("<H")
        if item_code != 2100:
            raise ValueError("item of class code %d" % item_code)
        number, length = take("<iH")
        if pos + length > len(data):
            raise ValueError("text runs past the end of the file")
        text = data[pos:pos + length].decode(codepage)
        pos += length
        texts.setdefault(str(number), text)
    if pos != len(data):
        raise ValueError("%d bytes after the collection" % (len(data) - pos))
    return texts


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        result = decode(f.read(), sys.argv[2])
    print(json.dumps(result, ensure_ascii=True))
