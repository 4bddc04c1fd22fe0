"""The menu's championship panel in content/scenes/Loadingscene.json, written from the level
table (levels.py): one button per level, in a grid, with its best-time line and, from level 2,
its lock cover, and the lists of them the lock status and the bests read. A level whose row asks
for the ad first starts the menu's race sequence with its number (Loading.Level1 takes any);
the others race at once through their own Loading operation. The rest of the menu scene is
written by hand; only these parts are replaced."""

import math

from race_scene.levels import LEVELS
from race_scene.scene_edit import SceneText
from race_scene.scene_json import dump

PANEL = "/Canvas/LevelPanel"
# The grid: three levels a row while two rows hold them all, then as many columns as two rows
# need, narrower, within the panel's width.
ROW_PITCH, COLUMN_PITCH, PANEL_WIDTH = 320, 480, 1800
BUTTON_HEIGHT, BUTTON_WIDTH, GRID_MIDDLE = 240, 400, 40


def _layout(anchor, offset, size):
    return {"type": "UiLayout", "fields": {"anchor": anchor, "offset": offset, "size": size}}


def _text(text, size, alignment="Center"):
    return {"type": "TextLabel", "fields": {"text": text, "fontSize": size,
                                            "alignment": alignment}}


def lock_icon(anchor, offset, side):
    """The padlock drawn by tools/make_ui_art.py, on a lock cover."""
    return {"name": "Icon", "components": [_layout(anchor, offset, [side, side]),
                                           {"type": "UiImage",
                                            "fields": {"sprite": "ui/lock.png"}}]}


def grid(count):
    """Each level's offset from the panel's middle, and the buttons' width."""
    columns = 3 if count <= 6 else math.ceil(count / 2)
    rows = math.ceil(count / columns)
    pitch = min(COLUMN_PITCH, PANEL_WIDTH // columns)
    width = min(BUTTON_WIDTH, pitch - 80)
    offsets = []
    for index in range(count):
        row, column = divmod(index, columns)
        offsets.append([round((column - (columns - 1) / 2) * pitch),
                        round(GRID_MIDDLE + (row - (rows - 1) / 2) * ROW_PITCH)])
    return offsets, width


def button(number, level, offset, width):
    """Level `number`'s button: locked (not enabled) until the level before is won."""
    if level.ad_before_race:
        race = {"target": "/Menu", "component": "Loading", "operation": "Level1",
                "argument": number}
    else:
        race = {"target": "/Menu", "component": "Loading", "operation": f"Level{number}"}
    press = {"type": "UiButton"}
    if number > 1:
        press["enabled"] = False
    press["fields"] = {"onClick": [race, {"target": "*", "component": "AnalyticsHandler",
                                          "operation": "_SendEvents",
                                          "argument": f"level_{number}"}]}
    children = [
        {"name": "Label", "components": [_text(f"Level {number}", 56)]},
        {"name": "Best", "components": [_layout("Bottom", [0, -12], [width - 20, 44]),
                                        _text("", 30)]},
    ]
    if number > 1:
        children.append({"name": "Lock", "components": [
            {"type": "UiImage", "fields": {"color": [0, 0, 0, 0.6]}},
            _text("Locked", 48, "Bottom")], "children": [lock_icon("TopRight", [-12, 12], 80)]})
    return {"name": f"Level{number}",
            "components": [_layout("Center", offset, [width, BUTTON_HEIGHT]),
                           {"type": "UiImage", "fields": {"color": [0.07, 0.45, 0.5, 1]}},
                           press],
            "children": children}


def with_levels(text):
    """The menu scene `text` with its level panel written from the table; raises ValueError
    naming what it cannot find."""
    scene = SceneText("content/scenes/Loadingscene.json", text,
                      lambda value, indent: dump(value, len(indent) // 2))
    offsets, width = grid(len(LEVELS))
    numbers = range(1, len(LEVELS) + 1)
    scene.replace(scene.run(r"Level\d+", 'level button ("Level1")', scene.object("LevelPanel")),
                  [button(n, LEVELS[n - 1], offsets[n - 1], width) for n in numbers])
    panel = scene.object("LevelPanel")[0]
    locked = [n for n in numbers if n > 1]
    scene.set_field(scene.component("LevelLockStatus", panel), "Levels",
                    [f"{PANEL}/Level{n}" for n in locked])
    scene.set_field(scene.component("LevelLockStatus", panel), "Locks",
                    [f"{PANEL}/Level{n}/Lock" for n in locked])
    scene.set_field(scene.component("LevelBests", panel), "bestTexts",
                    [f"{PANEL}/Level{n}/Best" for n in numbers])
    return scene.text
