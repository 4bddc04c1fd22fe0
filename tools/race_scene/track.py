"""The ground a car drives on: the road, kerbs on the bends, run-off grass and sand, the wall
at the outer edge of the run-off and the lake beyond the inner one, each a collider with its
surface. The run-off is a corridor along the road; the generator checks that no two stretches
of it touch, so the wall and the lake shut every car in."""

import math

from .circuit import LEFT_EDGE, RIGHT_EDGE, ROAD_HALF, WATER_LEVEL
from .scene_json import comp, mesh, obj, r

STEP = 3.0               # metres between the cross-sections of the ground meshes
KERB_CURVATURE = 1 / 90  # bends tighter than this carry kerbs
KERB_WIDTH = 1.2
SAND_CURVATURE = 1 / 40  # bends tighter than this have sand on their outside
SAND_APPROACH = 30.0     # the sand starts this far before such a bend and ends as far after
WALL_HEIGHT = 1.2
WALL_THICKNESS = 0.6
# Heights of the layers above the road's own: what lies higher is what a wheel touches.
KERB_LIFT = 0.04
SAND_LIFT = -0.015
GRASS_LIFT = -0.03


def sections(circuit):
    count = round(circuit.length / STEP)
    return [circuit.length * i / count for i in range(count)]


def stretches(circuit, tight, margin=0.0):
    """The (start, end, left bend) ranges of `s` where the road bends tighter than `tight`."""
    found = []
    for s in sections(circuit):
        k = circuit.curvature(s)
        if abs(k) < tight:
            continue
        if found and s - found[-1][1] <= STEP * 1.5 and (k > 0) == found[-1][2]:
            found[-1][1] = s
        else:
            found.append([s, s, k > 0])
    if len(found) > 1 and found[0][0] == 0.0 and found[-1][2] == found[0][2] and \
            circuit.length - found[-1][1] <= STEP * 1.5:
        found[0][0] = found.pop()[0] - circuit.length
    return [(a - margin, b + margin, left) for a, b, left in found]


class MeshBuilder:
    """Triangles of one collider, turned so their faces look up (or out, for walls)."""

    def __init__(self):
        self.vertices = []
        self.triangles = []

    def vertex(self, x, y, z):
        self.vertices += [r(x), r(y), r(z)]
        return len(self.vertices) // 3 - 1

    def quad(self, a, b, c, d):
        self.triangles += [a, b, c, a, c, d]

    def strip(self, circuit, s_from, s_to, lateral_a, lateral_b, lift):
        """A flat band from `lateral_a` to `lateral_b` between two distances along the road."""
        row = [[self.vertex(*point) for point in pair]
               for pair in strip_rows(circuit, s_from, s_to, lateral_a, lateral_b, lift)]
        for (a, b), (c, d) in zip(row, row[1:]):
            self._up(a, b, d, c)

    def _up(self, a, b, c, d):
        if faces_up(*(self.vertices[3 * i:3 * i + 3] for i in (a, b, c))):
            self.quad(a, b, c, d)
        else:
            self.quad(a, d, c, b)

    def component(self, surface=None):
        return mesh(self.vertices, self.triangles, surface)


def _at(circuit, s, lateral, y):
    x, z = circuit.place(s, lateral)
    return x, y, z


def row_distances(s_from, s_to):
    """The distances along the road of a flat band's rows, at most STEP apart."""
    count = max(1, math.ceil((s_to - s_from) / STEP))
    return [s_from + (s_to - s_from) * i / count for i in range(count + 1)]


def strip_rows(circuit, s_from, s_to, lateral_a, lateral_b, lift):
    """The points of a flat band between two distances along the road: a pair (at `lateral_a`,
    at `lateral_b`) of (x, y, z) a row, rows at most STEP apart."""
    for s in row_distances(s_from, s_to):
        y = circuit.height(s) + lift
        yield tuple(_at(circuit, s, lateral, y) for lateral in (lateral_a, lateral_b))


def faces_up(a, b, c):
    """Whether triangle a, b, c of (x, y, z) points turns counter-clockwise seen from above, the
    front face for glTF and for the physics: (b - a) x (c - a) points up."""
    (ax, _, az), (bx, _, bz), (cx, _, cz) = a, b, c
    return (bz - az) * (cx - ax) - (bx - ax) * (cz - az) > 0


def band(circuit, lateral_a, lateral_b, lift, ranges=None, builder=None):
    """A flat band along the road (or the given stretches of it), into `builder` (by default the
    triangles of a collider)."""
    builder = builder if builder is not None else MeshBuilder()
    for a, b in ranges or [(0.0, circuit.length)]:
        builder.strip(circuit, a, b, lateral_a, lateral_b, lift)
    return builder


def wall(circuit):
    """A closed wall along the run-off's outer edge: its inner and outer faces and its top."""
    builder = MeshBuilder()
    rows = []
    for s in sections(circuit):
        base = circuit.height(s) - 1.0
        top = circuit.height(s) + WALL_HEIGHT
        inner, outer = -RIGHT_EDGE, -RIGHT_EDGE - WALL_THICKNESS
        rows.append([builder.vertex(*_at(circuit, s, inner, base)),
                     builder.vertex(*_at(circuit, s, inner, top)),
                     builder.vertex(*_at(circuit, s, outer, top)),
                     builder.vertex(*_at(circuit, s, outer, base))])
    for here, there in zip(rows, rows[1:] + rows[:1]):
        for face in range(3):
            builder.quad(here[face], there[face], there[face + 1], here[face + 1])
    return builder


def check_corridor(circuit):
    """No two stretches of the road's corridor (wall to shore) come near each other, so the
    wall and the lake bound every stretch and no car crosses from one to another."""
    worst = math.inf
    points = circuit.points[::4]
    spacing = circuit.length / len(points)
    for i, a in enumerate(points):
        for j in range(i + 1, len(points)):
            along = min(j - i, len(points) - (j - i)) * spacing
            if along > 3 * RIGHT_EDGE:
                worst = min(worst, math.dist(a, points[j]))
    needed = 2 * RIGHT_EDGE + WALL_THICKNESS
    if worst < needed:
        raise SystemExit(f"the track's corridor touches itself: {worst:.1f} m < {needed:.1f} m")
    return worst


def water(circuit):
    """The lake: a solid surface below every shore, under the whole world, so whatever leaves
    the ground lands in it."""
    xs = [p[0] for p in circuit.points]
    zs = [p[1] for p in circuit.points]
    margin = 200.0
    size = [r(max(xs) - min(xs) + 2 * margin), 2.0, r(max(zs) - min(zs) + 2 * margin)]
    centre = [r((max(xs) + min(xs)) / 2), r(WATER_LEVEL - 1.0), r((max(zs) + min(zs)) / 2)]
    return obj("Lake Water", [comp("BoxCollider", {"size": size, "center": centre,
                                                   "surface": "Water"})])


def sand_ranges(circuit):
    """Where sand lies: the outside of the tight bends, (start, end, on the left side)."""
    return [(a, b, not left) for a, b, left in stretches(circuit, SAND_CURVATURE, SAND_APPROACH)]


def ground(circuit):
    check_corridor(circuit)
    kerbs = stretches(circuit, KERB_CURVATURE, 6.0)
    kerb = MeshBuilder()
    for a, b, _ in kerbs:
        kerb.strip(circuit, a, b, ROAD_HALF - KERB_WIDTH, ROAD_HALF + 0.3, KERB_LIFT)
        kerb.strip(circuit, a, b, -ROAD_HALF - 0.3, -ROAD_HALF + KERB_WIDTH, KERB_LIFT)
    sand = MeshBuilder()
    for a, b, left in sand_ranges(circuit):
        if left:
            sand.strip(circuit, a, b, ROAD_HALF + 2.0, LEFT_EDGE, SAND_LIFT)
        else:
            sand.strip(circuit, a, b, -RIGHT_EDGE, -ROAD_HALF - 2.0, SAND_LIFT)
    return [
        obj("Road", [band(circuit, -ROAD_HALF, ROAD_HALF, 0.0).component()]),
        obj("Kerbs", [kerb.component("Kerb")]),
        obj("Inner Grass", [band(circuit, ROAD_HALF - 1.0, LEFT_EDGE, GRASS_LIFT)
                            .component("Grass")]),
        obj("Outer Grass", [band(circuit, -RIGHT_EDGE - 0.3, -ROAD_HALF + 1.0, GRASS_LIFT)
                            .component("Grass")]),
        obj("Sand", [sand.component("Sand")]),
        obj("Wall", [wall(circuit).component()]),
        water(circuit),
    ]

