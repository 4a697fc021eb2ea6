#!/usr/bin/env python3
"""Builds the position table's rows (data/tables/airdata.csv) from FlightGear's navigation data
(Debian flightgear-data-base, X-Plane 6/8 formats, GPL 2 or later):
  - Navaids/fix.dat.gz: "latitude longitude name", every fix (oceanic entry points included);
  - Navaids/nav.dat.gz: the NDB (row code 2) and VOR (row code 3) records, with the navaid's
    name (its last words) as comment.
Names that occur more than once stay as several rows; the position chooser resolves them.

usage: make_airdata_csv.py flightgear-navaids-folder > data/tables/airdata.csv
"""
import os
import sys

from textutil import csv_writer, latin1, x_plane_records

folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/kestro-sources/flightgear"
rows = []
for words in x_plane_records(os.path.join(folder, "fix.dat.gz")):
    lat, lon, name = float(words[0]), float(words[1]), words[2]
    rows.append((name, "FIX", lon, lat))
for words in x_plane_records(os.path.join(folder, "nav.dat.gz")):
    if words[0] in ("2", "3") and len(words) >= 9:
        lat, lon, ident = float(words[1]), float(words[2]), words[7]
        rows.append((ident, latin1(" ".join(words[8:]))[:30], lon, lat))

rows.sort(key=lambda r: (r[0], r[3], r[2]))
out = csv_writer(["name:C9", "comment:C30", "longitude:N11.6", "latitude:N11.6"])
for name, comment, lon, lat in rows:
    out.writerow([name, comment, f"{lon:.6f}", f"{lat:.6f}"])
print(f"{len(rows)} positions", file=sys.stderr)
