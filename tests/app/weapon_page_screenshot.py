#!/usr/bin/env python3
"""Shoots the home page's weapons in the window (on a virtual display) and checks them.

    weapon_page_screenshot.py GAME DATA_DIR OUT_DIR

A new profile through the front door: the gun is owned (its figures and the green upgrade
button with its price), the rockets and the missiles are locked (the lock and the amber unlock
button with the price). The two card pages' buttons are amber at the top left; beside the play
button the rating and support chat buttons show their labels. The gun, the rockets and the
missiles show pictures of their models (the gun's its own look, the others their rounds). The
checks are structural, like the battle's.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The portrait layout these checks know: a window as tall as a phone held upright.
os.environ.setdefault("OVERHAWK_SHOT_SIZE", "720x1280")
from hud_screenshots import SCALE, H, W, is_accent, is_green, mean, not_blank, read_png, region  # noqa: E402
from hud_screenshots import check, failures, ink  # noqa: E402

ROWS = {"gun": 330, "hydra": 0, "hellfire": -330}
BUTTON_X = -500 + 30 + 125  # the row's buttons sit at its left end


def picture_tones(img, row_y):
    """Pure white and mid-tone pixels of a weapon row's picture (right of the row, under the name)."""
    px = [c for _, _, c in region(img, 500 - 30 - 120, row_y - 5, 240, 100)]
    return sum(1 for c in px if min(c) > 240), sum(1 for c in px if 60 < max(c) <= 240)


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "weapon_page.png")
    saves = os.path.join(out, "weapon_page_saves")
    subprocess.run(["rm", "-rf", saves], check=True)
    done = subprocess.run([game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--save-dir", saves, "--screenshot", path,
                           "--after-seconds", "6"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    not_blank("weapon page", img)

    def bright(c):
        return min(c) > 200

    gun = ROWS["gun"]
    check(is_green(mean(region(img, BUTTON_X, gun + 40, 200, 80))), "gun: the upgrade button is green")
    check(ink(img, BUTTON_X, gun - 60, 200, 50, lambda c: max(c) < 80) > 20, "gun: the upgrade price is drawn on it")
    check(ink(img, 500 - 260 - 115, gun - 25, 200, 60, bright) > 30, "gun: the damage figure is drawn")
    check(ink(img, 500 - 500 - 115, gun - 25, 200, 60, bright) > 30, "gun: the ammunition figure is drawn")
    check(ink(img, 500 - 260 - 115, gun - 85, 200, 40, lambda c: c[1] > 150 and c[0] < 120) > 5,
          "gun: the next level's step shows in green")
    for name in ("gun", "hydra", "hellfire"):
        y = ROWS[name]
        # The picture of its model, drawn at start-up: shaded mid tones, where the tinted
        # silhouette is white through.
        white, shaded = picture_tones(img, y)
        check(shaded > 300 and white < shaded // 4, f"{name}: its model's picture is drawn ({shaded} shaded, {white} white)")
        if name == "gun":
            continue
        c = mean(region(img, BUTTON_X, y + 40, 200, 80))
        check(c[0] > 0.8 and c[1] > 0.55 and c[2] < 0.4, f"{name}: the unlock button is amber")
        check(ink(img, 500 - 260 - 210, y, 400, 100, lambda c: min(c) > 150) > 30, f"{name}: the lock is shown")
        check(ink(img, 500 - 260 - 115, y - 25, 200, 60, bright) == 0, f"{name}: no figures while locked")
        check(ink(img, 500 - 30 - 120, y + 150 - 20 - 40, 240, 80, is_accent) > 50, f"{name}: its name is drawn")
    left, right = -W / 2 / SCALE, W / 2 / SCALE  # the page's edges
    for name, x, w in (("cards", 30, 300), ("support", 345, 240)):
        c = mean(region(img, left + x + w / 2, 960 - 200 - 55, w - 40, 80))
        check(c[0] > 0.8 and c[1] > 0.55 and c[2] < 0.4, f"the {name} page's button is amber")

    def blue(c):
        return c[2] > 0.5 and c[2] > c[0] + 0.2

    for name, cy in (("rate", -960 + 335 + 40), ("support chat", -960 + 245 + 40)):
        cx = right - 30 - 90
        check(blue(mean(region(img, cx, cy - 30, 140, 14))), f"the {name} button is drawn")
        check(ink(img, cx, cy, 160, 40, bright) > 10, f"the {name} button's label is drawn")
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
