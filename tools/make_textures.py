#!/usr/bin/env python3
"""Draws the textures into content/assets/textures/: asphalt, road paint, the start/finish
chequer, kerb stripes, grass, sand, concrete walls, terrain, bark, leaves, a water normal map,
sky clouds, and the smoke and sparkle sprites of the effects. Every one repeats seamlessly (its
noise wraps at the edges; the sprites fade out before them) and the output is the same on every
run. Colour maps are sRGB. water_normal.png is a tangent-space normal map: R along +U, G along
+V (down the rows, as glTF reads UVs), B up, 128 for zero. clouds.png, smoke.png and
sparkle.png carry their shape in alpha. kerb.png holds one red and one white band across U;
chequer.png four squares by four.

    python3 tools/make_textures.py          # writes the files
    python3 tools/make_textures.py --check  # fails if a committed file differs
"""

import math
import random
import sys

from generated_files import ROOT, write_or_check
from png_image import png_rgba

OUT = ROOT / "content" / "assets" / "textures"


def noise(size, cells, seed, rows=None):
    """Tileable value noise: `size`² values in 0..1 on a lattice `cells` across and `rows`
    (default `cells`) down, smoothstep blended, wrapping at the edges."""
    rows = rows or cells
    rng = random.Random(seed)
    lattice = [[rng.random() for _ in range(cells)] for _ in range(rows)]

    def weights(count):
        out = []
        for p in range(size):
            f = p * count / size
            i = int(f)
            t = f - i
            out.append((i, (i + 1) % count, t * t * (3 - 2 * t)))
        return out

    across = weights(cells)
    out = []
    for j0, j1, ty in weights(rows):
        column = [a + (b - a) * ty for a, b in zip(lattice[j0], lattice[j1])]
        out.extend(column[i0] + (column[i1] - column[i0]) * tx for i0, i1, tx in across)
    return out


def fractal(size, cells, octaves, seed, falloff=0.5):
    """Octaves of `noise` summed and scaled back to 0..1."""
    total = [0.0] * (size * size)
    amplitude, norm = 1.0, 0.0
    for octave in range(octaves):
        layer = noise(size, cells << octave, seed * 31 + octave)
        total = [t + amplitude * v for t, v in zip(total, layer)]
        norm += amplitude
        amplitude *= falloff
    return [t / norm for t in total]


def speckle(size, seed):
    """Per-pixel white noise in 0..1."""
    rng = random.Random(seed)
    return [rng.random() for _ in range(size * size)]


def shade(base, amount):
    return tuple(max(0, min(255, round(c * amount))) for c in base)


def image(size, colours):
    """A PNG from an iterable of (r, g, b) or (r, g, b, a), `size`² of them."""
    data = bytearray()
    for colour in colours:
        data.extend(colour if len(colour) == 4 else colour + (255,))
    return png_rgba(size, size, data)


def asphalt():
    size = 512
    blotch = fractal(size, 6, 3, 1)
    stones = noise(size, 96, 20)  # the aggregate, a few pixels across
    grit = speckle(size, 2)
    colours = []
    for b, s, g in zip(blotch, stones, grit):
        level = 0.72 + 0.3 * b + 0.3 * s * s + (0.4 if g > 0.98 else -0.2 if g < 0.03
                                                else 0.12 * g)
        colours.append(shade((78, 78, 82), level))
    return image(size, colours)


def road_line():
    # White paint, a little worn, the road's grey showing through.
    size = 256
    wear = fractal(size, 4, 3, 3)
    grit = speckle(size, 4)
    return image(size, [shade((236, 236, 228), 0.88 + 0.1 * w) if w > 0.08 and g > 0.02
                        else shade((78, 78, 82), 1.0) for w, g in zip(wear, grit)])


def chequer():
    # Four squares by four, for the start/finish line.
    size = 256
    grit = speckle(size, 5)
    colours = []
    for y in range(size):
        for x in range(size):
            white = (x // 64 + y // 64) % 2 == 0
            colours.append(shade((238, 238, 232) if white else (22, 22, 24),
                                 0.94 + 0.06 * grit[y * size + x]))
    return image(size, colours)


def kerb():
    # A red and a white band across U, so the circuit maps one repeat per 2 m of kerb.
    size = 256
    wear = fractal(size, 4, 2, 6)
    colours = []
    for y in range(size):
        for x in range(size):
            base = (200, 34, 30) if x < size // 2 else (236, 234, 228)
            colours.append(shade(base, 0.86 + 0.16 * wear[y * size + x]))
    return image(size, colours)


def ground(base, dark, cells, seed, blades):
    """Grass-like ground: patches between `base` and `dark` with per-pixel `blades` texture."""
    size = 256
    patches = fractal(size, cells, 4, seed)
    grit = speckle(size, seed + 1)
    colours = []
    for p, g in zip(patches, grit):
        mixed = tuple(d + (b - d) * p for b, d in zip(base, dark))
        colours.append(shade(mixed, 1.0 + blades * (g - 0.5)))
    return image(size, colours)


def wall():
    # Concrete: pale grey with soft stains and a seam every half tile.
    size = 256
    stains = fractal(size, 4, 4, 9)
    grit = speckle(size, 10)
    colours = []
    for i, (s, g) in enumerate(zip(stains, grit)):
        seam = 0.7 if (i % size) in (0, size // 2) else 1.0
        colours.append(shade((168, 166, 160), seam * (0.8 + 0.25 * s + 0.06 * g)))
    return image(size, colours)


def terrain():
    # Hillside: grass with bare earth showing where the noise is high.
    size = 256
    earth = fractal(size, 4, 3, 11)
    grit = speckle(size, 12)
    colours = []
    for e, g in zip(earth, grit):
        t = max(0.0, min(1.0, (e - 0.58) * 4))
        mixed = tuple(a + (b - a) * t for a, b in zip((84, 130, 56), (128, 104, 72)))
        colours.append(shade(mixed, 0.9 + 0.2 * g))
    return image(size, colours)


def bark():
    # Vertical grooves: the noise is stretched along V.
    size = 256
    grooves = noise(size, 24, 13, rows=2)
    grit = speckle(size, 18)
    return image(size, [shade((92, 66, 46), 0.6 + 0.6 * g + 0.15 * (n - 0.5))
                        for g, n in zip(grooves, grit)])


def leaves():
    size = 256
    clumps = fractal(size, 16, 3, 14)
    grit = speckle(size, 15)
    return image(size, [shade((74, 128, 54), 0.65 + 0.55 * c + 0.2 * (g - 0.5))
                        for c, g in zip(clumps, grit)])


def water_normal():
    # A tangent-space normal map of small ripples: x, y slopes in R, G; up in B.
    size = 256
    height = fractal(size, 8, 3, 16)
    colours = []
    for y in range(size):
        for x in range(size):
            dx = height[y * size + (x + 1) % size] - height[y * size + (x - 1) % size]
            dy = height[((y + 1) % size) * size + x] - height[((y - 1) % size) * size + x]
            nx, ny, nz = -dx * 6, -dy * 6, 1.0
            length = math.sqrt(nx * nx + ny * ny + nz * nz)
            colours.append(tuple(round(127.5 + 127.5 * c / length) for c in (nx, ny, nz)))
    return image(size, colours)


def clouds():
    # White with alpha: clear sky where the noise is low.
    size = 256
    cover = fractal(size, 4, 5, 17)
    colours = []
    for c in cover:
        alpha = max(0.0, min(1.0, (c - 0.48) * 2.2))
        colours.append((255, 255, 255, round(255 * alpha)))
    return image(size, colours)


def smoke():
    # A soft puff for wheel smoke: white, alpha falling to nothing at the rim, a little lumpy.
    size = 256
    lumps = fractal(size, 4, 3, 19)
    colours = []
    for i, lump in enumerate(lumps):
        x, y = (i % size) / size * 2 - 1, (i // size) / size * 2 - 1
        fade = max(0.0, 1.0 - math.sqrt(x * x + y * y) / (0.7 + 0.3 * lump))
        colours.append((240, 240, 236, round(255 * fade * fade)))
    return image(size, colours)


def sparkle():
    # A four-pointed star with a glow, for a collected ring; gold, the alpha is the light.
    size = 256
    colours = []
    for i in range(size * size):
        x, y = (i % size) / size * 2 - 1, (i // size) / size * 2 - 1
        r = math.sqrt(x * x + y * y)
        rays = max(0.0, 1 - abs(x) * 14 - abs(y)) + max(0.0, 1 - abs(y) * 14 - abs(x))
        light = max(0.0, min(1.0, rays + 0.5 * max(0.0, 1 - r * 2.2) ** 2))
        colours.append((255, 236, 170, round(255 * light)))
    return image(size, colours)


TEXTURES = {
    "asphalt.png": asphalt,
    "road_line.png": road_line,
    "chequer.png": chequer,
    "kerb.png": kerb,
    "grass.png": lambda: ground((96, 150, 60), (60, 108, 40), 8, 7, 0.25),
    "sand.png": lambda: ground((222, 200, 150), (190, 166, 118), 4, 8, 0.18),
    "wall.png": wall,
    "terrain.png": terrain,
    "bark.png": bark,
    "leaves.png": leaves,
    "water_normal.png": water_normal,
    "clouds.png": clouds,
    "smoke.png": smoke,
    "sparkle.png": sparkle,
}


def textures():
    for name, make in TEXTURES.items():
        yield OUT / name, make()


def main():
    return write_or_check(__doc__.splitlines()[0], "make_textures.py", textures())


if __name__ == "__main__":
    sys.exit(main())
