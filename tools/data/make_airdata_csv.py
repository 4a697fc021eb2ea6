#!/usr/bin/env python3
"""Builds the position table's rows (data/tables/airdata.csv) from FlightGear's navigation data
(Debian flightgear-data-base, X-Plane 6/8 formats, GPL 2 or later):
  - Navaids/fix.dat.gz: "latitude longitude name", every fix (oceanic entry points included);
  - Navaids/nav.dat.gz: the NDB (row code 2) and VOR (row code 3) records, with the navaid's
    name (its last words), upper case, as comment;
  - Navaids/awy.dat.gz: the airway points that neither list holds (other navaids, points
    of other data cycles), so that every position of the route table resolves.
Names that occur more than once stay as several rows; the position chooser resolves them.
Names and comments are upper case, as the workstation's edits type them: a search by comment
upper-cases what is typed and matches it exactly. The source's identifiers are
plain ASCII; the few that are not are Cyrillic identifiers stored in a wrong code page ("ÀÎ"
for "АО"), which Latin-1 cannot hold: those rows are left out, as is any name that a terminal
line could not carry (a blank, "/" or "*", more than 9 characters).

usage: make_airdata_csv.py flightgear-navaids-folder > data/tables/airdata.csv
"""
import os
import sys

from textutil import csv_writer, latin1, x_plane_records

folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/kestro-sources/flightgear"


def typable(name):
    return 0 < len(name) <= 9 and all("!" <= c <= "~" and c not in "/*" for c in name)


rows = []
for words in x_plane_records(os.path.join(folder, "fix.dat.gz")):
    lat, lon, name = float(words[0]), float(words[1]), words[2].upper()
    rows.append((name, "FIX", lon, lat))
for words in x_plane_records(os.path.join(folder, "nav.dat.gz")):
    if words[0] in ("2", "3") and len(words) >= 9:
        lat, lon, ident = float(words[1]), float(words[2]), words[7].upper()
        rows.append((ident, latin1(" ".join(words[8:]).upper())[:30], lon, lat))

known = {r[0] for r in rows}
airway_points = set()
for words in x_plane_records(os.path.join(folder, "awy.dat.gz")):
    if len(words) >= 10:
        for name, lat, lon in ((words[0], words[1], words[2]), (words[3], words[4], words[5])):
            name = name.upper()
            if name not in known:
                airway_points.add((name, round(float(lat), 6), round(float(lon), 6)))
rows += [(name, "AIRWAY POINT", lon, lat) for name, lat, lon in airway_points]

left_out = sorted({r[0] for r in rows if not typable(r[0])})
rows = [r for r in rows if typable(r[0])]
rows.sort(key=lambda r: (r[0], r[3], r[2]))
out = csv_writer(["name:C9", "comment:C30", "longitude:N11.6", "latitude:N11.6"])
for name, comment, lon, lat in rows:
    out.writerow([name, comment, f"{lon:.6f}", f"{lat:.6f}"])
print(f"{len(rows)} positions; left out: {' '.join(left_out)}", file=sys.stderr)
