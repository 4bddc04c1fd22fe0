#!/usr/bin/env python3
"""Draws the advertising layer's sprites into content/assets/ads/: the backdrop behind banners
and the cross-promotion art of three promoted games (a title strip and three pictures for the
banner panel, one tile for the native panel). Everything is drawn from code, with the standard
library only, and the output is the same on every run:

    python3 tools/make_ads_sprites.py          # writes the files
    python3 tools/make_ads_sprites.py --check  # fails if a committed file differs
"""

import math
import sys

from generated_files import ROOT, write_or_check
from png_image import png

OUT = ROOT / "content" / "assets" / "ads"

# Each promoted game: its file stem and its two colours (sky, ground).
GAMES = [
    ("dune_rally", (238, 170, 70), (150, 90, 40)),
    ("harbour_drift", (70, 140, 220), (30, 60, 110)),
    ("snow_sprint", (220, 235, 250), (110, 140, 170)),
]


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def backdrop(x, y):
    # A dark plate with a lighter rim, stretched behind banners.
    rim = x < 2 or y < 2 or x > 61 or y > 61
    return (70, 70, 78, 235) if rim else (24, 24, 30, 220)


def landscape(sky, ground, width, height, phase):
    """Sky over rolling ground with a road; `phase` shifts the hills so pictures differ."""
    def pixel(x, y):
        horizon = height * (0.55 + 0.08 * math.sin(x / width * 6.28 * 1.5 + phase))
        if y < horizon:
            return mix(sky, (255, 255, 255), 0.5 - y / height) + (255,)
        road_half = (y - horizon) / (height - horizon + 1) * width * 0.3
        if abs(x - width / 2) < road_half:
            stripe = abs(x - width / 2) < 1 and (y // 3) % 2 == 0
            return (250, 250, 240, 255) if stripe else (60, 60, 66, 255)
        return mix(ground, (0, 0, 0), (y - horizon) / height) + (255,)
    return pixel


def title_strip(sky, ground, width, height):
    """A banner-wide strip: a gradient with a chequered flag at the left."""
    def pixel(x, y):
        if x < height:
            return (240, 240, 240, 255) if (x // 4 + y // 4) % 2 == 0 else (20, 20, 20, 255)
        return mix(ground, sky, x / width) + (255,)
    return pixel


def tile(sky, ground, width, height):
    """The native panel's tile: a landscape framed by a border of the game's colour."""
    inner = landscape(sky, ground, width, height, 0.7)

    def pixel(x, y):
        if x < 3 or y < 3 or x >= width - 3 or y >= height - 3:
            return ground + (255,)
        return inner(x, y)
    return pixel


def sprites():
    yield "backdrop.png", png(64, 64, backdrop)
    for stem, sky, ground in GAMES:
        yield f"promo/{stem}_title.png", png(160, 25, title_strip(sky, ground, 160, 25))
        for n, phase in ((1, 0.0), (2, 2.1), (3, 4.2)):
            yield f"promo/{stem}_{n}.png", png(48, 48, landscape(sky, ground, 48, 48, phase))
        yield f"promo/{stem}_tile.png", png(120, 100, tile(sky, ground, 120, 100))


def main():
    return write_or_check(__doc__.splitlines()[0], "make_ads_sprites.py", ((OUT / name, data) for name, data in sprites()))


if __name__ == "__main__":
    sys.exit(main())
