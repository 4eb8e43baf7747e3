"""Decodes a conversion preset file: prints the collection's count,
capacity and growth step, then one line per preset with its name, flags
and positions. Exits 1 on any byte that breaks the layout."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
pos = 0


def take(fmt):
    global pos
    values = struct.unpack_from("<" + fmt, data, pos)
    pos += struct.calcsize("<" + fmt)
    return values


if take("H")[0] != 3124 or take("H")[0] != 150:
    sys.exit(1)
count, capacity, step = take("iih")
print(count, capacity, step)
for _ in range(count):
    start = pos
    if take("H")[0] != 3123:
        sys.exit(1)
    reserved, = take("i")
    length, = take("H")
    name = data[pos:pos + length].decode("latin-1")
    pos += length
    header, sort, drop = take("BBB")
    columns = [take("Bii") for _ in range(5)]
    if pos - start - 2 != 54 + length:
        sys.exit(1)
    print(reserved, name, header, sort, drop, " ".join("%d:%d-%d" % c for c in columns))
if pos != len(data):
    sys.exit(1)
