"""Writes an older generator table (dBase III) for the conversion tests.

usage: make_gen_table.py OUTPUT RECORDS_JSON [--omit FIELD]

RECORDS_JSON is a list of objects: field name -> value (a missing field is
left blank), plus "deleted": true to mark the record as deleted.
"""
import json
import os
import sys
import tempfile

import dbf

FIELDS = [
    ("SCELTO", "C(1)"), ("AFAM", "C(2)"), ("AGRU", "C(11)"), ("AINT1", "C(12)"),
    ("AINT2", "C(12)"), ("ATE", "C(24)"), ("AC1A", "C(24)"), ("AC2A", "C(24)"),
    ("AME", "C(24)"), ("AC1B", "C(24)"), ("AC2B", "C(24)"), ("ACO", "C(24)"),
    ("ASTE", "N(6,2)"), ("ARIF", "C(3)"), ("ARIP", "N(5,0)"), ("PARTENZA", "C(128)"),
    ("ARRIVO", "C(128)"), ("DEC_OTT", "C(1)"), ("DAETI", "N(5,0)"), ("AETI", "N(5,0)"),
    ("COMODO", "N(4,0)"),
]


def main():
    output, records = sys.argv[1], json.loads(sys.argv[2])
    omit = set(sys.argv[4:5]) if len(sys.argv) > 3 and sys.argv[3] == "--omit" else set()
    fields = [(name, kind) for name, kind in FIELDS if name not in omit]
    spec = "; ".join(f"{name} {kind}" for name, kind in fields)
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "table.dbf")
        table = dbf.Table(path, spec, dbf_type="db3", codepage="cp1252")
        table.open(dbf.READ_WRITE)
        for record in records:
            table.append({name.lower(): record[name] for name, _ in fields if name in record})
            if record.get("deleted"):
                dbf.delete(table[-1])
        table.close()
        with open(path, "rb") as source, open(output, "wb") as target:
            target.write(source.read())


if __name__ == "__main__":
    main()
