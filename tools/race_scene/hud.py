"""The race HUD and panels: lap and place displays, standings, the start and win banners, and
the pause, failed and level complete panels with their buttons."""

from .results import PANEL_RAISE, PANEL_SIZE, PLAYER_COLOR, RIVAL_NAMES, results, rival_color
from .scene_json import comp, obj

# The lake's palette: deep water for panels, a translucent shade of it behind read-outs that
# sit over the 3D, shallow water for buttons, slate for the lesser ones, the sun's gold.
BACKDROP = [0.02, 0.08, 0.11, 0.55]
PANEL = [0.03, 0.1, 0.13, 0.92]
BUTTON = [0.07, 0.45, 0.5, 1]
SLATE = [0.2, 0.27, 0.31, 1]
GOLD = [1.0, 0.8, 0.25, 1.0]

def layout(anchor, offset=(0, 0), size=None):
    fields = {"anchor": anchor}
    if anchor != "Stretch":
        fields["offset"] = list(offset)
        fields["size"] = list(size)
    return comp("UiLayout", fields)


def label(name, text, anchor, offset, size, font=48, active=True, color=None, align=None,
          bold=False):
    fields = {"text": text, "fontSize": font}
    if bold:
        fields["bold"] = True
    if color:
        fields["color"] = color
    if align:
        fields["alignment"] = align
    return obj(name, [layout(anchor, offset, size), comp("TextLabel", fields)], active=active)


def icon(sprite, button_size, alone):
    """A button's icon (a white sprite from tools/make_ui_art.py): alone in its middle, or at its
    left before the label."""
    side = round(button_size[1] * 0.62)
    if alone:
        return obj("Icon", [layout("Center", (0, 0), (side, side)),
                            comp("UiImage", {"sprite": f"ui/{sprite}.png"})])
    return obj("Icon", [layout("Left", (22, 0), (side, side)),
                        comp("UiImage", {"sprite": f"ui/{sprite}.png"})])


def button_face(size, text, font, icon_sprite=None):
    """What a button shows: its label, with the icon before it if it has one."""
    if not icon_sprite:
        return [label("Label", text, "Center", (0, 0), (size[0] - 20, size[1] - 10), font,
                      bold=True)]
    if not text:
        return [icon(icon_sprite, size, alone=True)]
    room = round(size[1] * 0.62) + 22
    return [icon(icon_sprite, size, alone=False),
            label("Label", text, "Center", (room / 2, 0), (size[0] - room - 16, size[1] - 10),
                  font, bold=True)]


def button(name, text, offset, operation, anchor="Bottom", size=(300, 110),
           target=("/Race", "GameManager"), icon_sprite=None):
    return obj(name, [
        layout(anchor, offset, size),
        comp("UiImage", {"color": BUTTON}),
        comp("UiButton", {"onClick": [
            {"target": target[0], "component": target[1], "operation": operation}]}),
    ], button_face(size, text, 44, icon_sprite))


def settings_button():
    """Opens the settings screen, which the window draws over the paused race."""
    size = (300, 100)
    return obj("Settings", [
        layout("Bottom", (0, -210), size),
        comp("UiImage", {"color": SLATE}),
        comp("UiButton"),
    ], button_face(size, "Settings", 40, "settings"))


def default_focus(panel_name, button_name):
    """The keys' and pad's focus starts on this button of the panel."""
    return comp("DefaultFocus", {"button": f"/Canvas/{panel_name}/{button_name}"})


def panel(name, title, buttons, extra=()):
    return obj(name, [
        layout("Center", (0, 0), (1000, 620)),
        comp("UiImage", {"color": PANEL}),
    ] + list(extra), [label("Title", title, "Top", (0, 60), (900, 140), 88, bold=True)] + buttons,
        active=False)


def results_panel(name, title, buttons, unlocks, extra=()):
    """An end-of-race panel: its title, the race's results under it, the buttons in a row at the
    foot, the first of them focused."""
    writer, parts = results(f"/Canvas/{name}", unlocks)
    return obj(name, [
        layout("Center", (0, -PANEL_RAISE), PANEL_SIZE),
        comp("UiImage", {"color": [0.03, 0.05, 0.1, 0.92]}),
        writer,
        default_focus(name, buttons[0]["name"]),
    ] + list(extra), [label("Title", title, "Top", (0, 20), (1200, 110), 80, bold=True)] + parts +
        buttons,
        active=False)


def counter(name, title, anchor, offset, current, total):
    """A title over a number set tight against its total, as "2/3" or "2nd/4"."""
    return obj(name, [layout(anchor, offset, (420, 130))], [
        label("Title", title, "TopLeft", (0, 0), (420, 40), 32, bold=True),
        label(current[0], current[1], "BottomLeft", (0, 0), (200, 90), 80, align="Right",
              bold=True),
        label(total[0], total[1], "BottomLeft", (200, 0), (220, 90), 64, align="Left", bold=True),
    ])


def speed_readout():
    """The speed in the display face over a bar that fills toward the car's top speed, on a
    backdrop so neither is lost against the sky or the start gantry."""
    speed = label("Speed", "0 km/h", "Top", (0, 95), (380, 108), 56, align="Top", bold=True)
    speed["components"].append(comp("UiImage", {"color": BACKDROP}))
    speed["children"] = [obj("Speed Bar", [layout("Bottom", (0, -14), (330, 22)),
                                           comp("UiImage", {"color": [0.0, 0.0, 0.0, 0.45]})], [
        obj("Fill", [layout("Stretch"),
                     comp("UiImage", {"sprite": "ui/speed_bar.png", "fillAmount": 0}),
                     comp("SpeedGauge", {"car": "/Cars/Player"})])])]
    return speed


def race_readouts():
    """Speed, race time, lap time and best lap, written by the race HUD."""
    times = [label(name, text, "TopLeft", (0, 55 * i), (420, 50), 36, align="Left", bold=True)
             for i, (name, text) in enumerate([("Race Time", "Time 0:00.0"),
                                               ("Lap Time", "Lap 0:00.0"),
                                               ("Best Lap", "Best -:--.-")])]
    return [
        speed_readout(),
        obj("Lap Times", [layout("TopLeft", (40, 175), (420, 160))], times),
    ]


def minimap():
    """The circuit's map from above (circuit_map.png, 512 x 471, so 300 x 276 keeps its shape)
    with a dot per car, on a backdrop so the 3D does not show through it."""
    return obj("Map Panel", [
        layout("TopRight", (-40, 300), (330, 306)),
        comp("UiImage", {"color": BACKDROP}),
    ], [obj("Minimap", [
        layout("Center", (0, 0), (300, 276)),
        comp("UiImage", {"sprite": "race/circuit_map.png"}),
        comp("Minimap", {"circuit": "/Levels/Level 1/Circuit",
                         "mapBounds": "assets/race/circuit_map.json",
                         "playerCar": "/Cars/Player",
                         "rivals": [f"/Cars/Car {n}" for n in range(1, 4)],
                         "dotSprite": "race/map_dot.png",
                         "playerColor": PLAYER_COLOR,
                         "rivalColors": [rival_color(n) for n in range(1, 4)]}),
    ])])


def best_line(name, y):
    """A personal best line of a finish panel, written by RaceBests."""
    return label(name, "", "Center", (0, y), (900, 60), 44)


def race_bests():
    """The component that keeps the race's personal bests and writes the panels' lines."""
    return comp("RaceBests", {
        "hud": "/Race",
        "gameWin": "/Canvas/Win Banner",
        "failedpanel": "/Canvas/Failed Panel",
        "wonLapText": "/Canvas/Level Complete Panel/Best Lap Line",
        "wonRaceText": "/Canvas/Level Complete Panel/Best Time Line",
        "lostLapText": "/Canvas/Failed Panel/Best Lap Line",
    })


REPLAY = ("/Race", "RaceReplay")
# What the replay hides while it plays, and shows again as it was after; the finish panels stay
# up undrawn, so the level-win ad placement on one does not run again.
REPLAY_HIDES = ["Title", "Lap Display", "Position Display", "Speed", "Lap Times", "Map Panel",
                "Standings", "Game Control", "Go Text", "Ring Effect", "Win Banner"]
REPLAY_UNDRAWS = ["Failed Panel", "Level Complete Panel"]


def replay_button(x):
    """The finish panels' way into the replay of the race, the last of their row of buttons."""
    return button("Replay", "Replay", (x, -50), "Replay", target=REPLAY)


def replay_panel():
    """Over the replay: its sign and its controls, raised clear of a bottom banner; Back
    (Escape, B) leaves it."""
    return obj("Replay Panel", [layout("Stretch")], [
        obj("Sign", [layout("TopLeft", (40, 30), (300, 90)), comp("UiImage", {"color": BACKDROP})],
            [label("Label", "REPLAY", "Center", (0, 0), (280, 80), 56,
                   color=[1.0, 0.84, 0.2, 1.0], bold=True)]),
        button("Replay Pause", "Pause", (-330, -205), "TogglePause", target=REPLAY),
        button("Speed", "2x", (0, -205), "ToggleSpeed", target=REPLAY),
        button("Back", "Exit", (330, -205), "ExitReplay", target=REPLAY, icon_sprite="back"),
    ], active=False)


def race_replay(camera_points):
    """The recorder of the race and the replay's director, for the race object."""
    return [
        comp("RaceRecorder", {
            "cars": ["/Cars/Player"] + [f"/Cars/Car {n}" for n in range(1, 4)],
            "startGate": "/Canvas/Game Control"}),
        comp("RaceReplay", {
            "recorder": "/Race",
            "circuit": "/Levels/Level 1/Circuit",
            "cameraPoints": [f"/Replay Points/Point {i + 1}" for i in range(camera_points)],
            "replayCamera": "/Cameras/Replay Camera",
            "driveCamera": "/Cameras/Drive Camera",
            "hidden": [f"/Canvas/{name}" for name in REPLAY_HIDES],
            "panels": [f"/Canvas/{name}" for name in REPLAY_UNDRAWS],
            "replayPanel": "/Canvas/Replay Panel",
            "pauseText": "/Canvas/Replay Panel/Replay Pause/Label",
            "speedText": "/Canvas/Replay Panel/Speed/Label",
        }),
    ]


def race_hud():
    """The component that writes the read-outs, for the race object."""
    return comp("RaceHud", {
        "car": "/Cars/Player",
        "circuit": "/Levels/Level 1/Circuit",
        "clockGate": "/Canvas/Game Control",
        "lapLabel": "/Canvas/Lap Display/Current Lap",
        "finishShown": ["/Canvas/Win Banner", "/Canvas/Level Complete Panel"],
        "speedText": "/Canvas/Speed",
        "raceTimeText": "/Canvas/Lap Times/Race Time",
        "lapTimeText": "/Canvas/Lap Times/Lap Time",
        "bestLapText": "/Canvas/Lap Times/Best Lap",
    })


def wrong_way_sign():
    """Shown by the race's WrongWaySign while the player drives against the circuit."""
    sign = label("Wrong Way", "Wrong way", "Center", (0, -100), (800, 130), 96, active=False,
                 color=[1.0, 0.3, 0.25, 1.0], bold=True)
    sign["components"].append(comp("UiImage", {"color": BACKDROP}))
    return sign


def wrong_way():
    """The component that watches the player's direction, for the race object."""
    return comp("WrongWaySign", {"car": "/Cars/Player", "circuit": "/Levels/Level 1/Circuit",
                                 "sign": "/Canvas/Game Control/Wrong Way", "seconds": 2.0})


def hint(text):
    """A label that shows only while the player's settings want control hints."""
    text["components"] += [comp("UiImage", {"color": BACKDROP}), comp("ControlHint")]
    return text


def pop_in(text, seconds, start_scale=None):
    """A label that arrives large and shrinks to its size, fading out (with its backdrop) by
    `seconds`."""
    fields = {"seconds": seconds}
    if start_scale is not None:
        fields["startScale"] = start_scale
    text["components"].append(comp("PopIn", fields))
    return text


def touch_pad(name, text, control, anchor, offset, size=(200, 200)):
    """A dark pad with a large white label: it reads over the sky, the road and the white start
    line alike."""
    return obj(name, [
        layout(anchor, offset, size),
        comp("UiImage", {"color": [0.05, 0.09, 0.13, 0.72]}),
        comp("TouchPad", {"control": control}),
    ], [label("Label", text, "Center", (0, 0), (size[0] - 20, 80), 56, bold=True)])


def touch_pads():
    """Thumb-sized driving controls for touch screens, in the bottom corners either side of the
    banner: steering under the left thumb, pedals under the right. The inner pads end short of 435
    units from the edge, where the bottom banner's backdrop begins on a 640x480 screen."""
    return [
        touch_pad("Steer Left", "Left", "SteerLeft", "BottomLeft", (20, -30)),
        touch_pad("Steer Right", "Right", "SteerRight", "BottomLeft", (230, -30)),
        touch_pad("Brake", "Brake", "Brake", "BottomRight", (-230, -30)),
        touch_pad("Accelerate", "Go", "Accelerate", "BottomRight", (-20, -30), (200, 250)),
    ]


def hidden_under_end_of_race():
    """The touch pads and the hint go while the win banner or an end-of-race panel is up; the
    pause button stays, shown and hidden with the controls as the race decides."""
    controls = ["Controls Hint", "Steer Left", "Steer Right", "Brake", "Accelerate"]
    return comp("HiddenUnderPanels", {
        "hidden": [f"/Canvas/Game Control/{name}" for name in controls],
        "panels": ["/Canvas/Win Banner", "/Canvas/Failed Panel", "/Canvas/Level Complete Panel"]})


def standings():
    rows = [("Player Places", "You", PLAYER_COLOR)] + [
        (f"Car {n} Places", RIVAL_NAMES[n], rival_color(n)) for n in (1, 2, 3)]
    places = ["1st", "2nd", "3rd", "4th"]
    children = []
    for row, (name, title, colour) in enumerate(rows):
        markers = [label(f"Place {i + 1}", place, "Right", (0, 0), (110, 60), 40, active=False)
                   for i, place in enumerate(places)]
        swatch = obj("Swatch", [layout("Left", (0, 0), (26, 26)), comp("UiImage", {"color": colour})])
        children.append(obj(name, [layout("TopLeft", (15, 15 + 70 * row), (300, 60))],
                            [swatch, label("Name", title, "Left", (38, 0), (160, 60), 40,
                                           align="Left")] + markers))
    # A row shows only while its car races; the rows on show stack at the top of the panel,
    # which shrinks to them.
    shown_rows = comp("StandingsRows", {
        "rows": [f"/Canvas/Standings/{name}" for name, _, _ in rows],
        "cars": ["/Cars/Player"] + [f"/Cars/Car {n}" for n in range(1, 4)],
        "padding": 15, "rowGap": 10})
    return obj("Standings", [layout("TopLeft", (40, 360), (330, 300)),
                             comp("UiImage", {"color": BACKDROP}), shown_rows], children)


def canvas():
    completed_buttons = [button("Next Level", "Next level", (-495, -50), "nextlevel"),
                         button("Restart", "Restart", (-165, -50), "restart"),
                         button("Main Menu", "Main menu", (165, -50), "mainmenu"),
                         replay_button(495)]
    win_ad = comp("InterstitalAdsLevelWin", {"btns": [
        "/Canvas/Level Complete Panel/Next Level", "/Canvas/Level Complete Panel/Restart",
        "/Canvas/Level Complete Panel/Main Menu", "/Canvas/Level Complete Panel/Replay"]})
    return obj("Canvas", [layout("Stretch")], [
        # The track's name over the race, as every scene of the game shows its title.
        # Over the start cameras, fading in the race's first seconds.
        pop_in(label("Title", "Lake Circuit", "Top", (0, 30), (600, 60), 40), 13.0, 1.0),
        counter("Lap Display", "LAP", "TopLeft", (40, 30), ("Current Lap", "1"),
                ("Total Lap", "/1")),
        counter("Position Display", "POS", "TopRight", (-40, 30), ("Current Position", "-"),
                ("Total Car Pos", "/4")),
        *race_readouts(),
        minimap(),
        standings(),
        # Its list holds only level 1's circuit: it hides the list when it starts, after race
        # set-up, and a level circuit of another level hidden then would leave the computer
        # cars with nothing to drive.
        obj("Game Control", [layout("Stretch"),
                             comp("gameControl", {"LapsCarPath": ["/Levels/Level 1/Circuit"]}),
                             hidden_under_end_of_race()], [
            button("Pause", "", (-40, 180), "pause", anchor="TopRight", size=(130, 100),
                   icon_sprite="pause"),
            # Under the speed, over the sky: clear of the car and of the banner area, on a
            # backdrop as the start gantry passes behind it.
            # It says its piece over the start and the first seconds of the race, then fades.
            pop_in(hint(label("Controls Hint", "Arrows steer, up drives, down brakes", "Top",
                              (0, 215), (760, 50), 32)), 10.0, 1.0),
            *touch_pads(),
            wrong_way_sign(),
        ]),
        # 3, 2, 1 with the count's beeps, each bursting in and fading within its second.
        pop_in(label("Countdown Text", "3", "Center", (0, 0), (500, 320), 220, active=False,
                     color=[1.0, 0.95, 0.88, 1.0], bold=True), 0.95, 2.4),
        # Shown for the game manager's two seconds of start sign.
        pop_in(label("Go Text", "GO!", "Center", (0, 0), (700, 320), 220, active=False,
                     color=GOLD, bold=True), 2.0),
        label("Ring Effect", "+1 RING", "Top", (0, 275), (600, 110), 72, active=False, bold=True),
        # It bursts in and stays while the race holds the car at the finish.
        pop_in(label("Win Banner", "YOU WIN!", "Center", (0, -80), (1200, 260), 160,
                     active=False, color=GOLD, bold=True), 3600.0, 2.2),
        panel("Pause Panel", "Paused", [
            button("Resume", "Resume", (-320, -60), "resume"),
            button("Restart", "Restart", (0, -60), "restart"),
            button("Main Menu", "Main menu", (320, -60), "mainmenu"),
            settings_button()], [default_focus("Pause Panel", "Resume")]),
        results_panel("Failed Panel", "Race lost", [
            button("Restart", "Restart", (-330, -50), "restart"),
            button("Main Menu", "Main menu", (0, -50), "mainmenu"),
            replay_button(330),
            best_line("Best Lap Line", 140)], unlocks=False),
        results_panel("Level Complete Panel", "Level complete", completed_buttons + [
            best_line("Best Lap Line", 140), best_line("Best Time Line", 200)],
            unlocks=True, extra=[win_ad]),
        replay_panel(),
    ])
