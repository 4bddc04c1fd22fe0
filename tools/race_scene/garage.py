"""The garage's cars in content/scenes/garage.json, written from the car table (car_table.py):
the turntable's car bodies, the carousel's list of them, the stat bars' lists (CarStats) and
the offers' prices, so the garage shows each car as it races. The rest of the garage scene (its
panels and each locked car's lock marker, offer and ad unlock) is written by hand; only these
parts are replaced."""

import json
import re

from car_table import GARAGE

STATS = ("topSpeed", "acceleration", "braking", "grip")
MODELS = "assets/models"
# The turntable's wheel, which its tyre follows, and where a car's body sits on it.
BODY = [0, 0.5, 0]
WHEEL = [0.8, 0.35, 1.3]


def car_path(index):
    return f"/Turntable/Car{index + 1}"


def turntable():
    def car(index, row):
        name = f"Car{index + 1}"
        return {
            "name": name,
            "components": [{"type": "MeshRenderer",
                            "fields": {"model": f"{MODELS}/{row.model}.glb"}}],
            # The carousel starts on the first car.
            "active": index == 0,
            "children": [
                {"name": "Body", "transform": {"position": BODY}},
                {"name": "Wheel", "transform": {"position": WHEEL}},
                {"name": "Tyre", "transform": {"position": WHEEL}, "components": [
                    {"type": "CarParentTyre", "fields": {"cartyre": f"{car_path(index)}/Wheel"}}]},
            ],
        }
    return {"name": "Turntable", "components": [{"type": "CarRotation"}],
            "children": [car(index, row) for index, row in enumerate(GARAGE)]}


def component_lists():
    """(component type, {field: value}) of the fields written from the table."""
    stats = {"names": [row.name for row in GARAGE]}
    for stat in STATS:
        stats[stat] = [row.tuning[stat] for row in GARAGE]
    prices = {f"car{index + 1}Price": row.price
              for index, row in enumerate(GARAGE) if row.price}
    return [("CarGarageButton", {"car_Acceleration": [car_path(i) for i in range(len(GARAGE))]}),
            ("CarStats", stats),
            ("CarBuySystem", prices)]


def _object_bounds(text, name):
    """Where the object named `name` starts and ends in `text`: its braces."""
    at = text.find(f'"name": "{name}"')
    if at < 0:
        raise ValueError(f"content/scenes/garage.json has no object \"{name}\"")
    start = text.rfind("{", 0, at)
    depth, in_string, escaped = 0, False, False
    for end in range(start, len(text)):
        c = text[end]
        if in_string:
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return start, end + 1
    raise ValueError(f"the object \"{name}\" in content/scenes/garage.json is not closed")


def with_cars(text):
    """The garage scene `text` with its cars written from the table; raises ValueError naming
    what it cannot find."""
    start, end = _object_bounds(text, "Turntable")
    indent = start - text.rfind("\n", 0, start) - 1
    written = json.dumps(turntable(), indent=2).replace("\n", "\n" + " " * indent)
    text = text[:start] + written + text[end:]
    for component, fields in component_lists():
        at = text.find(f'"type": "{component}"')
        if at < 0:
            raise ValueError(f"content/scenes/garage.json has no {component} component")
        for field, value in fields.items():
            pattern = re.compile(r'"%s": (\[[^\]]*\]|[-0-9.]+)' % field)
            found = pattern.search(text, at)
            if not found:
                raise ValueError(f"the garage's {component} has no \"{field}\"")
            line = f'"{field}": {json.dumps(value)}'
            text = text[:found.start()] + line + text[found.end():]
    return text
