#!/usr/bin/env python3
"""Turns the GP-GL of a plotted document into HP-GL for hp2xx: J n (pen),
M x,y (move with the pen up) and D x1,y1,...,xn,yn (draw) become SP, PU
and PD. Usage: gpgl_to_hpgl.py in.gpgl out.hpgl"""
import re
import sys

ETX = b"\x03"


def convert(data: bytes) -> str:
    out = ["IN;"]
    pos = 0
    while pos < len(data):
        command = chr(data[pos])
        pos += 1
        if command == "J":
            end = data.index(b",", pos)
            out.append("SP%d;" % int(data[pos:end]))
            pos = end + 1
        elif command == "M":
            match = re.match(rb"(-?\d+),(-?\d+),", data[pos:])
            if match is None:
                raise ValueError("bad move at %d" % pos)
            out.append("PU%d,%d;" % (int(match.group(1)), int(match.group(2))))
            pos += match.end()
        elif command == "D":
            end = data.index(ETX, pos)
            numbers = [int(n) for n in data[pos:end].split(b",")]
            if len(numbers) % 2 != 0:
                raise ValueError("odd coordinate count at %d" % pos)
            out.append("PD" + ",".join(str(n) for n in numbers) + ";")
            pos = end + 1
        elif command == "\x03":
            continue
        else:
            raise ValueError("unknown command %r at %d" % (command, pos - 1))
    out.append("PU;")
    return "".join(out)


def main() -> int:
    with open(sys.argv[1], "rb") as source:
        hpgl = convert(source.read())
    with open(sys.argv[2], "w") as target:
        target.write(hpgl)
    return 0


if __name__ == "__main__":
    sys.exit(main())
