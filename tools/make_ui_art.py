#!/usr/bin/env python3
"""Draws the interface's art into content/assets/ui/: the icons on the buttons (pause, settings,
back) and on locked levels and cars, the menu's title logo and the speed bar's fill. Each shape
is a signed distance from code, so the edges are smooth at any size; the icons are white on a
dark rim (they read over the sky and the panels alike, and a UiImage's colour tints them), and
the output is the same on every run:

    python3 tools/make_ui_art.py          # writes the files
    python3 tools/make_ui_art.py --check  # fails if a committed file differs
"""

import math
import sys

from generated_files import ROOT, write_or_check
from png_image import png

OUT = ROOT / "content" / "assets" / "ui"

ICON_SIZE = 128
RIM = (8, 20, 28)
RIM_WIDTH = 0.07  # of the icon's half-size
INK = (255, 255, 255)


def clamp(v, low=0.0, high=1.0):
    return max(low, min(high, v))


def mix(a, b, t):
    t = clamp(t)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# Signed distances in the icon's own units: -1..1 across, y down; negative inside.
def box(x, y, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def capsule(x, y, ax, ay, bx, by, r):
    """A stroke of radius `r` from a to b with round ends."""
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = clamp(((x - ax) * dx + (y - ay) * dy) / length) if length else 0.0
    return math.hypot(x - ax - dx * t, y - ay - dy * t) - r


def pause(x, y):
    return min(box(x, y, -0.3, 0.0, 0.16, 0.62, 0.06), box(x, y, 0.3, 0.0, 0.16, 0.62, 0.06))


def settings(x, y):
    """A gear of eight teeth with a hole in its hub."""
    sector = 2 * math.pi / 8
    angle = (math.atan2(y, x) % sector) - sector / 2
    r = math.hypot(x, y)
    tooth = box(r * math.cos(angle), r * math.sin(angle), 0.68, 0.0, 0.16, 0.13, 0.04)
    wheel = min(circle(x, y, 0, 0, 0.58), tooth)
    return max(wheel, -circle(x, y, 0, 0, 0.24))


def back(x, y):
    """An arrow pointing left."""
    return min(capsule(x, y, 0.6, 0.0, -0.52, 0.0, 0.12),
               capsule(x, y, -0.56, 0.0, -0.1, -0.46, 0.12),
               capsule(x, y, -0.56, 0.0, -0.1, 0.46, 0.12))


def lock(x, y):
    """A padlock: a body with a keyhole under a shackle."""
    body = box(x, y, 0.0, 0.28, 0.56, 0.42, 0.1)
    keyhole = min(circle(x, y, 0.0, 0.2, 0.11), box(x, y, 0.0, 0.36, 0.045, 0.16))
    ring = abs(circle(x, y, 0.0, -0.22, 0.32)) - 0.1
    shackle = ring if y < -0.22 else min(box(x, y, -0.32, -0.06, 0.1, 0.17),
                                         box(x, y, 0.32, -0.06, 0.1, 0.17))
    return min(max(body, -keyhole), shackle)


def icon(shape, size=ICON_SIZE):
    """White ink on a dark rim, its alpha from the distance: about a pixel of soft edge."""
    pixel_units = 2.0 / size

    def at(px, py):
        x = (px + 0.5) / size * 2 - 1
        y = (py + 0.5) / size * 2 - 1
        d = shape(x / 0.86, y / 0.86) * 0.86  # a margin for the rim
        ink = clamp(0.5 - d / pixel_units)
        rim = clamp(0.5 - (d - RIM_WIDTH) / pixel_units) * 0.85
        alpha = ink + rim * (1 - ink)
        if alpha <= 0:
            return (0, 0, 0, 0)
        colour = mix(RIM, INK, ink / alpha)
        return tuple(round(c) for c in colour) + (round(alpha * 255),)
    return png(size, size, at)


# The logo: "LAKE RACE" in round strokes leaning forward, gold on a dark outline over a wave.
# Letters are strokes in a cell one unit high (y down), each with its advance.
def arc(cx, cy, rx, ry, start, end, steps=10):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


LETTERS = {
    "L": ([[(0, 0), (0, 1), (0.6, 1)]], 0.9),
    "A": ([[(0, 1), (0.38, 0), (0.76, 1)], [(0.15, 0.64), (0.61, 0.64)]], 1.04),
    "K": ([[(0, 0), (0, 1)], [(0.66, 0), (0.02, 0.58)], [(0.24, 0.4), (0.7, 1)]], 0.98),
    "E": ([[(0.62, 0), (0, 0), (0, 1), (0.62, 1)], [(0, 0.5), (0.5, 0.5)]], 0.9),
    "R": ([[(0, 1), (0, 0), (0.4, 0)] + arc(0.4, 0.27, 0.27, 0.27, -90, 90) + [(0, 0.54)],
           [(0.34, 0.54), (0.68, 1)]], 0.98),
    "C": ([arc(0.42, 0.5, 0.42, 0.5, 320, 40, 16)], 0.98),
    " ": ([], 0.5),
}
# The logo is designed 1024 units wide and drawn at LOGO_SIZE, each pixel UNIT units.
DESIGN_WIDTH = 1024
LOGO_SIZE = (768, 192)
UNIT = DESIGN_WIDTH / LOGO_SIZE[0]
LOGO_TEXT = "LAKE RACE"
LEAN = 0.22  # across per unit up
STROKE = 0.11  # radius, in letter heights
OUTLINE = 0.065
GOLD_TOP, GOLD_FOOT = (255, 240, 170), (246, 150, 32)
OUTLINE_COLOUR = (10, 28, 40)
WAVE, CREST = (40, 150, 190), (220, 245, 250)


def logo_strokes():
    """The letters' strokes as capsules in logo pixels, with each letter's bounding box."""
    height = 118.0
    top = 42.0
    advance_total = sum(LETTERS[c][1] for c in LOGO_TEXT) - 0.3
    left = (DESIGN_WIDTH - advance_total * height) / 2 - 0.5 * LEAN * height
    letters = []
    pen = 0.0
    for ch in LOGO_TEXT:
        strokes, advance = LETTERS[ch]
        segments = []
        for line in strokes:
            points = [(left + (pen + x + (1 - y) * LEAN) * height, top + y * height)
                      for x, y in line]
            segments += list(zip(points, points[1:]))
        if segments:
            xs = [p[0] for s in segments for p in s]
            ys = [p[1] for s in segments for p in s]
            pad = (STROKE + OUTLINE) * height + 12
            letters.append(((min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad),
                            segments))
        pen += advance
    return letters, height, top


def logo():
    letters, height, top = logo_strokes()
    radius = STROKE * height
    outline = OUTLINE * height
    shadow = (6.0, 8.0)

    def letters_distance(x, y):
        d = 1e9
        for (x0, y0, x1, y1), segments in letters:
            if x0 <= x <= x1 and y0 <= y <= y1:
                for (ax, ay), (bx, by) in segments:
                    d = min(d, capsule(x, y, ax, ay, bx, by, radius))
        return d

    wave_y = top + height + 30

    def wave_distance(x, y):
        """A band under the letters, swelling in the middle and thinning to points at the ends."""
        u = x / DESIGN_WIDTH
        centre = wave_y + 10 * math.sin(u * math.pi * 3.0)
        half = 20 * math.sin(clamp((u - 0.08) / 0.84) * math.pi)
        return abs(y - centre) - half, min(half / 4, 1.0)

    def at(px, py):
        x, y = (px + 0.5) * UNIT, (py + 0.5) * UNIT
        colour, alpha = (0, 0, 0), 0.0

        def over(c, a):
            nonlocal colour, alpha
            out = a + alpha * (1 - a)
            if out > 0:
                colour = tuple((c[i] * a + colour[i] * alpha * (1 - a)) / out for i in range(3))
            alpha = out

        w, body = wave_distance(x, y)
        if w < 30 and body > 0:
            over(OUTLINE_COLOUR, clamp(0.5 - (w - 5 * body) / UNIT) * 0.9)
            crest = clamp((wave_y + 10 * math.sin(x / DESIGN_WIDTH * math.pi * 3.0) - y) / 16 + 0.5)
            over(mix(WAVE, CREST, crest), clamp(0.5 - w / UNIT))
        s = letters_distance(x - shadow[0], y - shadow[1])
        if s < outline + 2:
            over((0, 0, 0), clamp(0.5 - (s - outline) / UNIT) * 0.45)
        d = letters_distance(x, y)
        if d < outline + 2:
            over(OUTLINE_COLOUR, clamp(0.5 - (d - outline) / UNIT))
            shade = clamp((y - top) / height)
            fill = mix(GOLD_TOP, GOLD_FOOT, shade)
            # A highlight along each stroke's upper edge.
            fill = mix(fill, (255, 255, 235), clamp(0.5 - (d + radius * 0.45) / 3) * 0.35 *
                       (1 - shade))
            over(fill, clamp(0.5 - d / UNIT))
        if alpha <= 0:
            return (0, 0, 0, 0)
        return tuple(round(c) for c in colour) + (round(alpha * 255),)
    return png(*LOGO_SIZE, at)


SPEED_BAR = (128, 16)
SPEED_STOPS = [(0.0, (40, 200, 190)), (0.6, (255, 205, 70)), (1.0, (240, 70, 50))]


def speed_bar():
    """The gauge's fill: cool to hot along its length, in segments."""
    width, height = SPEED_BAR

    def at(x, y):
        u = (x + 0.5) / width
        for (u0, c0), (u1, c1) in zip(SPEED_STOPS, SPEED_STOPS[1:]):
            if u <= u1:
                colour = mix(c0, c1, (u - u0) / (u1 - u0))
                break
        if x % 8 == 7:
            return (0, 0, 0, 0)
        lit = 1.15 - 0.35 * (y + 0.5) / height
        return tuple(min(255, round(c * lit)) for c in colour) + (255,)
    return png(width, height, at)


def outputs():
    for name, shape in (("pause", pause), ("settings", settings), ("back", back),
                        ("lock", lock)):
        yield OUT / f"{name}.png", icon(shape)
    yield OUT / "logo.png", logo()
    yield OUT / "speed_bar.png", speed_bar()


if __name__ == "__main__":
    sys.exit(write_or_check(__doc__.splitlines()[0], "make_ui_art.py", outputs()))
