"""The race's cameras: the chase camera behind the player, and the two intro cameras, each a
CameraPath through points (position, then the spot it looks at) worked out from the circuit.
Intro Camera 1 flies round the east side of the lake high over the circuit; Intro Camera 2
sweeps down from above the lake onto the starting grid and ends where the chase camera takes
over behind the player."""

import math

from .scene_json import comp, obj, pose, r

# How long the race shows each intro camera (the race manager's intro timings).
FIRST_INTRO_SECONDS = 5.0
SECOND_INTRO_SECONDS = 5.5
# The chase camera's place behind the player's car (the DriveCamera defaults).
CHASE_DISTANCE = 6.0
CHASE_HEIGHT = 2.5
CHASE_LOOK_HEIGHT = 1.0
CHASE_LOOK_AHEAD = 3.0


def _point(position, target):
    return [r(v) for v in (*position, *target)]


def _fly_over(circuit):
    """An arc over the circuit round the lake's middle, from the south to the north-east,
    looking down at the lake and turning toward the grid at the end."""
    xs = [p[0] for p in circuit.points]
    zs = [p[1] for p in circuit.points]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    radius = 0.6 * max(max(xs) - min(xs), max(zs) - min(zs))
    grid_x, grid_z = circuit.point(0.0)
    points = []
    steps = 4
    for i in range(steps + 1):
        share = i / steps
        angle = math.radians(-110.0 + 140.0 * share)  # from the south, through the east
        position = (cx + radius * math.cos(angle), 80.0 - 30.0 * share,
                    cz + radius * math.sin(angle))
        target = (cx + (grid_x - cx) * share * 0.6, 0.0, cz + (grid_z - cz) * share * 0.6)
        points.append(_point(position, target))
    return points


def _onto_grid():
    """From high over the lake ahead of the player's car, down past the grid's inner side, to
    the chase camera's place behind it: in the car's frame (+X to its left, toward the lake, +Y
    up, +Z ahead), so the path ends behind the player whichever grid slot the level gives."""
    def at(forward, side, up):
        return (side, up, forward)

    return [
        _point(at(45.0, 35.0, 28.0), at(-12.0, 0.0, 0.0)),
        _point(at(15.0, 28.0, 14.0), at(-10.0, 0.0, 0.0)),
        _point(at(-14.0, 14.0, 6.0), at(0.0, 0.0, 0.5)),
        _point(at(-CHASE_DISTANCE, 0.0, CHASE_HEIGHT),
               at(CHASE_LOOK_AHEAD, 0.0, CHASE_LOOK_HEIGHT)),
    ]


# The replay's trackside camera points: one about every 110 m, on the grass outside the road and
# high enough to see over a car, 16 m from the centre line.
REPLAY_SPACING = 110.0
REPLAY_SIDE = -16.0
REPLAY_HEIGHT = 4.5


def replay_points(circuit):
    count = round(circuit.length / REPLAY_SPACING)
    return obj("Replay Points", children=[
        obj(f"Point {i + 1}", transform=pose(circuit, circuit.length * (i + 0.5) / count,
                                             REPLAY_SIDE, REPLAY_HEIGHT))
        for i in range(count)])


def cameras(circuit, player_grid):
    """The "Cameras" group: the chase camera on the player, then the two intro cameras."""
    s, lateral = player_grid
    return obj("Cameras", children=[
        # Circling the player's car once it stands still shows it off at the finish; a slight
        # tremble at speed sells it.
        obj("Drive Camera", [comp("DriveCamera", {"target": "/Cars/Player", "restSwing": 20,
                                                 "restDelay": 1.0, "shake": 0.04})],
            tag="MainCamera",
            transform=pose(circuit, s - CHASE_DISTANCE, lateral, CHASE_HEIGHT)),
        obj("Intro Camera 1", [comp("CameraPath", {
            "points": _fly_over(circuit), "duration": FIRST_INTRO_SECONDS})], active=False),
        obj("Intro Camera 2", [comp("CameraPath", {
            "points": _onto_grid(), "relativeTo": "/Cars/Player",
            "duration": SECOND_INTRO_SECONDS})], active=False),
        # Moved by the replay while it plays.
        obj("Replay Camera", active=False),
    ])
