#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves the browser build's folder on 127.0.0.1 (scripts/web.sh --serve).

    web-serve.py FOLDER PORT

The build runs without threads, so it needs no cross-origin isolation; the headers sent
say what each file is (.wasm must be application/wasm for the browser to compile it as it
arrives) and that nothing is cached, so a rebuilt game is the one a reload gets.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):  # one line a request, on standard error
        sys.stderr.write("%s\n" % (format % args))


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit("usage: web-serve.py FOLDER PORT")
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
