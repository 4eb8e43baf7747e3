"""Writes a UTF-8 text file as UTF-16LE with a byte-order mark and CR LF line ends."""
import sys

with open(sys.argv[1], encoding="utf-8") as source:
    text = source.read()
text = text.replace("\r\n", "\n").replace("\n", "\r\n")
with open(sys.argv[2], "wb") as target:
    target.write(b"\xff\xfe" + text.encode("utf-16-le"))
