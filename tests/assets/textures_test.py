"""The generated textures decode, have mipmap-friendly sizes and repeat without a seam."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from make_textures import TEXTURES  # noqa: E402
from png_image import read_png  # noqa: E402


def step(pixels, width, a, b, along_rows):
    """Mean absolute RGBA difference between rows (or columns) `a` and `b`."""
    total = 0
    for k in range(width):
        i, j = ((a * width + k, b * width + k) if along_rows else (k * width + a, k * width + b))
        total += sum(abs(pixels[4 * i + c] - pixels[4 * j + c]) for c in range(4))
    return total / width


class TextureTest(unittest.TestCase):
    def test_textures_tile_seamlessly(self):
        for name, make in TEXTURES.items():
            with self.subTest(name):
                width, height, pixels = read_png(make())
                self.assertEqual(width, height)
                self.assertIn(width, (256, 512))
                for along_rows in (True, False):
                    inside = max(step(pixels, width, k, k + 1, along_rows)
                                 for k in range(width - 1))
                    wrap = step(pixels, width, width - 1, 0, along_rows)
                    self.assertLessEqual(wrap, inside * 1.1 + 1)


if __name__ == "__main__":
    unittest.main()
