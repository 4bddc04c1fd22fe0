#!/usr/bin/env python3
"""Builds the race scene content/scenes/race_track_lake.json: the lake circuit, the cars, the
six championship levels' circuits, checkpoint sets, blockages and position checkpoints, the lap
stages, the track objects, the music sources and the race HUD and panels. Standard library only; the output is the same on every run:

    python3 tools/make_race_scene.py          # writes the files
    python3 tools/make_race_scene.py --check  # exits 1 if a committed file differs

The circuit is an ellipse of road round a lake, driven from the middle of its south straight
toward +X; distances `s` are metres along the centre line from the start/finish line.

How the checkpoints are placed. The race controller counts the player's checkpoint entries; a
checkpoint counts once and switches off, and at fixed counts (the lap rules below) the
controller shows the next lap stage and re-arms the whole set. The finish trigger sits under the
final stage (`finishLap`) on the start/finish line, so it can only be crossed once the last rule
has fired. Each level's set is K checkpoints spaced evenly round the lap, K the smallest number
(no smaller than the longest run of entries between two rules) for which a clean drive fires
rule k during lap k. Then:
  - each lap stage is shown before the player reaches the line that starts its lap, so the lap
    label trigger it carries (Lap2 under the second stage, ...) writes the new lap number there;
  - the last rule fires during the last lap, so the finish becomes reachable at the end of the
    race and never before;
  - no rule fires near the line, so no stage appears around a car already in its trigger.
`simulate_clean_drive` below drives that model lap by lap (checkpoints met in order, switched
off on entry, the set re-armed at each rule, a checkpoint re-armed around the car not counting
until the next pass) and the generator refuses to write a scene for which it does not hold.
"""

import json
import math
import sys

from generated_files import ROOT, write_or_check
SCENE = ROOT / "content" / "scenes" / "race_track_lake.json"

# The circuit: semi-axes of the centre line (m), the road's half width, and the margins.
SEMI_X = 130.0
SEMI_Z = 75.0
ROAD_HALF = 7.0
SHOULDER = 3.0        # checkpoint volumes reach this far beyond the road edge
LAKE_MARGIN = 15.0    # the lake's freeze volume keeps this far inside the road's inner edge
BARRIER_GAP = 5.0     # crash barriers stand this far beyond the outer road edge
SAMPLES = 4096        # centre line samples for the arc length table
WAYPOINTS = 48
ROAD_SEGMENTS = 96
POSITION_CHECKPOINTS = 12
LEVELS = 6
# A rule may fire no nearer the line than this (m): a stage never appears around a car in it.
LINE_CLEARANCE = 30.0

# The controller's lap rules per level: the count thresholds (a rule fires at the entry that
# takes the counter past its threshold) and the stage each shows; all but the last re-arm.
STAGES = ["startLap", "firstlap", "Secondlap", "thirdlap", "fourthlap", "fifthlap"]
LAP_RULES = {
    1: [5],
    2: [5, 11],
    3: [4, 9, 16],
    4: [5, 11, 18, 24],
    5: [5, 11, 18, 24, 28],
    6: [5, 12, 19, 25, 32, 38],
}

# The grid behind the line: (s, lateral offset toward the lake) for the player and cars 1-3.
# The player's autopilot starts on the outside at the front; the computer cars line up behind
# on the inside, fastest first, so an idle player is driven round and nobody rams a slower car.
PLAYER_GRID = (-6.0, -3.5)
RIVAL_GRID = {1: (-26.0, 2.5), 2: (-12.0, 2.5), 3: (-19.0, 0.5)}
RIVAL_PACE = {1: 0.82, 2: 0.86, 3: 0.84}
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


# ---------------------------------------------------------------------------------------------
# The centre line


class Circuit:
    """The centre line, looked up by distance along it."""

    def __init__(self):
        self.points = []
        for i in range(SAMPLES):
            t = -math.pi / 2 + 2 * math.pi * i / SAMPLES
            self.points.append((SEMI_X * math.cos(t), SEMI_Z * math.sin(t)))
        self.cumulative = [0.0]
        for i in range(SAMPLES):
            a, b = self.points[i], self.points[(i + 1) % SAMPLES]
            self.cumulative.append(self.cumulative[-1] + math.dist(a, b))
        self.length = self.cumulative[-1]

    def point(self, s):
        s %= self.length
        lo, hi = 0, SAMPLES
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.cumulative[mid] <= s:
                lo = mid
            else:
                hi = mid
        a, b = self.points[lo], self.points[(lo + 1) % SAMPLES]
        f = (s - self.cumulative[lo]) / (self.cumulative[lo + 1] - self.cumulative[lo])
        return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)

    def direction(self, s):
        a, b = self.point(s - 0.5), self.point(s + 0.5)
        d = math.dist(a, b)
        return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)

    def inward(self, s):
        """The unit normal toward the lake."""
        dx, dz = self.direction(s)
        x, z = self.point(s)
        n = (-dz, dx)
        return n if n[0] * x + n[1] * z < 0 else (dz, -dx)

    def place(self, s, lateral=0.0):
        x, z = self.point(s)
        nx, nz = self.inward(s)
        return (x + nx * lateral, z + nz * lateral)

    def heading(self, s):
        dx, dz = self.direction(s)
        return math.degrees(math.atan2(dx, dz))


def r(value):
    """Millimetres are plenty; adding 0.0 writes a rounded -0.0 as 0.0."""
    return round(value, 3) + 0.0


def pose(circuit, s, lateral=0.0, height=0.0):
    x, z = circuit.place(s, lateral)
    return {"position": [r(x), r(height), r(z)], "rotation": [0, r(circuit.heading(s)), 0]}


# ---------------------------------------------------------------------------------------------
# The checkpoint model


def checkpoint_spots(circuit, count):
    return [circuit.length * (i + 0.5) / count for i in range(count)]


def simulate_clean_drive(level, spots):
    """Drives the level's laps and one more, checkpoint by checkpoint. Returns the stage shown
    at each crossing of the line (crossing k ends lap k) and, for each rule, the lap it fired in
    and its distance from the line."""
    rules = LAP_RULES[level]
    armed = [True] * len(spots)
    count = 0
    stage = "startLap"
    crossings = []
    firings = []
    for lap in range(1, level + 2):
        for index, spot in enumerate(spots):
            if not armed[index]:
                continue
            count += 1
            armed[index] = False
            fired = len(firings)
            if fired < len(rules) and count > rules[fired]:
                last = fired + 1 == len(rules)
                stage = "finishLap" if last else STAGES[fired + 1]
                firings.append((lap, spot))
                # The checkpoint just entered is re-armed around the car, which is no entry:
                # it counts again on the next lap, like the others.
                if not last:
                    armed = [True] * len(spots)
        crossings.append(stage)
    return crossings, firings


def plan_checkpoints(circuit, level):
    """The evenly spaced set for `level` that makes its stages follow its laps."""
    rules = LAP_RULES[level]
    runs = [b - a for a, b in zip([-1] + rules, rules)]
    for count in range(max(runs), 4 * max(runs)):
        spots = checkpoint_spots(circuit, count)
        crossings, firings = simulate_clean_drive(level, spots)
        laps_ok = [lap for lap, _ in firings] == list(range(1, level + 1))
        clear = all(LINE_CLEARANCE <= spot <= circuit.length - LINE_CLEARANCE
                    for _, spot in firings)
        if laps_ok and clear and check_stages(level, crossings):
            return spots
    raise SystemExit(f"no checkpoint set makes level {level}'s stages follow its laps")


def check_stages(level, crossings):
    """Crossing k (k < level) happens with the stage of lap k+1 shown, whose trigger writes
    lap k+1; the finish shows at the last lap's crossing and at no earlier one."""
    expected = STAGES[1:level] + ["finishLap"]
    return crossings[:level] == expected and "finishLap" not in crossings[:level - 1]


# ---------------------------------------------------------------------------------------------
# Scene objects


def obj(name, components=(), children=(), tag=None, active=True, transform=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, fields=None, enabled=True):
    c = {"type": kind}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def trigger(size, centre=(0.0, 2.0, 0.0)):
    return comp("BoxCollider", {"isTrigger": True, "size": size, "center": list(centre)})


def across_road(circuit, name, s, components, tag=None, active=True):
    """A trigger volume standing across the road at `s`."""
    width = 2 * (ROAD_HALF + SHOULDER)
    return obj(name, [trigger([width, 4.0, 1.0])] + list(components), tag=tag, active=active,
               transform=pose(circuit, s))


def car_body(name, s, lateral, circuit, components, children, tag=None, active=True):
    return obj(name, components, children, tag=tag, active=active,
               transform=pose(circuit, s, lateral, CAR_HEIGHT))


def chassis():
    return comp("BoxCollider", {"size": CHASSIS, "center": CHASSIS_CENTRE})


def player_car(circuit):
    s, lateral = PLAYER_GRID
    garage = [obj(name, [comp("CarTuning", tuning)],
                  children=[obj("Player Car", [chassis()], tag="Player")])
              for name, (_, tuning) in zip(GARAGE_CARS, GARAGE_TUNING)]
    return car_body("Player", s, lateral, circuit, [
        comp("RigidBody"),
        comp("CarController"),
        # The player drives only while the race's controls are on show: not in the intro, not
        # while paused.
        comp("CarUserControl", {"inputGate": "/Canvas/Game Control"}),
        # The autopilot, off until a demo or a test switches it on; it runs after the player's
        # controls, so its inputs win while it is on.
        comp("CarAIControl", {"paceFactor": PLAYER_AUTOPILOT_PACE}, enabled=False),
    ], garage, tag="Player")


def rival_car(number, circuit):
    s, lateral = RIVAL_GRID[number]
    # The chassis sits on the body object so a freeze volume can stop the car; the smaller box
    # inside it carries the name the position checkpoints count.
    counted = obj(f"Level1Car{number}", [comp("BoxCollider", {
        "size": [1.6, 0.4, 4.0], "center": CHASSIS_CENTRE})], tag="ChampionCar")
    return car_body(f"Car {number}", s, lateral, circuit, [
        comp("RigidBody"),
        comp("CarController", RIVAL_TUNING[number]),
        comp("CarAIControl", {"paceFactor": RIVAL_PACE[number]}, enabled=False),
        chassis(),
    ], [counted], tag="Champion", active=False)


def faces_up(vertices, first, second, third):
    """Whether (second - first) x (third - first) points up, the way the ground's faces turn."""
    ax, az = vertices[3 * first], vertices[3 * first + 2]
    bx, bz = vertices[3 * second], vertices[3 * second + 2]
    cx, cz = vertices[3 * third], vertices[3 * third + 2]
    return (bz - az) * (cx - ax) - (bx - ax) * (cz - az) > 0


def road_mesh(circuit):
    vertices, triangles = [], []
    for i in range(ROAD_SEGMENTS):
        s = circuit.length * i / ROAD_SEGMENTS
        for lateral in (-ROAD_HALF, ROAD_HALF):
            x, z = circuit.place(s, lateral)
            vertices += [r(x), 0.0, r(z)]
    for i in range(ROAD_SEGMENTS):
        a, b = 2 * i, 2 * i + 1
        c, d = (2 * i + 2) % (2 * ROAD_SEGMENTS), (2 * i + 3) % (2 * ROAD_SEGMENTS)
        for first, second, third in ((a, c, b), (b, c, d)):
            triangles += [first, second, third] if faces_up(vertices, first, second, third) \
                else [first, third, second]
    return comp("MeshCollider", {"vertices": vertices, "triangles": triangles})


def lake_volume():
    """A freeze volume for computer cars that end up in the lake, well clear of the road."""
    half = (SEMI_X - ROAD_HALF - LAKE_MARGIN) / math.sqrt(2), \
        (SEMI_Z - ROAD_HALF - LAKE_MARGIN) / math.sqrt(2)
    inner = (SEMI_X - ROAD_HALF - LAKE_MARGIN, SEMI_Z - ROAD_HALF - LAKE_MARGIN)
    corner = (half[0] / inner[0]) ** 2 + (half[1] / inner[1]) ** 2
    assert corner <= 1.0 + 1e-9, "the lake volume reaches the road's margin"
    return obj("Lake", [trigger([r(2 * half[0]), 6.0, r(2 * half[1])], (0.0, 0.0, 0.0)),
                        comp("StopRaceCar")])


def track(circuit):
    """Ground, road, lake and the track objects. There is no racerHit volume: it throws some
    computer car (any one, not the one that entered) 25 degrees off its line at racing speed,
    which only wrecks races. The lake's freeze volume only stops a car already off the road."""
    quarter = circuit.length / 4
    rings = []
    for i, share in enumerate((0.05, 0.1, 0.48, 0.53)):
        s = circuit.length * share
        rings.append(obj(f"Ring {i + 1}", [comp("RotateRing")], [
            obj("Pickup", [trigger([3.0, 3.0, 1.0], (0.0, 0.0, 0.0)), comp("RingCollect")]),
        ], transform=pose(circuit, s, 0.0, 1.6)))
    return obj("Track", children=[
        obj("Ground", [comp("BoxCollider", {"size": [2 * SEMI_X + 200, 1.0, 2 * SEMI_Z + 200],
                                            "center": [0.0, -0.55, 0.0]})]),
        obj("Road", [road_mesh(circuit)]),
        lake_volume(),
        # Bends and the fast back straight carry their markers; neither changes the driving.
        across_road(circuit, "East Bend", quarter, [comp("SharpTurn")]),
        across_road(circuit, "West Bend", 3 * quarter, [comp("SharpTurn")]),
        across_road(circuit, "Back Straight", 2 * quarter, [comp("SpeedUp")]),
        obj("Rings", [comp("EffectOn", {"effectEternal": "/Canvas/Ring Effect"})], rings),
    ])


def lap_stages(circuit):
    line = 0.0
    stages = []
    for index, field in enumerate(STAGES):
        lap = index + 1
        label = comp(f"Lap{lap}", {f"lap{lap}Text": "/Canvas/Lap Display/Current Lap"})
        stages.append(obj(field, children=[across_road(circuit, f"Lap {lap} Line", line, [label])],
                          active=index == 0))
    stages.append(obj("Sixthlap", active=False))
    stages.append(obj("finishLap", children=[
        across_road(circuit, "Finish Line", line, [comp("PlayerRaceComplete")])], active=False))
    return obj("Lap Stages", children=stages)


def level(circuit, number, spots):
    base = f"/Levels/Level {number}"
    waypoints = [obj(f"Waypoint {i}", transform={"position": [
        r(c) for c in (circuit.point(circuit.length * i / WAYPOINTS)[0], 0.0,
                       circuit.point(circuit.length * i / WAYPOINTS)[1])]})
        for i in range(WAYPOINTS)]
    checkpoints = [across_road(circuit, f"Checkpoint {i + 1}", s, [comp("LapCheckCounter")])
                   for i, s in enumerate(spots)]
    positions = [across_road(circuit, f"Position {i + 1}", s, [comp("PositionCollide")],
                             tag="Position")
                 for i, s in enumerate(circuit.length * (j + 0.25) / POSITION_CHECKPOINTS
                                       for j in range(POSITION_CHECKPOINTS))]
    barriers = []
    for i, s in enumerate((circuit.length / 4, 3 * circuit.length / 4)):
        barriers.append(obj(f"Barrier {i + 1}", [comp("BoxCollider", {
            "size": [1.0, 1.2, 60.0], "center": [0.0, 0.6, 0.0]})],
            transform=pose(circuit, s, -(ROAD_HALF + BARRIER_GAP))))
    return obj(f"Level {number}", children=[
        obj("Circuit", [comp("WaypointCircuit")], waypoints),
        obj("Checkpoints", [comp("LapColliderEnable", {
            "AllColliders": [f"{base}/Checkpoints/Checkpoint {i + 1}"
                             for i in range(len(spots))]})], checkpoints),
        obj("Blockage", children=barriers),
        obj("Position Checkpoints", children=positions),
    ])


# ---------------------------------------------------------------------------------------------
# HUD and panels


def layout(anchor, offset=(0, 0), size=None):
    fields = {"anchor": anchor}
    if anchor != "Stretch":
        fields["offset"] = list(offset)
        fields["size"] = list(size)
    return comp("UiLayout", fields)


def label(name, text, anchor, offset, size, font=48, active=True, color=None):
    fields = {"text": text, "fontSize": font}
    if color:
        fields["color"] = color
    return obj(name, [layout(anchor, offset, size), comp("TextLabel", fields)], active=active)


def button(name, text, offset, operation, anchor="Bottom", size=(360, 110)):
    return obj(name, [
        layout(anchor, offset, size),
        comp("UiImage", {"color": [0.1, 0.4, 0.9, 1]}),
        comp("UiButton", {"onClick": [
            {"target": "/Race", "component": "GameManager", "operation": operation}]}),
    ], [label("Label", text, "Center", (0, 0), (size[0] - 20, size[1] - 10), 44)])


def panel(name, title, buttons, extra=()):
    return obj(name, [
        layout("Center", (0, 0), (1000, 620)),
        comp("UiImage", {"color": [0.03, 0.05, 0.1, 0.9]}),
    ] + list(extra), [label("Title", title, "Top", (0, 60), (900, 140), 88)] + buttons,
        active=False)


def standings():
    rows = [("Player Places", "You"), ("Car 1 Places", "Car 1"), ("Car 2 Places", "Car 2"),
            ("Car 3 Places", "Car 3")]
    places = ["1st", "2nd", "3rd", "4th"]
    children = []
    for row, (name, title) in enumerate(rows):
        markers = [label(f"Place {i + 1}", place, "Right", (0, 0), (110, 60), 40, active=False)
                   for i, place in enumerate(places)]
        children.append(obj(name, [layout("TopLeft", (0, 70 * row), (300, 60))],
                            [label("Name", title, "Left", (0, 0), (180, 60), 40)] + markers))
    return obj("Standings", [layout("Left", (40, 0), (300, 280))], children)


def canvas():
    next_level = button("Next Level", "Next level", (-390, -60), "nextlevel")
    completed_buttons = [next_level, button("Restart", "Restart", (0, -60), "restart"),
                         button("Main Menu", "Main menu", (390, -60), "mainmenu")]
    win_ad = comp("InterstitalAdsLevelWin", {"btns": [
        "/Canvas/Level Complete Panel/Next Level", "/Canvas/Level Complete Panel/Restart",
        "/Canvas/Level Complete Panel/Main Menu"]})
    return obj("Canvas", [layout("Stretch")], [
        # The track's name over the race, as every scene of the game shows its title.
        label("Title", "Lake Circuit", "Top", (0, 30), (600, 60), 40),
        obj("Lap Display", [layout("TopLeft", (40, 30), (420, 130))], [
            label("Title", "LAP", "TopLeft", (0, 0), (420, 40), 32),
            label("Current Lap", "1", "BottomLeft", (0, 0), (180, 90), 80),
            label("Total Lap", "/1", "BottomLeft", (180, 0), (240, 90), 64),
        ]),
        obj("Position Display", [layout("TopRight", (-40, 30), (420, 130))], [
            label("Title", "POS", "TopLeft", (0, 0), (420, 40), 32),
            label("Current Position", "-", "BottomLeft", (0, 0), (180, 90), 80),
            label("Total Car Pos", "/4", "BottomLeft", (180, 0), (240, 90), 64),
        ]),
        standings(),
        # Its list holds only level 1's circuit: it hides the list when it starts, after race
        # set-up, and a level circuit of another level hidden then would leave the computer
        # cars with nothing to drive.
        obj("Game Control", [layout("Stretch"),
                             comp("gameControl", {"LapsCarPath": ["/Levels/Level 1/Circuit"]})], [
            button("Pause", "Pause", (-40, 180), "pause", anchor="TopRight", size=(220, 100)),
            label("Controls Hint", "Arrows steer, up drives, down brakes", "Bottom", (0, -30),
                  (1200, 60), 32),
        ]),
        label("Go Text", "GO!", "Center", (0, 0), (700, 320), 220, active=False),
        label("Ring Effect", "+1 RING", "Top", (0, 220), (600, 110), 72, active=False),
        label("Win Banner", "YOU WIN!", "Center", (0, -80), (1200, 260), 160, active=False),
        panel("Pause Panel", "Paused", [
            button("Resume", "Resume", (-390, -60), "resume"),
            button("Restart", "Restart", (0, -60), "restart"),
            button("Main Menu", "Main menu", (390, -60), "mainmenu")]),
        panel("Failed Panel", "Race lost", [
            button("Restart", "Restart", (-200, -60), "restart"),
            button("Main Menu", "Main menu", (200, -60), "mainmenu")]),
        panel("Level Complete Panel", "Level complete", completed_buttons, [win_ad]),
    ])


# ---------------------------------------------------------------------------------------------
# The scene


def race_manager():
    levels = [f"/Levels/Level {n}" for n in range(1, LEVELS + 1)]
    standing = "/Canvas/Standings"
    return obj("Race", [
        comp("GameManager", {
            "drivecamera": "/Cameras/Drive Camera",
            "animatedCamera": "/Cameras/Intro Camera 1",
            "animatedCamera22": "/Cameras/Intro Camera 2",
            "gamecontrol": "/Canvas/Game Control",
            "gameWin": "/Canvas/Win Banner",
            "playerCarPosition": standing,
            "TotalLap": "/Canvas/Lap Display/Total Lap",
            "TotalCarPos": "/Canvas/Position Display/Total Car Pos",
            "GetplayerCar": "/Cars/Player",
            "Lap1Car1Race": "/Cars/Car 1",
            "Lap1Car2Race": "/Cars/Car 2",
            "Lap1Car3Race": "/Cars/Car 3",
            "Cars_play": [f"/Cars/Player/{name}" for name in GARAGE_CARS],
            "finishLap": "/Lap Stages/finishLap",
            "levelcompletepanel": "/Canvas/Level Complete Panel",
            "pausepanel": "/Canvas/Pause Panel",
            **{stage: f"/Lap Stages/{stage}" for stage in STAGES + ["Sixthlap"]},
            "failedpanel": "/Canvas/Failed Panel",
            "LapOff": "/Canvas/Lap Display",
            "PositionOff": "/Canvas/Position Display",
            "LapsCarPath": [f"{p}/Circuit" for p in levels],
            "LapCheckComplete": [f"{p}/Checkpoints" for p in levels],
            "Blockage": [f"{p}/Blockage" for p in levels],
            "PositionCheck": [f"{p}/Position Checkpoints" for p in levels],
            "GoText": "/Canvas/Go Text",
        }),
        comp("ManagePositionCar", {
            "curentposition": "/Canvas/Position Display/Current Position",
            **{field: [f"{standing}/{row}/Place {i}" for i in range(1, 5)]
               for field, row in (("Car1Position", "Car 1 Places"),
                                  ("Car2Position", "Car 2 Places"),
                                  ("Car3Position", "Car 3 Places"),
                                  ("playerCarPosition", "Player Places"))},
        }),
        comp("PlayerCarPosition"),
    ])


def cameras(circuit):
    grid_x, grid_z = circuit.place(-15.0, 0.0)
    return obj("Cameras", children=[
        obj("Drive Camera", [comp("DriveCamera", {"target": "/Cars/Player"})], tag="MainCamera",
            transform=pose(circuit, PLAYER_GRID[0] - 6.0, PLAYER_GRID[1], 2.5)),
        # The intro: the grid seen from across the lake, then from beside the line.
        obj("Intro Camera 1", active=False, transform={
            "position": [r(grid_x), 25.0, r(grid_z + 90.0)], "rotation": [15, 180, 0]}),
        obj("Intro Camera 2", active=False, transform={
            "position": [r(grid_x + 25.0), 4.0, r(grid_z - 14.0)], "rotation": [5, -60, 0]}),
    ])


def music():
    def source(name, clip, switch):
        return obj(name, [comp("AudioSource", {"clip": f"audio/{clip}", "volume": 0.6,
                                               "loop": True, "music": True}, enabled=False),
                          comp(switch)])
    return obj("Music", children=[
        source("Levels 1 to 3", "music_levels_1_3.ogg", "firstthreelevelSound"),
        source("Levels 4 to 6", "music_levels_4_6.ogg", "fourSixLevelSound"),
        source("Free Mode", "music_free_mode.ogg", "FreeModeSound"),
    ])


def scene():
    circuit = Circuit()
    assert 500.0 <= circuit.length <= 900.0, circuit.length
    plans = {n: plan_checkpoints(circuit, n) for n in range(1, LEVELS + 1)}
    return {"scene": "race_track_lake", "objects": [
        race_manager(),
        track(circuit),
        lap_stages(circuit),
        obj("Levels", children=[level(circuit, n, plans[n]) for n in range(1, LEVELS + 1)]),
        obj("Cars", children=[player_car(circuit)] + [rival_car(n, circuit) for n in (1, 2, 3)]),
        cameras(circuit),
        music(),
        canvas(),
    ]}, circuit, plans


HEADER = """\
// Generated by tools/make_race_scene.py: edit the generator and run it, not this file.
// The lake circuit (%.0f m a lap) in both modes: the race controller, the cars, the six
// championship levels' circuits, checkpoint sets, blockages and position checkpoints, the lap
// stages with the lap label and finish triggers, rings and track markers, the music and the
// race HUD and panels. Checkpoints per level's set: %s.
"""


def dump(value, indent=0):
    """JSON with scalars and short lists on one line, so the file stays readable."""
    pad = "  " * indent
    flat = json.dumps(value, separators=(", ", ": "))
    if isinstance(value, (dict, list)) and len(pad) + len(flat) <= 80:
        return flat
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and any(isinstance(v, (dict, list)) for v in value):
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, list):
        parts = [json.dumps(v) for v in value]
        line = "[" + ", ".join(parts) + "]"
        if len(line) + len(pad) <= 96:
            return line
        rows, row = [], []
        for part in parts:
            if row and len(pad) + 2 + len(", ".join(row + [part])) > 96:
                rows.append(", ".join(row))
                row = []
            row.append(part)
        rows.append(", ".join(row))
        return "[\n" + ",\n".join(pad + "  " + row for row in rows) + "\n" + pad + "]"
    return json.dumps(value)


def scene_text():
    data, circuit, plans = scene()
    sizes = ", ".join(str(len(spots)) for spots in plans.values())
    return (HEADER % (circuit.length, sizes) + dump(data) + "\n").encode()


def outputs():
    yield SCENE, scene_text()


def main():
    return write_or_check(__doc__.splitlines()[0], "make_race_scene.py", outputs())


if __name__ == "__main__":
    sys.exit(main())
