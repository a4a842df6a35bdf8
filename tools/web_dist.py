#!/usr/bin/env python3
"""Makes the deployable browser site (dist/) from the web build.

Only the files the page needs go in: the page, its loader, the game's js,
wasm and data, the fonts cut to the glyphs the game draws, the icons, the
manifest and the service worker. Every file the page loads by name carries a
hash of its content in that name, so a host may cache it for ever and an
update never mixes an old file with a new one; the page, the manifest, the
service worker and the favicon keep fixed names and are served no-cache.
Each text-like file gets a .br and a .gz copy beside it for the server.

  web_dist.py --build build-web --page index.html --site site/ --source . \\
              --fonts /usr/share/fonts/truetype/dejavu --out build-web/dist
"""
import argparse
import gzip
import hashlib
import io
import json
import logging
import os
import re
import shutil
import sys
import tempfile

import brotli
from fontTools import subset

FONTS = {"DejaVuSans.ttf": "tintloop-sans.woff2", "DejaVuSans-Bold.ttf": "tintloop-sans-bold.woff2"}
GAME_FILES = ["tintloop.js", "tintloop.wasm", "tintloop.data"]
# Fixed names: what a browser or host asks for by that name, or what tells it
# which fingerprinted files belong together.
FIXED = {"index.html", "sw.js", "manifest.webmanifest", "favicon.ico"}
# Filled in here rather than copied: the loader goes into the page, the
# manifest and the service worker get the fingerprinted names.
SITE_TEXT = {"loader.js", "sw.js", "manifest.webmanifest"}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".ico", ".svg"}
MARKER = ".tintloop-dist"


def game_glyphs(source):
    """Every character the game can draw: printable ASCII (numbers, names,
    typed codes) and each other character written in its sources, escaped
    (\\u2699) or as it is."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {"\u00a0"}
    for top in ("src",):
        for folder, _, files in os.walk(os.path.join(source, top)):
            for name in files:
                if not name.endswith((".cpp", ".hpp")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    text = f.read()
                chars |= {ch for ch in text if ord(ch) > 0x7E}
                chars |= {chr(int(h, 16)) for h in re.findall(r"\\u([0-9A-Fa-f]{4})", text)}
                chars |= {chr(int(h, 16)) for h in re.findall(r"\\U([0-9A-Fa-f]{8})", text)}
    return "".join(sorted(chars))


def subset_font(path, glyphs):
    # fontTools names each table it drops (DejaVu's FFTM, say): nothing to act on.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.hinting = False  # the browser draws these at large sizes, anti-aliased
    options.name_IDs = [1, 2]
    font = subset.load_font(path, options)
    sub = subset.Subsetter(options)
    sub.populate(text=glyphs)
    sub.subset(font)
    out = io.BytesIO()
    subset.save_font(font, out, options)
    return out.getvalue()


def fingerprint(name, data):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, hashlib.sha256(data).hexdigest()[:12], ext)


def replace_names(text, names):
    # Only whole quoted names: "tintloop.js" but never "mytintloop.js".
    for plain, hashed in names.items():
        text = re.sub(r'(["\'])' + re.escape(plain) + r'\1', lambda m: m.group(1) + hashed + m.group(1), text)
    return text


def build_site(args):
    files = {}   # name in dist -> bytes
    names = {}   # the name the page and the game ask for -> the name in dist
    sizes = {}   # the same plain names -> bytes, for the loading bar

    def add(plain, data, fixed=False):
        name = plain if fixed else fingerprint(plain, data)
        files[name] = data
        names[plain] = name
        sizes[plain] = len(data)

    for f in GAME_FILES:
        with open(os.path.join(args.build, f), "rb") as fh:
            add(f, fh.read())
    glyphs = game_glyphs(args.source)
    for ttf, woff2 in FONTS.items():
        add(woff2, subset_font(os.path.join(args.fonts, ttf), glyphs))
    site_text = {}
    for f in sorted(os.listdir(args.site)):
        with open(os.path.join(args.site, f), "rb") as fh:
            data = fh.read()
        if f in SITE_TEXT:
            site_text[f] = data.decode("utf-8")
        else:
            add(f, data, fixed=f in FIXED)
    missing = SITE_TEXT - set(site_text)
    if missing:
        sys.exit("web_dist: the site folder lacks " + ", ".join(sorted(missing)))

    # The manifest names the icons by their dist names; the page names the
    # manifest, the icons and every file the loader fetches.
    manifest = replace_names(site_text.pop("manifest.webmanifest"), names)
    files["manifest.webmanifest"] = manifest.encode("utf-8")
    loads = {p: {"url": names[p], "size": sizes[p]} for p in GAME_FILES + list(FONTS.values())}
    with open(args.page, encoding="utf-8") as fh:
        page = fh.read()
    # The build's name: a hash of everything that goes into the site.
    whole = hashlib.sha256(args.label.encode("utf-8"))
    for part in [files[n] for n in sorted(files)] + [page] + [site_text[n] for n in sorted(site_text)]:
        whole.update(hashlib.sha256(part if isinstance(part, bytes) else part.encode("utf-8")).digest())
    build_id = whole.hexdigest()[:12]
    tag = '<script src="tintloop.js"></script>'
    if tag not in page:
        sys.exit("web_dist: the page has no %s to put the loader in" % tag)
    head, tail = page.split(tag, 1)
    loader = "<script>\nvar TL_SITE = %s;\n%s</script>" % (
        json.dumps({"build": build_id, "label": args.label, "files": loads}, sort_keys=True),
        site_text.pop("loader.js"))
    page = replace_names(head, names) + loader + replace_names(tail, names)
    files["index.html"] = page.encode("utf-8")

    # The service worker keeps the page and every file it names for offline starts.
    cached = sorted(n for n in files if n not in {"sw.js"})
    worker = site_text.pop("sw.js")
    worker = worker.replace("'@BUILD@'", json.dumps(build_id)).replace("['@FILES@']", json.dumps(cached))
    if "@BUILD@" in worker or "@FILES@" in worker:
        sys.exit("web_dist: sw.js lacks its build or file list placeholders")
    files["sw.js"] = worker.encode("utf-8")
    return files, names, build_id


def compress(files):
    out = {}
    for name, data in files.items():
        out[name] = data
        if os.path.splitext(name)[1] not in COMPRESSED or len(data) < 256:
            continue
        out[name + ".br"] = brotli.compress(data, quality=11)
        buf = io.BytesIO()
        with gzip.GzipFile(fileobj=buf, mode="wb", compresslevel=9, mtime=0, filename="") as gz:
            gz.write(data)
        out[name + ".gz"] = buf.getvalue()
    return out


def write_dist(out_dir, files):
    # Written beside the old folder and swapped in, so a server serving it
    # never sees half a site.
    parent = os.path.dirname(os.path.abspath(out_dir))
    os.makedirs(parent, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix=".dist-", dir=parent)
    for name, data in files.items():
        with open(os.path.join(tmp, name), "wb") as fh:
            fh.write(data)
    os.chmod(tmp, 0o755)
    if os.path.exists(out_dir):
        if not os.path.exists(os.path.join(out_dir, MARKER)) and os.listdir(out_dir):
            shutil.rmtree(tmp)
            sys.exit("web_dist: %s exists and is not a site made here; not replacing it" % out_dir)
        old = out_dir + ".old"
        shutil.rmtree(old, ignore_errors=True)
        os.rename(out_dir, old)
        os.rename(tmp, out_dir)
        shutil.rmtree(old)
    else:
        os.rename(tmp, out_dir)
    # The marker lets the next run replace the folder; no server hands it out.
    open(os.path.join(out_dir, MARKER), "w").close()


def size_line(files, names):
    page = ["index.html"] + [names[p] for p in GAME_FILES] + [names[f] for f in FONTS.values()]
    plain = sum(len(files[n]) for n in page)
    sent = sum(len(files.get(n + ".br", files[n])) for n in page)
    return ("web build: %d bytes (page + js + wasm + data + fonts), %d bytes brotli-compressed"
            % (plain, sent))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the emscripten build folder")
    parser.add_argument("--page", required=True, help="the page (index.html)")
    parser.add_argument("--site", required=True, help="loader, service worker, manifest and icons")
    parser.add_argument("--source", required=True, help="the source tree, for the glyph list")
    parser.add_argument("--fonts", required=True, help="folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
    parser.add_argument("--out", required=True, help="the site folder to make")
    parser.add_argument("--label", default="", help="a build label the page shows to tests")
    parser.add_argument("--size-file", help="write the size line here too")
    args = parser.parse_args()
    files, names, build_id = build_site(args)
    files = compress(files)
    write_dist(args.out, files)
    line = size_line(files, names)
    print(line + " [build %s]" % build_id)
    if args.size_file:
        with open(args.size_file, "w") as fh:
            fh.write(line + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
