"""The cars of the race scene: the player's four garage cars on one body and the three computer
cars, where each stands on the grid and how fast its driver goes."""

from .levels import LEVELS, PLAYER
from .scene_json import comp, obj, pose

# The grid behind the line, front first: (s, lateral offset toward the lake), two by two.
GRID_SLOTS = [(-6.0, 2.5), (-13.0, -2.5), (-20.0, 2.5), (-27.0, -2.5)]
# Outside a championship the player starts from the front slot; in one, each level's grid
# order and its rivals' skill are in the level table (levels.py).
PLAYER_GRID = GRID_SLOTS[0]
# The engine note of each rival (CarSound voices 1 to 4), so the three sound apart.
RIVAL_ENGINE = {1: 2, 2: 3, 3: 4}
# The player's autopilot, for the demo and the tests.
PLAYER_AUTOPILOT_PACE = 0.9
PLAYER_AUTOPILOT_CAUTION = 0.35

# The player's four garage cars: (name, handling). Car 1 is the all-rounder; each car that a
# won level unlocks is a little quicker on a lap and pays for its strength elsewhere. Speeds in
# m/s, rates in m/s², grip in g, mass in kg. The garage's stat bars are written from these
# (garage_stats.py).
GARAGE_TUNING = [
    ("Hatchback", {"topSpeed": 34.0, "acceleration": 6.5, "braking": 12.0, "grip": 2.5,
                   "mass": 1100.0}),
    # Fastest on the straights; slow off the line and it slides wide in the bends.
    ("Coupe", {"topSpeed": 39.0, "acceleration": 6.2, "braking": 11.5, "grip": 2.35,
               "mass": 1250.0}),
    # Light, late on the brakes and sure in the bends, out of breath on the straights.
    ("Roadster", {"topSpeed": 31.0, "acceleration": 7.0, "braking": 14.5, "grip": 3.0,
                  "mass": 900.0}),
    # Pulls hardest off the line and out of corners; heavy, so it stops late and slides.
    ("Muscle", {"topSpeed": 36.0, "acceleration": 8.5, "braking": 9.0, "grip": 2.4,
                "mass": 1550.0}),
]
# Each computer car has its own handling, all three as quick on the straights, so their
# drivers' pace sets them apart.
RIVAL_TUNING = {
    1: {"topSpeed": 34.0, "acceleration": 6.5, "braking": 12.5, "grip": 2.5, "mass": 1100.0},
    2: {"topSpeed": 34.0, "acceleration": 6.8, "braking": 12.0, "grip": 2.4, "mass": 1200.0},
    3: {"topSpeed": 34.0, "acceleration": 6.2, "braking": 13.0, "grip": 2.6, "mass": 1000.0},
}

CAR_HEIGHT = 0.65     # car origin above the road, the wheels' rest
CHASSIS = [1.8, 0.5, 4.2]
CHASSIS_CENTRE = [0.0, 0.35, 0.0]
GARAGE_CARS = ["Garage Car 1", "Garage Car 2", "Garage Car 3", "Garage Car 4"]
# The rearmost car's back, metres behind the line: no checkpoint may stand in the grid.
GRID_BACK = max(-s for s, _ in GRID_SLOTS) + CHASSIS[2] / 2


def chassis():
    return comp("BoxCollider", {"size": CHASSIS, "center": CHASSIS_CENTRE})


def player_car(circuit, extra=()):
    s, lateral = PLAYER_GRID
    # Each garage car has its own engine note: the one the race shows is heard.
    garage = [obj(name, [comp("CarTuning", tuning), comp("CarSound", {"voice": number})],
                  children=[obj("Player Car", [chassis()], tag="Player")])
              for number, (name, (_, tuning)) in enumerate(zip(GARAGE_CARS, GARAGE_TUNING), 1)]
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
    counted = obj(f"Level1Car{number}", [comp("BoxCollider", {
        "size": [1.6, 0.4, 4.0], "center": CHASSIS_CENTRE})], tag="ChampionCar")
    return obj(f"Car {number}", [
        comp("RigidBody"),
        comp("CarController", RIVAL_TUNING[number]),
        comp("CarAIControl", enabled=False),
        comp("CarSound", {"voice": RIVAL_ENGINE[number]}),
        chassis(),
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
                                          "playerReaction": level.player_reaction})]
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
    The garage's prices (content/scenes/garage.json) are set against these: car 2 costs about
    two first places in level 1, car 3 about two in level 3."""
    return comp("RaceScore", {
        "gameWin": "/Canvas/Win Banner",
        "place": "/Canvas/Position Display/Current Position",
        "rings": "/Track/Rings",
        "placePoints": [1000.0, 600.0, 400.0, 250.0],
        "ringPoints": 50.0,
        "levelFactor": 0.5,
    })
