"""Low-poly modelling for the content generators: shapes built from code, moved, merged and
gathered per material into a glb_writer Mesh. Units are metres, +Y is up, front faces wind
counter-clockwise seen from outside.

    from mesh_kit import Model, beam, box, cylinder, lathe, loft, extrude, torus, moved, warped

    model = Model()
    model.add(paint, box((1.8, 0.5, 4.0), centre=(0, 0.45, 0)))
    model.add(tyre, cylinder(0.35, 0.22, 14, axis="x"))
    model.add(bark, moved(lathe([(0.15, 0), (0.1, 2)], 6), translate=(3, 0, 0)))
    mesh = model.mesh("tree")          # one primitive per material, in first-use order

Every shape is a Shape (positions, normals, uvs, indices). Flat shapes (box, extrude, loft)
give each face its own vertices; `smooth=True` on the round ones shares normals around them.
UVs are in metres along the surface so a tiling texture keeps its scale.
"""

import math

from glb_writer import Mesh, Primitive


class Shape:
    def __init__(self, positions=None, normals=None, uvs=None, indices=None):
        self.positions = positions or []
        self.normals = normals or []
        self.uvs = uvs or []
        self.indices = indices or []

    def add_vertex(self, position, normal, uv=(0.0, 0.0)):
        self.positions.append(tuple(position))
        self.normals.append(tuple(normal))
        self.uvs.append(tuple(uv))
        return len(self.positions) - 1

    def add_face(self, points, uvs=None):
        """A flat convex polygon (counter-clockwise seen from its front) as a fan."""
        normal = face_normal(points)
        if uvs is None:
            uvs = planar_uvs(points, normal)
        first = [self.add_vertex(p, normal, uv) for p, uv in zip(points, uvs)]
        for i in range(1, len(first) - 1):
            self.indices += [first[0], first[i], first[i + 1]]

    def triangle_count(self):
        return len(self.indices) // 3


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalised(v):
    length = math.sqrt(dot(v, v))
    return (0.0, 1.0, 0.0) if length < 1e-12 else (v[0] / length, v[1] / length, v[2] / length)


def face_normal(points):
    # Newell's method: robust for any planar polygon, even with a nearly collinear first corner.
    n = [0.0, 0.0, 0.0]
    for i, a in enumerate(points):
        b = points[(i + 1) % len(points)]
        n[0] += (a[1] - b[1]) * (a[2] + b[2])
        n[1] += (a[2] - b[2]) * (a[0] + b[0])
        n[2] += (a[0] - b[0]) * (a[1] + b[1])
    return normalised(n)


def planar_uvs(points, normal):
    """Metre-scale UVs projected on the plane most facing `normal`."""
    axis = max(range(3), key=lambda i: abs(normal[i]))
    u, v = [(2, 1), (0, 2), (0, 1)][axis]
    return [(p[u], p[v]) for p in points]


def box(size, centre=(0.0, 0.0, 0.0)):
    """An axis-aligned box of `size` (x, y, z) around `centre`."""
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = centre
    corner = [(cx + sx * hx, cy + sy * hy, cz + sz * hz)
              for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    shape = Shape()
    for face in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4),
                 (1, 5, 7, 3)):
        shape.add_face([corner[i] for i in face])
    return shape


def beam(start, end, thickness):
    """A square bar `thickness` across from point `start` to point `end`."""
    direction = tuple(b - a for a, b in zip(start, end))
    length = math.sqrt(dot(direction, direction))
    axis = cross((0.0, 1.0, 0.0), normalised(direction))
    if dot(axis, axis) < 1e-12:  # already along Y, maybe upside down
        turn = None if direction[1] > 0 else (1.0, 0.0, 0.0, 0.0)
    else:
        angle = math.degrees(math.acos(max(-1.0, min(1.0, normalised(direction)[1]))))
        turn = quat_axis(axis, angle)
    middle = tuple((a + b) / 2 for a, b in zip(start, end))
    return moved(box((thickness, length, thickness)), translate=middle, rotate=turn)


def loft(sections, cap_start=True, cap_end=True):
    """A flat-shaded tube through cross-sections: each (z, [(x, y), ...]) with the same count of
    points, counter-clockwise seen from +Z, at increasing z."""
    shape = Shape()
    rings = [[(x, y, z) for x, y in points] for z, points in sections]
    count = len(rings[0])
    for ring in rings:
        if len(ring) != count:
            raise ValueError("loft sections need the same number of points")
    for a, b in zip(rings, rings[1:]):
        for i in range(count):
            j = (i + 1) % count
            shape.add_face([a[i], a[j], b[j], b[i]])
    if cap_start:
        shape.add_face(rings[0][::-1])
    if cap_end:
        shape.add_face(rings[-1])
    return shape


def extrude(profile, depth, axis="x"):
    """A prism: the 2-D `profile` (counter-clockwise, any simple polygon) swept `depth` along
    `axis`, centred on 0. For axis x the profile is (z, y); for y it is (x, -z); for z, (x, y)."""
    if _crosses_itself(profile):
        raise ValueError("extrude profile is not a simple polygon")
    if _area(profile) <= 0:
        raise ValueError("extrude profile must run counter-clockwise")
    half = depth / 2
    place = {"x": lambda a, b, d: (d, b, a), "y": lambda a, b, d: (a, d, -b),
             "z": lambda a, b, d: (a, b, d)}[axis]
    flip = axis == "x"  # (z, y, x) is a left-handed frame, so the winding turns over
    front = [place(a, b, half) for a, b in profile]
    back = [place(a, b, -half) for a, b in profile]
    shape = Shape()
    for i in range(len(profile)):
        j = (i + 1) % len(profile)
        side = [back[i], back[j], front[j], front[i]]
        shape.add_face(side[::-1] if flip else side)
    for cap, reverse in ((front, flip), (back, not flip)):
        ordered = cap[::-1] if reverse else cap
        normal = face_normal(ordered)
        uvs = planar_uvs(ordered, normal)
        first = [shape.add_vertex(p, normal, uv) for p, uv in zip(ordered, uvs)]
        polygon = list(profile[::-1] if reverse else profile)
        for a, b, c in ear_clip(polygon):
            shape.indices += [first[a], first[b], first[c]]
    return shape


def bevelled_extrude(profile, depth, bevel):
    """A prism along X like extrude(profile, depth, "x") whose side edges are cut off at 45
    degrees: its two caps are the profile drawn in `bevel` metres toward its middle."""
    if _area(profile) <= 0:
        raise ValueError("extrude profile must run counter-clockwise")
    zs = [z for z, _ in profile]
    ys = [y for _, y in profile]
    middle = ((min(zs) + max(zs)) / 2, (min(ys) + max(ys)) / 2)
    squeeze = (1 - 2 * bevel / (max(zs) - min(zs)), 1 - 2 * bevel / (max(ys) - min(ys)))
    inset = [(middle[0] + (z - middle[0]) * squeeze[0], middle[1] + (y - middle[1]) * squeeze[1])
             for z, y in profile]
    half = depth / 2
    # loft runs along +Z through (x, y) sections: build the body with its X as loft's Z and
    # its -Z as loft's X (reversed to stay counter-clockwise), then turn it a quarter.
    def section(x, outline):
        return (x, [(-z, y) for z, y in reversed(outline)])
    shape = loft([section(-half, inset), section(bevel - half, profile),
                  section(half - bevel, profile), section(half, inset)],
                 cap_start=False, cap_end=False)
    for x, sign in ((-half, -1), (half, 1)):
        normal = (0.0, 0.0, float(sign))
        ring = [(-z, y) for z, y in reversed(inset)]
        first = [shape.add_vertex((a, b, x), normal, (a, b)) for a, b in ring]
        for a, b, c in ear_clip(ring):
            shape.indices += [first[a], first[b], first[c]] if sign > 0 else \
                [first[a], first[c], first[b]]
    return moved(shape, rotate=quat_axis((0.0, 1.0, 0.0), 90.0))


def ear_clip(polygon):
    """Triangles (index triples) of a simple 2-D polygon, in its own winding."""
    sign = 1 if _area(polygon) > 0 else -1
    remaining = list(range(len(polygon)))
    triangles = []

    def turn(a, b, c):
        return sign * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))

    while len(remaining) > 3:
        for k in range(len(remaining)):
            i, j, n = remaining[k - 1], remaining[k], remaining[(k + 1) % len(remaining)]
            a, b, c = polygon[i], polygon[j], polygon[n]
            if turn(a, b, c) <= 1e-12:
                continue
            inside = any(turn(a, b, p) >= 0 and turn(b, c, p) >= 0 and turn(c, a, p) >= 0
                         for m, p in enumerate(polygon) if m in remaining and m not in (i, j, n))
            if not inside:
                triangles.append((i, j, n))
                remaining.pop(k)
                break
        else:
            raise ValueError("extrude profile is not a simple polygon")
    triangles.append(tuple(remaining))
    return triangles


def _area(polygon):
    """Twice the signed area: positive when counter-clockwise."""
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(polygon, polygon[1:] + polygon[:1]))


def _crosses_itself(polygon):
    def side(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])

    edges = list(zip(polygon, polygon[1:] + polygon[:1]))
    for i, (a, b) in enumerate(edges):
        for c, d in edges[i + 2:len(edges) - (i == 0)]:
            if side(a, b, c) * side(a, b, d) < 0 and side(c, d, a) * side(c, d, b) < 0:
                return True
    return False


def lathe(profile, segments, smooth=False, cap_top=True, cap_bottom=True):
    """A solid of revolution about +Y: `profile` is (radius, y) from bottom to top."""
    sections = []
    for radius, y in profile:
        sections.append([(radius * math.cos(2 * math.pi * k / segments), y,
                          -radius * math.sin(2 * math.pi * k / segments)) for k in range(segments)])
    shape = Shape()
    if smooth:
        for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
            slope = normalised((y1 - y0, r0 - r1, 0))
            first = len(shape.positions)
            for k in range(segments + 1):
                angle = 2 * math.pi * k / segments
                c, s = math.cos(angle), -math.sin(angle)
                normal = (slope[0] * c, slope[1], slope[0] * s)
                shape.add_vertex((r0 * c, y0, r0 * s), normal, (k / segments, y0))
                shape.add_vertex((r1 * c, y1, r1 * s), normal, (k / segments, y1))
            for k in range(segments):
                a = first + 2 * k
                shape.indices += [a, a + 2, a + 3, a, a + 3, a + 1]
    else:
        for a, b in zip(sections, sections[1:]):
            for k in range(segments):
                j = (k + 1) % segments
                quad = [a[k], a[j], b[j], b[k]]
                if quad[2] == quad[3]:
                    shape.add_face(quad[:3])
                elif quad[0] == quad[1]:
                    shape.add_face([quad[0], quad[2], quad[3]])
                else:
                    shape.add_face(quad)
    if cap_bottom and profile[0][0] > 0:
        shape.add_face(sections[0][::-1])
    if cap_top and profile[-1][0] > 0:
        shape.add_face(sections[-1])
    return shape


def cylinder(radius, length, segments, axis="y", smooth=True):
    """A capped cylinder of `length` along `axis`, centred on 0."""
    shape = lathe([(radius, -length / 2), (radius, length / 2)], segments, smooth=smooth)
    return shape if axis == "y" else moved(shape, rotate=_axis_turn(axis))


def torus(major, minor, segments, sides):
    """A smooth ring of centre-line radius `major` and tube radius `minor`, upright in the XY
    plane (its hole looks along Z)."""
    shape = Shape()
    for i in range(segments + 1):
        u = 2 * math.pi * i / segments
        for j in range(sides + 1):
            v = 2 * math.pi * j / sides
            normal = (math.cos(v) * math.cos(u), math.cos(v) * math.sin(u), math.sin(v))
            position = ((major + minor * math.cos(v)) * math.cos(u),
                        (major + minor * math.cos(v)) * math.sin(u), minor * math.sin(v))
            shape.add_vertex(position, normal, (i / segments, j / sides))
    for i in range(segments):
        for j in range(sides):
            a = i * (sides + 1) + j
            b = a + sides + 1
            shape.indices += [a, b, b + 1, a, b + 1, a + 1]
    return shape


def _axis_turn(axis):
    # The quarter turn that takes +Y to the named axis.
    half = math.sqrt(0.5)
    return {"x": (0.0, 0.0, -half, half), "z": (half, 0.0, 0.0, half)}[axis]


def turned(q, v):
    """Vector `v` turned by unit quaternion `q` (x, y, z, w)."""
    x, y, z, w = q
    t = cross((x, y, z), v)
    t = (2 * t[0], 2 * t[1], 2 * t[2])
    u = cross((x, y, z), t)
    return (v[0] + w * t[0] + u[0], v[1] + w * t[1] + u[1], v[2] + w * t[2] + u[2])


def quat_axis(axis, degrees):
    """The unit quaternion turning `degrees` about `axis` (right-handed)."""
    ax = normalised(axis)
    s = math.sin(math.radians(degrees) / 2)
    return (ax[0] * s, ax[1] * s, ax[2] * s, math.cos(math.radians(degrees) / 2))


def moved(shape, translate=(0.0, 0.0, 0.0), rotate=None, scale=(1.0, 1.0, 1.0)):
    """A copy of `shape` scaled, then turned by quaternion `rotate`, then moved."""
    mirrored = scale[0] * scale[1] * scale[2] < 0
    result = Shape(uvs=list(shape.uvs))
    for p, n in zip(shape.positions, shape.normals):
        p = (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])
        n = normalised((n[0] / scale[0], n[1] / scale[1], n[2] / scale[2]))
        if rotate:
            p, n = turned(rotate, p), turned(rotate, n)
        result.positions.append((p[0] + translate[0], p[1] + translate[1], p[2] + translate[2]))
        result.normals.append(n)
    result.indices = list(shape.indices)
    if mirrored:  # a mirror flips the winding; swap back so fronts stay fronts
        for t in range(0, len(result.indices), 3):
            result.indices[t + 1], result.indices[t + 2] = (result.indices[t + 2],
                                                            result.indices[t + 1])
    return result


def warped(shape, move, smooth=False):
    """A copy of `shape` with every position p put at move(p): for tapers and bends. Flat shaded
    per triangle, or with `smooth` each vertex's normal bends with the surface around it, so a
    face curved by the warp shades smoothly while its edges stay sharp."""
    result = Shape()
    for t in range(0, len(shape.indices), 3):
        corners = [move(shape.positions[i]) for i in shape.indices[t:t + 3]]
        flat = face_normal(corners)
        base = len(result.positions)
        for i, corner in zip(shape.indices[t:t + 3], corners):
            normal = _bent_normal(move, shape.positions[i], shape.normals[i]) if smooth else flat
            result.add_vertex(corner, normal, shape.uvs[i])
        result.indices += [base, base + 1, base + 2]
    return result


def _bent_normal(move, p, n):
    # Two tangents of the unwarped surface, carried through the warp, span the bent one.
    first = normalised(cross(n, (1.0, 0.0, 0.0) if abs(n[0]) < 0.9 else (0.0, 1.0, 0.0)))
    second = cross(n, first)
    step = 1e-3
    along = [tuple(b - a for a, b in zip(move(tuple(p[k] - step * d[k] for k in range(3))),
                                         move(tuple(p[k] + step * d[k] for k in range(3)))))
             for d in (first, second)]
    return normalised(cross(along[0], along[1]))


def merge(*shapes):
    """One shape holding all of `shapes`."""
    result = Shape()
    for shape in shapes:
        base = len(result.positions)
        result.positions += shape.positions
        result.normals += shape.normals
        result.uvs += shape.uvs
        result.indices += [base + i for i in shape.indices]
    return result


class Model:
    """Shapes gathered per material, to become one Mesh."""

    def __init__(self):
        self.parts = {}  # Material -> Shape, in first-use order

    def add(self, material, *shapes):
        self.parts[material] = merge(self.parts.get(material, Shape()), *shapes)

    def triangle_count(self):
        return sum(shape.triangle_count() for shape in self.parts.values())

    def mesh(self, name):
        return Mesh(name, [Primitive(material, _rounded(s.positions), _rounded(s.normals),
                                     s.indices, uvs=_rounded(s.uvs))
                           for material, s in self.parts.items()])


def _rounded(rows):
    # Rounding first keeps the bytes identical whatever order the float arithmetic ran in.
    return [tuple(round(v, 5) for v in row) for row in rows]
