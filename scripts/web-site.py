#!/usr/bin/env python3
"""Makes the browser build's site: web-site.py GAME_DIR ICON_DIR WEB_SRC OUT_DIR.

GAME_DIR holds what emscripten wrote (spacegaze.html/.js/.wasm/.data, narrations.data/.json),
ICON_DIR the home-screen icons tools/icon drew (icon-192.png, icon-512.png, icon-maskable-512.png),
WEB_SRC the page's sources (sw.js). OUT_DIR gets exactly the files a web host serves, and nothing
of the build tree:

  index.html             the page (always asked again: Cache-Control no-cache, with validators)
  sw.js                  the service worker that keeps the game playable offline
  manifest.webmanifest   the web app manifest: name, icons, landscape, full screen
  icons/*.png            the home-screen icons
  build/NAME.HASH.EXT    the game's code and data, named after their content, cached for good
  _headers               the headers each of them wants, for the host (and scripts/web-serve.py)
"""
import hashlib
import json
import os
import shutil
import sys

HASHED = ["spacegaze.js", "spacegaze.wasm", "spacegaze.data", "narrations.data", "narrations.json"]
FIRST = ["spacegaze.js", "spacegaze.wasm", "spacegaze.data"]  # what the menu waits for
LATE = ["narrations.data", "narrations.json"]  # fetched once the game runs
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
         ".webmanifest": "application/manifest+json"}

HEADERS_INTRO = """\
# The headers the game's files want, in the _headers format of Netlify and Cloudflare Pages
# (a path, then its headers indented under it; a path ending in * covers all below it). On
# another host, set the same: every rule below says what it is for. scripts/web-serve.py, the
# development server, answers by this file too.
#
# - build/ holds the code and data, each named after its content's hash: a new build has new
#   names, so a browser may keep these for a year without asking again.
# - The page, the service worker and the manifest keep their names across builds: they are
#   asked for again on every visit and answered from the host's validators (ETag or
#   Last-Modified) when unchanged, so a new build is seen at once.
# - The service worker is at the top of the site, so its scope is the whole game wherever the
#   site is put; it needs no Service-Worker-Allowed header.
# - The WebAssembly must go out as application/wasm (the browser compiles it while it streams
#   in) and the manifest as application/manifest+json.
"""


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def main():
    game, icons, web_src, out = sys.argv[1:5]
    tmp = out + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(os.path.join(tmp, "build"))
    os.makedirs(os.path.join(tmp, "icons"))

    files, sizes = {}, {}
    for name in HASHED:
        src = os.path.join(game, name)
        stem, ext = os.path.splitext(name)
        published = f"build/{stem}.{digest(src)[:16]}{ext}"
        shutil.copyfile(src, os.path.join(tmp, published))
        files[name] = published
        if name in FIRST:
            sizes[name] = os.path.getsize(src)
    for icon in ICONS:
        shutil.copyfile(os.path.join(icons, icon), os.path.join(tmp, "icons", icon))

    with open(os.path.join(game, "spacegaze.html"), encoding="utf-8") as f:
        page = f.read()
    for marker, value in (("/*@SG_FILES@*/{}", files), ("/*@SG_SIZES@*/{}", sizes)):
        if marker not in page:
            sys.exit(f"web-site.py: the page has no {marker}")
        page = page.replace(marker, json.dumps(value, sort_keys=True))
    script = 'src="spacegaze.js"'
    if script not in page:
        sys.exit("web-site.py: the page does not load spacegaze.js")
    page = page.replace(script, f'src="{files["spacegaze.js"]}"')
    with open(os.path.join(tmp, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)

    manifest = {
        "name": "Space Gaze",
        "short_name": "Space Gaze",
        "description": "A space game for a phone in a VR viewer: a tour of the solar system and a space battle.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": "#05070f",
        "theme_color": "#05070f",
        "icons": [
            {"src": "icons/icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icons/icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            # Full bleed, its picture inside the middle 80 %: a phone crops it to its own shape.
            {"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    with open(os.path.join(tmp, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")

    precache = [files[n] for n in FIRST] + ["manifest.webmanifest"] + [f"icons/{i}" for i in ICONS]
    late = [files[n] for n in LATE]
    version = hashlib.sha256(json.dumps([files, page], sort_keys=True).encode()).hexdigest()[:16]
    with open(os.path.join(web_src, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    for marker, value in (("@SG_VERSION@", version), ("/*@SG_PRECACHE@*/[]", json.dumps(precache)),
                          ("/*@SG_KEEP@*/[]", json.dumps(late))):
        if marker not in sw:
            sys.exit(f"web-site.py: sw.js has no {marker}")
        sw = sw.replace(marker, value)
    with open(os.path.join(tmp, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)

    rules = [("/*", {"X-Content-Type-Options": "nosniff"}),
             ("/", {"Cache-Control": "no-cache", "Content-Type": TYPES[".html"]}),
             ("/index.html", {"Cache-Control": "no-cache", "Content-Type": TYPES[".html"]}),
             ("/sw.js", {"Cache-Control": "no-cache", "Content-Type": TYPES[".js"]}),
             ("/manifest.webmanifest", {"Cache-Control": "no-cache", "Content-Type": TYPES[".webmanifest"]}),
             ("/icons/*", {"Cache-Control": "no-cache", "Content-Type": TYPES[".png"]}),
             ("/build/*", {"Cache-Control": "public, max-age=31536000, immutable"})]
    rules += [("/" + files[n], {"Content-Type": TYPES[os.path.splitext(n)[1]]}) for n in HASHED]
    with open(os.path.join(tmp, "_headers"), "w", encoding="utf-8") as f:
        f.write(HEADERS_INTRO)
        for path, headers in rules:
            f.write(f"\n{path}\n")
            for k, v in headers.items():
                f.write(f"  {k}: {v}\n")

    shutil.rmtree(out, ignore_errors=True)
    os.replace(tmp, out)
    total = sum(sizes.values())
    print(f"web-site.py: {out}: the menu waits for {total // 1024} kB (before compression)")


if __name__ == "__main__":
    main()
