#!/usr/bin/python3
"""Decodes the front of spool files (".spl") from their documented layout.

Layout (little-endian; a string is a u16 length followed by its bytes):
  u16 1280, i32 version,
  u16 150, i32 count, i32 capacity, i16 growth step 16,
  per index entry: u16 1290, u8 printed, i32 offset, str plate name, str range text,
  str job name, str job notes, str article list, str, str (reserved, empty),
  str output type text, str sub-fields-only text, i32 reserved = 0,
  u16 1110 (the attribute pool), ... , u16 150 (the articles), ...,
  the pages: each u16 1230 at the offset its index entry records.

Prints one JSON object per file given on the command line.
"""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from le_reader import Reader  # noqa: E402


def code_at(data, pos):
    if pos < 0 or pos + 2 > len(data):
        return None
    return struct.unpack_from("<H", data, pos)[0]


def decode(path):
    data = open(path, "rb").read()
    r = Reader(data)
    out = {"size": len(data)}
    out["code"] = r.u16()
    out["version"] = r.i32()
    out["index_start"] = r.pos
    out["index_code"] = r.u16()
    count = r.i32()
    out["index_capacity"] = r.i32()
    out["index_step"] = r.i16()
    entries = []
    for _ in range(count):
        entry = {"code": r.u16()}
        entry["printed_pos"] = r.pos
        entry["printed"] = r.u8()
        entry["offset"] = r.i32()
        entry["plate_name"] = r.text()
        entry["range_text"] = r.text()
        entry["code_at_offset"] = code_at(data, entry["offset"])
        entries.append(entry)
    out["index"] = entries
    out["index_end"] = r.pos
    out["job_name"] = r.text()
    out["job_notes"] = r.text()
    out["article_list"] = r.text()
    out["reserved_texts"] = [r.text(), r.text()]
    out["output_type_text"] = r.text()
    out["subfields_only_text"] = r.text()
    out["reserved"] = r.i32()
    out["pool_code"] = r.u16()
    out["pool_pos"] = r.pos - 2
    return out


if __name__ == "__main__":
    print(json.dumps([decode(p) for p in sys.argv[1:]]))
