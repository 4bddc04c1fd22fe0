"""The glb writer's files: chunk layout, node tree, materials, accessors, index width, errors."""

import pathlib
import struct
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from glb_writer import (Material, Mesh, Node, Primitive, glb_bytes, read_accessor,  # noqa: E402
                        read_glb)

PNG = b"\x89PNG\r\n\x1a\n-not-decoded-by-the-writer-"


def quad(material, y=0.0):
    return Primitive(material, positions=[(0, y, 0), (2, y, 0), (2, y, 3), (-1, y, 3)],
                     normals=[(0, 1, 0)] * 4, indices=[0, 2, 1, 0, 3, 2],
                     uvs=[(0, 0), (1, 0), (1, 1), (0, 1)])


def car_fixture():
    """A body with two materials (one textured, one see-through) and a wheel child node."""
    paint = Material("body", base_color=(0.8, 0.1, 0.1, 1), metallic=0.3, roughness=0.4,
                     texture=PNG)
    glass = Material("glass", base_color=(0.2, 0.3, 0.4, 0.5), alpha_mode="BLEND",
                     double_sided=True)
    lamp = Material("brake_light", emissive=(1, 0, 0))
    body = Mesh("car_body", [quad(paint), quad(glass, y=1.5)])
    wheel_mesh = Mesh("wheel", [quad(lamp)])
    wheels = [Node(f"wheel_{n}", mesh=wheel_mesh, translation=(0.8, 0.3, 1.2),
                   rotation=(0, 0.7071068, 0, 0.7071068)) for n in ("fl", "fr")]
    return [Node("car", mesh=body, scale=(1, 1, 1), children=wheels), Node("empty")]


class LayoutTest(unittest.TestCase):
    def test_header_and_chunks_are_aligned_glb_version_2(self):
        data = glb_bytes(car_fixture())
        self.assertEqual(data[:4], b"glTF")
        self.assertEqual(struct.unpack_from("<II", data, 4), (2, len(data)))
        json_length = struct.unpack_from("<I", data, 12)[0]
        self.assertEqual(data[16:20], b"JSON")
        self.assertEqual(json_length % 4, 0)
        bin_length = struct.unpack_from("<I", data, 20 + json_length)[0]
        self.assertEqual(data[24 + json_length:28 + json_length], b"BIN\0")
        self.assertEqual(28 + json_length + bin_length, len(data))
        gltf, binary = read_glb(data)
        self.assertEqual(gltf["buffers"], [{"byteLength": bin_length}])
        for view in gltf["bufferViews"]:
            self.assertEqual(view["byteOffset"] % 4, 0)
            self.assertLessEqual(view["byteOffset"] + view["byteLength"], len(binary))

    def test_same_input_gives_same_bytes(self):
        self.assertEqual(glb_bytes(car_fixture()), glb_bytes(car_fixture()))

    def test_reader_rejects_files_that_are_not_glb(self):
        good = glb_bytes(car_fixture())
        for label, data in (("empty", b""), ("wrong magic", b"glTX" + good[4:]),
                            ("truncated", good[:-4])):
            with self.subTest(label), self.assertRaises(ValueError):
                read_glb(data)


class ContentTest(unittest.TestCase):
    def setUp(self):
        self.gltf, self.binary = read_glb(glb_bytes(car_fixture()))

    def test_node_tree_keeps_names_transforms_and_shared_mesh(self):
        nodes = self.gltf["nodes"]
        self.assertEqual([nodes[i]["name"] for i in self.gltf["scenes"][0]["nodes"]],
                         ["car", "empty"])
        car = nodes[self.gltf["scenes"][0]["nodes"][0]]
        wheels = [nodes[i] for i in car["children"]]
        self.assertEqual([w["name"] for w in wheels], ["wheel_fl", "wheel_fr"])
        self.assertEqual(wheels[0]["translation"], [0.8, 0.3, 1.2])
        self.assertEqual(wheels[0]["rotation"], [0, 0.707107, 0, 0.707107])
        self.assertEqual(wheels[0]["mesh"], wheels[1]["mesh"])
        self.assertEqual(len(self.gltf["meshes"]), 2)
        self.assertNotIn("mesh", nodes[self.gltf["scenes"][0]["nodes"][1]])

    def test_materials_carry_factors_texture_and_alpha(self):
        materials = {m["name"]: m for m in self.gltf["materials"]}
        self.assertEqual(list(materials), ["body", "glass", "brake_light"])
        body = materials["body"]["pbrMetallicRoughness"]
        self.assertEqual(body["baseColorFactor"], [0.8, 0.1, 0.1, 1])
        self.assertEqual((body["metallicFactor"], body["roughnessFactor"]), (0.3, 0.4))
        texture = self.gltf["textures"][body["baseColorTexture"]["index"]]
        image = self.gltf["images"][texture["source"]]
        view = self.gltf["bufferViews"][image["bufferView"]]
        self.assertEqual(image["mimeType"], "image/png")
        start = view["byteOffset"]
        self.assertEqual(self.binary[start:start + view["byteLength"]], PNG)
        self.assertEqual(materials["glass"]["alphaMode"], "BLEND")
        self.assertTrue(materials["glass"]["doubleSided"])
        self.assertNotIn("alphaMode", materials["body"])
        self.assertEqual(materials["brake_light"]["emissiveFactor"], [1, 0, 0])

    def test_accessors_hold_the_geometry_with_position_bounds(self):
        primitive = self.gltf["meshes"][0]["primitives"][1]
        attributes = primitive["attributes"]
        position = self.gltf["accessors"][attributes["POSITION"]]
        self.assertEqual((position["min"], position["max"]), ([-1, 1.5, 0], [2, 1.5, 3]))
        self.assertEqual(read_accessor(self.gltf, self.binary, attributes["POSITION"])[3],
                         (-1, 1.5, 3))
        self.assertEqual(read_accessor(self.gltf, self.binary, attributes["TEXCOORD_0"])[2], (1, 1))
        self.assertEqual(read_accessor(self.gltf, self.binary, primitive["indices"]),
                         [0, 2, 1, 0, 3, 2])
        self.assertEqual(self.gltf["accessors"][primitive["indices"]]["componentType"], 5123)
        self.assertNotIn("COLOR_0", attributes)


class IndexWidthTest(unittest.TestCase):
    def test_index_type_widens_past_uint16(self):
        for count, component in ((65535, 5123), (65536, 5125)):
            with self.subTest(count=count):
                strip = Primitive(Material("m"), positions=[(i, 0, 0) for i in range(count)],
                                  normals=[(0, 1, 0)] * count, indices=[0, 1, count - 1],
                                  colors=[(1, 1, 1, 1)] * count)
                gltf, binary = read_glb(glb_bytes([Node("n", mesh=Mesh("m", [strip]))]))
                accessor = gltf["meshes"][0]["primitives"][0]["indices"]
                self.assertEqual(gltf["accessors"][accessor]["componentType"], component)
                self.assertEqual(read_accessor(gltf, binary, accessor), [0, 1, count - 1])


class ErrorTest(unittest.TestCase):
    def test_bad_input_names_what_is_wrong(self):
        m = Material("paint")
        good = dict(positions=[(0, 0, 0), (1, 0, 0), (0, 0, 1)], normals=[(0, 1, 0)] * 3,
                    indices=[0, 2, 1])
        shared = Node("twice")
        see_through = Primitive(Material("see", alpha_mode="CLEAR"), **good)
        cases = [
            ("normals", dict(good, normals=[(0, 1, 0)] * 2), "2 normals for 3 positions"),
            ("uvs", dict(good, uvs=[(0, 0)]), "1 uvs for 3 positions"),
            ("index", dict(good, indices=[0, 1, 3]), "outside its 3 vertices"),
            ("partial triangle", dict(good, indices=[0, 1]), "whole triangles"),
            ("no vertices", dict(positions=[], normals=[], indices=[]), "needs vertices"),
        ]
        for label, fields, message in cases:
            with self.subTest(label), self.assertRaisesRegex(ValueError, f"'hull'.*{message}"):
                glb_bytes([Node("n", mesh=Mesh("hull", [Primitive(m, **fields)]))])
        with self.subTest("texture without uvs"), self.assertRaisesRegex(
                ValueError, "'hull', material 'road': a textured material needs uvs"):
            road = Material("road", texture=PNG)
            glb_bytes([Node("n", mesh=Mesh("hull", [Primitive(road, **good)]))])
        trees = [
            ("alpha mode", [Node("n", mesh=Mesh("hull", [see_through]))],
             "material 'see'.*alpha_mode"),
            ("over-bright colour",
             [Node("n", mesh=Mesh("hull", [Primitive(Material("glow", base_color=(1.2, 1, 1, 1)),
                                                     **good)]))],
             "material 'glow': colours and factors must lie in 0..1"),
            ("node twice", [Node("a", children=[shared]), Node("b", children=[shared])],
             "node 'twice' appears twice"),
            ("short rotation", [Node("turned", rotation=(0, 0, 1))], "node 'turned': rotation"),
            ("empty mesh", [Node("n", mesh=Mesh("bare", []))], "mesh 'bare' has no primitives"),
        ]
        for label, roots, message in trees:
            with self.subTest(label), self.assertRaisesRegex(ValueError, message):
                glb_bytes(roots)


if __name__ == "__main__":
    unittest.main()
