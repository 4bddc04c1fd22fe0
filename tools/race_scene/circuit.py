"""The lake circuit's centre line: straights and arcs laid end to end, driven with the lake on
the left, looked up by distance `s` along it from the start/finish line. Lateral offsets are
metres to the driver's left (toward the lake); the height is a gentle rise and fall."""

import math

ROAD_HALF = 7.0        # the road is 14 m wide
INNER_RUNOFF = 5.0     # grass between the road's left edge and the lake shore
OUTER_RUNOFF = 12.0    # grass (and sand in the braking zones) out to the wall on the right
LEFT_EDGE = ROAD_HALF + INNER_RUNOFF
RIGHT_EDGE = ROAD_HALF + OUTER_RUNOFF
RISE = 1.5             # the road rises and falls this far about its mean height (m)
MEAN_HEIGHT = 2.0
WATER_LEVEL = -1.0     # the lake's surface, below every shore
SAMPLE = 1.0           # metres between centre line samples

# The lap as a turtle drives it from the start of the start/finish straight, heading +X:
# ("straight", metres) or ("arc", radius, degrees to the left; negative turns right). The two
# straights marked None are solved so the loop closes.
LAYOUT = [
    ("straight", 300.0),          # the start/finish straight, the long one
    ("arc", 28.0, 90.0),          # a braking corner at the end of it
    ("straight", 40.0),
    ("arc", 45.0, -35.0),         # the esses
    ("arc", 45.0, 70.0),
    ("arc", 45.0, -35.0),
    ("straight", None),
    ("arc", 45.0, 90.0),
    ("straight", 90.0),
    ("arc", 30.0, -90.0),         # out onto the spur
    ("straight", 45.0),
    ("arc", 22.0, 180.0),         # the hairpin, round a bay of the lake
    ("straight", 45.0),
    ("arc", 30.0, -90.0),
    ("straight", None),
    ("arc", 70.0, 90.0),          # the long sweeper down the west side
    ("straight", 140.0),
    ("arc", 55.0, 90.0),
]
# The start/finish line lies this far along the first straight.
LINE_AT = 90.0


def _left(d):
    return (d[1], -d[0])


def _walk(layout):
    """The turtle's samples (x, z) and the heading at each, one per SAMPLE metres or less."""
    x, z = 0.0, 0.0
    d = (1.0, 0.0)
    points = [(x, z)]
    for piece in layout:
        if piece[0] == "straight":
            steps = max(1, round(piece[1] / SAMPLE))
            for _ in range(steps):
                x += d[0] * piece[1] / steps
                z += d[1] * piece[1] / steps
                points.append((x, z))
        else:
            _, radius, degrees = piece
            angle = math.radians(degrees)
            steps = max(1, round(abs(angle) * radius / SAMPLE))
            step = angle / steps
            for _ in range(steps):
                # A chord of the arc, turning half the step before and half after.
                chord = 2 * radius * math.sin(abs(step) / 2)
                d = _turn(d, step / 2)
                x += d[0] * chord
                z += d[1] * chord
                d = _turn(d, step / 2)
                points.append((x, z))
    return points, d


def _turn(d, angle):
    left = _left(d)
    return (d[0] * math.cos(angle) + left[0] * math.sin(angle),
            d[1] * math.cos(angle) + left[1] * math.sin(angle))


def solve_layout():
    """Fills the two open straights so the loop ends where it began."""
    open_pieces = [i for i, piece in enumerate(LAYOUT) if piece[0] == "straight" and
                   piece[1] is None]
    trial = [("straight", 0.0) if piece[1] is None and piece[0] == "straight" else piece
             for piece in LAYOUT]
    # The end point moves linearly with each open straight's length along its heading.
    base, _ = _walk(trial)
    gap = (-base[-1][0], -base[-1][1])
    columns = []
    for index in open_pieces:
        probe = list(trial)
        probe[index] = ("straight", 1.0)
        end, _ = _walk(probe)
        columns.append((end[-1][0] - base[-1][0], end[-1][1] - base[-1][1]))
    (a, c), (b, e) = columns
    det = a * e - b * c
    first = (gap[0] * e - b * gap[1]) / det
    second = (a * gap[1] - c * gap[0]) / det
    solved = list(trial)
    solved[open_pieces[0]] = ("straight", first)
    solved[open_pieces[1]] = ("straight", second)
    if first <= 0 or second <= 0:
        raise SystemExit(f"the circuit's layout does not close: straights {first}, {second}")
    return solved


class Circuit:
    """The centre line, looked up by distance along it from the start/finish line."""

    def __init__(self):
        self.layout = solve_layout()
        points, _ = _walk(self.layout)
        points = points[:-1]  # the last sample is the first again
        shift = [p for p in points]
        # Start the samples at the line.
        first = round(LINE_AT / SAMPLE)
        self.points = shift[first:] + shift[:first]
        self.count = len(self.points)
        self.cumulative = [0.0]
        for i in range(self.count):
            a, b = self.points[i], self.points[(i + 1) % self.count]
            self.cumulative.append(self.cumulative[-1] + math.dist(a, b))
        self.length = self.cumulative[-1]

    def _locate(self, s):
        s %= self.length
        lo, hi = 0, self.count
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.cumulative[mid] <= s:
                lo = mid
            else:
                hi = mid
        f = (s - self.cumulative[lo]) / (self.cumulative[lo + 1] - self.cumulative[lo])
        return lo, f

    def point(self, s):
        i, f = self._locate(s)
        a, b = self.points[i], self.points[(i + 1) % self.count]
        return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)

    def direction(self, s):
        a, b = self.point(s - 0.5), self.point(s + 0.5)
        d = math.dist(a, b)
        return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)

    def inward(self, s):
        """The unit normal to the driver's left, toward the lake."""
        return _left(self.direction(s))

    def place(self, s, lateral=0.0):
        x, z = self.point(s)
        nx, nz = self.inward(s)
        return (x + nx * lateral, z + nz * lateral)

    def heading(self, s):
        dx, dz = self.direction(s)
        return math.degrees(math.atan2(dx, dz))

    def height(self, s):
        return MEAN_HEIGHT + RISE * math.sin(2 * math.pi * s / self.length + 0.6)

    def curvature(self, s, span=4.0):
        """1 / radius, positive when the road bends left."""
        a, b = self.direction(s - span), self.direction(s + span)
        cross = a[0] * b[1] - a[1] * b[0]
        # _left turns (x, z) to (z, -x): a left bend has a negative cross product here.
        return -math.asin(max(-1.0, min(1.0, cross))) / (2 * span)

    def nearest(self, x, z):
        """The distance from (x, z) to the nearest centre line sample."""
        return min(math.dist((x, z), p) for p in self.points)
