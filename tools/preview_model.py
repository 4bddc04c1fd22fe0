#!/usr/bin/env python3
"""Draws .glb models to a PNG for a quick look, without the game: each model in its own cell,
seen from a three-quarter view above its front left, lit through its normals by a sun,
on a grey ground at y = 0 that shows whether it stands on the ground. Materials show their base
colour times their texture; see-through ones are blended.

    python3 tools/preview_model.py out.png content/assets/models/car_coupe.glb [more.glb ...]
        [--cell 320] [--yaw 35] [--pitch 25]
"""

import argparse
import math
import pathlib
import sys

from glb_writer import read_accessor, read_glb
from png_image import png_rgba, read_png

SUN = (-0.45, 0.8, 0.4)
BACKGROUND = (196, 214, 232)
GROUND = (0.59, 0.59, 0.57)  # base colour of the ground plane


def quat_matrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def node_matrix(node):
    """The node's local transform as a 3x4 matrix (rotation-scale columns, then translation)."""
    r = quat_matrix(node.get("rotation", (0, 0, 0, 1)))
    s = node.get("scale", (1, 1, 1))
    t = node.get("translation", (0, 0, 0))
    return [[r[i][0] * s[0], r[i][1] * s[1], r[i][2] * s[2], t[i]] for i in range(3)]


def compose(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) + (a[i][3] if j == 3 else 0)
             for j in range(4)] for i in range(3)]


def apply(m, p):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] for i in range(3))


def material_looks(gltf, binary):
    """Per material: (r, g, b) 0..1, blended?, glowing?, (width, height, RGBA) texture or None."""
    looks = []
    for material in gltf.get("materials", []):
        pbr = material.get("pbrMetallicRoughness", {})
        colour = pbr.get("baseColorFactor", (1, 1, 1, 1))
        texture = None
        if "baseColorTexture" in pbr:
            source = gltf["textures"][pbr["baseColorTexture"]["index"]]["source"]
            view = gltf["bufferViews"][gltf["images"][source]["bufferView"]]
            start = view.get("byteOffset", 0)
            texture = read_png(binary[start:start + view["byteLength"]])
        glow = material.get("emissiveFactor", (0, 0, 0))
        looks.append((tuple(min(1.0, colour[c] + glow[c]) for c in range(3)),
                      material.get("alphaMode") == "BLEND", any(glow), texture))
    return looks


def triangles(path):
    """World-space triangles of a .glb: (a, b, c, colour, blended, glowing, texture, uvs,
    normals)."""
    gltf, binary = read_glb(pathlib.Path(path).read_bytes())
    looks = material_looks(gltf, binary)
    out = []

    def visit(index, parent):
        node = gltf["nodes"][index]
        matrix = compose(parent, node_matrix(node))
        if "mesh" in node:
            for primitive in gltf["meshes"][node["mesh"]]["primitives"]:
                points = [apply(matrix, p) for p in
                          read_accessor(gltf, binary, primitive["attributes"]["POSITION"])]
                attributes = primitive["attributes"]
                uvs = (read_accessor(gltf, binary, attributes["TEXCOORD_0"])
                       if "TEXCOORD_0" in attributes else None)
                origin = apply(matrix, (0, 0, 0))
                normals = ([tuple(a - b for a, b in zip(apply(matrix, n), origin)) for n in
                            read_accessor(gltf, binary, attributes["NORMAL"])]
                           if "NORMAL" in attributes else None)
                indices = read_accessor(gltf, binary, primitive["indices"])
                look = looks[primitive["material"]]
                for t in range(0, len(indices), 3):
                    corners = indices[t:t + 3]
                    out.append(tuple(points[i] for i in corners) + look +
                               ((tuple(uvs[i] for i in corners) if uvs else None),
                                (tuple(normals[i] for i in corners) if normals else None)))
        for child in node.get("children", []):
            visit(child, matrix)

    identity = [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0]]
    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        visit(root, identity)
    return out


def camera(yaw, pitch):
    """Rows of the view rotation: right, up, towards the viewer."""
    y, p = math.radians(yaw), math.radians(pitch)
    back = (math.sin(y) * math.cos(p), math.sin(p), math.cos(y) * math.cos(p))
    right = (math.cos(y), 0.0, -math.sin(y))
    up = (back[1] * right[2] - back[2] * right[1], back[2] * right[0] - back[0] * right[2],
          back[0] * right[1] - back[1] * right[0])
    return right, up, back


def draw(tris, cell, yaw, pitch):
    """RGB bytes of one cell showing `tris` fitted to it, orthographic."""
    right, up, back = camera(yaw, pitch)
    points = [p for t in tris for p in t[:3]]
    lo = [min(p[i] for p in points) for i in range(3)]
    hi = [max(p[i] for p in points) for i in range(3)]
    centre = [(a + b) / 2 for a, b in zip(lo, hi)]
    radius = max(0.01, math.dist(lo, hi) / 2)
    scale = cell / (2.1 * radius)
    ground = [(lo[0] - radius, 0, lo[2] - radius), (hi[0] + radius, 0, lo[2] - radius),
              (hi[0] + radius, 0, hi[2] + radius), (lo[0] - radius, 0, hi[2] + radius)]
    ground_tris = [(ground[0], ground[2], ground[1], GROUND, False, False, None, None, None),
                   (ground[0], ground[3], ground[2], GROUND, False, False, None, None, None)]

    def project(p):
        d = [p[i] - centre[i] for i in range(3)]
        return (cell / 2 + scale * sum(d[i] * right[i] for i in range(3)),
                cell / 2 - scale * sum(d[i] * up[i] for i in range(3)),
                sum(d[i] * back[i] for i in range(3)))

    colour = [BACKGROUND] * (cell * cell)
    depth = [-1e9] * (cell * cell)
    opaque = [t for t in tris if not t[4]]
    for tri in ground_tris + opaque + [t for t in tris if t[4]]:
        a, b, c = tri[:3]
        flat = [(b[(i + 1) % 3] - a[(i + 1) % 3]) * (c[(i + 2) % 3] - a[(i + 2) % 3]) -
                (b[(i + 2) % 3] - a[(i + 2) % 3]) * (c[(i + 1) % 3] - a[(i + 1) % 3])
                for i in range(3)]
        lights = [1.0] * 3 if tri[5] else [sunlight(n) for n in (tri[8] or [flat] * 3)]
        rgb = tuple(round(255 * v) for v in tri[3])
        texture = (tri[6], tri[7]) if tri[6] and tri[7] else None
        raster(project(a), project(b), project(c), rgb, lights, tri[4], texture, cell, colour,
               depth)
    return colour


def sunlight(normal):
    length = math.sqrt(sum(v * v for v in normal)) or 1.0
    return 0.45 + 0.55 * max(0.0, sum(normal[i] * SUN[i] for i in range(3)) / length)


def raster(a, b, c, rgb, lights, blend, texture, cell, colour, depth):
    """Fills one projected triangle; `lights` at its corners are blended across it."""
    area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    if abs(area) < 1e-9:
        return
    x0, x1 = max(0, int(min(a[0], b[0], c[0]))), min(cell - 1, int(max(a[0], b[0], c[0])) + 1)
    y0, y1 = max(0, int(min(a[1], b[1], c[1]))), min(cell - 1, int(max(a[1], b[1], c[1])) + 1)
    for y in range(y0, y1 + 1):
        py = y + 0.5
        for x in range(x0, x1 + 1):
            px = x + 0.5
            w0 = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) / area
            w1 = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) / area
            w2 = 1 - w0 - w1
            if w0 < 0 or w1 < 0 or w2 < 0:
                continue
            z = w0 * a[2] + w1 * b[2] + w2 * c[2]
            i = y * cell + x
            if z <= depth[i]:
                continue
            light = w0 * lights[0] + w1 * lights[1] + w2 * lights[2]
            shade = tuple(min(255, int(c * light)) for c in rgb)
            if texture:
                (width, height, pixels), (ua, ub, uc) = texture
                u = w0 * ua[0] + w1 * ub[0] + w2 * uc[0]
                v = w0 * ua[1] + w1 * ub[1] + w2 * uc[1]
                texel = 4 * ((int(v * height) % height) * width + int(u * width) % width)
                shade = tuple(c * pixels[texel + k] // 255 for k, c in enumerate(shade))
            if blend:
                colour[i] = tuple((p + q) // 2 for p, q in zip(colour[i], shade))
            else:
                depth[i] = z
                colour[i] = shade


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("models", nargs="+")
    parser.add_argument("--cell", type=int, default=320)
    parser.add_argument("--yaw", type=float, default=35.0, help="degrees round from the front")
    parser.add_argument("--pitch", type=float, default=25.0, help="degrees above the horizon")
    args = parser.parse_args()
    columns = min(4, len(args.models))
    rows = (len(args.models) + columns - 1) // columns
    width = columns * args.cell
    sheet = bytearray(bytes((*BACKGROUND, 255)) * (width * rows * args.cell))
    for n, path in enumerate(args.models):
        try:
            cell = draw(triangles(path), args.cell, args.yaw, args.pitch)
        except (OSError, ValueError, KeyError) as error:
            print(f"{path}: {error}", file=sys.stderr)
            return 1
        ox, oy = (n % columns) * args.cell, (n // columns) * args.cell
        for y in range(args.cell):
            row = b"".join(bytes((*rgb, 255)) for rgb in cell[y * args.cell:(y + 1) * args.cell])
            start = ((oy + y) * width + ox) * 4
            sheet[start:start + len(row)] = row
    pathlib.Path(args.output).write_bytes(png_rgba(width, rows * args.cell, sheet))
    return 0


if __name__ == "__main__":
    sys.exit(main())
