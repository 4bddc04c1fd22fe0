#!/usr/bin/env python3
"""Builds the game's models into content/assets/models/ as glTF binaries: the four cars and the
scenery round the lake. Everything is modelled from code (tools/models/), with the standard
library only, and the output is the same on every run:

    python3 tools/make_models.py          # writes the files
    python3 tools/make_models.py --check  # fails if a committed file differs
"""

import sys

from generated_files import ROOT, write_or_check
from glb_writer import glb_bytes
from models.cars import cars
from models.scenery import scenery

OUT = ROOT / "content" / "assets" / "models"


def models():
    for stem, roots in (*cars(), *scenery()):
        yield OUT / f"{stem}.glb", glb_bytes(roots)


def main():
    return write_or_check(__doc__.splitlines()[0], "make_models.py", models())


if __name__ == "__main__":
    sys.exit(main())
