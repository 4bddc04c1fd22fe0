"""The garage's cars in content/scenes/garage.json, written from the car table (car_table.py):
the turntable's car bodies, the carousel's list of them, the stat bars' lists (CarStats), each
locked car's panel (lock marker, offer and ad unlock) and what the buy system knows of it (its
group, unlock level, ad key and price), so the garage shows and sells each car as it races. The
rest of the garage scene is written by hand; only these parts are replaced."""

from car_table import GARAGE
from race_scene.level_panel import lock_icon
from race_scene.scene_edit import SceneText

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
    return [("CarGarageButton", {"car_Acceleration": [car_path(i) for i in range(len(GARAGE))]}),
            ("CarStats", stats)]


def locked_cars():
    """(car number, row) of each car a won level unlocks."""
    return [(index + 1, row) for index, row in enumerate(GARAGE) if row.unlocked_by]


def _layout(anchor, offset, size):
    return {"type": "UiLayout", "fields": {"anchor": anchor, "offset": offset, "size": size}}


def _image(color):
    return {"type": "UiImage", "fields": {"color": color}}


def _text(text, size):
    return {"type": "TextLabel", "fields": {"text": text, "fontSize": size, "alignment": "Center"}}


def _call(operation):
    return {"target": "/Garage", "component": "CarBuySystem", "operation": operation}


def _label(text, size=44):
    return {"name": "Label", "components": [_text(text, size)]}


def lock_panel(number, row):
    """Car `number`'s locked-state group: its lock marker, its offer (a buy button when it has
    a price) and its ad unlock (a rewarded-ad button when it has an ad key)."""
    if row.price and not row.ad_key:
        raise ValueError(f"car {number} ({row.name}) has a price but no ad key to record a sale")
    offer = {"name": "Buy", "components": [_layout("BottomLeft", [0, 0], [440, 80]),
                                           _image([0.85, 0.65, 0.1, 1])]}
    if row.price:
        offer["components"].append({"type": "UiButton",
                                    "fields": {"onClick": [_call(f"car{number}Buy")]}})
        offer["children"] = [_label("Buy with score")]
    else:
        offer["components"].append(_text("Not for sale", 44))
    unlock = {"name": "Unlock", "components": [_layout("BottomRight", [0, 0], [440, 80]),
                                               _image([0.2, 0.6, 0.3, 1])]}
    if row.ad_key:
        unlock["components"] += [
            {"type": "UiButton"},
            {"type": "WatchVideo", "fields": {"RewadFunction": [_call(f"car{number}AddBuy")]}}]
        unlock["children"] = [_label("Watch an ad to unlock")]
    else:
        unlock["components"].append(
            _text(f"Win the championship's level {row.unlocked_by}", 30))
    lock = {"name": "Lock", "components": [
        _layout("Top", [0, 0], [900, 70]), _image([0, 0, 0, 0.6]),
        {"type": "TextLabel", "fields": {
            "text": f"Locked: win level {row.unlocked_by} to unlock", "fontSize": 48,
            "alignment": "Center"}}], "children": [lock_icon("Left", [8, 0], 54)]}
    return {"name": f"Car{number}Locked",
            "components": [_layout("Center", [0, 270], [900, 160])],
            "children": [lock, offer, unlock]}


def buy_system():
    """The buy system's component: each locked car's group, unlock rule and price."""
    fields = {}
    for number, row in locked_cars():
        panel = f"/Canvas/Car{number}Locked"
        fields.update({f"Lock{number}": f"{panel}/Lock", f"Buy{number}": f"{panel}/Buy",
                       f"S{number}": f"{panel}/Unlock",
                       f"car{number}UnlockLevel": row.unlocked_by})
        if row.ad_key:
            fields[f"car{number}AdKey"] = row.ad_key
        if row.price:
            fields[f"car{number}Price"] = row.price
            fields[f"car{number}PriceLabel"] = f"{panel}/Buy/Label"
    fields.update({"select": "/Canvas/Select", "scoreLabel": "/Canvas/Score/Value",
                   "buyMessage": "/Canvas/Buy Message"})
    return {"type": "CarBuySystem", "fields": fields}


def with_cars(text):
    """The garage scene `text` with its cars written from the table; raises ValueError naming
    what it cannot find."""
    scene = SceneText("content/scenes/garage.json", text)
    scene.replace(scene.object("Turntable"), [turntable()])
    scene.replace(scene.component("CarBuySystem"), [buy_system()])
    # The lock panels, one after the other where the first stands.
    scene.replace(scene.run(r"Car\d+Locked", 'lock panel ("Car2Locked")', (0, len(scene.text))),
                  [lock_panel(number, row) for number, row in locked_cars()])
    for component, fields in component_lists():
        for field, value in fields.items():
            scene.set_field(scene.component(component), field, value)
    return scene.text
