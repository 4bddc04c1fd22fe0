#!/usr/bin/env python3
"""Serves the web build's site (build/web/site) at the root of http://BIND:PORT/, handing out the
brotli or gzip copy beside a file when the browser takes it. The page needs no special headers:
any static host serves it as well, only bigger without the compressed copies.
Usage: serve.py [--port 8080] [--bind 127.0.0.1] [DIR]"""

import argparse
import email.utils
import functools
import http.server
import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = {part.split(";")[0].strip() for part in
                    self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_file(path + suffix, self.guess_type(path), encoding)
        return super().send_head()

    def send_file(self, path, content_type, encoding):
        """The compressed copy, or 304 when the browser's copy is as new (as for plain files)."""
        status = os.stat(path)
        modified = email.utils.formatdate(int(status.st_mtime), usegmt=True)
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return None
        handle = open(path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return handle

    def end_headers(self):
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("dir", nargs="?", default=str(ROOT / "build" / "web" / "site"))
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        print(f"lakerace: serving {args.dir} on http://{args.bind}:{server.server_port}/",
              flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
