"""The committed models keep the conventions the game relies on: names of files, nodes and
materials, car size and wheel hubs matching the raycast car, ground contact, modest sizes."""

import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from glb_writer import read_accessor, read_glb  # noqa: E402
from preview_model import triangles  # noqa: E402

MODELS = ROOT / "content" / "assets" / "models"
CARS = ["car_hatchback", "car_coupe", "car_roadster", "car_muscle"]
CAR_MATERIALS = {"body", "glass", "brake_light", "headlight", "tyre", "rim", "trim", "stripe"}
# The raycast car's wheels: 1.6 m track, 2.6 m wheel base, 0.35 m radius; +X is the left.
HUBS = {"wheel_fl": (0.8, 0.35, 1.3), "wheel_fr": (-0.8, 0.35, 1.3),
        "wheel_rl": (0.8, 0.35, -1.3), "wheel_rr": (-0.8, 0.35, -1.3)}


def load(stem):
    return read_glb((MODELS / f"{stem}.glb").read_bytes())


def bounds(points):
    return ([min(p[i] for p in points) for i in range(3)],
            [max(p[i] for p in points) for i in range(3)])


class CarTest(unittest.TestCase):
    def test_wheel_nodes_sit_on_the_raycast_hubs_and_spin_about_x(self):
        for stem in CARS:
            with self.subTest(stem):
                gltf, binary = load(stem)
                nodes = {n["name"]: n for n in gltf["nodes"]}
                for name, hub in HUBS.items():
                    self.assertEqual(nodes[name]["translation"], list(hub))
                    self.assertNotIn("rotation", nodes[name])
                    mesh = gltf["meshes"][nodes[name]["mesh"]]
                    lo, hi = bounds([p for prim in mesh["primitives"] for p in read_accessor(
                        gltf, binary, prim["attributes"]["POSITION"])])
                    # Round in the YZ plane about the node's origin, narrow along X.
                    for axis in (1, 2):
                        self.assertAlmostEqual(hi[axis], 0.35, places=3)
                        self.assertAlmostEqual(lo[axis], -0.35, places=3)
                    self.assertLess(hi[0] - lo[0], 0.4)

    def test_materials_are_the_named_set(self):
        for stem in CARS:
            with self.subTest(stem):
                gltf, _ = load(stem)
                self.assertEqual({m["name"] for m in gltf["materials"]}, CAR_MATERIALS)
                glass = next(m for m in gltf["materials"] if m["name"] == "glass")
                self.assertEqual(glass.get("alphaMode"), "BLEND")

    def test_headlights_face_forward_and_brake_lights_back(self):
        for stem in CARS:
            with self.subTest(stem):
                gltf, binary = load(stem)
                names = [m["name"] for m in gltf["materials"]]
                body = next(n for n in gltf["nodes"] if n["name"] == stem)
                ends = {}
                for primitive in gltf["meshes"][body["mesh"]]["primitives"]:
                    points = read_accessor(gltf, binary, primitive["attributes"]["POSITION"])
                    ends[names[primitive["material"]]] = bounds(points)
                self.assertGreater(ends["headlight"][0][2], 1.8)
                self.assertLess(ends["brake_light"][1][2], -1.8)

    def test_cars_are_small_car_sized_and_stand_on_the_ground(self):
        for stem in CARS:
            with self.subTest(stem):
                tris = triangles(MODELS / f"{stem}.glb")
                lo, hi = bounds([p for t in tris for p in t[:3]])
                self.assertAlmostEqual(lo[1], 0.0, places=3)
                self.assertTrue(3.7 <= hi[2] - lo[2] <= 4.5, hi[2] - lo[2])
                self.assertTrue(1.6 <= hi[0] - lo[0] <= 1.95, hi[0] - lo[0])
                self.assertTrue(1.0 <= hi[1] <= 1.6, hi[1])
                # The wheel base sits inside the body: the origin is mid-way between the axles.
                self.assertLess(lo[2], -1.65)
                self.assertGreater(hi[2], 1.65)
                self.assertTrue(800 <= len(tris) <= 3000, len(tris))


class SceneryTest(unittest.TestCase):
    # Per model: (lowest y, (min x, max x) or None, the most triangles it may have).
    FOOTPRINTS = {
        "tree_pine": (0.0, None, 400), "tree_oak": (0.0, None, 400),
        "tree_birch": (0.0, None, 400), "rock": (-0.15, None, 200),
        "fence": (0.0, (0.0, 4.0), 200), "tyre_wall": (0.0, (0.0, 4.0), 800),
        "grandstand": (0.0, None, 1500), "pier": (-0.9, None, 600), "boat": (-0.4, None, 600),
        "start_gantry": (0.0, None, 600), "house": (0.0, None, 600),
        "boathouse": (0.0, None, 600), "ring": (-0.6, (-0.6, 0.6), 600),
    }

    def test_each_model_stands_where_it_is_placed_within_its_budget(self):
        for stem, (lowest, span, budget) in self.FOOTPRINTS.items():
            with self.subTest(stem):
                tris = triangles(MODELS / f"{stem}.glb")
                lo, hi = bounds([p for t in tris for p in t[:3]])
                self.assertAlmostEqual(lo[1], lowest, places=3)
                if span:
                    self.assertAlmostEqual(lo[0], span[0], places=3)
                    self.assertAlmostEqual(hi[0], span[1], places=3)
                self.assertLessEqual(len(tris), budget)

    def test_start_gantry_leaves_the_16_m_road_clear(self):
        tris = triangles(MODELS / "start_gantry.glb")
        low = [p for t in tris for p in t[:3] if min(q[1] for q in t[:3]) < 5.0]
        self.assertTrue(low)
        self.assertGreaterEqual(min(abs(p[0]) for p in low), 8.0)

    def test_ring_is_an_upright_gold_ring(self):
        gltf, _ = load("ring")
        self.assertEqual([m["name"] for m in gltf["materials"]], ["gold"])
        lo, hi = bounds([p for t in triangles(MODELS / "ring.glb") for p in t[:3]])
        self.assertAlmostEqual(hi[1] - lo[1], 1.2, places=3)
        self.assertLess(hi[2] - lo[2], 0.3)  # its hole looks along Z


if __name__ == "__main__":
    unittest.main()
