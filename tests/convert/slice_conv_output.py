"""Slices each line of a converted text file into its fixed columns and
prints them as group|head1|head2|gap|repeat|text, one line each; exits 1
when a line does not end with CR LF."""
import sys

data = open(sys.argv[1], "rb").read()
if data and not data.endswith(b"\r\n"):
    sys.exit(1)
for line in data.split(b"\r\n")[:-1]:
    text = line.decode("latin-1")
    fields = [text[0:11], text[11:23], text[23:35], text[35:38], text[38:42], text[42:]]
    print("|".join(fields))
