#!/usr/bin/env python3
"""Shoots the battle's screens in the window (on a virtual display) and checks what they show.

    hud_screenshots.py GAME DATA_DIR OUT_DIR

The briefing, the HUD in night vision and in gray scale, and the result screen of level 1 at
1280 x 720. The checks are structural: the screens are not blank, their parts sit where the
portrait 1080 x 1920 layout puts them with their colours, the Persian title is drawn inside its
rect against its right edge, and the two views differ in their frames (a round scope, outside
which all is dark, against a rectangular frame that leaves the corners lit).
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib

# The window's size: landscape unless a test that imports this asks otherwise.
W, H = (int(v) for v in os.environ.get("OVERHAWK_SHOT_SIZE", "1280x720").split("x"))
SCALE = min(W / 1080, H / 1920)  # the canvases' reference fitted whole into the window


def read_png_rows(path, rows=None):
    """The first `rows` rows (all by default) of an 8-bit RGB(A) PNG as lists of RGB tuples, with
    the width and height: decoding in Python is what these tests spend their time on, so a check
    that looks no lower stops early."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: 8-bit RGB or RGBA expected"
            n = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * n
    out, prev = [], bytearray(stride)
    for y in range(height if rows is None else min(rows, height)):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind:
            for i in range(stride):
                a = line[i - n] if i >= n else 0
                b = prev[i]
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                else:
                    c = prev[i - n] if i >= n else 0
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out.append([tuple(line[x * n:x * n + 3]) for x in range(width)])
        prev = line
    return out, width, height


def read_png(path):
    return read_png_rows(path)[0]


def canvas_to_screen(x, y):
    """Canvas units from the screen's centre (y up) to pixels from the top left."""
    return W / 2 + x * SCALE, H / 2 - y * SCALE


def region(img, cx, cy, w, h):
    """Pixels of a canvas-unit rect given by its centre and size."""
    x0, y0 = canvas_to_screen(cx - w / 2, cy + h / 2)
    x1, y1 = canvas_to_screen(cx + w / 2, cy - h / 2)
    return [(x, y, img[y][x]) for y in range(int(y0), int(y1)) for x in range(int(x0), int(x1))]


def mean(pixels):
    n = max(len(pixels), 1)
    return tuple(sum(p[2][i] for p in pixels) / n / 255 for i in range(3))


def luminance(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def is_green(rgb):
    return rgb[1] > rgb[0] + 0.3 and rgb[1] > rgb[2] + 0.3


def is_accent(c):  # the title's amber
    return c[0] > 150 and c[1] > 100 and c[2] < 90 and c[0] > c[2] + 90


GUIDE_BOX = (33, 46, 61)  # the guide's text box, drawn opaque


def seen_through(pixels, box=GUIDE_BOX, tolerance=10):
    """How many of these pixels (x, y, colour) inside a text box are neither the box's colour nor
    its white text blended into it: what of the screen below shows through (none, when opaque)."""
    n = 0
    for _, _, c in pixels:
        t = min(max((c[0] - box[0]) / (255 - box[0]), 0), 1)
        if max(abs(c[i] - (box[i] + t * (255 - box[i]))) for i in range(3)) > tolerance:
            n += 1
    return n


failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def ink(img, cx, cy, w, h, test):
    """How many pixels of a region pass `test`."""
    return sum(1 for _, _, c in region(img, cx, cy, w, h) if test(c))


def win_level_one(game, data, saves):
    """A fresh save folder with level 1 won headless through the front door, as a player's would be."""
    shutil.rmtree(saves, ignore_errors=True)
    won = subprocess.run([game, "--headless", "--flow", "--autoplay", "--quiet", "--data-dir", data, "--save-dir", saves],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if won.returncode != 0 or b'"current_level":2' not in won.stdout:
        sys.exit(f"level 1 was not won headless (exit {won.returncode}):\n{won.stdout.decode()}")


def not_blank(name, img):
    colours = {img[y][x] for y in range(0, H, 7) for x in range(0, W, 7)}
    check(len(colours) > 50, f"{name}: not blank ({len(colours)} colours in a sample)")


def shoot(game, data, out, name, after, *extra):
    path = os.path.join(out, name + ".png")
    if os.path.exists(path):
        os.remove(path)
    cmd = [game, "--level", "1", "--data-dir", data, "--quiet", "--screenshot", path,
           "--after-seconds", str(after), *extra]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    print(done.stdout.decode().strip())
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"{name}: the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{name}: {len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    return img


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    brief = shoot(game, data, out, "briefing", 1, "--stay-in-briefing")
    night = shoot(game, data, out, "hud_night", 4, "--vision", "night")
    gray = shoot(game, data, out, "hud_gray", 4, "--vision", "gray")
    result = shoot(game, data, out, "result", 31, "--kill", "all@6", "--kill", "all@20", "--kill", "all@30")
    for name, img in (("briefing", brief), ("night", night), ("gray", gray), ("result", result)):
        not_blank(name, img)

    # Briefing: the start button at the panel's foot, the level's name at its head.
    check(is_green(mean(region(brief, 0, -690, 400, 100))), "briefing: the start button is green")
    check(luminance(mean(region(brief, 0, 200, 800, 300))) < 0.15, "briefing: the panel is dark")
    title = (0, 690, 900, 140)
    inside = [(x, y) for x, y, c in region(brief, *title) if is_accent(c)]
    check(len(inside) > 300, f"briefing: the title's text is drawn inside its rect ({len(inside)} pixels)")
    left, right = canvas_to_screen(-450, 0)[0], canvas_to_screen(450, 0)[0]
    outside = [x for x, y, c in region(brief, 0, 690, 1400, 140) if is_accent(c) and not left - 2 <= x <= right + 2]
    check(not outside, f"briefing: no title text outside its rect ({len(outside)} pixels)")
    if inside:
        xs = [x for x, _ in inside]
        check(right - max(xs) < 0.04 * (right - left) and min(xs) - left > right - max(xs),
              f"briefing: the title is set against its right edge ({min(xs)}..{max(xs)} in {left:.0f}..{right:.0f})")

    # The HUD: the protected unit's bar at the top, full and green, in both views.
    for name, img in (("night", night), ("gray", gray)):
        check(is_green(mean(region(img, 0, 1920 / 2 - 80, 600, 30))), f"{name}: the health bar is full and green")
    # The views: a round scope darkens what lies outside its circle; the rectangular frame
    # leaves those places lit, and its picture is without colour.
    corner = (-1000, 0, 100, 100)  # outside the scope's circle, inside the frame
    check(luminance(mean(region(night, *corner))) < 0.05, "night: outside the round scope is dark")
    check(luminance(mean(region(gray, *corner))) > 0.12, "gray: the rectangular frame leaves that place lit")
    centre_night, centre_gray = mean(region(night, 0, 200, 300, 150)), mean(region(gray, 0, 200, 300, 150))
    check(centre_night[1] > 1.3 * centre_night[0] and centre_night[1] > 1.3 * centre_night[2], "night: the view is green")
    check(max(centre_gray) - min(centre_gray) < 0.04, "gray: the view has no colour")

    # Result: the outcome's title, the panel, the collect button.
    check(is_green(mean(region(result, 0, -690, 400, 100))), "result: the collect button is green")
    won = [1 for _, _, c in region(result, 0, 690, 900, 140) if c[1] > 150 and c[1] > c[0] + 60 and c[1] > c[2] + 60]
    check(len(won) > 200, f"result: the win title is drawn ({len(won)} pixels)")
    check(luminance(mean(region(result, 0, 0, 800, 200))) < 0.15, "result: the panel covers the view")

    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
