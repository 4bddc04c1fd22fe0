"""The cars of the race scene: the player's four garage cars on one body and the three computer
cars, where each stands on the grid and how fast its driver goes."""

from .scene_json import comp, obj, pose

# The grid behind the line: (s, lateral offset toward the lake) for the player and cars 1-3.
# The player's autopilot starts on the outside at the front; the computer cars line up behind
# on the inside, fastest first, so an idle player is driven round and nobody rams a slower car.
PLAYER_GRID = (-6.0, -3.5)
RIVAL_GRID = {1: (-26.0, 2.5), 2: (-12.0, 2.5), 3: (-19.0, 0.5)}
RIVAL_PACE = {1: 0.82, 2: 0.86, 3: 0.84}
# The engine note of each rival (CarSound voices 1 to 4), so the three sound apart.
RIVAL_ENGINE = {1: 2, 2: 3, 3: 4}
PLAYER_AUTOPILOT_PACE = 0.9

# The player's four garage cars: (name, handling). Car 1 is the all-rounder; each of the
# others is better in one way and pays for it in another. Speeds in m/s, rates in m/s², grip
# in g, mass in kg.
GARAGE_TUNING = [
    ("Hatchback", {"topSpeed": 34.0, "acceleration": 6.5, "braking": 12.0, "grip": 2.5,
                   "mass": 1100.0}),
    # Fastest on the straights, but it slides wide in the bends.
    ("Coupe", {"topSpeed": 40.0, "acceleration": 6.5, "braking": 11.0, "grip": 2.1,
               "mass": 1250.0}),
    # Light, late on the brakes and sure in the bends, out of breath on the straights.
    ("Roadster", {"topSpeed": 31.0, "acceleration": 7.0, "braking": 14.5, "grip": 3.0,
                  "mass": 900.0}),
    # Pulls hardest off the line and out of corners; heavy, so it stops late.
    ("Muscle", {"topSpeed": 37.0, "acceleration": 8.5, "braking": 9.5, "grip": 2.4,
                "mass": 1550.0}),
]
# Each computer car has its own handling.
RIVAL_TUNING = {
    1: {"topSpeed": 33.0, "acceleration": 6.5, "braking": 12.5, "grip": 2.6, "mass": 1100.0},
    2: {"topSpeed": 37.0, "acceleration": 6.8, "braking": 12.0, "grip": 2.4, "mass": 1200.0},
    3: {"topSpeed": 35.0, "acceleration": 6.2, "braking": 13.0, "grip": 2.7, "mass": 1000.0},
}

CAR_HEIGHT = 0.65     # car origin above the road, the wheels' rest
CHASSIS = [1.8, 0.5, 4.2]
CHASSIS_CENTRE = [0.0, 0.35, 0.0]
GARAGE_CARS = ["Garage Car 1", "Garage Car 2", "Garage Car 3", "Garage Car 4"]
# The rearmost car's back, metres behind the line: no checkpoint may stand in the grid.
GRID_BACK = max(-s for s, _ in [PLAYER_GRID, *RIVAL_GRID.values()]) + CHASSIS[2] / 2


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
        comp("CarAIControl", {"paceFactor": PLAYER_AUTOPILOT_PACE}, enabled=False),
        *extra,
    ], garage, tag="Player", transform=pose(circuit, s, lateral, CAR_HEIGHT))


def rival_car(number, circuit, extra=()):
    s, lateral = RIVAL_GRID[number]
    # The chassis sits on the body object so a freeze volume can stop the car; the smaller box
    # inside it carries the name the position checkpoints count.
    counted = obj(f"Level1Car{number}", [comp("BoxCollider", {
        "size": [1.6, 0.4, 4.0], "center": CHASSIS_CENTRE})], tag="ChampionCar")
    return obj(f"Car {number}", [
        comp("RigidBody"),
        comp("CarController", RIVAL_TUNING[number]),
        comp("CarAIControl", {"paceFactor": RIVAL_PACE[number]}, enabled=False),
        comp("CarSound", {"voice": RIVAL_ENGINE[number]}),
        chassis(),
        *extra,
    ], [counted], tag="Champion", active=False, transform=pose(circuit, s, lateral, CAR_HEIGHT))
