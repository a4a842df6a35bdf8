#!/usr/bin/env python3
"""Serves the browser site (build-web/dist/, made by scripts/web.sh) as a
static host would: only the files in that folder, no directory listings, no
links out of it, the pre-compressed .br/.gz copies to browsers that take
them, and cache headers that let fingerprinted files be kept for ever while
the page, the manifest and the service worker are asked for again."""
import argparse
import email.utils
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
}
# name.<12 hex>.ext: its content never changes under that name.
FINGERPRINTED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "TintloopSite"
    sys_version = ""
    protocol_version = "HTTP/1.1"  # one connection for the page's several files

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def local_file(self):
        """The file under the root this request names, or None. Hidden
        names, compressed copies asked for directly, folders and anything
        whose real path leaves the root (a link, ..) are not served."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path or "\\" in path:
            return None
        parts = [p for p in path.split("/") if p]
        if any(p.startswith(".") for p in parts):
            return None
        if not parts or path.endswith("/"):
            parts.append("index.html")
        if parts[-1].endswith((".br", ".gz")):
            return None
        root = self.server.root
        full = os.path.realpath(os.path.join(root, *parts))
        if os.path.commonpath([root, full]) != root or not os.path.isfile(full):
            return None
        return full

    def chosen_encoding(self, full):
        accepted = {a.split(";")[0].strip().lower() for a in self.headers.get("Accept-Encoding", "").split(",")}
        for name, suffix in ENCODINGS:
            if name in accepted:
                copy = full + suffix
                real = os.path.realpath(copy)
                if os.path.isfile(copy) and os.path.dirname(real) == os.path.dirname(full):
                    return name, copy
        return None, full

    def answer(self, body):
        full = self.local_file()
        if full is None:
            self.send_error(404, "Not found")
            return
        encoding, send = self.chosen_encoding(full)
        ext = os.path.splitext(full)[1]
        try:
            with open(send, "rb") as fh:
                data = fh.read()
            mtime = os.path.getmtime(send)
        except OSError:
            self.send_error(404, "Not found")
            return
        # Asked again (no-cache), an unchanged file costs a 304 and no body.
        tag = '"%x-%x-%s"' % (int(mtime * 1e6), len(data), encoding or "identity")
        fresh = tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        code = 304 if fresh else 200
        body = body and not fresh
        # The log line tells the bytes sent, so a test can add up a visit.
        self.log_request(code, 0 if fresh else len(data))
        self.send_response_only(code)
        self.send_header("Server", self.version_string())
        self.send_header("Date", self.date_time_string())
        self.send_header("ETag", tag)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        if not fresh:
            self.send_header("Content-Length", str(len(data)))
        self.send_header("Last-Modified", email.utils.formatdate(mtime, usegmt=True))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if os.path.exists(full + ".br") or os.path.exists(full + ".gz"):
            self.send_header("Vary", "Accept-Encoding")
        if FINGERPRINTED.search(os.path.basename(full)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The page, manifest, service worker and favicon: always asked again.
            self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if body:
            self.wfile.write(data)

    def send_error(self, code, message=None, explain=None):
        # A short plain answer: no server paths, no listing.
        text = ("%d %s\n" % (code, message or "")).encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(text)

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", required=True, help="the site folder to serve (build-web/dist)")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080, help="port (default 8080; 0 picks a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print("web_server: %s has no index.html; build the site with scripts/web.sh --build-only" % args.dir,
              file=sys.stderr)
        return 1
    with http.server.ThreadingHTTPServer((args.host, args.port), Handler) as server:
        server.root = root
        server.quiet = args.quiet
        host, port = server.server_address[:2]
        print(f"serving {args.dir} on http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
