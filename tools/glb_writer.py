"""The one glTF 2.0 binary (.glb) writer of every content generator. Standard library only; the
same input gives the same bytes on every run.

    from glb_writer import Material, Primitive, Mesh, Node, glb_bytes

    paint = Material("body", base_color=(0.8, 0.1, 0.1, 1.0), metallic=0.3, roughness=0.4)
    glass = Material("glass", base_color=(0.2, 0.3, 0.4, 0.5), alpha_mode="BLEND")
    road = Material("asphalt", texture=png_bytes)          # PNG embedded in the .glb
    quad = Primitive(paint,
                     positions=[(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)],
                     normals=[(0, 1, 0)] * 4,
                     indices=[0, 2, 1, 0, 3, 2],
                     uvs=[(0, 0), (1, 0), (1, 1), (0, 1)],  # optional, TEXCOORD_0
                     colors=None)                           # optional RGBA per vertex, COLOR_0
    car = Node("car", mesh=Mesh("car_body", [quad]), children=[
        Node("wheel_fl", translation=(0.8, 0.3, 1.2), rotation=(0, 0, 0, 1), scale=(1, 1, 1))])
    data = glb_bytes([car])                                 # the scene's root nodes

Materials: `base_color` RGBA 0..1, `metallic` and `roughness` 0..1, `emissive` RGB 0..1,
`texture` PNG bytes (base colour map, repeating, mipmapped), `alpha_mode` "OPAQUE", "MASK" or
"BLEND", `double_sided`. A material, mesh or texture used several times is written once.
Meshes hold one primitive per material (triangles, counter-clockwise front faces). Indices are
uint16 when every vertex fits, uint32 otherwise. Positions carry min/max. Node rotation is a
unit quaternion (x, y, z, w). Bad input (mismatched attribute counts, an index past the end, a
textured material without uvs, a colour outside 0..1, a node in the tree twice) raises
ValueError naming the material, mesh or node.
"""

import json
import struct
from dataclasses import dataclass, field

ALPHA_MODES = ("OPAQUE", "MASK", "BLEND")
FLOAT, UINT16, UINT32 = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
LINEAR, LINEAR_MIPMAP_LINEAR, REPEAT = 9729, 9987, 10497


@dataclass(eq=False)
class Material:
    name: str
    base_color: tuple = (1.0, 1.0, 1.0, 1.0)
    metallic: float = 0.0
    roughness: float = 0.8
    emissive: tuple = (0.0, 0.0, 0.0)
    texture: bytes = None
    alpha_mode: str = "OPAQUE"
    double_sided: bool = False


@dataclass(eq=False)
class Primitive:
    material: Material
    positions: list
    normals: list
    indices: list
    uvs: list = None
    colors: list = None


@dataclass(eq=False)
class Mesh:
    name: str
    primitives: list


@dataclass(eq=False)
class Node:
    name: str
    mesh: Mesh = None
    translation: tuple = None
    rotation: tuple = None
    scale: tuple = None
    children: list = field(default_factory=list)


def _round(values):
    # Six significant digits keep the JSON short and identical across platforms.
    return [float(f"{v:.6g}") for v in values]


class _Writer:
    def __init__(self):
        self.gltf = {"asset": {"version": "2.0", "generator": "lakerace tools/glb_writer.py"},
                     "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [],
                     "materials": [], "accessors": [], "bufferViews": [],
                     "buffers": [{"byteLength": 0}]}
        self.binary = bytearray()
        self.indices = {}  # id(object) -> index in its glTF array
        self.images = {}  # PNG bytes -> texture index

    def view(self, data, target=None):
        while len(self.binary) % 4:
            self.binary.append(0)
        view = {"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.binary.extend(data)
        self.gltf["bufferViews"].append(view)
        return len(self.gltf["bufferViews"]) - 1

    def accessor(self, rows, width, kind, with_bounds=False):
        flat = [float(v) for row in rows for v in row]
        data = struct.pack(f"<{len(flat)}f", *flat)
        accessor = {"bufferView": self.view(data, ARRAY_BUFFER), "componentType": FLOAT,
                    "count": len(rows), "type": kind}
        if with_bounds:
            accessor["min"] = _round(min(row[i] for row in rows) for i in range(width))
            accessor["max"] = _round(max(row[i] for row in rows) for i in range(width))
        self.gltf["accessors"].append(accessor)
        return len(self.gltf["accessors"]) - 1

    def index_accessor(self, indices, count):
        wide = count > 65535
        data = struct.pack(f"<{len(indices)}{'I' if wide else 'H'}", *indices)
        self.gltf["accessors"].append({
            "bufferView": self.view(data, ELEMENT_ARRAY_BUFFER),
            "componentType": UINT32 if wide else UINT16, "count": len(indices), "type": "SCALAR"})
        return len(self.gltf["accessors"]) - 1

    def texture(self, png):
        if png not in self.images:
            gltf = self.gltf
            gltf.setdefault("samplers", [{"magFilter": LINEAR, "minFilter": LINEAR_MIPMAP_LINEAR,
                                          "wrapS": REPEAT, "wrapT": REPEAT}])
            gltf.setdefault("images", []).append({"bufferView": self.view(png),
                                                  "mimeType": "image/png"})
            gltf.setdefault("textures", []).append({"sampler": 0,
                                                    "source": len(gltf["images"]) - 1})
            self.images[png] = len(gltf["textures"]) - 1
        return self.images[png]

    def material(self, m):
        if id(m) in self.indices:
            return self.indices[id(m)]
        if m.alpha_mode not in ALPHA_MODES:
            raise ValueError(f"material {m.name!r}: alpha_mode {m.alpha_mode!r} is not one of "
                             f"{', '.join(ALPHA_MODES)}")
        if len(m.base_color) != 4 or len(m.emissive) != 3:
            raise ValueError(f"material {m.name!r}: base_color needs RGBA and emissive RGB")
        if not all(0 <= v <= 1 for v in (*m.base_color, *m.emissive, m.metallic, m.roughness)):
            raise ValueError(f"material {m.name!r}: colours and factors must lie in 0..1")
        pbr = {"baseColorFactor": _round(m.base_color), "metallicFactor": _round([m.metallic])[0],
               "roughnessFactor": _round([m.roughness])[0]}
        if m.texture is not None:
            pbr["baseColorTexture"] = {"index": self.texture(bytes(m.texture))}
        entry = {"name": m.name, "pbrMetallicRoughness": pbr}
        if any(m.emissive):
            entry["emissiveFactor"] = _round(m.emissive)
        if m.alpha_mode != "OPAQUE":
            entry["alphaMode"] = m.alpha_mode
        if m.double_sided:
            entry["doubleSided"] = True
        self.gltf["materials"].append(entry)
        self.indices[id(m)] = len(self.gltf["materials"]) - 1
        return self.indices[id(m)]

    def primitive(self, mesh, p):
        count = len(p.positions)
        where = f"mesh {mesh.name!r}, material {p.material.name!r}"
        if count == 0 or not p.indices or len(p.indices) % 3:
            raise ValueError(f"{where}: needs vertices and whole triangles of indices")
        for label, rows in (("normals", p.normals), ("uvs", p.uvs), ("colors", p.colors)):
            if rows is not None and len(rows) != count:
                raise ValueError(f"{where}: {len(rows)} {label} for {count} positions")
        if min(p.indices) < 0 or max(p.indices) >= count:
            raise ValueError(f"{where}: an index is outside its {count} vertices")
        if p.material.texture is not None and p.uvs is None:
            raise ValueError(f"{where}: a textured material needs uvs")
        attributes = {"POSITION": self.accessor(p.positions, 3, "VEC3", with_bounds=True),
                      "NORMAL": self.accessor(p.normals, 3, "VEC3")}
        if p.uvs is not None:
            attributes["TEXCOORD_0"] = self.accessor(p.uvs, 2, "VEC2")
        if p.colors is not None:
            attributes["COLOR_0"] = self.accessor(p.colors, 4, "VEC4")
        return {"attributes": attributes, "indices": self.index_accessor(p.indices, count),
                "material": self.material(p.material)}

    def mesh(self, mesh):
        if id(mesh) not in self.indices:
            if not mesh.primitives:
                raise ValueError(f"mesh {mesh.name!r} has no primitives")
            entry = {"name": mesh.name,
                     "primitives": [self.primitive(mesh, p) for p in mesh.primitives]}
            self.gltf["meshes"].append(entry)
            self.indices[id(mesh)] = len(self.gltf["meshes"]) - 1
        return self.indices[id(mesh)]

    def node(self, node):
        if id(node) in self.indices:
            raise ValueError(f"node {node.name!r} appears twice in the tree")
        entry = {"name": node.name}
        self.indices[id(node)] = len(self.gltf["nodes"])
        self.gltf["nodes"].append(entry)
        for key, value, width in (("translation", node.translation, 3),
                                  ("rotation", node.rotation, 4), ("scale", node.scale, 3)):
            if value is not None:
                if len(value) != width:
                    raise ValueError(f"node {node.name!r}: {key} needs {width} numbers")
                entry[key] = _round(value)
        if node.mesh is not None:
            entry["mesh"] = self.mesh(node.mesh)
        if node.children:
            entry["children"] = [self.node(child) for child in node.children]
        return self.indices[id(node)]

    def finish(self):
        for key in ("meshes", "materials", "accessors", "bufferViews"):
            if not self.gltf[key]:
                del self.gltf[key]
        while len(self.binary) % 4:
            self.binary.append(0)
        self.gltf["buffers"][0]["byteLength"] = len(self.binary)
        text = json.dumps(self.gltf, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = (struct.pack("<II", len(text), 0x4E4F534A) + text +
                  struct.pack("<II", len(self.binary), 0x004E4942) + bytes(self.binary))
        return struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks


def glb_bytes(roots):
    """The .glb of one scene whose root nodes are `roots`."""
    writer = _Writer()
    writer.gltf["scenes"][0]["nodes"] = [writer.node(root) for root in roots]
    return writer.finish()


def read_glb(data):
    """(json dict, binary chunk) of a .glb, for checks and previews; ValueError when malformed."""
    if len(data) < 20 or data[:4] != b"glTF":
        raise ValueError("not a glTF binary file")
    _, version, length = struct.unpack_from("<III", data, 0)
    if version != 2 or length != len(data):
        raise ValueError(f"glTF version {version}, length {length} of {len(data)} bytes")
    json_length, kind = struct.unpack_from("<II", data, 12)
    if kind != 0x4E4F534A:
        raise ValueError("the first chunk is not JSON")
    gltf = json.loads(data[20:20 + json_length])
    binary = b""
    if 20 + json_length < len(data):
        bin_length, kind = struct.unpack_from("<II", data, 20 + json_length)
        if kind != 0x004E4942:
            raise ValueError("the second chunk is not BIN")
        binary = data[28 + json_length:28 + json_length + bin_length]
    return gltf, binary


def read_accessor(gltf, binary, index):
    """The rows of accessor `index` as tuples (or ints for scalar indices)."""
    accessor = gltf["accessors"][index]
    view = gltf["bufferViews"][accessor["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[accessor["type"]]
    code = {FLOAT: "f", UINT16: "H", UINT32: "I"}[accessor["componentType"]]
    count = accessor["count"]
    values = struct.unpack_from(f"<{count * width}{code}", binary,
                                view.get("byteOffset", 0) + accessor.get("byteOffset", 0))
    if width == 1:
        return list(values)
    return [tuple(values[i:i + width]) for i in range(0, len(values), width)]
