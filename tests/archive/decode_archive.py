#!/usr/bin/python3
"""Decodes an article archive from its documented byte layout alone.

Usage: decode_archive.py <ARTDB.DBO> <catalogue description>

Checks the layout (version 1, title, the three catalogue lists, a record of
the right class at every stored position), compares the family and article
texts of every language, decoded with the language's code page, with the
UTF-8 description, and checks that the families of a catalogue group stand
together. Prints one line per entry ("family CODE", "plate NAME OFFSET",
"article CODE OFFSET PLATE") and "OK"; any fault ends with exit code 1.
"""
import re
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from le_reader import Reader  # noqa: E402

LANGS = ["IT", "EN", "FR", "SP", "DE", "RU", "PL", "CZ"]
CODE_PAGES = ["cp1252"] * 5 + ["cp1251", "cp1250", "cp1250"]


class ArchiveReader(Reader):
    def obj(self, expected):
        code = self.u16()
        if code not in expected:
            raise ValueError("class %d at %d, expected %s" % (code, self.pos - 2, sorted(expected)))
        return code, expected[code](self)


def collection(item_readers):
    def read(r):
        count = r.i32()
        r.i32()  # capacity
        r.i16()  # growth step
        return [r.obj(item_readers)[1] for _ in range(count)]
    return read


def sigla_descr(r):
    return (r.string(), r.string())


def descr(r):
    return r.string()


def family(r):
    return {"code": r.string(), "texts": r.obj({150: collection({3010: sigla_descr})})[1], "filter": r.string()}


def plate(r):
    return {"name": r.string(), "offset": r.i32()}


def article(r):
    a = {"family": r.string(), "code": r.string(), "name": r.string(),
         "descriptions": r.obj({150: collection({3040: descr})})[1],
         "offset": r.i32(), "plate": r.string(), "application": r.string()}
    r.obj({150: collection({})})  # further items: an empty collection here
    return a


def source_texts(path):
    """Per section ("family X", "article X") the language texts of the description."""
    texts, section = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            m = re.match(r"^\[(\w+) (\S+)\]$", line)
            if m:
                section = (m.group(1), m.group(2))
                texts[section] = {}
                continue
            m = re.match(r"^([A-Z]{2}) = (.*)$", line)
            if m and section and m.group(1) in LANGS:
                texts[section][m.group(1)] = m.group(2).strip()
    return texts


def fail(message):
    print("FAULT: " + message)
    sys.exit(1)


def main():
    data = open(sys.argv[1], "rb").read()
    texts = source_texts(sys.argv[2])
    r = ArchiveReader(data)
    if r.i32() != 1:
        fail("version is not 1")
    title = r.string().decode("cp1252")
    families = r.obj({150: collection({3020: family})})[1]
    plates = r.obj({150: collection({3030: plate})})[1]
    articles = r.obj({150: collection({3050: article})})[1]
    print("title " + title)

    for lang, cp in zip(LANGS, CODE_PAGES):
        seen, current = set(), None
        for f in families:
            if len(f["texts"]) != 8:
                fail("family %s has %d texts" % (f["code"], len(f["texts"])))
            sigla, path = (t.decode(cp) for t in f["texts"][LANGS.index(lang)])
            want = texts[("family", f["code"].decode())][lang]
            if "%s | %s" % (sigla, path) != want:
                fail("family %s in %s: %r" % (f["code"], lang, path))
            levels = path.split(">")
            if len(levels) != 3:
                fail("family %s in %s has not three levels" % (f["code"], lang))
            group = tuple(levels[:2])
            if group != current:
                if group in seen:
                    fail("family %s stands apart from its group in %s" % (f["code"], lang))
                seen.add(group)
                current = group
    for f in families:
        print("family " + f["code"].decode())

    for p in plates:
        if not 4 <= p["offset"] <= len(data) - 2:
            fail("plate %s at %d" % (p["name"], p["offset"]))
        rec = ArchiveReader(data, p["offset"])
        if rec.u16() != 1230:
            fail("no plate record at %d" % p["offset"])
        rec.i32()  # version
        if rec.string() != p["name"]:
            fail("plate record of another name at %d" % p["offset"])
        print("plate %s %d" % (p["name"].decode(), p["offset"]))

    names = {p["name"].upper() for p in plates}
    codes = {f["code"].upper() for f in families}
    for a in articles:
        code = a["code"].decode()
        if a["family"].upper() not in codes or a["plate"].upper() not in names:
            fail("article %s names no family or plate of the archive" % code)
        if a["application"].upper() not in (b"C", b"M"):
            fail("article %s: application %r" % (code, a["application"]))
        if len(a["descriptions"]) != 8:
            fail("article %s has %d descriptions" % (code, len(a["descriptions"])))
        for i, (lang, cp) in enumerate(zip(LANGS, CODE_PAGES)):
            if a["descriptions"][i].decode(cp) != texts[("article", code)][lang]:
                fail("article %s in %s: %r" % (code, lang, a["descriptions"][i].decode(cp)))
        rec = ArchiveReader(data, a["offset"])
        if rec.u16() != 1130:
            fail("no article record at %d" % a["offset"])
        rec.i32()  # version
        rec.string()  # first text
        if rec.string() != a["code"]:
            fail("article record of another code at %d" % a["offset"])
        print("article %s %d %s" % (code, a["offset"], a["plate"].decode()))
    print("OK")


if __name__ == "__main__":
    try:
        main()
    except (ValueError, KeyError, UnicodeDecodeError) as e:
        fail(str(e))
