"""The land round the lake: one height grid from the circuit out to the haze. Inside the loop it
lies under the water as the lake bed; outside it lies just under the flat land beyond the wall,
then rises to low hills and sinks back to the sky's meadow at its edge, so no camera sees water
outside the loop. Heights only: visuals.py draws it."""

import math

from .circuit import MEAN_HEIGHT, RIGHT_EDGE, WATER_LEVEL

CELL = 25.0          # metres between the grid's points
REACH = 900.0        # how far the grid reaches beyond the centre line's bounds
LAKE_BED = WATER_LEVEL - 2.5
SINK = 0.8           # under the land beyond the wall by this much, so that land hides the grid
HILLS_FROM = 100.0   # metres from the centre line where the hills start to rise
HILLS_FULL = 300.0   # and where they reach their full height
HILL_HEIGHT = 22.0
EDGE_FADE = 250.0    # the last metres of the grid sink to the sky's meadow at height 0
NEAR = HILLS_FULL    # distances from the centre line are worked out this far


def _smooth(edge_a, edge_b, x):
    t = min(1.0, max(0.0, (x - edge_a) / (edge_b - edge_a)))
    return t * t * (3.0 - 2.0 * t)


def _hills(x, z):
    """Rolling ground between 0 and 1, the same on every run."""
    n = (math.sin(x * 0.011 + 1.7) * math.cos(z * 0.013 + 0.4)
         + 0.5 * math.sin(x * 0.027 - z * 0.019 + 2.1)
         + 0.25 * math.sin(x * 0.051 + z * 0.043 + 0.9))
    return (n + 1.75) / 3.5


class Terrain:
    """Heights on a square grid; `rows[j][i]` is the point at `origin + (i, j) * CELL`."""

    def __init__(self, circuit):
        xs = [p[0] for p in circuit.points]
        zs = [p[1] for p in circuit.points]
        self.origin = (min(xs) - REACH, min(zs) - REACH)
        self.columns = math.ceil((max(xs) - min(xs) + 2 * REACH) / CELL) + 1
        self.count = math.ceil((max(zs) - min(zs) + 2 * REACH) / CELL) + 1
        nearest = self._nearest(circuit)
        self.rows = [[self._height(circuit, i, j, nearest.get((i, j)))
                      for i in range(self.columns)] for j in range(self.count)]

    def point(self, i, j):
        return self.origin[0] + i * CELL, self.origin[1] + j * CELL

    def _nearest(self, circuit):
        """(distance, s, lateral) of the nearest centre line sample for each grid point within
        NEAR of the road; lateral > 0 is the lake side."""
        found = {}
        reach = math.ceil(NEAR / CELL)
        step = 2.0
        for k in range(round(circuit.length / step)):
            s = k * step
            px, pz = circuit.point(s)
            nx, nz = circuit.inward(s)
            ci = round((px - self.origin[0]) / CELL)
            cj = round((pz - self.origin[1]) / CELL)
            for j in range(max(0, cj - reach), min(self.count, cj + reach + 1)):
                for i in range(max(0, ci - reach), min(self.columns, ci + reach + 1)):
                    x, z = self.point(i, j)
                    d = math.hypot(x - px, z - pz)
                    if d < NEAR and d < found.get((i, j), (math.inf,))[0]:
                        found[(i, j)] = (d, s, (x - px) * nx + (z - pz) * nz)
        return found

    def _height(self, circuit, i, j, nearest):
        x, z = self.point(i, j)
        distance, road = NEAR, MEAN_HEIGHT
        if nearest:
            distance, s, lateral = nearest
            # Under the road too, so no slope from the land rises through the lake by the shore.
            if lateral > -RIGHT_EDGE:
                return LAKE_BED
            road = circuit.height(s)
        rise = _smooth(HILLS_FROM, HILLS_FULL, distance)
        ground = road - SINK + (MEAN_HEIGHT - road) * rise + HILL_HEIGHT * rise * _hills(x, z)
        edge = min(i, j, self.columns - 1 - i, self.count - 1 - j) * CELL
        return ground * _smooth(0.0, EDGE_FADE, edge)

    def normal(self, i, j):
        left = self.rows[j][max(0, i - 1)]
        right = self.rows[j][min(self.columns - 1, i + 1)]
        down = self.rows[max(0, j - 1)][i]
        up = self.rows[min(self.count - 1, j + 1)][i]
        nx, ny, nz = left - right, 2.0 * CELL, down - up
        length = math.sqrt(nx * nx + ny * ny + nz * nz)
        return nx / length, ny / length, nz / length
