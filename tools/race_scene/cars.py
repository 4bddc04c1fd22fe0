"""The cars of the race scene: the player's garage cars on one body and the three computer cars
(each a row of the car table, car_table.py), where each stands on the grid and how fast its
driver goes."""

from car_table import GARAGE, RIVALS, garage_object

from .levels import LEVELS, PLAYER
from .scene_json import comp, obj, pose

# The grid behind the line, front first: (s, lateral offset toward the lake), two by two.
GRID_SLOTS = [(-6.0, 2.5), (-13.0, -2.5), (-20.0, 2.5), (-27.0, -2.5)]
# Outside a championship the player starts from the front slot; in one, each level's grid
# order and its rivals' skill are in the level table (levels.py).
PLAYER_GRID = GRID_SLOTS[0]
# The player's autopilot, for the demo and the tests.
PLAYER_AUTOPILOT_PACE = 0.9
PLAYER_AUTOPILOT_CAUTION = 0.35

# The rivals' mistakes run wide only toward the wall (the right); the lake lies to the left.
RUN_WIDE_SIDE = 1.0
CAR_HEIGHT = 0.65     # car origin above the road, the wheels' rest
CHASSIS = [1.8, 0.5, 4.2]
CHASSIS_CENTRE = [0.0, 0.35, 0.0]
GARAGE_CARS = [garage_object(index) for index in range(len(GARAGE))]
# The rearmost car's back, metres behind the line: no checkpoint may stand in the grid.
GRID_BACK = max(-s for s, _ in GRID_SLOTS) + CHASSIS[2] / 2


# How a view of the colliders (a scene drawn without its models) colours the cars.
PLAYER_COLLIDER_COLOR = [0.85, 0.1, 0.1, 1.0]
RIVAL_COLLIDER_COLORS = {1: [0.15, 0.35, 0.9, 1.0], 2: [0.95, 0.85, 0.15, 1.0],
                         3: [0.6, 0.2, 0.75, 1.0]}


def chassis(color):
    return comp("BoxCollider", {"size": CHASSIS, "center": CHASSIS_CENTRE, "color": color})


def player_car(circuit, extra=()):
    s, lateral = PLAYER_GRID
    # Each garage car has its own engine note: the one the race shows is heard.
    garage = [obj(garage_object(index),
                  [comp("CarTuning", car.tuning), comp("CarSound", car.engine.fields())],
                  children=[obj("Player Car", [chassis(PLAYER_COLLIDER_COLOR)], tag="Player")])
              for index, car in enumerate(GARAGE)]
    return obj("Player", [
        comp("RigidBody"),
        comp("CarController"),
        # The player drives only while the race's controls are on show: not in the intro, not
        # while paused.
        comp("CarUserControl", {"inputGate": "/Canvas/Game Control"}),
        # The autopilot, off until a demo or a test switches it on; it runs after the player's
        # controls, so its inputs win while it is on.
        comp("CarAIControl", {"paceFactor": PLAYER_AUTOPILOT_PACE,
                              "cornerCaution": PLAYER_AUTOPILOT_CAUTION}, enabled=False),
        *extra,
    ], garage, tag="Player", transform=pose(circuit, s, lateral, CAR_HEIGHT))


def rival_car(number, circuit, extra=()):
    s, lateral = GRID_SLOTS[LEVELS[2].grid_order.index(number)]
    # The chassis sits on the body object so a freeze volume can stop the car; the smaller box
    # inside it carries the name the position checkpoints count.
    color = RIVAL_COLLIDER_COLORS[number]
    counted = obj(f"Level1Car{number}", [comp("BoxCollider", {
        "size": [1.6, 0.4, 4.0], "center": CHASSIS_CENTRE, "color": color})], tag="ChampionCar")
    return obj(f"Car {number}", [
        comp("RigidBody"),
        comp("CarController", RIVALS[number].tuning),
        comp("CarAIControl", {"runWideSide": RUN_WIDE_SIDE}, enabled=False),
        comp("CarSound", RIVALS[number].engine.fields()),
        chassis(color),
        *extra,
    ], [counted], tag="Champion", active=False, transform=pose(circuit, s, lateral, CAR_HEIGHT))


def starting_grid(circuit, number):
    """Level `number`'s grid: where each car stands and how each computer car is driven. It
    lives under the level's blockage, which only that level shows."""
    level = LEVELS[number - 1]
    order = level.grid_order
    cars = ["/Cars/Player" if car == PLAYER else f"/Cars/Car {car}" for car in order]
    slots = []
    for index, car in enumerate(order):
        skill = []
        if car != PLAYER:
            pace, caution, mistakes = level.rival_skill[car]
            skill = [comp("DriverSkill", {"paceFactor": pace, "cornerCaution": caution,
                                          "mistakeRate": mistakes, "catchUp": level.catch_up,
                                          "paceSpread": level.pace_spread})]
        s, lateral = GRID_SLOTS[index]
        slots.append(obj(f"Slot {index + 1}", skill,
                         transform=pose(circuit, s, lateral, CAR_HEIGHT)))
    base = f"/Levels/Level {number}/Blockage/Grid"
    return obj("Grid", [comp("StartingGrid", {
        "cars": cars, "slots": [f"{base}/Slot {i + 1}" for i in range(len(order))],
        "laps": level.laps, "player": "/Cars/Player"})], slots)


def race_score():
    """What a won championship race adds to the stored score: points by the player's place
    (1st to 4th) and per ring collected, half as much again for each level above the first.
    The garage's prices (the car table, car_table.py) are set against these: car 2 costs about
    two first places in level 1, car 3 about two in level 3."""
    return comp("RaceScore", {
        "gameWin": "/Canvas/Win Banner",
        "place": "/Canvas/Position Display/Current Position",
        "rings": "/Track/Rings",
        "placePoints": [1000.0, 600.0, 400.0, 250.0],
        "ringPoints": 50.0,
        "levelFactor": 0.5,
    })
