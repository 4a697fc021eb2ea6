#!/usr/bin/env python3
"""Builds the route table's rows (data/tables/routes.csv) from the airway segments of
FlightGear's Navaids/awy.dat.gz (Debian flightgear-data-base, X-Plane 6.40 format, GPL 2 or
later): "name lat lon name lat lon level base top airways", where several airways sharing a
segment are joined by "-".

The segments of each airway are chained into routes in flying order, each route split into
records of at most 30 positions; consecutive records of one route share a position, so every
pair of neighbours lies in some record. Routes with the longest legs (the oceanic and other
long-range airways) come first, since the waypoint estimate takes the first match.
Points named with a leading digit are oceanic whole-degree points ("5050N"): they are written
in the terminal's coordinate form ("50N050W") when they lie on whole degrees, which is how the
workstation resolves such points.

usage: make_routes_csv.py flightgear-navaids-folder > data/tables/routes.csv
"""
import math
import os
import sys
from collections import defaultdict

from textutil import csv_writer, x_plane_records

MAX_POSITIONS = 30
folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/kestro-sources/flightgear"


def distance_nm(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[1], a[2], b[1], b[2]))
    c = math.sin(la1) * math.sin(la2) + math.cos(la1) * math.cos(la2) * math.cos(lo2 - lo1)
    return math.degrees(math.acos(max(-1.0, min(1.0, c)))) * 60.0


def position_text(point):
    name, lat, lon = point
    if name[0].isdigit() and lat == round(lat) and lon == round(lon):
        return f"{abs(int(lat)):02d}{'N' if lat >= 0 else 'S'}{abs(int(lon)):03d}{'E' if lon >= 0 else 'W'}"
    return name


# A point is its name and place: one name may stand for several points of one airway.
neighbours = defaultdict(lambda: defaultdict(set))
for words in x_plane_records(os.path.join(folder, "awy.dat.gz")):
    if len(words) < 10:
        continue
    a = (words[0], round(float(words[1]), 6), round(float(words[2]), 6))
    b = (words[3], round(float(words[4]), 6), round(float(words[5]), 6))
    if a == b:
        continue
    for airway in words[9].split("-"):
        neighbours[airway][a].add(b)
        neighbours[airway][b].add(a)


def chains(graph):
    """Splits an airway's graph into chains that run between ends and branch points."""
    used = set()

    def walk(start, nxt):
        chain = [start]
        previous, current = start, nxt
        while True:
            used.add(frozenset((previous, current)))
            chain.append(current)
            onward = [p for p in graph[current] if frozenset((current, p)) not in used]
            if len(graph[current]) != 2 or not onward:
                return chain
            previous, current = current, onward[0]

    result = []
    # Ends and branch points first, in a fixed order, then whatever closed loops remain.
    for point in sorted(graph, key=lambda p: (len(graph[p]) == 2, p)):
        for nxt in sorted(graph[point]):
            if frozenset((point, nxt)) not in used:
                result.append(walk(point, nxt))
    return result


routes = []
for airway in sorted(neighbours):
    for chain in chains(neighbours[airway]):
        legs = [distance_nm(chain[i], chain[i + 1]) for i in range(len(chain) - 1)]
        routes.append((sum(legs) / len(legs), airway, chain))
routes.sort(key=lambda r: (-r[0], r[1]))

out = csv_writer(["route:C10"] + [f"pos{i}:C9" for i in range(1, MAX_POSITIONS + 1)])
records = 0
for _mean_leg, airway, chain in routes:
    start = 0
    while True:
        part = chain[start:start + MAX_POSITIONS]
        out.writerow([airway] + [position_text(p) for p in part] + [""] * (MAX_POSITIONS - len(part)))
        records += 1
        if start + MAX_POSITIONS >= len(chain):
            break
        start += MAX_POSITIONS - 1
print(f"{records} routes from {len(neighbours)} airways", file=sys.stderr)
