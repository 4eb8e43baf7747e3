"""Reads and writes barcode format files (".brc") from their record layout.

decode FILE            prints the file's fields as JSON
write-old-ean8 FILE    writes a format of the older EAN-8 class (code 5012)
"""
import json
import struct
import sys

BLOCK = struct.Struct("<6d50shBB")
FONT = struct.Struct("<5h8B32s")
# Rotation fields after the record's reserved byte, by class code.
ROTATIONS = {5029: 2}


def decode(path):
    data = open(path, "rb").read()
    (code,) = struct.unpack_from("<H", data, 0)
    fields = BLOCK.unpack_from(data, 2)
    names = ["ModuleWidth", "Factor", "BarHeight", "QuietZone", "CharGap", "BarReduction"]
    out = {"code": code}
    out.update(dict(zip(names, fields[:6])))
    font = FONT.unpack(fields[6])
    out["FontHeight"] = font[0]
    out["FontWeight"] = font[4]
    out["FaceName"] = font[13].split(b"\0")[0].decode("latin-1")
    out["TextSize"] = fields[7]
    out["ShowText"] = fields[8]
    out["AddCheck"] = fields[9]
    at = 2 + BLOCK.size
    out["Reserved"] = data[at]
    at += 1
    rotations = ROTATIONS.get(code, 0 if code < 5020 else 1)
    out["Rotation"] = [struct.unpack_from("<h", data, at + 2 * i)[0] for i in range(rotations)]
    out["Size"] = len(data)
    out["Expected"] = at + 2 * rotations
    print(json.dumps(out))


def write_old_ean8(path):
    face = b"Arial".ljust(32, b"\0")
    font = FONT.pack(-13, 0, 0, 0, 400, 0, 0, 0, 0, 7, 0, 0, 34, face)
    block = BLOCK.pack(0.31, 100.0, 12.5, 10.0, 0.0, 0.02, font, 120, 1, 0)
    with open(path, "wb") as f:
        f.write(struct.pack("<H", 5012) + block + b"\x01")


if __name__ == "__main__":
    if sys.argv[1] == "decode":
        decode(sys.argv[2])
    else:
        write_old_ean8(sys.argv[2])
