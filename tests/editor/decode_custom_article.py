"""Prints the head of a custom article file (".art"), decoded from the
bytes alone, and whether each further argument's text is stored in it:
  code version family|code|name descriptions item-codes
  text: yes|no"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from le_reader import Reader  # noqa: E402


def stored_string(text):
    data = text.encode("cp1252")
    return len(data).to_bytes(2, "little") + data


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    article = Reader(data)
    code = article.u16()
    version = article.i32()
    head = [article.string().decode("cp1252") for _ in range(3)]
    list_code = article.u16()
    count = article.i32()
    article.i32()  # capacity
    article.i16()  # growth step
    items = []
    for _ in range(count):
        items.append(str(article.u16()))
        article.string()
    print(code, version, "|".join(head), list_code, count, ",".join(items))
    for text in sys.argv[2:]:
        print(text + ":", "yes" if stored_string(text) in data else "no")


main()
