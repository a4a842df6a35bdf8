#!/usr/bin/env python3
"""Draws the browser site's icons from the game itself.

The native game renders level 1 in headless mode (the same drawing code as
the window and the page) just after its first stick is finished; the board is cut out of that screenshot on its own
theme background and scaled to the icon sizes the manifest, the favicon and
the home screen of a phone ask for. The maskable icons keep the board inside
the circle a launcher may cut them to (the middle 80 %).

  tools/web_icons.py [--game build/tintloop] [--out src/platform/web/site]

Needs Debian's python3-pil. The icons are committed; run this again when the
look of the board changes.
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = (1080, 1920)


def screenshot(game, path):
    shot = os.path.join(ROOT, "docs", "shots", "finished_stick.txt")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([game, "--headless", "--no-splash", "--fresh-data", "--seed", "1",
                        "--now", "2026-03-10T10:00:00", "--data-dir", data, "--assets", os.path.join(ROOT, "assets"),
                        "--screen", "%dx%d" % SCREEN, "--script", shot, "--screenshot", path, "--at", "3.4"],
                       check=True, stdout=subprocess.DEVNULL)
    return Image.open(path).convert("RGB")


def board_box(img):
    """The box of the rings: the longest run of rows with strongly coloured
    pixels in the screen's middle band (the HUD sits above it, the skin
    button and the boosters below, apart from it)."""
    w, h = img.size
    hsv = img.convert("HSV").load()
    coloured = lambda x, y: hsv[x, y][1] > 120 and hsv[x, y][2] > 60
    rows = [y for y in range(int(h * 0.25), int(h * 0.8), 2) if any(coloured(x, y) for x in range(0, w, 2))]
    if not rows:
        sys.exit("web_icons: no board found in the screenshot")
    runs, start = [], rows[0]
    for a, b in zip(rows, rows[1:] + [None]):
        if b is None or b - a > 8:
            runs.append((start, a))
            start = b
    y0, y1 = max(runs, key=lambda r: r[1] - r[0])
    xs = [x for y in range(y0, y1 + 1, 2) for x in range(0, w, 2) if coloured(x, y)]
    # The posts and bases under the rings are pale: give them room below.
    return min(xs), y0, max(xs), y1 + (y1 - y0) // 4


def square(img, box, share):
    """A square around the board in which the board takes `share` of the side."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    # The board is wide and low: its half-diagonal decides what fits in a circle.
    half = max(x1 - x0, y1 - y0) / 2 / share
    left, upper = int(cx - half), int(cy - half)
    return img.crop((left, upper, int(cx + half), int(cy + half)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "tintloop"))
    parser.add_argument("--out", default=os.path.join(ROOT, "src", "platform", "web", "site"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        img = screenshot(args.game, os.path.join(tmp, "level1.png"))
    box = board_box(img)
    plain = square(img, box, 0.84)
    # Up to 80 % of the side is safe; the board's corners must stay in the circle too.
    maskable = square(img, box, 0.6)
    out = lambda name: os.path.join(args.out, name)
    for size in (192, 512):
        plain.resize((size, size), Image.LANCZOS).save(out("icon-%d.png" % size), optimize=True)
        maskable.resize((size, size), Image.LANCZOS).save(out("icon-maskable-%d.png" % size), optimize=True)
    plain.resize((180, 180), Image.LANCZOS).save(out("apple-touch-icon.png"), optimize=True)
    plain.resize((48, 48), Image.LANCZOS).save(out("favicon.ico"), sizes=[(16, 16), (32, 32), (48, 48)])
    for name in sorted(os.listdir(args.out)):
        if name.endswith((".png", ".ico")):
            print(out(name), os.path.getsize(out(name)), "bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
