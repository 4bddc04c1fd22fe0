"""What the window draws of the circuit: its render meshes, written with the tools' glb writer
to content/assets/models/circuit_*.glb (the road with its kerbs and start/finish line; the
run-off, wall, the land beyond it and the hills out to the haze; the lake), and the
MeshRenderer of every circuit mesh, scenery object, ring and car. Once a scene has
MeshRenderers its colliders are no longer drawn, so the render meshes follow the same bands as
the colliders."""

import math

from glb_writer import Material, Mesh, Node, Primitive, glb_bytes
from make_textures import TEXTURES

from car_table import GARAGE, RIVALS

from . import scenery
from .cars import GRID_SLOTS
from .circuit import LEFT_EDGE, RIGHT_EDGE, ROAD_HALF, WATER_LEVEL
from .scene_json import comp, obj
from .terrain import Terrain
from .track import (GRASS_LIFT, KERB_CURVATURE, KERB_LIFT, KERB_WIDTH, SAND_LIFT, STEP,
                    WALL_HEIGHT, WALL_THICKNESS, faces_up, row_distances, sand_ranges, stretches)
from .track import band as track_band


def _textured(name, texture, colour=(1.0, 1.0, 1.0), roughness=1.0):
    return Material(name, base_color=colour + (1.0,), roughness=roughness,
                    texture=TEXTURES[texture]())


KERB = Material("kerb", base_color=(1.0, 1.0, 1.0, 1.0), roughness=0.7)
WATER = Material("water", base_color=(0.16, 0.36, 0.55, 0.9), roughness=0.2,
                 alpha_mode="BLEND")
# Metres of ground one repeat of each texture covers.
ASPHALT_TILE = 6.0
GRASS_TILE = 5.0
PAINT_TILE = 4.0
CHEQUER_SQUARE = 0.6
ACROSS = 4.5  # metres between the lengthwise seams of a ground band, where its shade varies
RED = (0.80, 0.12, 0.12, 1.0)
WHITE = (0.95, 0.95, 0.95, 1.0)
LAND_BEYOND = 60.0  # metres of land drawn beyond the wall
LINE_LIFT = 0.01

MODELS = "assets/models"
# The garage cars' and the rivals' models and liveries are in the car table (car_table.py); the
# rivals wear colours no garage car wears, so a rival never looks like the player's car.
PLAYER_MODELS = [f"{car.model}.glb" for car in GARAGE]
SCENERY_MODELS = {"Pine": "tree_pine.glb", "Oak": "tree_oak.glb", "Birch": "tree_birch.glb",
                  "Fence": "fence.glb", "Tyre Wall": "tyre_wall.glb",
                  "Start Gantry": "start_gantry.glb", "Grandstand": "grandstand.glb",
                  "House": "house.glb", "Pier": "pier.glb", "Boathouse": "boathouse.glb",
                  "Boat": "boat.glb", "Rock": "rock.glb", "Ad Board Dune": "ad_board_dune.glb",
                  "Ad Board Harbour": "ad_board_harbour.glb", "Marshal Post": "marshal_post.glb"}


class Band:
    """Flat quads facing up along the road, as one primitive's vertices: with texture
    coordinates (by default the world's x and z over `tile` metres) and, given `shade`, a
    brightness per vertex from its world (x, z)."""

    def __init__(self, tile=None, shade=None):
        self.tile, self.shade = tile, shade
        self.positions, self.normals, self.indices, self.colors, self.uvs = [], [], [], [], []

    def strip(self, circuit, s_from, s_to, lateral_a, lateral_b, lift, color=None, uv=None,
              across=None):
        """A band from `lateral_a` to `lateral_b`, cut lengthwise every `across` metres; `uv`
        maps (s, lateral) to texture coordinates instead of the world's x and z."""
        cuts = max(1, math.ceil(abs(lateral_b - lateral_a) / across)) if across else 1
        laterals = [lateral_a + (lateral_b - lateral_a) * k / cuts for k in range(cuts + 1)]
        for left, right in zip(laterals, laterals[1:]):
            self._strip(circuit, s_from, s_to, left, right, lift, color, uv)

    def _strip(self, circuit, s_from, s_to, lateral_a, lateral_b, lift, color, uv):
        first = len(self.positions)
        for s in row_distances(s_from, s_to):
            y = circuit.height(s) + lift
            for lateral in (lateral_a, lateral_b):
                x, z = circuit.place(s, lateral)
                self.positions.append((x, y, z))
                self.normals.append((0.0, 1.0, 0.0))
                if uv:
                    self.uvs.append(uv(s, lateral))
                elif self.tile:
                    self.uvs.append((x / self.tile, z / self.tile))
                if color:
                    self.colors.append(color)
                elif self.shade:
                    light = self.shade(x, z, lateral)
                    self.colors.append((light, light, light, 1.0))
        for a in range(first, len(self.positions) - 2, 2):
            # Left of the driver is +lateral; seen from above the quad turns counter-clockwise
            # one way or the other with the road's direction, so test it.
            quad = [a, a + 1, a + 3, a + 2]
            if not _faces_up(self.positions, quad[0], quad[1], quad[2]):
                quad.reverse()
            self.indices += [quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]]

    def primitive(self, material):
        return Primitive(material, self.positions, self.normals, self.indices,
                         uvs=self.uvs or None, colors=self.colors or None)


def _faces_up(positions, a, b, c):
    return faces_up(positions[a], positions[b], positions[c])


def band(circuit, lateral_a, lateral_b, lift, tile=None, shade=None, across=ACROSS):
    builder = Band(tile, shade)
    builder.strip(circuit, 0.0, circuit.length, lateral_a, lateral_b, lift, across=across)
    return builder


def _patches(x, z):
    """Broad light and dark patches in 0..1, so a repeating texture shows no tiles from afar."""
    n = (math.sin(x * 0.043 + 0.7) * math.sin(z * 0.037 + 2.1)
         + 0.6 * math.sin(x * 0.11 - z * 0.09 + 1.3) + 0.35 * math.sin(x * 0.23 + z * 0.19))
    return (n + 1.95) / 3.9


class Shelter:
    """Ambient occlusion baked into the ground under trees and stands: each (x, z, radius,
    depth) darkens the ground by up to `depth` at its centre, fading out at `radius`."""

    def __init__(self, circuit):
        self.spots = []
        sizes = {"Pine": (3.2, 0.4), "Oak": (4.5, 0.45), "Birch": (2.8, 0.35),
                 "Grandstand": (14.0, 0.4), "House": (8.0, 0.35)}
        for group in scenery.place(circuit)["children"]:
            for item in group["children"]:
                kind = item["name"].rsplit(" ", 1)[0]
                if kind in sizes:
                    x, _, z = item["transform"]["position"]
                    scale = item["transform"].get("scale", [1.0])[0]
                    radius, depth = sizes[kind]
                    self.spots.append((x, z, radius * scale, depth))

    def light(self, x, z):
        light = 1.0
        for sx, sz, radius, depth in self.spots:
            d2 = (x - sx) ** 2 + (z - sz) ** 2
            if d2 < radius * radius:
                t = 1.0 - math.sqrt(d2) / radius
                light *= 1.0 - depth * t * t * (3 - 2 * t)
        return light


def road(circuit):
    kerbs = Band()
    for a, b, _ in stretches(circuit, KERB_CURVATURE, 6.0):
        count = max(1, round((b - a) / 3.0))
        for i in range(count):
            s0 = a + (b - a) * i / count
            s1 = a + (b - a) * (i + 1) / count
            color = RED if i % 2 == 0 else WHITE
            kerbs.strip(circuit, s0, s1, ROAD_HALF - KERB_WIDTH, ROAD_HALF + 0.3, KERB_LIFT, color)
            kerbs.strip(circuit, s0, s1, -ROAD_HALF - 0.3, -ROAD_HALF + KERB_WIDTH, KERB_LIFT,
                        color)

    def worn(x, z, lateral):
        # Darker where the tyres run, lighter and dustier at the edges.
        edge = min(1.0, abs(lateral) / ROAD_HALF) ** 2
        return round(0.9 + 0.16 * edge + 0.08 * (_patches(x * 2.0, z * 2.0) - 0.5), 3)

    asphalt = band(circuit, -ROAD_HALF, ROAD_HALF, 0.0, tile=ASPHALT_TILE, shade=worn,
                   across=ROAD_HALF * 2 / 3)
    return Mesh("circuit_road", [asphalt.primitive(_textured("asphalt", "asphalt.png", roughness=0.9)),
                                 kerbs.primitive(KERB), paint(circuit),
                                 start_line(circuit)])


def paint(circuit):
    """The white edge lines (under the kerbs where the road bends) and the grid's boxes."""
    lines = Band(PAINT_TILE)
    for side in (-1, 1):
        lines.strip(circuit, 0.0, circuit.length, side * (ROAD_HALF - 0.75),
                    side * (ROAD_HALF - 0.55), LINE_LIFT)
    for s, lateral in GRID_SLOTS:
        front = s + 2.6
        lines.strip(circuit, front, front + 0.25, lateral - 1.5, lateral + 1.5, LINE_LIFT)
        for side in (-1, 1):
            edge = lateral + side * 1.5
            lines.strip(circuit, front - 1.6, front, edge - 0.12, edge + 0.12, LINE_LIFT)
    return lines.primitive(_textured("line", "road_line.png", roughness=0.7))


def start_line(circuit):
    line = Band()
    half = CHEQUER_SQUARE
    # chequer.png holds four squares by four.
    line.strip(circuit, -half, half, -ROAD_HALF, ROAD_HALF, LINE_LIFT,
               uv=lambda s, lateral: (lateral / (4 * CHEQUER_SQUARE),
                                      (s + half) / (4 * CHEQUER_SQUARE)))
    return line.primitive(_textured("start_line", "chequer.png", roughness=0.7))


def wall(circuit):
    positions, normals, indices, uvs = [], [], [], []
    sections = [circuit.length * i / round(circuit.length / STEP)
                for i in range(round(circuit.length / STEP))]
    faces = [(-RIGHT_EDGE, -1.0, -RIGHT_EDGE, WALL_HEIGHT),          # the face the cars see
             (-RIGHT_EDGE, WALL_HEIGHT, -RIGHT_EDGE - WALL_THICKNESS, WALL_HEIGHT)]  # its top
    for here, there in zip(sections, sections[1:] + [circuit.length]):
        for lat_a, lift_a, lat_b, lift_b in faces:
            first = len(positions)
            for s in (here, there):
                for lateral, lift in ((lat_a, lift_a), (lat_b, lift_b)):
                    x, z = circuit.place(s, lateral)
                    positions.append((x, circuit.height(s) + lift, z))
                    # wall.png's seams fall every half repeat: a panel each 3 m.
                    uvs.append((s / (2 * STEP), (lift - lateral) / (2 * STEP)))
            up = lift_a == lift_b
            nx, nz = circuit.inward((here + there) / 2)
            normals += [(0.0, 1.0, 0.0) if up else (nx, 0.0, nz)] * 4
            quad = [first, first + 1, first + 3, first + 2]
            indices += [quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]]
    concrete = Material("wall", base_color=(1.0, 1.0, 1.0, 1.0), roughness=0.8,
                        double_sided=True, texture=TEXTURES["wall.png"]())
    return Primitive(concrete, positions, normals, indices, uvs=uvs)


def ground(circuit):
    shelter = Shelter(circuit)

    def meadow(x, z, lateral):
        return round((0.86 + 0.24 * _patches(x, z)) * shelter.light(x, z), 3)

    sand = Band(GRASS_TILE, meadow)
    for a, b, left in sand_ranges(circuit):
        if left:
            sand.strip(circuit, a, b, ROAD_HALF + 2.0, LEFT_EDGE, SAND_LIFT, across=ACROSS)
        else:
            sand.strip(circuit, a, b, -RIGHT_EDGE, -ROAD_HALF - 2.0, SAND_LIFT, across=ACROSS)
    grass = _textured("grass", "grass.png", colour=(0.86, 0.92, 0.86))
    terrain = _textured("terrain", "terrain.png")
    return Mesh("circuit_ground", [
        band(circuit, ROAD_HALF - 1.0, LEFT_EDGE, GRASS_LIFT, tile=GRASS_TILE,
             shade=meadow).primitive(grass),
        band(circuit, -RIGHT_EDGE - 0.3, -ROAD_HALF + 1.0, GRASS_LIFT, tile=GRASS_TILE,
             shade=meadow).primitive(grass),
        sand.primitive(_textured("sand", "sand.png")),
        wall(circuit),
        land_beyond(circuit, meadow).primitive(terrain),
        hills(Terrain(circuit), terrain),
    ])


def land_beyond(circuit, shade):
    """The flat land beyond the wall: cut finely through the belt of trees, whose shade it
    carries, in one strip past it."""
    land = Band(GRASS_TILE, shade)
    inner, belt = -RIGHT_EDGE - WALL_THICKNESS, -scenery.OUTSIDE - scenery.BELT - 4.0
    land.strip(circuit, 0.0, circuit.length, belt, inner, GRASS_LIFT, across=ACROSS)
    land.strip(circuit, 0.0, circuit.length, -RIGHT_EDGE - LAND_BEYOND, belt, GRASS_LIFT)
    return land


def hills(terrain, material):
    positions, normals, indices, uvs = [], [], [], []
    for j in range(terrain.count):
        for i in range(terrain.columns):
            x, z = terrain.point(i, j)
            positions.append((x, terrain.rows[j][i], z))
            normals.append(terrain.normal(i, j))
            uvs.append((x / GRASS_TILE, z / GRASS_TILE))
    for j in range(terrain.count - 1):
        for i in range(terrain.columns - 1):
            a = j * terrain.columns + i
            quad = [a, a + 1, a + 1 + terrain.columns, a + terrain.columns]
            if not _faces_up(positions, quad[0], quad[1], quad[2]):
                quad.reverse()
            indices += [quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]]
    return Primitive(material, positions, normals, indices, uvs=uvs)


def lake(circuit):
    """The water over the loop's bounds: beyond the shore outside the loop the land lies
    higher, so the water shows only inside it."""
    xs = [p[0] for p in circuit.points]
    zs = [p[1] for p in circuit.points]
    low = (min(xs), min(zs))
    high = (max(xs), max(zs))
    positions = [(low[0], WATER_LEVEL, low[1]), (high[0], WATER_LEVEL, low[1]),
                 (high[0], WATER_LEVEL, high[1]), (low[0], WATER_LEVEL, high[1])]
    indices = [0, 2, 1, 0, 3, 2]
    if not _faces_up(positions, 0, 2, 1):
        indices = [0, 1, 2, 0, 2, 3]
    return Mesh("circuit_water", [Primitive(WATER, positions, [(0.0, 1.0, 0.0)] * 4, indices)])


def models(circuit):
    """(file name, .glb bytes) of the circuit's render meshes."""
    for mesh in (road(circuit), ground(circuit), lake(circuit)):
        yield f"{mesh.name}.glb", glb_bytes([Node(mesh.name, mesh=mesh)])


def renderer(model, color=None, shadows=True):
    fields = {"model": f"{MODELS}/{model}"}
    if color:
        fields["color"] = color
    if not shadows:
        fields["castShadows"] = False
    return comp("MeshRenderer", fields)


def circuit_objects(circuit):
    return obj("Visuals", children=[
        obj(name.removesuffix(".glb").replace("_", " ").title(),
            [renderer(name, shadows=False)]) for name, _ in models(circuit)])


def dress(scene_objects, car_height):
    """Gives the scenery, rings and cars of the scene their MeshRenderers."""
    for top in scene_objects:
        if top["name"] == "Scenery":
            for group in top["children"]:
                for item in group["children"]:
                    kind = item["name"].rsplit(" ", 1)[0]
                    item["components"] = [renderer(SCENERY_MODELS[kind])]
        if top["name"] == "Track":
            for child in top["children"]:
                if child["name"] == "Rings":
                    for ring in child["children"]:
                        # Picked up, the ring bursts into sparkles where it stood.
                        ring["children"].append(
                            obj("Model", [renderer("ring.glb"), comp("BurstOnRemove")]))
        if top["name"] == "Cars":
            for car in top["children"]:
                if car["name"] == "Player":
                    for garage, model in zip(car["children"], PLAYER_MODELS, strict=True):
                        garage["children"].append(_body(renderer(model), car_height))
                else:
                    rival = RIVALS[int(car["name"].split()[-1])]
                    car.setdefault("children", []).append(
                        _body(renderer(f"{rival.model}.glb", rival.color), car_height))


GHOST_OPACITY = 0.45
# A pale blue livery, so the ghost reads as a ghost whatever the car's own colour.
GHOST_LIVERY = [0.6, 0.88, 1.0, 1.0]


def ghost_cars(car_height):
    """The time trial's ghost: one see-through body per garage car, with no collider, so it
    drives through the player's car."""
    return obj("Ghost", children=[
        obj(f"Ghost Car {n}", children=[_body(comp("MeshRenderer", {
            "model": f"{MODELS}/{model}", "color": GHOST_LIVERY, "castShadows": False,
            "opacity": GHOST_OPACITY}),
            car_height)]) for n, model in enumerate(PLAYER_MODELS, 1)], active=False)


def _body(component, car_height):
    # The model's origin is on the ground; the car's object rides its springs above it.
    return obj("Body", [component], transform={"position": [0.0, -car_height, 0.0]})
