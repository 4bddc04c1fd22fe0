"""The circuit seen from above, for the HUD's minimap and the README: a PNG of the lake, the
run-off, the road with its kerbs and start/finish line, and the wall, transparent outside the
wall, with +X to the right and +Z down, as the game's cameras see the ground from above (they look
along +Z with +X on their left), so a left-hand bend on the road is a left turn on the map; the
world rectangle it covers; and the disc the map marks the cars with."""

import json
import math
import sys
from pathlib import Path

from .circuit import LEFT_EDGE, RIGHT_EDGE, ROAD_HALF
from .track import KERB_CURVATURE, KERB_WIDTH, WALL_THICKNESS, sand_ranges, stretches

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from png_image import png_rgba  # noqa: E402  (the tools' own PNG writer)

SIZE = 512                # pixels along the map's longer side
MARGIN = 10.0             # metres of transparent border beyond the wall
ROAD = (70, 72, 78, 255)
KERB_RED = (200, 40, 40, 255)
KERB_WHITE = (235, 235, 235, 255)
GRASS = (84, 140, 62, 255)
SAND = (214, 190, 130, 255)
WALL = (225, 225, 225, 255)
WATER = (52, 112, 170, 255)
LINE = (255, 255, 255, 255)


class Canvas:
    def __init__(self, low, high):
        self.low = low
        span = max(high[0] - low[0], high[1] - low[1])
        self.scale = SIZE / span  # pixels per metre
        self.width = math.ceil((high[0] - low[0]) * self.scale)
        self.height = math.ceil((high[1] - low[1]) * self.scale)
        self.high = (low[0] + self.width / self.scale, low[1] + self.height / self.scale)
        self.data = bytearray(self.width * self.height * 4)

    def pixel(self, x, z):
        """The pixel over world (x, z): +Z is down, so the top row is the smallest z."""
        col = int((x - self.low[0]) * self.scale)
        row = int((z - self.low[1]) * self.scale)
        return col, row

    def put(self, x, z, colour):
        col, row = self.pixel(x, z)
        if 0 <= col < self.width and 0 <= row < self.height:
            at = (row * self.width + col) * 4
            self.data[at:at + 4] = bytes(colour)

    def band(self, circuit, s_from, s_to, lateral_a, lateral_b, colour):
        # Steps short enough to leave no pixel out, even on the outside of the hairpin.
        across = 0.5 / self.scale
        along = 0.3 / self.scale
        s = s_from
        while s <= s_to:
            lateral = lateral_a
            while lateral <= lateral_b:
                self.put(*circuit.place(s, lateral), colour)
                lateral += across
            s += along

    def fill_inside(self, outline, colour):
        """Fills the polygon `outline` row by row."""
        for row in range(self.height):
            z = self.low[1] + (row + 0.5) / self.scale
            crossings = []
            for (ax, az), (bx, bz) in zip(outline, outline[1:] + outline[:1]):
                if (az <= z) != (bz <= z):
                    crossings.append(ax + (z - az) * (bx - ax) / (bz - az))
            crossings.sort()
            for left, right in zip(crossings[::2], crossings[1::2]):
                for col in range(max(0, int((left - self.low[0]) * self.scale)),
                                 min(self.width, int((right - self.low[0]) * self.scale) + 1)):
                    at = (row * self.width + col) * 4
                    self.data[at:at + 4] = bytes(colour)


def disc(size=32):
    """A white disc with a soft rim, tinted by the map for each car's mark."""
    data = bytearray(size * size * 4)
    middle = (size - 1) / 2
    for row in range(size):
        for col in range(size):
            edge = size / 2 - math.hypot(col - middle, row - middle)
            alpha = max(0.0, min(1.0, edge))
            data[(row * size + col) * 4:(row * size + col + 1) * 4] = bytes(
                (255, 255, 255, round(255 * alpha)))
    return png_rgba(size, size, data)


def draw(circuit):
    """The map's PNG bytes and its world rectangle {"min": [x, z], "max": [x, z]}."""
    wall = [circuit.place(s, -RIGHT_EDGE - WALL_THICKNESS) for s in range(int(circuit.length))]
    low = (min(x for x, _ in wall) - MARGIN, min(z for _, z in wall) - MARGIN)
    high = (max(x for x, _ in wall) + MARGIN, max(z for _, z in wall) + MARGIN)
    canvas = Canvas(low, high)
    length = circuit.length
    canvas.fill_inside([circuit.place(s, LEFT_EDGE) for s in range(int(length))], WATER)
    canvas.band(circuit, 0.0, length, -RIGHT_EDGE, LEFT_EDGE, GRASS)
    for a, b, left in sand_ranges(circuit):
        if left:
            canvas.band(circuit, a, b, ROAD_HALF + 2.0, LEFT_EDGE, SAND)
        else:
            canvas.band(circuit, a, b, -RIGHT_EDGE, -ROAD_HALF - 2.0, SAND)
    canvas.band(circuit, 0.0, length, -ROAD_HALF, ROAD_HALF, ROAD)
    for a, b, _ in stretches(circuit, KERB_CURVATURE, 6.0):
        for i, s in enumerate(range(int(a), int(b), 3)):
            colour = KERB_RED if i % 2 == 0 else KERB_WHITE
            canvas.band(circuit, s, s + 3, ROAD_HALF - KERB_WIDTH, ROAD_HALF, colour)
            canvas.band(circuit, s, s + 3, -ROAD_HALF, -ROAD_HALF + KERB_WIDTH, colour)
    canvas.band(circuit, -1.0, 1.0, -ROAD_HALF, ROAD_HALF, LINE)
    # The wall is drawn wider than it is, so it shows at this scale.
    canvas.band(circuit, 0.0, length, -RIGHT_EDGE - 2 * WALL_THICKNESS, -RIGHT_EDGE, WALL)
    bounds = {"min": [round(low[0], 3), round(low[1], 3)],
              "max": [round(canvas.high[0], 3), round(canvas.high[1], 3)]}
    return png_rgba(canvas.width, canvas.height, canvas.data), \
        (json.dumps(bounds) + "\n").encode()
