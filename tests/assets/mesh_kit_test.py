"""The modelling helpers make closed shapes that face outward, with the size asked for."""

import math
import pathlib
import sys
import unittest
from collections import Counter

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from mesh_kit import (Model, beam, box, cross, cylinder, dot, extrude, lathe, loft,  # noqa: E402
                      moved, quat_axis, torus, warped)
from glb_writer import Material  # noqa: E402


def triangles(shape):
    return [(shape.indices[t], shape.indices[t + 1], shape.indices[t + 2])
            for t in range(0, len(shape.indices), 3)]


def signed_volume(shape):
    p = shape.positions
    return sum(dot(p[a], cross(p[b], p[c])) for a, b, c in triangles(shape)) / 6


def open_edges(shape):
    """Edges (by position) not matched by the same edge running the other way."""
    key = [tuple(round(v, 4) for v in p) for p in shape.positions]
    edges = Counter()
    for a, b, c in triangles(shape):
        for u, v in ((a, b), (b, c), (c, a)):
            edges[(key[u], key[v])] += 1
    return [e for e, n in edges.items() if edges[(e[1], e[0])] != n]


def normals_disagree(shape):
    """Triangles whose winding faces away from their vertex normals."""
    p, n = shape.positions, shape.normals
    bad = 0
    for a, b, c in triangles(shape):
        face = cross(tuple(p[b][i] - p[a][i] for i in range(3)),
                     tuple(p[c][i] - p[a][i] for i in range(3)))
        if dot(face, face) < 1e-12:  # a sliver at a lathe's pole
            continue
        if any(dot(face, n[v]) <= 0 for v in (a, b, c)):
            bad += 1
    return bad


SQUARE = [(1, -1), (1, 1), (-1, 1), (-1, -1)]
L_SHAPE = [(0, 0), (3, 0), (3, 1), (1, 1), (1, 2), (0, 2)]  # not convex: needs ear clipping
CLOSED_SHAPES = [
    ("box", box((2, 3, 4), centre=(5, 1, -2)), 24),
    ("loft", loft([(0, SQUARE), (2, [(x * 0.5, y * 0.5) for x, y in SQUARE])]),
     2 / 3 * (4 + 1 + 2)),
    ("extrude x", extrude(L_SHAPE, 2, axis="x"), 8),
    ("extrude y", extrude(L_SHAPE, 2, axis="y"), 8),
    ("extrude z", extrude(L_SHAPE, 2, axis="z"), 8),
    ("flat lathe", lathe([(0, 0), (1, 0.5), (1, 1.5), (0, 2)], 32), None),
    ("cylinder x", cylinder(0.5, 2, 48, axis="x"), math.pi * 0.25 * 2),
    ("cylinder z", cylinder(0.5, 2, 48, axis="z", smooth=False), math.pi * 0.25 * 2),
    ("torus", torus(1.0, 0.25, 48, 24), 2 * math.pi ** 2 * 1.0 * 0.25 ** 2),
    ("mirrored", moved(box((1, 2, 3)), scale=(-1, 1, 1)), 6),
]


class ClosedShapeTest(unittest.TestCase):
    def test_shapes_are_closed_face_outward_and_hold_their_volume(self):
        for label, shape, volume in CLOSED_SHAPES:
            with self.subTest(label):
                self.assertEqual(open_edges(shape), [])
                self.assertEqual(normals_disagree(shape), 0)
                self.assertGreater(signed_volume(shape), 0)
                if volume is not None:
                    self.assertAlmostEqual(signed_volume(shape), volume, delta=volume * 0.02)

    def test_bad_profiles_are_refused(self):
        with self.assertRaisesRegex(ValueError, "same number of points"):
            loft([(0, SQUARE), (1, SQUARE[:3])])
        with self.assertRaisesRegex(ValueError, "not a simple polygon"):
            extrude([(0, 0), (2, 0), (0, 2), (2, 2)], 1)  # a bow tie crosses itself
        with self.assertRaisesRegex(ValueError, "counter-clockwise"):
            extrude(L_SHAPE[::-1], 1)  # would build the prism inside out


class PlacementTest(unittest.TestCase):
    def test_moved_turns_then_translates(self):
        shape = moved(box((2, 0.2, 0.2)), translate=(0, 1, 0), rotate=quat_axis((0, 1, 0), 90))
        xs = [p[0] for p in shape.positions]
        zs = [p[2] for p in shape.positions]
        # A 2 m bar along X, turned a quarter about +Y, lies along Z (+X goes to -Z).
        self.assertAlmostEqual(max(zs) - min(zs), 2)
        self.assertAlmostEqual(max(xs) - min(xs), 0.2)
        self.assertAlmostEqual(min(p[1] for p in shape.positions), 0.9)
        self.assertEqual(normals_disagree(shape), 0)

    def test_beam_joins_its_two_ends(self):
        for start, end in (((0, 0, 0), (0, 2, 0)), ((0, 2, 0), (0, 0, 0)),
                           ((1, 0, -1), (-1, 1, 2)), ((0, 0, 0), (3, 0, 0))):
            with self.subTest(start=start, end=end):
                bar = beam(start, end, 0.1)
                # The middle of each end face is where it was asked for.
                for point in (start, end):
                    nearest = min(math.dist(p, point) for p in bar.positions)
                    self.assertAlmostEqual(nearest, math.sqrt(2) * 0.05, places=5)
                self.assertEqual(normals_disagree(bar), 0)

    def test_smooth_warp_bends_normals_with_the_surface(self):
        def bulge(p):  # narrower toward the top and the back, so each wall curves
            return (p[0] * (1 - 0.3 * p[1] * p[1]) * (1 + 0.1 * p[2]), p[1], p[2])
        for smooth in (False, True):
            with self.subTest(smooth=smooth):
                shape = warped(box((2, 1, 2), centre=(0, 0.5, 0)), bulge, smooth=smooth)
                self.assertEqual(normals_disagree(shape), 0)
                side = {}  # the +X wall's normals, by corner
                for p, n in zip(shape.positions, shape.normals):
                    if n[0] > 0.5:
                        side.setdefault(tuple(round(v, 6) for v in p), set()).add(
                            tuple(round(v, 4) for v in n))
                self.assertEqual(len(side), 4)
                # The wall leans in at the top, so its normals tilt up there.
                top = [n for p, ns in side.items() if p[1] > 0.5 for n in ns]
                self.assertTrue(all(n[1] > 0.25 for n in top), top)
                # Where the wall's two triangles meet, smooth normals agree and flat ones differ.
                shared = [ns for ns in side.values() if len(ns) > 1]
                self.assertEqual(shared == [], smooth)
        unbent = warped(box((1, 1, 1)), lambda p: p, smooth=True)
        self.assertEqual({tuple(round(v, 6) for v in n) for n in unbent.normals},
                         {(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)})

    def test_model_gathers_one_primitive_per_material(self):
        paint, chrome = Material("body"), Material("rim")
        model = Model()
        model.add(paint, box((1, 1, 1)))
        model.add(chrome, cylinder(0.3, 0.2, 8, axis="x"))
        model.add(paint, box((1, 1, 1), centre=(0, 2, 0)))
        mesh = model.mesh("car")
        self.assertEqual([p.material.name for p in mesh.primitives], ["body", "rim"])
        self.assertEqual(len(mesh.primitives[0].indices), 2 * 36)
        wheel = cylinder(0.3, 0.2, 8)
        self.assertEqual(model.triangle_count(), 24 + wheel.triangle_count())


if __name__ == "__main__":
    unittest.main()
