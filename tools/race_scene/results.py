"""The finish panels' results: the finishing order with each racer's colour, time and gap, the
player's laps, the score and what the win unlocked, which the ResultsPanel on each panel writes
from the race's RaceResults. Also who the racers are: the rivals' names and colours, which the
standings and the map show too."""

from car_table import GARAGE, RIVALS

from .scene_json import comp, obj

GOLD = [1.0, 0.85, 0.1, 1.0]
# The player's mark on the map and in the results: a colour no rival wears.
PLAYER_COLOR = [0.25, 0.85, 1.0, 1.0]
PLAYER_NAME = "You"
# Car N's driver.
RIVAL_NAMES = {1: "Mika", 2: "Vera", 3: "Otto"}
# The racers in the results' order: the player, then car 1 to 3.
NAMES = [PLAYER_NAME] + [RIVAL_NAMES[n] for n in (1, 2, 3)]
COLORS = [PLAYER_COLOR] + [RIVALS[n].color for n in (1, 2, 3)]
MAX_LAPS = 6
# The finish panels are raised above the screen's middle by PANEL_RAISE and kept short, so their
# buttons stay clear of a bottom banner even on a phone, where it takes the most of the screen.
PANEL_SIZE = (1400, 860)
PANEL_RAISE = 80


def rival_color(number):
    return RIVALS[number].color


def _text(name, text, anchor, offset, size, font, align="Left", color=None):
    fields = {"text": text, "fontSize": font, "alignment": align}
    if color:
        fields["color"] = color
    return obj(name, [comp("UiLayout", {"anchor": anchor, "offset": list(offset),
                                        "size": list(size)}),
                      comp("TextLabel", fields)])


def _row(number):
    return obj(f"Row {number}", [comp("UiLayout", {"anchor": "TopLeft",
                                                   "offset": [0, 62 * (number - 1)],
                                                   "size": [780, 56]})], [
        _text("Place", "", "Left", (0, 0), (90, 56), 40),
        obj("Swatch", [comp("UiLayout", {"anchor": "Left", "offset": [100, 0],
                                         "size": [28, 28]}),
                       comp("UiImage", {"color": [1, 1, 1, 1]})]),
        _text("Name", "", "Left", (145, 0), (250, 56), 40),
        _text("Time", "", "Left", (400, 0), (170, 56), 40, align="Right"),
        _text("Gap", "", "Left", (590, 0), (190, 56), 34, align="Right"),
    ])


def results(panel_path, unlocks):
    """The panel's result objects and its ResultsPanel; `unlocks`: whether it tells what the
    win unlocked."""
    children = [
        obj("Results", [comp("UiLayout", {"anchor": "TopLeft", "offset": [60, 150],
                                          "size": [780, 244]})],
            [_row(n) for n in range(1, 5)]),
        obj("Laps", [comp("UiLayout", {"anchor": "TopRight", "offset": [-60, 150],
                                       "size": [440, 320]})],
            [_text("Title", "Your laps", "TopLeft", (0, 0), (440, 46), 36)] +
            [_text(f"Lap {n}", "", "TopLeft", (0, 50 + 44 * (n - 1)), (440, 42), 34)
             for n in range(1, MAX_LAPS + 1)]),
        _text("Score", "", "TopLeft", (60, 410), (780, 56), 40),
    ]
    fields = {
        "results": "/Race",
        "score": "/Race",
        "rows": [f"{panel_path}/Results/Row {n}" for n in range(1, 5)],
        "lapRows": [f"{panel_path}/Laps/Lap {n}" for n in range(1, MAX_LAPS + 1)],
        "scoreText": f"{panel_path}/Score",
        "bestLapColor": GOLD,
    }
    if unlocks:
        children.append(_text("Unlocked", "", "TopLeft", (60, 470), (1280, 56), 40,
                              color=GOLD))
        fields["unlockText"] = f"{panel_path}/Unlocked"
    return comp("ResultsPanel", fields), children


def race_results(levels):
    """The component on the race object that times every racer's finish."""
    return comp("RaceResults", {
        "hud": "/Race",
        "levelRows": levels,
        "cars": ["/Cars/Player"] + [f"/Cars/Car {n}" for n in (1, 2, 3)],
        "names": NAMES,
        "colors": COLORS,
        # The garage car a first win of each level unlocks (the car table's unlock rules), and
        # the saved key by which its ad or its purchase may have unlocked it before.
        "carUnlocks": [unlocked_by(level).name if unlocked_by(level) else ""
                       for level in unlock_levels()],
        "carUnlockKeys": [unlocked_by(level).ad_key if unlocked_by(level) else ""
                          for level in unlock_levels()],
    })


def unlock_levels():
    return range(1, max(car.unlocked_by for car in GARAGE) + 1)


def unlocked_by(level):
    """The garage car a first win of `level` unlocks, or None."""
    return next((car for car in GARAGE if car.unlocked_by == level), None)
