#!/usr/bin/env python3
"""Shoots the first guide's first step in the window (on a virtual display) and checks it.

    onboarding_screenshot.py GAME DATA_DIR OUT_DIR

A new profile through the front door: the first guide's dialog is up under the header with its
text against the right edge, and the hand sits on the mission tab's top-left corner (a target
in the lower right half gets the hand there, upright). The checks are structural.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The portrait layout these checks know: a window as tall as a phone held upright.
os.environ.setdefault("OVERHAWK_SHOT_SIZE", "720x1280")
from hud_screenshots import SCALE, H, W, is_accent, not_blank, read_png, region, seen_through  # noqa: E402
from hud_screenshots import check, failures  # noqa: E402

HALF_WIDTH = W / 2 / SCALE


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    saves = os.path.join(out, "onboarding_saves")
    shutil.rmtree(saves, ignore_errors=True)
    path = os.path.join(out, "onboarding.png")
    done = subprocess.run([game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--save-dir", saves, "--screenshot", path,
                           "--after-seconds", "6"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    not_blank("onboarding", img)

    # The mission tab: the second from the right of five across the bar, 150 high.
    width = 2 * HALF_WIDTH
    left, tab_w = -HALF_WIDTH + 0.6 * width + 4, 0.2 * width - 8
    top, tab_h = -960 + 150, 150
    hx, hy = left + 0.15 * tab_w, top - 0.25 * tab_h
    hand = sum(1 for _, _, c in region(img, hx, hy, 90, 90) if is_accent(c))
    check(hand > 200, f"the hand is on the mission tab's top-left corner ({hand} amber pixels)")
    elsewhere = sum(1 for _, _, c in region(img, left + tab_w - 0.15 * tab_w, hy, 90, 90) if is_accent(c))
    check(elsewhere < hand / 4, "and not on its top-right corner")
    # The dialog: under the page's title band, its text drawn on an opaque box; the gun's widget
    # under it does not show through.
    box_top, box_h = 960 - 330, 170
    words = [x for x, _, c in region(img, 500 - 30 - 400, box_top - box_h / 2, 800, box_h - 20) if min(c) > 200]
    check(len(words) > 200, f"the dialog's text is drawn ({len(words)} pixels)")
    through = seen_through(region(img, 500 - 30 - 400, box_top - box_h / 2, 800, box_h - 40))
    check(through < 20, f"nothing shows through the dialog ({through} pixels)")
    title = sum(1 for _, _, c in region(img, HALF_WIDTH - 50 - 450, 960 - 200 - 55, 900, 110) if is_accent(c))
    check(title > 200, f"the page's title is clear of the dialog ({title} amber pixels)")
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
