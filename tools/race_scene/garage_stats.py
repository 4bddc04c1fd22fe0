"""The garage's stat bars (the CarStats component of content/scenes/garage.json), written from
the garage cars' tuning in cars.py so the garage shows the handling each car races with. The
rest of the garage scene is written by hand; only the stat lists in CarStats are replaced."""

import json
import re

from .cars import GARAGE_TUNING

STATS = ("topSpeed", "acceleration", "braking", "grip")


def stat_lists():
    lists = {"names": [name for name, _ in GARAGE_TUNING]}
    for stat in STATS:
        lists[stat] = [tuning[stat] for _, tuning in GARAGE_TUNING]
    return lists


def with_stats(text):
    """The garage scene `text` with its CarStats lists set from the tuning; raises ValueError
    naming what it cannot find."""
    start = text.find('"type": "CarStats"')
    if start < 0:
        raise ValueError("content/scenes/garage.json has no CarStats component")
    for field, values in stat_lists().items():
        pattern = re.compile(r'"%s": \[[^\]]*\]' % field)
        found = pattern.search(text, start)
        if not found:
            raise ValueError(f"the garage's CarStats has no \"{field}\" list")
        line = f'"{field}": {json.dumps(values)}'
        text = text[:found.start()] + line + text[found.end():]
    return text
