"""Prints the head of a job file (".tlv") and the registration code of its
generator file (".TGN"), decoded from the bytes alone:
  code version name|notes|articles
  generator code"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from le_reader import Reader  # noqa: E402


def main():
    with open(sys.argv[1], "rb") as f:
        job = Reader(f.read())
    code = job.u16()
    version = job.i32()
    job.i32()
    texts = [job.string().decode("cp1252") for _ in range(3)]
    print(code, version, "|".join(texts))
    with open(sys.argv[2], "rb") as f:
        print(Reader(f.read()).u16())


main()
