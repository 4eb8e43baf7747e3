#!/usr/bin/python3
"""Reads a job analysis report ("AnRes.txt") by its documented layout alone.

Usage: read_analysis_report.py <AnRes.txt> <job prefix> <notes prefix>
    <heading line> <totals heading>

The report is UTF-8 with CR LF line ends: per job a line "prefix + file
name", a line "notes prefix + notes", the heading line, one article line per
article and an empty line; with more than one job two empty lines, the totals
heading, an empty line, the heading line and the total lines; a final empty
line. An article line is a blank, the code padded with blanks to 14, the strip
count right-aligned in 10, 10 blanks and the marker count right-aligned in
10 (longer values whole). Checks that the totals are the sums by code
(case-sensitive, in the order of first occurrence) and that the article line
of code "ABC" with 3 strips and 25 markers, when present, is the 45
characters of the layout. Prints "job FILE|NOTES", "line CODE STRIPS
MARKERS" and "total CODE STRIPS MARKERS" lines and "OK"; any fault ends with
exit code 1.
"""
import re
import sys

def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def article_line(text):
    """(code, strips, markers) of an article line, checking its widths."""
    if not text.startswith(" "):
        fail("article line without its leading blank: %r" % text)
    body = text[1:]
    code = body.split(" ", 1)[0]
    rest = body[max(len(code), 14):]
    if len(code) < 14 and body[len(code):14].strip():
        fail("code column not padded: %r" % text)
    m = re.match(r"^( *)(\d+)( {10})( *)(\d+)$", rest)
    if not m:
        fail("counts not laid out: %r" % text)
    strips, markers = m.group(2), m.group(5)
    if len(m.group(1)) + len(strips) != max(10, len(strips)):
        fail("strip count not right-aligned in 10: %r" % text)
    if len(m.group(4)) + len(markers) != max(10, len(markers)):
        fail("marker count not right-aligned in 10: %r" % text)
    return code, int(strips), int(markers)


def main():
    path, job_prefix, notes_prefix, heading, totals_heading = sys.argv[1:6]
    data = open(path, "rb").read()
    if b"\n" in data.replace(b"\r\n", b""):
        fail("a line end other than CR LF")
    lines = data.decode("utf-8").split("\r\n")
    if lines[-1] != "" or lines[-2] != "":
        fail("no final empty line")
    lines = lines[:-2]
    pos = 0
    jobs = []
    while pos < len(lines) and lines[pos].startswith(job_prefix):
        name = lines[pos][len(job_prefix):]
        if not lines[pos + 1].startswith(notes_prefix) or lines[pos + 2] != heading:
            fail("job head of %s" % name)
        notes = lines[pos + 1][len(notes_prefix):]
        pos += 3
        entries = []
        while lines[pos] != "":
            entries.append(article_line(lines[pos]))
            pos += 1
        pos += 1
        jobs.append((name, notes, entries))
    totals = []
    if len(jobs) > 1:
        if lines[pos:pos + 5] != ["", "", totals_heading, "", heading]:
            fail("totals head")
        totals = [article_line(text) for text in lines[pos + 5:]]
        pos = len(lines)
    if pos != len(lines):
        fail("unexpected text after the jobs: %r" % lines[pos:])
    sums = {}
    for _, _, entries in jobs:
        for code, strips, markers in entries:
            s = sums.setdefault(code, [0, 0])
            s[0] += strips
            s[1] += markers
    if len(jobs) > 1 and [(c, s, m) for c, s, m in totals] != [(c, v[0], v[1]) for c, v in sums.items()]:
        fail("totals are not the sums by code: %r" % totals)
    for name, notes, entries in jobs:
        print("job %s|%s" % (name, notes))
        for code, strips, markers in entries:
            if code == "ABC" and (strips, markers) == (3, 25):
                expected = " ABC" + " " * 11 + " " * 9 + "3" + " " * 10 + " " * 8 + "25"
                found = [t for t in data.decode("utf-8").split("\r\n") if t.startswith(" ABC ")]
                if expected not in found or len(expected) != 45:
                    fail("the line of ABC is not the 45 characters of the layout")
            print("line %s %d %d" % (code, strips, markers))
    for code, strips, markers in totals:
        print("total %s %d %d" % (code, strips, markers))
    print("OK")


main()
