"""The model preview draws what a .glb holds and says which file it cannot read."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
from glb_writer import Material, Node, glb_bytes  # noqa: E402
from mesh_kit import Model, box  # noqa: E402
from png_image import png, read_png  # noqa: E402

CHEQUER = png(8, 8, lambda x, y: (255, 255, 255, 255) if (x // 4 + y // 4) % 2 else
              (0, 0, 0, 255))


def fixture(directory):
    """A red block on the ground with a chequered one on top of it."""
    model = Model()
    paint = Material("paint", base_color=(0.9, 0.1, 0.1, 1))
    model.add(paint, box((2, 1, 2), centre=(0, 0.5, 0)))
    chequered = box((1, 1, 1), centre=(0, 1.5, 0))
    chequered.uvs = [(p[0] / 2, p[2] / 2) for p in chequered.positions]
    model.add(Material("flag", texture=CHEQUER), chequered)
    path = pathlib.Path(directory) / "blocks.glb"
    path.write_bytes(glb_bytes([Node("blocks", mesh=model.mesh("blocks"))]))
    return path


def run(*args):
    return subprocess.run([sys.executable, str(TOOLS / "preview_model.py"), *map(str, args)],
                          capture_output=True, text=True)


class PreviewTest(unittest.TestCase):
    def test_draws_the_model_with_its_colours_and_textures(self):
        with tempfile.TemporaryDirectory() as directory:
            out = pathlib.Path(directory) / "out.png"
            result = run(out, fixture(directory), "--cell", "96")
            self.assertEqual(result.returncode, 0, result.stderr)
            width, height, pixels = read_png(out.read_bytes())
        self.assertEqual((width, height), (96, 96))

        def pixel(x, y):
            return tuple(pixels[4 * (y * width + x):4 * (y * width + x) + 3])
        corner = pixel(0, 0)
        column = [pixel(48, y) for y in range(96)]
        red = [p for p in column if p[0] > 2 * p[1] + 40]
        greys = {p for p in column
                 if p != corner and abs(p[0] - p[1]) < 8 and abs(p[1] - p[2]) < 8}
        self.assertTrue(red, "the red block shows down the middle")
        self.assertLess(min(sum(p) for p in greys), 120, "the chequer's dark squares show")
        self.assertGreater(max(sum(p) for p in greys), 500, "and its light ones")

    def test_a_broken_model_names_the_file(self):
        with tempfile.TemporaryDirectory() as directory:
            broken = pathlib.Path(directory) / "broken.glb"
            broken.write_bytes(b"glTF-not-really")
            result = run(pathlib.Path(directory) / "out.png", broken)
        self.assertEqual(result.returncode, 1)
        self.assertIn("broken.glb", result.stderr)


if __name__ == "__main__":
    unittest.main()
