#!/usr/bin/env python3
"""Builds the race scene content/scenes/race_track_lake.json, the time trial's
content/scenes/time_trial_lake.json, and the circuit's map
content/assets/race/circuit_map.png (with circuit_map.json, the world rectangle it shows),
the garage's cars in content/scenes/garage.json and the menu's level panel in
content/scenes/Loadingscene.json, all from the car table (car_table.py) and the level table. The scene holds the lake circuit
with its road, kerbs, run-off, wall and lake, the cars, the championship levels' circuits,
checkpoint sets, blockages and position checkpoints, the lap stages, the track objects, the
music sources and the race HUD and panels. Standard library only; the output is the same on
every run, and the run prints each level's checkpoint proof and refuses a level that can be won
without driving its laps forwards:

    python3 tools/make_race_scene.py          # writes the files
    python3 tools/make_race_scene.py --check  # exits 1 if a committed file differs

The modules under race_scene/ hold the parts: circuit.py the centre line, track.py the ground,
checkpoints.py the lap checkpoint sets and their proof, cars.py the cars, garage.py the
garage's cars, level_panel.py the menu's level panel, scene_edit.py the editing of those
hand-written scenes, hud.py the HUD, circuit_map.py the map, scenery.py the scenery, terrain.py the
land and lake bed round it, levels.py the level table, cameras.py the cameras.
"""

import math
import sys

from generated_files import ROOT, write_or_check
from race_scene import circuit_map, garage, level_panel, scenery, trial, visuals
from race_scene.cameras import cameras, replay_points
from race_scene.cars import (CAR_HEIGHT, GARAGE_CARS, GRID_BACK, PLAYER_GRID, player_car,
                             race_score, rival_car, starting_grid)
from race_scene.checkpoints import STAGES, plan_level
from race_scene.circuit import LEFT_EDGE, RIGHT_EDGE, ROAD_HALF, WATER_LEVEL, Circuit
from race_scene.hud import canvas, race_bests, race_hud, race_replay, wrong_way
from race_scene.levels import LEVELS
from race_scene.results import race_results
from race_scene.scene_json import comp, dump, obj, pose, r, trigger
from race_scene.track import STEP, ground, sand_ranges, sections

SCENE = ROOT / "content" / "scenes" / "race_track_lake.json"
TRIAL_SCENE = ROOT / "content" / "scenes" / "time_trial_lake.json"
GARAGE = ROOT / "content" / "scenes" / "garage.json"
MENU = ROOT / "content" / "scenes" / "Loadingscene.json"
MAP = ROOT / "content" / "assets" / "race"
MODELS = ROOT / "content" / "assets" / "models"

WAYPOINT_SPACING = 8.0
POSITION_SPACING = 20.0   # about this far between position checkpoints
FIRST_SPOT = 6.0          # the first position checkpoint after the line
RESCUE_AFTER = 4.0        # a rescue point lies this far past its position checkpoint: a car
                          # put there touches neither it nor the next trigger
LAKE_CLEARANCE = 30.0     # the lake's freeze volume keeps this far beyond the shore


# ---------------------------------------------------------------------------------------------
# Track objects


def across_road(circuit, name, s, components, tag=None, active=True):
    """A trigger volume standing across the road and its run-off at `s`, wall to shore."""
    width = LEFT_EDGE + RIGHT_EDGE
    centre = ((LEFT_EDGE - RIGHT_EDGE) / 2, 1.5, 0.0)
    return obj(name, [trigger([width, 5.0, 1.0], centre)] + list(components), tag=tag,
               active=active, transform=pose(circuit, s))


def position_spots(circuit):
    """Evenly spaced from just past the line to just short of the grid."""
    last = circuit.length - GRID_BACK - 4.0
    count = round((last - FIRST_SPOT) / POSITION_SPACING) + 1
    return [FIRST_SPOT + (last - FIRST_SPOT) * i / (count - 1) for i in range(count)]


def between_spots(spots, s):
    """The middle of the gap between position checkpoints nearest to `s`, clear of them."""
    gaps = [(a + b) / 2 for a, b in zip(spots, spots[1:])]
    return min(gaps, key=lambda g: abs(g - s))


def straights(circuit):
    """The (start, end) of the straight stretches, longest first; the one through the line
    starts behind it."""
    found = []
    for s in sections(circuit):
        if abs(circuit.curvature(s)) > 1e-6:
            continue
        if found and s - found[-1][1] <= STEP * 1.5:
            found[-1][1] = s
        else:
            found.append([s, s])
    if len(found) > 1 and found[0][0] == 0.0 and circuit.length - found[-1][1] <= STEP * 1.5:
        found[0][0] = found.pop()[0] - circuit.length
    return sorted(found, key=lambda ab: ab[0] - ab[1])


def lake_volume(circuit):
    """A freeze volume for computer cars that end up far out in the lake."""
    cx = sum(p[0] for p in circuit.points) / circuit.count
    cz = sum(p[1] for p in circuit.points) / circuit.count
    half = 150.0
    while half > 5.0:
        edge = [(cx + half * u, cz + half * v) for u in (-1, 1) for v in (-1, 1)]
        if all(circuit.nearest(x, z) >= LEFT_EDGE + LAKE_CLEARANCE for x, z in edge):
            break
        half -= 5.0
    assert half > 5.0, "the lake has no room for its freeze volume"
    return obj("Lake", [trigger([r(2 * half), 6.0, r(2 * half)], (r(cx), WATER_LEVEL, r(cz))),
                        comp("StopRaceCar")])


def track(circuit, spots):
    """Ground, lake and the track objects. There is no racerHit volume: it throws some
    computer car (any one, not the one that entered) 25 degrees off its line at racing speed,
    which only wrecks races. The lake's freeze volume only stops a car far out in the water."""
    start, back = straights(circuit)[:2]
    rings = []
    ring_at = [start[0] + 0.5 * (start[1] - start[0]), start[0] + 0.7 * (start[1] - start[0]),
               back[0] + 0.4 * (back[1] - back[0]), back[0] + 0.6 * (back[1] - back[0])]
    for i, s in enumerate(ring_at):
        rings.append(obj(f"Ring {i + 1}", [comp("RotateRing")], [
            obj("Pickup", [trigger([3.0, 3.0, 1.0], (0.0, 0.0, 0.0)), comp("RingCollect")]),
        ], transform=pose(circuit, between_spots(spots, s) % circuit.length, 0.0, 1.6)))
    bends = [a for a, _, left in sand_ranges(circuit) if not left]
    markers = [across_road(circuit, f"Bend {i + 1}", between_spots(spots, a + 20.0),
                           [comp("SharpTurn")]) for i, a in enumerate(bends)]
    markers.append(across_road(circuit, "Long Straight", between_spots(spots, start[0] + 60.0),
                               [comp("SpeedUp")]))
    return obj("Track", children=ground(circuit) + [visuals.circuit_objects(circuit),
                                                     lake_volume(circuit),
                                                     rescue_points(circuit, spots)] +
               markers + [
        obj("Rings", [comp("EffectOn", {"effectEternal": "/Canvas/Ring Effect"})], rings),
    ])


def rescue_points(circuit, spots):
    return obj("Rescue Points", children=[
        obj(f"Point {i + 1}", transform=pose(circuit, s + RESCUE_AFTER))
        for i, s in enumerate(spots)])


def waypoints(circuit):
    """The computer drivers' loop, and the time trial's: the first waypoint is on the line."""
    count = round(circuit.length / WAYPOINT_SPACING)
    points = []
    for i in range(count):
        s = circuit.length * i / count
        x, z = circuit.point(s)
        points.append(obj(f"Waypoint {i}", transform={
            "position": [r(x), r(circuit.height(s)), r(z)]}))
    return points


def rescue():
    return comp("CarRescue", {"rescuePoints": "/Track/Rescue Points",
                              "dropHeight": CAR_HEIGHT + 0.3})


def lap_stages(circuit):
    stages = []
    for index, field in enumerate(STAGES):
        lap = index + 1
        label = comp(f"Lap{lap}", {f"lap{lap}Text": "/Canvas/Lap Display/Current Lap"})
        stages.append(obj(field, children=[across_road(circuit, f"Lap {lap} Line", 0.0, [label])],
                          active=index == 0))
    stages.append(obj("Sixthlap", active=False))
    stages.append(obj("finishLap", children=[
        across_road(circuit, "Finish Line", 0.0, [comp("PlayerRaceComplete")])], active=False))
    return obj("Lap Stages", children=stages)


def level(circuit, number, plan, spots):
    base = f"/Levels/Level {number}"
    checkpoints = [across_road(circuit, f"Checkpoint {i + 1}", s, [comp("LapCheckCounter")])
                   for i, s in enumerate(plan.spots)]
    # A car that counted a position checkpoint is put back by a rescue at the point just past it.
    positions = [across_road(circuit, f"Position {i + 1}", s, [comp("PositionCollide", {
        "rescuePoint": f"/Track/Rescue Points/Point {i + 1}"})], tag="Position")
        for i, s in enumerate(spots)]
    barriers = []
    for i, (a, b) in enumerate(straights(circuit)[:2]):
        barriers.append(obj(f"Barrier {i + 1}", [comp("BoxCollider", {
            "size": [1.0, 1.2, 40.0], "center": [0.0, 0.6, 0.0]})],
            transform=pose(circuit, (a + b) / 2, -(RIGHT_EDGE - 1.5))))
    return obj(f"Level {number}", [comp("LevelRow", LEVELS[number - 1].fields())], children=[
        obj("Circuit", [comp("WaypointCircuit", {"roadWidth": 2 * ROAD_HALF})],
            waypoints(circuit)),
        obj("Checkpoints", [comp("LapColliderEnable", {
            "AllColliders": [f"{base}/Checkpoints/Checkpoint {i + 1}"
                             for i in range(len(plan.spots))]})], checkpoints),
        obj("Blockage", children=barriers + [starting_grid(circuit, number)]),
        obj("Position Checkpoints", children=positions),
    ])


# ---------------------------------------------------------------------------------------------
# The scene


def race_manager(camera_points):
    levels = [f"/Levels/Level {n}" for n in range(1, len(LEVELS) + 1)]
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
            "levelRows": levels,
            "GoText": "/Canvas/Go Text",
            "countdownText": "/Canvas/Countdown Text",
        }),
        comp("ManagePositionCar", {
            "curentposition": "/Canvas/Position Display/Current Position",
            "levelRows": levels,
            # Racers with equal counts are placed by how far along the level's circuit they are.
            "racers": ["/Cars/Player", "/Cars/Car 1", "/Cars/Car 2", "/Cars/Car 3"],
            "playerFinished": "/Canvas/Win Banner",
            "circuits": [f"{p}/Circuit" for p in levels],
            **{field: [f"{standing}/{row}/Place {i}" for i in range(1, 5)]
               for field, row in (("Car1Position", "Car 1 Places"),
                                  ("Car2Position", "Car 2 Places"),
                                  ("Car3Position", "Car 3 Places"),
                                  ("playerCarPosition", "Player Places"))},
        }),
        comp("PlayerCarPosition"),
        race_hud(),
        race_results(levels),
        wrong_way(),
        race_score(),
        race_bests(),
        *race_replay(camera_points),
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
    assert 1200.0 <= circuit.length <= 2000.0, circuit.length
    spots = position_spots(circuit)
    plans = {n: plan_level(n, spots, circuit.length, PLAYER_GRID[0])
             for n in range(1, len(LEVELS) + 1)}
    points = replay_points(circuit)
    objects = [
        race_manager(len(points["children"])),
        track(circuit, spots),
        lap_stages(circuit),
        scenery.place(circuit),
        obj("Levels", children=[level(circuit, n, plans[n], spots)
                                for n in range(1, len(LEVELS) + 1)]),
        obj("Cars", children=[player_car(circuit, [rescue()])] +
            [rival_car(n, circuit, [rescue()]) for n in (1, 2, 3)]),
        cameras(circuit, PLAYER_GRID),
        points,
        music(),
        canvas(),
    ]
    visuals.dress(objects, CAR_HEIGHT)
    return {"scene": "race_track_lake", "objects": objects}, circuit, plans, spots


HEADER = """\
// Generated by tools/make_race_scene.py: edit the generator and run it, not this file.
// The lake circuit (%.0f m a lap, %d position checkpoints) in both modes: the race controller,
// the ground with its surfaces, wall and lake, the cars, the championship levels'
// circuits, checkpoint sets, blockages and position checkpoints, the lap stages with the lap
// label and finish triggers, rings and track markers, the music and the race HUD and panels.
// Lap checkpoints per level's set: %s.
"""


def scene_text():
    data, circuit, plans, spots = scene()
    for plan in plans.values():
        print(plan.summary())
    unproven = [str(n) for n, plan in plans.items() if not plan.proven]
    if unproven:
        raise SystemExit(f"make_race_scene.py: level {', '.join(unproven)} can be won without "
                         "driving its laps forwards; no file written")
    sizes = ", ".join(str(len(plan.spots)) for plan in plans.values())
    return (HEADER % (circuit.length, len(spots), sizes) + dump(data) + "\n").encode()


TRIAL_HEADER = """\
// Generated by tools/make_race_scene.py: edit the generator and run it, not this file.
// The time trial on the lake circuit (%.0f m a lap): the trial controller, the ground with its
// surfaces and wall, the scenery, the timed loop, the player's car and its ghost, the chase
// camera, the music and the trial's HUD and pause panel.
"""


def trial_scene_text():
    circuit = Circuit()
    data = trial.scene(circuit, waypoints(circuit),
                       rescue_points(circuit, position_spots(circuit)), rescue())
    return (TRIAL_HEADER % circuit.length + dump(data) + "\n").encode()


def outputs():
    yield SCENE, scene_text()
    yield TRIAL_SCENE, trial_scene_text()
    yield GARAGE, garage.with_cars(GARAGE.read_text()).encode()
    yield MENU, level_panel.with_levels(MENU.read_text()).encode()
    picture, bounds = circuit_map.draw(Circuit())
    yield MAP / "circuit_map.png", picture
    yield MAP / "circuit_map.json", bounds
    yield MAP / "map_dot.png", circuit_map.disc()
    for name, data in visuals.models(Circuit()):
        yield MODELS / name, data


def main():
    return write_or_check(__doc__.splitlines()[0], "make_race_scene.py", outputs())


if __name__ == "__main__":
    sys.exit(main())
