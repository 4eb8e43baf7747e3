"""Lays out the seed corpora of the fuzz targets from files the build has
written: the article archive, the language files, the test drawings, the
program's fonts and pictures and generated generator tables. The seeds the program's
writers make come from trl_fuzz_seeds, run before this script.

usage: collect_seeds.py PROGRAM_FOLDER SOURCE_FOLDER OUTPUT_FOLDER
"""
import glob
import json
import os
import shutil
import struct
import subprocess
import sys


def put(out, target, name, data):
    os.makedirs(os.path.join(out, target), exist_ok=True)
    with open(os.path.join(out, target, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def small_bmp():
    """A 2 x 2 picture of 24-bit pixels, rows padded to four bytes."""
    rows = b"".join(b"\x00\x00\xff\xff\xff\xff\x00\x00" for _ in range(2))
    header = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def small_gif():
    """A 1 x 1 picture: header, screen with a two-colour table, one image."""
    screen = b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0) + b"\x00\x00\x00\xff\xff\xff"
    image = b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00"
    return screen + image + b"\x3b"


def main():
    program, source, out = sys.argv[1:4]
    archive = os.path.join(program, "ARTDB.DBO")
    if os.path.exists(archive):
        put(out, "archive", "ARTDB.DBO", read(archive))
        put(out, "object_stream", "ARTDB.DBO", read(archive))
    for lng in sorted(glob.glob(os.path.join(program, "Str*.lng")))[:2]:
        put(out, "language", os.path.basename(lng), read(lng))
        put(out, "object_stream", os.path.basename(lng), read(lng))
    for dxf in sorted(glob.glob(os.path.join(source, "data", "dxftest", "*.dxf"))):
        for mode in range(3):
            put(out, "dxf", f"{mode}-{os.path.basename(dxf)}", bytes([mode]) + read(dxf))
    pictures = {".jpg": 0, ".bmp": 1, ".gif": 2, ".ico": 3}
    for picture in sorted(glob.glob(os.path.join(program, "imgs", "**", "*.*"), recursive=True)):
        tag = pictures.get(os.path.splitext(picture)[1].lower())
        if tag is not None and os.path.getsize(picture) < 200000:
            put(out, "picture", os.path.basename(picture), bytes([tag]) + read(picture))
    for font in sorted(glob.glob(os.path.join(program, "*.[tT][tT][fF]"))):
        if os.path.getsize(font) < 200000:
            put(out, "font_tables", os.path.basename(font), bytes([0]) + read(font))
    put(out, "picture", "small.bmp", bytes([1]) + small_bmp())
    put(out, "picture", "small.gif", bytes([2]) + small_gif())
    make_table = os.path.join(source, "tests", "genlib", "make_gen_table.py")
    os.makedirs(os.path.join(out, "gen_table"), exist_ok=True)
    records = [
        {"SCELTO": "S", "AFAM": "1", "PARTENZA": "X1", "ARRIVO": "X9", "ASTE": 1, "ARIP": 1},
        {"SCELTO": "S", "AC1A": "1", "AC1B": "5", "ATE": "K", "ASTE": 2, "DEC_OTT": "O", "deleted": True},
    ]
    subprocess.run([sys.executable, make_table, os.path.join(out, "gen_table", "table.dbf"),
                    json.dumps(records)], check=True)


if __name__ == "__main__":
    main()
