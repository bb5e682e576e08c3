#!/usr/bin/env python3
"""Serves the browser build's site: web-serve.py SITE BIND PORT [CERT KEY] (https when a
certificate is given; port 0 takes a free one, and the first line printed names it).

SITE is what scripts/web-site.py made, and only its files are served: anything else, the site's
own _headers file and dot-files among them, is a 404. Each answer carries the headers _headers
gives its path (caching, types), as a static host would send them, with an ETag to revalidate
by; files go out gzip-compressed to browsers that take it (the .wasm and .data are nearly all
of the download), compressed once per change and kept in memory.
"""
import gzip
import hashlib
import http.server
import os
import ssl
import sys
import threading
import urllib.parse


def read_rules(path):
    """_headers as [(pattern, {name: value})], in file order."""
    rules, current = [], None
    with open(path, encoding="utf-8") as f:
        for line in f:
            text = line.rstrip("\n")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            if text[0] in " \t":
                if current is None:
                    raise ValueError(f"{path}: a header before any path: {text.strip()}")
                name, _, value = text.strip().partition(":")
                current[1][name.strip()] = value.strip()
            else:
                current = (text.strip(), {})
                rules.append(current)
    return rules


def headers_for(rules, path):
    out = {}
    for pattern, headers in rules:
        if pattern == path or (pattern.endswith("*") and path.startswith(pattern[:-1])):
            out.update(headers)
    return out


class Site:
    def __init__(self, directory):
        self.directory = os.path.realpath(directory)
        self.rules = read_rules(os.path.join(self.directory, "_headers"))
        self.cache = {}  # path -> (mtime, body, gzipped body, etag)
        self.lock = threading.Lock()

    def file(self, url_path):
        """The site's file for a request path, or None."""
        if url_path == "/":
            url_path = "/index.html"
        parts = url_path.lstrip("/").split("/")
        if any(p in ("", ".", "..") or p.startswith(".") for p in parts) or url_path == "/_headers":
            return None
        full = os.path.realpath(os.path.join(self.directory, *parts))
        if not full.startswith(self.directory + os.sep) or not os.path.isfile(full):
            return None
        return full

    def content(self, full):
        mtime = os.path.getmtime(full)
        with self.lock:
            hit = self.cache.get(full)
            if hit and hit[0] == mtime:
                return hit[1:]
        with open(full, "rb") as f:
            body = f.read()
        entry = (mtime, body, gzip.compress(body, 9, mtime=0), '"' + hashlib.sha256(body).hexdigest()[:20] + '"')
        with self.lock:
            self.cache[full] = entry
        return entry[1:]


class Handler(http.server.BaseHTTPRequestHandler):
    site = None

    def log_request(self, code="-", size="-"):
        # Only what went wrong: a page load is a handful of requests that all succeed.
        if str(code) not in ("200", "304"):
            super().log_request(code, size)

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        full = self.site.file(path)
        if full is None:
            self.send_error(404)
            return
        body, gzipped, etag = self.site.content(full)
        headers = headers_for(self.site.rules, path)
        headers.setdefault("Content-Type", "application/octet-stream")
        headers["ETag"] = etag
        headers["Vary"] = "Accept-Encoding"
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            for k, v in headers.items():
                if k != "Content-Type":
                    self.send_header(k, v)
            self.end_headers()
            return
        if "gzip" in self.headers.get("Accept-Encoding", ""):
            body = gzipped
            headers["Content-Encoding"] = "gzip"
        headers["Content-Length"] = str(len(body))
        self.send_response(200)
        for k, v in headers.items():
            self.send_header(k, v)
        self.end_headers()
        if not head:
            self.wfile.write(body)


def main():
    directory, bind, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    Handler.site = Site(directory)
    server = http.server.ThreadingHTTPServer((bind, port), Handler)
    if len(sys.argv) > 5:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[4], sys.argv[5])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    # The port actually bound (0 asks for any free one), for whoever started the server.
    print(f"serving {directory} on port {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
