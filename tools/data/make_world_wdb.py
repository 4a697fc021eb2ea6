#!/usr/bin/env python3
"""Builds the coastline database WORLD.wdb from public map data.

Sources (Debian package marble-qt-data):
  - CIA World Data Bank II, /usr/share/marble/data/mwdbii/*.PNT: records of three
    little-endian 16-bit integers (header, latitude, longitude in arc-minutes); a header
    of 1000 or more starts a line, 1 to 5 (the detail level) continues it.
  - Natural Earth 50m admin-1 boundary lines, /usr/share/marble/data/naturalearth/
    ne_50m_admin_1_states_provinces_lines.pn2 (a Qt data stream, big-endian), for the
    Canadian provinces and the Australian states, picked out by where they lie.

Each output line is "code latitude longitude" with CR LF; a start code is the layer
times 1000 plus a rank below 1000, a continuation code is the detail level (1 to 5).

Coast lines and islands are told apart by the area a line encloses, not by the source's
files (which draw Australia and Antarctica as islands, Borneo and Great Britain as coast):
a closed line of PCOAST or PISLAND enclosing more than 5 million km2 is a continent's coast
(layer 1), every other one an island (layer 5). The source holds Eurasia with Africa and the
two Americas each as one line, so the continents are four lines; the largest island,
Greenland, encloses some 2 million km2. Islands in lakes (PLAKEISLAND) are the lakes' inner
shores and stay with them.

usage: make_world_wdb.py [marble-data-folder] > data/WORLD.wdb
"""
import math
import os
import struct
import sys

MARBLE = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/marble/data"

# Layer of each World Data Bank file, in the order they are written.
PNT_LAYERS = [
    ("PCOAST.PNT", 1),
    ("PDIFFBORDER.PNT", 2),
    ("PUSA48.DIFF.PNT", 4),
    ("PISLAND.PNT", 5),
    ("PLAKE.PNT", 6),
    ("PLAKEISLAND.PNT", 6),
    ("RIVER.PNT", 7),
]
COAST, ISLAND, CANADA, AUSTRALIA = 1, 5, 3, 8
CONTINENT_KM2 = 5e6
EARTH_RADIUS_KM = 6371.0


def pnt_lines(path):
    """Yields lists of (level, lat, lon) in degrees; the first point holds the header."""
    data = open(path, "rb").read()
    line = []
    for i in range(len(data) // 6):
        header, lat, lon = struct.unpack_from("<hhh", data, i * 6)
        point = (header, lat / 60.0, lon / 60.0)
        if header >= 1000:
            if line:
                yield line
            line = [point]
        elif line:
            line.append(point)
    if line:
        yield line


def enclosed_km2(line):
    """The area on the sphere that a closed line encloses. A line around the South Pole
    (Antarctica) encloses the pole: each step adds the band between it and the pole."""
    total = 0.0
    for (_h1, lat1, lon1), (_h2, lat2, lon2) in zip(line, line[1:] + line[:1]):
        step = (lon2 - lon1 + 180.0) % 360.0 - 180.0
        total += math.radians(step) * (2 + math.sin(math.radians(lat1)) + math.sin(math.radians(lat2)))
    return abs(total) * EARTH_RADIUS_KM ** 2 / 2


class Stream:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def read(self, fmt):
        values = struct.unpack_from(">" + fmt, self.data, self.pos)
        self.pos += struct.calcsize(">" + fmt)
        return values if len(values) > 1 else values[0]


def pn2_nodes(stream, absolute_nodes):
    points = []
    for _ in range(absolute_nodes):
        lat, lon, relative = stream.read("hhh")
        points.append((lat / 120.0, lon / 120.0))
        for _ in range(relative):
            dlat, dlon = stream.read("bb")
            points.append(((lat + dlat) / 120.0, (lon + dlon) / 120.0))
    return points


def pn2_lines(path):
    """Yields each line string or ring of a version 2 pn2 file as a list of (lat, lon)."""
    s = Stream(open(path, "rb").read())
    version, polygons, has_colours = s.read("BIB")
    if version != 2:
        sys.exit(f"{path}: unsupported pn2 version {version}")
    previous_id = 0
    for _ in range(polygons):
        if s.pos >= len(s.data):
            break
        flag, placemark = s.read("BI")
        if placemark != previous_id and has_colours:
            s.read("B")
        previous_id = placemark
        if flag == 4:  # a multi-geometry: its parts follow, each with its own header
            for _ in range(s.read("B")):
                _flag, _id, nodes = s.read("BII")
                yield pn2_nodes(s, nodes)
        else:
            yield pn2_nodes(s, s.read("I"))


def admin1_layer(points):
    lats = [p[0] for p in points]
    lons = [p[1] for p in points]
    mean_lat, mean_lon = sum(lats) / len(lats), sum(lons) / len(lons)
    if min(lons) >= -141.1 and max(lons) <= -52 and min(lats) >= 41.6:
        # The US state lines near the border stay south of 49 N in the west and of 45.5 N
        # in New England; the provincial lines run north of them.
        if mean_lat > 49.5 or (mean_lon > -80 and mean_lat > 45.5):
            return CANADA
    if min(lons) >= 112 and max(lons) <= 154.5 and max(lats) <= -9 and mean_lat < -12:
        return AUSTRALIA
    return None


def main():
    out = sys.stdout.buffer
    written = 0

    def emit(code, lat, lon):
        nonlocal written
        out.write(f"{code} {lat:.4f} {lon:.4f}\r\n".encode("ascii"))
        written += 1

    by_layer = {}
    for name, file_layer in PNT_LAYERS:
        for line in pnt_lines(os.path.join(MARBLE, "mwdbii", name)):
            if len(line) < 2:
                continue
            layer = file_layer
            if layer in (COAST, ISLAND):
                layer = COAST if enclosed_km2(line) > CONTINENT_KM2 else ISLAND
            by_layer.setdefault(layer, []).append(
                [(layer * 1000 + line[0][0] % 1000, line[0][1], line[0][2])] + line[1:])

    admin1 = os.path.join(MARBLE, "naturalearth", "ne_50m_admin_1_states_provinces_lines.pn2")
    for points in pn2_lines(admin1):
        layer = admin1_layer(points) if len(points) >= 2 else None
        if layer:
            by_layer.setdefault(layer, []).append(
                [(layer * 1000 + 1, *points[0])] + [(1, *p) for p in points[1:]])

    for layer in sorted(by_layer):
        for line in by_layer[layer]:
            for code, lat, lon in line:
                emit(code, lat, lon)
    print(f"{written} lines", file=sys.stderr)


main()
