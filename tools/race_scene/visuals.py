"""What the window draws of the circuit: its render meshes, written with the tools' glb writer
to content/assets/models/circuit_*.glb (the road with its kerbs and start/finish line; the
run-off, wall, the land beyond it and the hills out to the haze; the lake), and the
MeshRenderer of every circuit mesh, scenery object, ring and car. Once a scene has
MeshRenderers its colliders are no longer drawn, so the render meshes follow the same bands as
the colliders."""

from glb_writer import Material, Mesh, Node, Primitive, glb_bytes

from .circuit import LEFT_EDGE, RIGHT_EDGE, ROAD_HALF, WATER_LEVEL
from .scene_json import comp, obj
from .terrain import Terrain
from .track import (GRASS_LIFT, KERB_CURVATURE, KERB_LIFT, KERB_WIDTH, SAND_LIFT, STEP,
                    WALL_HEIGHT, WALL_THICKNESS, faces_up, sand_ranges, stretches, strip_rows)
from .track import band as track_band

ASPHALT = Material("asphalt", base_color=(0.28, 0.29, 0.31, 1.0), roughness=0.9)
KERB = Material("kerb", base_color=(1.0, 1.0, 1.0, 1.0), roughness=0.7)
LINE = Material("line", base_color=(0.95, 0.95, 0.95, 1.0), roughness=0.7)
GRASS = Material("grass", base_color=(0.30, 0.52, 0.22, 1.0), roughness=1.0)
SAND = Material("sand", base_color=(0.84, 0.75, 0.52, 1.0), roughness=1.0)
WALL = Material("wall", base_color=(0.85, 0.85, 0.82, 1.0), roughness=0.8)
TERRAIN = Material("terrain", base_color=(0.36, 0.50, 0.26, 1.0), roughness=1.0)
WATER = Material("water", base_color=(0.16, 0.36, 0.55, 0.9), roughness=0.2,
                 alpha_mode="BLEND")
RED = (0.80, 0.12, 0.12, 1.0)
WHITE = (0.95, 0.95, 0.95, 1.0)
LAND_BEYOND = 60.0  # metres of land drawn beyond the wall
LINE_LIFT = 0.01

MODELS = "assets/models"
# The garage's four cars and the three rivals' models and liveries, in colours no garage car
# wears, so a rival never looks like the player's car.
PLAYER_MODELS = ["car_hatchback.glb", "car_coupe.glb", "car_roadster.glb", "car_muscle.glb"]
RIVAL_LOOKS = {1: ("car_coupe.glb", [0.92, 0.92, 0.9, 1.0]),
               2: ("car_muscle.glb", [0.5, 0.2, 0.72, 1.0]),
               3: ("car_roadster.glb", [0.96, 0.8, 0.1, 1.0])}
SCENERY_MODELS = {"Pine": "tree_pine.glb", "Oak": "tree_oak.glb", "Birch": "tree_birch.glb",
                  "Fence": "fence.glb", "Tyre Wall": "tyre_wall.glb",
                  "Start Gantry": "start_gantry.glb", "Grandstand": "grandstand.glb",
                  "House": "house.glb", "Pier": "pier.glb", "Boathouse": "boathouse.glb",
                  "Boat": "boat.glb", "Rock": "rock.glb"}


class Band:
    """Flat quads facing up along the road, as one primitive's vertices."""

    def __init__(self):
        self.positions, self.normals, self.indices, self.colors = [], [], [], []

    def strip(self, circuit, s_from, s_to, lateral_a, lateral_b, lift, color=None):
        first = len(self.positions)
        for pair in strip_rows(circuit, s_from, s_to, lateral_a, lateral_b, lift):
            self.positions += pair
            self.normals += [(0.0, 1.0, 0.0)] * 2
            if color:
                self.colors += [color] * 2
        for a in range(first, len(self.positions) - 2, 2):
            # Left of the driver is +lateral; seen from above the quad turns counter-clockwise
            # one way or the other with the road's direction, so test it.
            quad = [a, a + 1, a + 3, a + 2]
            if not _faces_up(self.positions, quad[0], quad[1], quad[2]):
                quad.reverse()
            self.indices += [quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]]

    def primitive(self, material):
        return Primitive(material, self.positions, self.normals, self.indices,
                         colors=self.colors or None)


def _faces_up(positions, a, b, c):
    return faces_up(positions[a], positions[b], positions[c])


def band(circuit, lateral_a, lateral_b, lift, ranges=None):
    return track_band(circuit, lateral_a, lateral_b, lift, ranges, Band())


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
    line = Band()
    line.strip(circuit, -0.6, 0.6, -ROAD_HALF, ROAD_HALF, LINE_LIFT)
    return Mesh("circuit_road", [band(circuit, -ROAD_HALF, ROAD_HALF, 0.0).primitive(ASPHALT),
                                 kerbs.primitive(KERB), line.primitive(LINE)])


def wall(circuit):
    positions, normals, indices = [], [], []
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
            up = lift_a == lift_b
            nx, nz = circuit.inward((here + there) / 2)
            normals += [(0.0, 1.0, 0.0) if up else (nx, 0.0, nz)] * 4
            quad = [first, first + 1, first + 3, first + 2]
            indices += [quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]]
    return Primitive(Material("wall", base_color=WALL.base_color, roughness=WALL.roughness,
                              double_sided=True), positions, normals, indices)


def ground(circuit):
    sand = Band()
    for a, b, left in sand_ranges(circuit):
        if left:
            sand.strip(circuit, a, b, ROAD_HALF + 2.0, LEFT_EDGE, SAND_LIFT)
        else:
            sand.strip(circuit, a, b, -RIGHT_EDGE, -ROAD_HALF - 2.0, SAND_LIFT)
    return Mesh("circuit_ground", [
        band(circuit, ROAD_HALF - 1.0, LEFT_EDGE, GRASS_LIFT).primitive(GRASS),
        band(circuit, -RIGHT_EDGE - 0.3, -ROAD_HALF + 1.0, GRASS_LIFT).primitive(GRASS),
        sand.primitive(SAND),
        wall(circuit),
        band(circuit, -RIGHT_EDGE - LAND_BEYOND, -RIGHT_EDGE - WALL_THICKNESS,
             GRASS_LIFT).primitive(TERRAIN),
        hills(Terrain(circuit)),
    ])


def hills(terrain):
    positions, normals, indices = [], [], []
    for j in range(terrain.count):
        for i in range(terrain.columns):
            x, z = terrain.point(i, j)
            positions.append((x, terrain.rows[j][i], z))
            normals.append(terrain.normal(i, j))
    for j in range(terrain.count - 1):
        for i in range(terrain.columns - 1):
            a = j * terrain.columns + i
            quad = [a, a + 1, a + 1 + terrain.columns, a + terrain.columns]
            if not _faces_up(positions, quad[0], quad[1], quad[2]):
                quad.reverse()
            indices += [quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]]
    return Primitive(TERRAIN, positions, normals, indices)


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
                        ring["children"].append(obj("Model", [renderer("ring.glb")]))
        if top["name"] == "Cars":
            for car in top["children"]:
                if car["name"] == "Player":
                    for garage, model in zip(car["children"], PLAYER_MODELS):
                        garage["children"].append(_body(renderer(model), car_height))
                else:
                    number = int(car["name"].split()[-1])
                    model, color = RIVAL_LOOKS[number]
                    car.setdefault("children", []).append(_body(renderer(model, color),
                                                                car_height))


GHOST_OPACITY = 0.4


def ghost_cars(car_height):
    """The time trial's ghost: one see-through body per garage car, with no collider, so it
    drives through the player's car."""
    return obj("Ghost", children=[
        obj(f"Ghost Car {n}", children=[_body(comp("MeshRenderer", {
            "model": f"{MODELS}/{model}", "castShadows": False, "opacity": GHOST_OPACITY}),
            car_height)]) for n, model in enumerate(PLAYER_MODELS, 1)], active=False)


def _body(component, car_height):
    # The model's origin is on the ground; the car's object rides its springs above it.
    return obj("Body", [component], transform={"position": [0.0, -car_height, 0.0]})
