#!/usr/bin/python3
"""Reads a custom article file (".art") by its documented byte layout alone.

Usage: read_custom_article.py <file.art>

The file is the object stream of one article: its registration code (u16),
its version (i32), the family, the code and the name (strings), then the
description collection, one text per language in language order. The family
and code are 8-bit texts of the English code page; each description is
decoded with its own language's code page. Prints "CODE FAMILY ARTICLECODE"
and the descriptions joined by "|"; any fault ends with exit code 1.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from le_reader import Reader  # noqa: E402

CODE_PAGES = ["cp1252"] * 5 + ["cp1251", "cp1250", "cp1250"]


def main():
    r = Reader(open(sys.argv[1], "rb").read())
    code = r.u16()
    r.i32()  # version
    family = r.string().decode("cp1252")
    article_code = r.string().decode("cp1252")
    r.string()  # name
    if r.u16() != 150:
        raise SystemExit("FAIL: no description collection")
    count = r.i32()
    r.i32()  # capacity
    r.i16()  # growth step
    texts = []
    for i in range(count):
        if r.u16() != 3040:
            raise SystemExit("FAIL: description %d is no description" % i)
        texts.append(r.string().decode(CODE_PAGES[i] if i < len(CODE_PAGES) else "cp1252"))
    out = "%d %s %s\n%s\n" % (code, family, article_code, "|".join(texts))
    sys.stdout.buffer.write(out.encode("utf-8"))


main()
