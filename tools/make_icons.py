#!/usr/bin/env python3
"""The game's application icon at the sizes desktops and the web page's manifest ask for: a lake
in a ring of road with a red car on it, on a rounded green square, supersampled so the edges are
smooth.

    python3 tools/make_icons.py          # writes packaging/icons/ and tools/web/icons/
    python3 tools/make_icons.py --check  # exits 1 if a committed icon differs
"""

import math
import sys

from generated_files import ROOT, write_or_check
from png_image import png

SIZES = (48, 64, 128, 256)
WEB_SIZES = (32, 192, 512)  # the page's favicon and its manifest's install icons
SAMPLES = 4  # per side, per pixel

GRASS = (64, 150, 70)
ROAD = (85, 88, 96)
LINE = (235, 235, 235)
WATER = (40, 110, 200)
CAR = (205, 30, 30)
GLASS = (30, 40, 60)


def colour_at(u, v):
    """The icon's colour at (u, v) in -1..1 (y down), or None outside the rounded square."""
    corner = 0.3
    qx, qy = max(abs(u) - (1 - corner), 0.0), max(abs(v) - (1 - corner), 0.0)
    if qx * qx + qy * qy > corner * corner:
        return None
    # The circuit: an ellipse, the road a band around it, the lake inside, and the car on
    # the road's bottom stretch heading right.
    du, dv = u, v - 0.5
    if abs(du) < 0.24 and abs(dv) < 0.1:
        return GLASS if 0.02 < du < 0.11 else CAR
    r = math.hypot(u / 0.8, v / 0.62)
    if r < 0.62:
        return WATER
    if r < 1.0:
        return LINE if abs(r - 0.81) < 0.02 and abs(dv) > 0.13 else ROAD
    return GRASS


def pixel(size):
    def at(x, y):
        total = [0, 0, 0, 0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = ((x + (sx + 0.5) / SAMPLES) / size) * 2 - 1
                v = ((y + (sy + 0.5) / SAMPLES) / size) * 2 - 1
                colour = colour_at(u * 1.02, v * 1.02)
                if colour:
                    total[0] += colour[0]
                    total[1] += colour[1]
                    total[2] += colour[2]
                    total[3] += 255
        n = SAMPLES * SAMPLES
        alpha = total[3] // n
        if alpha == 0:
            return (0, 0, 0, 0)
        covered = total[3] / 255
        return (round(total[0] / covered), round(total[1] / covered),
                round(total[2] / covered), alpha)
    return at


def outputs():
    for folder, sizes in (("packaging/icons", SIZES), ("tools/web/icons", WEB_SIZES)):
        for size in sizes:
            yield ROOT / folder / f"lakerace-{size}.png", png(size, size, pixel(size))


if __name__ == "__main__":
    sys.exit(write_or_check(__doc__.splitlines()[0], "make_icons.py", outputs()))
