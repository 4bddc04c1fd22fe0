"""Writes a generator's files, or with --check says which committed ones differ from a fresh run."""

import argparse
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def write_or_check(description, tool, outputs):
    """`outputs` yields (path, bytes). Returns the exit status: 1 when --check finds stale files."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    stale = []
    for path, data in outputs:
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path.relative_to(ROOT)))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    if stale:
        print(f"out of date (run tools/{tool}):", *stale, sep="\n  ")
        return 1
    return 0
