#!/usr/bin/env python3
"""Builds the coastline database WORLD.wdb from public map data.

Sources:
  - Natural Earth 1:10m land, as the TopoJSON file land-10m.json of the npm package
    world-atlas, for the coast lines and islands: it holds the small oceanic islands
    (St Helena, Midway, Bouvet, ...) that World Data Bank II leaves out.
  - CIA World Data Bank II (Debian package marble-qt-data), /usr/share/marble/data/mwdbii/
    *.PNT, for the country and US state borders, lakes and rivers: records of three
    little-endian 16-bit integers (header, latitude, longitude in arc-minutes); a header of
    1000 or more starts a line, 1 to 5 (the detail level) continues it.
  - Natural Earth 50m admin-1 boundary lines (marble-qt-data), /usr/share/marble/data/
    naturalearth/ne_50m_admin_1_states_provinces_lines.pn2 (a Qt data stream, big-endian),
    for the Canadian provinces and the Australian states, picked out by where they lie.

Each output line is "code latitude longitude" with CR LF; a start code is the layer
times 1000 plus a rank below 1000, a continuation code is the detail level (1 to 5).
Natural Earth has neither: its lines start with rank 1 and continue with level 1.

Coast lines and islands are told apart by the area a line encloses: a land line enclosing
more than 5 million km2 is a continent's coast (layer 1), every other one an island
(layer 5). Natural Earth holds Eurasia with Africa and the two Americas each as one line,
so the continents are four lines; the largest island, Greenland, encloses some 2 million
km2. The land's one hole, the Caspian Sea, is left out: the lakes layer draws it.

Natural Earth cuts the land at the 180th meridian (Chukotka, Wrangel Island, Fiji). The
cut edges would draw as lines along the meridian, so they are dropped and the pieces on
either side joined again into one line that steps across the meridian, as the drawing
expects. The lines are thinned (Douglas-Peucker, SIMPLIFY_KM) so the drawing stays quick;
every island keeps at least three points.

usage: make_world_wdb.py land-10m.json [marble-data-folder] > data/WORLD.wdb
"""
import json
import math
import os
import struct
import sys

if len(sys.argv) < 2:
    sys.exit("usage: make_world_wdb.py land-10m.json [marble-data-folder]")
LAND = sys.argv[1]
MARBLE = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/marble/data"

# Layer of each World Data Bank file, in the order they are written.
PNT_LAYERS = [
    ("PDIFFBORDER.PNT", 2),
    ("PUSA48.DIFF.PNT", 4),
    ("PLAKE.PNT", 6),
    ("PLAKEISLAND.PNT", 6),
    ("RIVER.PNT", 7),
]
COAST, CANADA, ISLAND, AUSTRALIA = 1, 3, 5, 8
CONTINENT_KM2 = 5e6
EARTH_RADIUS_KM = 6371.0
# How far, in km, a thinned line may stray from the source's line.
SIMPLIFY_KM = 1.0
# Two ends of cut land on the 180th meridian within this many degrees of latitude meet.
JOIN_DEGREES = 0.01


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


def wrap(degrees):
    return (degrees + 180.0) % 360.0 - 180.0


def enclosed_km2(line):
    """The area on the sphere that a closed line of (lat, lon) encloses. A line around the
    South Pole (Antarctica) encloses the pole: each step adds the band between it and the
    pole."""
    total = 0.0
    for (lat1, lon1), (lat2, lon2) in zip(line, line[1:] + line[:1]):
        step = wrap(lon2 - lon1)
        total += math.radians(step) * (2 + math.sin(math.radians(lat1)) + math.sin(math.radians(lat2)))
    return abs(total) * EARTH_RADIUS_KM ** 2 / 2


def topojson_rings(path):
    """The outer ring of each polygon of the file's land, as lists of (lat, lon) that end
    where they start. TopoJSON stores each arc once, quantized and delta-encoded; a ring
    lists its arcs by index, a negative index ~i for arc i reversed."""
    topology = json.load(open(path))
    (scale_x, scale_y), (shift_x, shift_y) = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x, y = x + dx, y + dy
            points.append((y * scale_y + shift_y, x * scale_x + shift_x))
        arcs.append(points)
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            ring = []
            for index in polygon[0]:
                points = arcs[index] if index >= 0 else arcs[~index][::-1]
                ring.extend(points if not ring else points[1:])
            yield ring


def on_meridian(point):
    return abs(abs(point[1]) - 180.0) < 1e-9


def cut_at_meridian(ring):
    """The ring without its steps along the 180th meridian: the ring whole when it has
    none, else the pieces between them, each beginning and ending on the meridian."""
    points = ring[:-1]
    count = len(points)
    cuts = [i for i in range(count) if on_meridian(points[i]) and on_meridian(points[(i + 1) % count])]
    if not cuts:
        return [ring], []
    pieces = []
    for k, cut in enumerate(cuts):
        end = cuts[(k + 1) % len(cuts)]
        length = (end - cut) % count or count
        piece = [points[(cut + 1 + i) % count] for i in range(length)]
        if len(piece) >= 2:
            pieces.append(piece)
    return [], pieces


def join_at_meridian(pieces):
    """Joins pieces of land cut at the 180th meridian: a piece goes on with the piece that
    begins where it ends (the same latitude, on the meridian). Returns closed lines (that
    end where they start) and the pieces left open."""
    closed, open_pieces = [], []
    pieces = list(pieces)
    while pieces:
        line = pieces.pop(0)
        while True:
            end = line[-1][0]
            own = abs(line[0][0] - end)
            best = min(range(len(pieces)), key=lambda i: abs(pieces[i][0][0] - end), default=None)
            if own <= JOIN_DEGREES and (best is None or own <= abs(pieces[best][0][0] - end)):
                closed.append(line + [line[0]])
                break
            if best is None or abs(pieces[best][0][0] - end) > JOIN_DEGREES:
                open_pieces.append(line)
                break
            line = line + pieces.pop(best)
    return closed, open_pieces


def thinned(line, closed):
    """The line with the points it can lose (Douglas-Peucker, SIMPLIFY_KM); a closed line
    keeps its first point and those a third and two thirds along, so even the smallest
    island stays a triangle. Longitudes are unwrapped first so that a step across the
    180th meridian is measured as the short step it is."""
    unwrapped = [line[0]]
    for lat, lon in line[1:]:
        unwrapped.append((lat, unwrapped[-1][1] + wrap(lon - unwrapped[-1][1])))
    last = len(line) - 1
    keep = {0, last}
    if closed:
        keep |= {last // 3, 2 * last // 3}
    km_per_degree = math.radians(EARTH_RADIUS_KM)

    def straying_km(point, a, b):
        scale = math.cos(math.radians(point[0]))
        ax, ay = (a[1] - point[1]) * scale, a[0] - point[0]
        bx, by = (b[1] - point[1]) * scale, b[0] - point[0]
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, -(ax * dx + ay * dy) / length2))
        return math.hypot(ax + t * dx, ay + t * dy) * km_per_degree

    stack = []
    fixed = sorted(keep)
    for a, b in zip(fixed, fixed[1:]):
        stack.append((a, b))
    while stack:
        a, b = stack.pop()
        far, far_km = None, SIMPLIFY_KM
        for i in range(a + 1, b):
            km = straying_km(unwrapped[i], unwrapped[a], unwrapped[b])
            if km > far_km:
                far, far_km = i, km
        if far is not None:
            keep.add(far)
            stack.append((a, far))
            stack.append((far, b))
    return [line[i] for i in sorted(keep)]


def land_lines(path):
    """Yields (layer, points) for each coast line and island of the land file."""
    rings, pieces = [], []
    for ring in topojson_rings(path):
        whole, cut = cut_at_meridian(ring)
        rings += whole
        pieces += cut
    joined, left_open = join_at_meridian(pieces)
    print(f"land: {len(rings)} lines, {len(pieces)} pieces cut at the 180th meridian joined into "
          f"{len(joined)} lines, {len(left_open)} left open", file=sys.stderr)
    for line, closed in [(r, True) for r in rings + joined] + [(p, False) for p in left_open]:
        layer = COAST if enclosed_km2(line) > CONTINENT_KM2 else ISLAND
        yield layer, thinned(line, closed)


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
    for layer, points in land_lines(LAND):
        by_layer.setdefault(layer, []).append([(layer * 1000 + 1, *points[0])] + [(1, *p) for p in points[1:]])

    for name, layer in PNT_LAYERS:
        for line in pnt_lines(os.path.join(MARBLE, "mwdbii", name)):
            if len(line) >= 2:
                by_layer.setdefault(layer, []).append([(layer * 1000 + line[0][0] % 1000, line[0][1], line[0][2])] + line[1:])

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
