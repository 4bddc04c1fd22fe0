#!/usr/bin/env python3
"""Makes the web build into a site any static host serves at its root: index.html (the page),
the program (lakerace.js, .wasm) and its packed content (lakerace.data), the content files the
package leaves out for the page to fetch after the menu shows (the race music, under later/), the
install manifest and its icons, a service worker that keeps every file for offline play keyed by
its content hash, and beside each file that compresses a brotli (.br) and a gzip (.gz) copy for
a server that hands those out (tools/web/serve.py does).

    make_site.py --build build/web/src/app --content content --out build/web/site
"""

import argparse
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
PROGRAM = "lakerace"
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".wav"}
# Content the game never reads.
NOT_CONTENT = {"README.md"}
LATER_MARK = "[/*later files*/]"
THEME = "#0d3660"

MANIFEST = {
    "name": "Lake Race",
    "short_name": "Lake Race",
    "description": "Arcade car racing round the lake: a championship, free driving and a garage.",
    "id": "./",
    "start_url": "./",
    "scope": "./",
    "display": "fullscreen",
    "orientation": "landscape",
    "background_color": THEME,
    "theme_color": THEME,
    "icons": [
        {"src": "icons/lakerace-192.png", "sizes": "192x192", "type": "image/png"},
        {"src": "icons/lakerace-512.png", "sizes": "512x512", "type": "image/png"},
    ],
}


def packed_files(loader):
    """The content paths the program's data package holds, read from its loader."""
    return set(re.findall(r'"filename":\s*"/content/([^"]+)"', loader))


def later_files(content, packed):
    """Content files left out of the package, as paths relative to the content folder."""
    later = []
    for path in sorted(content.rglob("*")):
        relative = path.relative_to(content).as_posix()
        if path.is_file() and relative not in packed and path.name not in NOT_CONTENT:
            later.append(relative)
    return later


def write_compressed(path):
    data = path.read_bytes()
    brotli = subprocess.run(["brotli", "--best", "--stdout", str(path)], check=True,
                            stdout=subprocess.PIPE).stdout
    path.with_name(path.name + ".br").write_bytes(brotli)
    with open(path.with_name(path.name + ".gz"), "wb") as out:
        with gzip.GzipFile(fileobj=out, mode="wb", compresslevel=9, mtime=0, filename="") as gz:
            gz.write(data)


def service_worker(files):
    """The worker's script: the site's files with their hashes, then its fixed code."""
    listing = json.dumps(files, indent=1, sort_keys=True)
    return f"const FILES = {listing};\n" + (HERE / "service_worker.js").read_text()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=pathlib.Path, required=True)
    parser.add_argument("--content", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    loader = (args.build / f"{PROGRAM}.js").read_text()
    packed = packed_files(loader)
    if not packed:
        print(f"make_site: no packed content in {args.build / PROGRAM}.js", file=sys.stderr)
        return 1
    later = later_files(args.content, packed)

    if args.out.exists():
        shutil.rmtree(args.out)
    (args.out / "icons").mkdir(parents=True)
    page = (args.build / f"{PROGRAM}.html").read_text()
    if LATER_MARK not in page:
        print(f"make_site: the page has no {LATER_MARK} to fill", file=sys.stderr)
        return 1
    later_list = [{"path": f"/content/{p}", "url": f"later/{p}"} for p in later]
    (args.out / "index.html").write_text(page.replace(LATER_MARK, json.dumps(later_list)))
    for suffix in (".js", ".wasm", ".data"):
        shutil.copyfile(args.build / f"{PROGRAM}{suffix}", args.out / f"{PROGRAM}{suffix}")
    for relative in later:
        target = args.out / "later" / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(args.content / relative, target)
    for icon in (HERE / "icons").glob("*.png"):
        shutil.copyfile(icon, args.out / "icons" / icon.name)
    (args.out / "manifest.webmanifest").write_text(json.dumps(MANIFEST, indent=1) + "\n")

    files = {}
    for path in sorted(args.out.rglob("*")):
        if path.is_file():
            files[path.relative_to(args.out).as_posix()] = hashlib.sha256(
                path.read_bytes()).hexdigest()
    (args.out / "sw.js").write_text(service_worker(files))
    for path in sorted(args.out.rglob("*")):
        if path.is_file() and (path.suffix in COMPRESSED or path.name == "sw.js"):
            write_compressed(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
