"""Where the scenery stands round the circuit: trees, houses, a grandstand, advertising boards
and marshals' posts beyond the wall, fence along it, tyre walls in the run-off of the tight
bends, the start gantry over the line, and a pier, boathouse, rocks and boats on and in the
lake. Positions, kinds, turns and scales only: each object's name says its kind (the model it
shows). Nothing stands in the corridor a car can drive, wall to shore; `place` refuses a layout
where anything would."""

import math
import random

from .circuit import LEFT_EDGE, RIGHT_EDGE, WATER_LEVEL
from .scene_json import obj, r
from .track import WALL_THICKNESS, sand_ranges

SEED = 12
TREE_KINDS = ["Pine", "Oak", "Birch"]
TREE_SPACING = 9.0
BELT = 25.0             # trees stand up to this far beyond OUTSIDE
BOARD_SPACING = 75.0
BOARD_KINDS = ["Ad Board Dune", "Ad Board Harbour"]
SEGMENT = 4.0           # fence and tyre wall models are 4 m long along their +X
OUTSIDE = RIGHT_EDGE + WALL_THICKNESS + 1.0  # scenery beyond the wall keeps this far out
INSIDE = LEFT_EDGE + 1.0                     # scenery in the lake keeps this far from the road


def _yaw_z_to(d):
    """The turn about +Y that points a model's +Z along the (x, z) direction `d`."""
    return math.degrees(math.atan2(d[0], d[1]))


def _yaw_x_to(d):
    """The turn about +Y that points a model's +X along the (x, z) direction `d`."""
    return math.degrees(math.atan2(-d[1], d[0]))


def _thing(name, x, y, z, yaw, scale=1.0):
    transform = {"position": [r(x), r(y), r(z)], "rotation": [0, r(yaw), 0]}
    if scale != 1.0:
        transform["scale"] = [r(scale)] * 3
    return obj(name, transform=transform)


class Layout:
    def __init__(self, circuit):
        self.circuit = circuit
        self.random = random.Random(SEED)
        self.groups = {}

    def add(self, group, kind, s, lateral, lift=0.0, yaw=None, scale=1.0, clear=None):
        """Puts a `kind` at `lateral` metres left of the centre line at `s`; skipped where it
        would come nearer than `clear` to any stretch of road (the corridor's edge)."""
        x, z = self.circuit.place(s, lateral)
        if clear is not None and self.circuit.nearest(x, z) < clear:
            return
        items = self.groups.setdefault(group, [])
        y = self.circuit.height(s) + lift
        heading = yaw if yaw is not None else self.random.uniform(0, 360)
        items.append(_thing(f"{kind} {len(items) + 1}", x, y, z, heading, scale))

    def scene_object(self):
        return obj("Scenery", children=[obj(name, children=items)
                                         for name, items in self.groups.items()])


def place(circuit):
    layout = Layout(circuit)
    length = circuit.length
    pick = layout.random
    # Trees in a loose belt beyond the wall, none where two stretches of road come close.
    s = 0.0
    while s < length:
        depth = OUTSIDE + pick.uniform(3.0, BELT)
        layout.add("Trees", pick.choice(TREE_KINDS), s, -depth, scale=pick.uniform(0.8, 1.3),
                   clear=depth - 0.5)
        s += TREE_SPACING * pick.uniform(0.7, 1.3)
    # Fence along the wall's outer face, one 4 m segment after another.
    for i in range(int(length // SEGMENT)):
        at = i * SEGMENT
        ahead = circuit.direction(at + SEGMENT / 2)
        layout.add("Fence", "Fence", at, -(RIGHT_EDGE + WALL_THICKNESS + 0.3),
                   yaw=_yaw_x_to(ahead), clear=RIGHT_EDGE + WALL_THICKNESS)
    # Tyre walls against the wall where a car runs wide out of a tight bend.
    for a, b, left in sand_ranges(circuit):
        if left:
            continue
        at = a
        while at + SEGMENT <= b:
            ahead = circuit.direction(at + SEGMENT / 2)
            layout.add("Tyre Walls", "Tyre Wall", at, -(RIGHT_EDGE - 0.8), yaw=_yaw_x_to(ahead))
            at += SEGMENT
    # Advertising boards facing the road beyond the fence along the straights, the two promoted
    # games by turns, and a marshal's post where each tight bend's run-off begins.
    boards = 0
    for i in range(int(length // BOARD_SPACING)):
        at = i * BOARD_SPACING + BOARD_SPACING / 2
        if abs(circuit.curvature(at)) > 1 / 150:
            continue
        boards += 1
        layout.add("Boards", BOARD_KINDS[boards % 2], at, -(OUTSIDE + 0.5),
                   yaw=_yaw_z_to(circuit.inward(at)), clear=OUTSIDE)
    for a, _, left in sand_ranges(circuit):
        if not left:
            layout.add("Marshals", "Marshal Post", a, -(OUTSIDE + 2.5),
                       yaw=_yaw_z_to(circuit.inward(a)), clear=OUTSIDE + 1.0)
    # The start: a gantry over the line, a grandstand facing it beyond the wall.
    layout.add("Start", "Start Gantry", 0.0, 0.0, yaw=circuit.heading(0.0))
    inward = circuit.inward(40.0)
    layout.add("Start", "Grandstand", 40.0, -(OUTSIDE + 8.0), yaw=_yaw_z_to(inward),
               clear=OUTSIDE)
    layout.add("Buildings", "House", 150.0, -(OUTSIDE + 20.0), yaw=_yaw_z_to(inward),
               clear=OUTSIDE)
    # On the lake by the start straight: a pier out from the shore, a boathouse, boats, rocks.
    layout.add("Lake", "Pier", 120.0, LEFT_EDGE + 0.5, lift=WATER_LEVEL - circuit.height(120.0)
               + 1.0, yaw=_yaw_z_to(circuit.inward(120.0)), clear=LEFT_EDGE)
    layout.add("Lake", "Boathouse", 80.0, INSIDE + 6.0, lift=WATER_LEVEL - circuit.height(80.0),
               yaw=_yaw_z_to(circuit.inward(80.0)), clear=INSIDE)
    for i in range(3):
        at = 110.0 + 25.0 * i
        layout.add("Lake", "Boat", at, INSIDE + pick.uniform(20.0, 45.0),
                   lift=WATER_LEVEL - circuit.height(at), clear=INSIDE + 15.0)
    for i in range(10):
        at = pick.uniform(0.0, length)
        layout.add("Lake", "Rock", at, INSIDE + pick.uniform(0.5, 4.0),
                   lift=WATER_LEVEL - circuit.height(at), scale=pick.uniform(0.6, 1.4),
                   clear=INSIDE)
    check(circuit, layout)
    return layout.scene_object()


def check(circuit, layout):
    """Nothing but the gantry over the line and the tyre walls in the run-off stands where a car
    can drive."""
    for name, items in layout.groups.items():
        if name in ("Tyre Walls", "Start"):
            continue
        for item in items:
            x, _, z = item["transform"]["position"]
            if circuit.nearest(x, z) < LEFT_EDGE:
                raise SystemExit(f"scenery {item['name']} stands in the driving corridor")
