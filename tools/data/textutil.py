"""Small helpers shared by the converters."""
import csv
import gzip
import re
import sys
import unicodedata

# Escape sequences of ISO 2022 (ESC, intermediate bytes, a final byte) that some source
# records carry inside their names.
ESCAPE_SEQUENCE = re.compile(r"\x1b[\x20-\x2f]*[\x30-\x7e]?")


def latin1(text):
    """The text as the tables and code lists hold it: single-byte Latin-1. Letters outside
    Latin-1 lose their accents; anything else that does not fit, and every control
    character, is dropped."""
    text = ESCAPE_SEQUENCE.sub("", text)
    text = "".join(c for c in text if unicodedata.category(c) != "Cc")
    text = " ".join(text.split())
    if all(ord(c) < 256 for c in text):
        return text
    out = []
    for c in text:
        if ord(c) < 256:
            out.append(c)
        else:
            out.extend(d for d in unicodedata.normalize("NFKD", c) if ord(d) < 128)
    return "".join(out)


def x_plane_records(path):
    """The data lines of a gzip'ed X-Plane navigation file (two header lines, then a blank
    one; "99" ends it), as lists of words. The body is UTF-8 (the header is not)."""
    with gzip.open(path, "rt", encoding="utf-8", errors="replace", newline=None) as f:
        for number, line in enumerate(f):
            words = line.split()
            if number < 2 or not words:
                continue
            if words == ["99"]:
                break
            yield words


def csv_writer(header):
    """A CSV writer on standard output whose first row names the table's fields as
    name:kind width[.decimals]."""
    sys.stdout.reconfigure(encoding="utf-8", newline="")
    writer = csv.writer(sys.stdout, lineterminator="\n")
    writer.writerow(header)
    return writer
