#!/usr/bin/env python3
"""Serves the browser build: web-serve.py DIR BIND PORT [CERT KEY] (https when a certificate is given;
port 0 takes a free one, and the first line printed names it).

"/" is the game's page. Files go out gzip-compressed to browsers that take it (the .wasm and .data
make up nearly all of the download), compressed once and kept beside the originals.
"""
import gzip
import http.server
import os
import ssl
import sys
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_request(self, code="-", size="-"):
        # Only what went wrong: a page load is a handful of requests that all succeed.
        if str(code) != "200":
            super().log_request(code, size)

    def do_GET(self):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        if path == "/":
            path = "/spacegaze.html"
        name = os.path.normpath(path.lstrip("/"))
        full = os.path.join(self.directory, name)
        if name.startswith("..") or os.path.isabs(name) or not os.path.isfile(full):
            self.send_error(404)
            return
        body_path, encoding = full, None
        if "gzip" in self.headers.get("Accept-Encoding", ""):
            gz = full + ".gz"
            if not os.path.exists(gz) or os.path.getmtime(gz) < os.path.getmtime(full):
                with open(full, "rb") as src, gzip.open(gz + ".tmp", "wb", 9) as dst:
                    dst.write(src.read())
                os.replace(gz + ".tmp", gz)
            body_path, encoding = gz, "gzip"
        with open(body_path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)


def main():
    directory, bind, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = lambda *a, **k: Handler(*a, directory=directory, **k)
    server = http.server.ThreadingHTTPServer((bind, port), handler)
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
