"""The time trial's scene: the lake circuit with its scenery and no rivals, rings, markers or
ads, the player's car with a see-through ghost of its best lap, the loop the laps are timed on,
the chase camera, and a HUD of lap, last, best and sector split read-outs with a pause panel."""

from . import scenery, visuals
from .cameras import CHASE_DISTANCE, CHASE_HEIGHT
from .cars import CAR_HEIGHT, GARAGE_CARS, PLAYER_GRID, player_car
from .hud import (BACKDROP, button, hint, label, layout, panel, pop_in, settings_button,
                  speed_readout, touch_pads)
from .scene_json import comp, obj, pose
from .track import ground

TRIAL = ("/Trial", "TimeTrial")
# Where the splits are taken, as shares of the lap: three sectors.
SECTOR_POINTS = [0.33, 0.66]


def trial_controller():
    return obj("Trial", [comp("TimeTrial", {
        "car": "/Cars/Player",
        "garageCars": [f"/Cars/Player/{name}" for name in GARAGE_CARS],
        "circuit": "/Circuit",
        "sectorPoints": SECTOR_POINTS,
        "ghost": "/Ghost",
        "ghostCars": [f"/Ghost/Ghost Car {n}" for n in range(1, len(GARAGE_CARS) + 1)],
        "gamecontrol": "/Canvas/Game Control",
        "pausepanel": "/Canvas/Pause Panel",
        "speedText": "/Canvas/Speed",
        "lapTimeText": "/Canvas/Lap Times/Lap Time",
        "lastLapText": "/Canvas/Lap Times/Last Lap",
        "bestLapText": "/Canvas/Lap Times/Best Lap",
        "splitText": "/Canvas/Split",
        "noticeText": "/Canvas/Notice",
    })])


def trial_canvas():
    times = [label(name, text, "TopLeft", (15, 10 + 55 * i), (390, 50), 40, align="Left",
                   bold=True)
             for i, (name, text) in enumerate([("Lap Time", "Lap -:--.-"),
                                               ("Last Lap", "Last -:--.-"),
                                               ("Best Lap", "Best -:--.-")])]
    trial_button = lambda *args, **kw: button(*args, target=TRIAL, **kw)
    return obj("Canvas", [layout("Stretch")], [
        # The mode's name and the keys' hint say their piece over the first seconds, then fade.
        pop_in(label("Title", "Time trial", "Top", (0, 30), (600, 60), 40), 10.0, 1.0),
        speed_readout(),
        obj("Lap Times", [layout("TopLeft", (40, 30), (420, 180)),
                          comp("UiImage", {"color": BACKDROP})], times),
        label("Split", "", "Top", (0, 275), (700, 90), 64, active=False, bold=True),
        label("Notice", "", "Center", (0, -160), (1200, 140), 96, active=False,
              color=[1.0, 0.84, 0.2, 1.0], bold=True),
        obj("Game Control", [layout("Stretch")], [
            trial_button("Pause", "", (-40, 180), "pause", anchor="TopRight", size=(130, 100),
                         icon_sprite="pause"),
            pop_in(hint(label("Controls Hint", "Arrows steer, up drives, down brakes", "Top",
                              (0, 215), (760, 50), 32)), 10.0, 1.0),
            *touch_pads(),
        ]),
        panel("Pause Panel", "Paused", [
            trial_button("Resume", "Resume", (-320, -60), "resume"),
            trial_button("Restart", "Restart", (0, -60), "restart"),
            trial_button("Main Menu", "Main menu", (320, -60), "mainmenu"),
            settings_button()]),
    ])


def scene(circuit, waypoints, rescue_points, rescue):
    """The scene's data; `waypoints` are the timed loop's, `rescue_points` the group the car's
    `rescue` component puts it back at."""
    s, lateral = PLAYER_GRID
    objects = [
        trial_controller(),
        obj("Track", children=ground(circuit) + [visuals.circuit_objects(circuit),
                                                 rescue_points]),
        scenery.place(circuit),
        obj("Circuit", [comp("WaypointCircuit")], waypoints),
        obj("Cars", children=[player_car(circuit, [rescue])]),
        visuals.ghost_cars(CAR_HEIGHT),
        obj("Cameras", children=[
            obj("Drive Camera", [comp("DriveCamera", {"target": "/Cars/Player"})],
                tag="MainCamera",
                transform=pose(circuit, s - CHASE_DISTANCE, lateral, CHASE_HEIGHT))]),
        obj("Music", children=[obj("Time Trial", [comp("AudioSource", {
            "clip": "audio/music_free_mode.ogg", "volume": 0.6, "loop": True,
            "music": True})])]),
        trial_canvas(),
    ]
    visuals.dress(objects, CAR_HEIGHT)
    return {"scene": "time_trial_lake", "objects": objects}
