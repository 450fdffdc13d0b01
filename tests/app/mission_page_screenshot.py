#!/usr/bin/env python3
"""Shoots the mission page with goal rows in the window (on a virtual display) and checks them.

    mission_page_screenshot.py GAME DATA_DIR OUT_DIR

Level 1 is won headless through the front door into a save folder of its own; the window then
opens the mission page on level 1 with its goals open: its three goal rows show their lines at
the right and green claim buttons at the left, the claimable badge is up on the goals button and
level 1's button is the selected one.
The checks are structural, like the battle's.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The portrait layout these checks know: a window as tall as a phone held upright.
os.environ.setdefault("OVERHAWK_SHOT_SIZE", "720x1280")
from hud_screenshots import SCALE, H, W, canvas_to_screen, is_accent, is_green, mean, not_blank, read_png, region  # noqa: E402
from hud_screenshots import check, failures, win_level_one  # noqa: E402

ROW_Y = [960 - top - 50 for top in (1255, 1365, 1475)]
CLAIM_X = -480 + 24 + 120


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    saves = os.path.join(out, "mission_page_saves")
    win_level_one(game, data, saves)
    path = os.path.join(out, "mission_page.png")
    done = subprocess.run([game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--save-dir", saves, "--menu-page", "mission-1",
                           "--screenshot", path, "--after-seconds", "7"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    not_blank("mission page", img)

    def bright(c):
        # A long line is set smaller to fit its row; its thin strokes seldom reach full white.
        return min(c) > 150

    for i, y in enumerate(ROW_Y):
        check(is_green(mean(region(img, CLAIM_X, y, 200, 60))), f"row {i + 1}: the claim button is green")
        line = [x for x, _, c in region(img, 480 - 24 - 320, y, 640, 90) if bright(c)]
        check(len(line) > 60, f"row {i + 1}: the goal's line is drawn ({len(line)} pixels)")
        if line:
            edge = max(line)
            check(canvas_to_screen(480 - 24, 0)[0] - edge < 25, f"row {i + 1}: the line is set against the right edge")
    badge = mean(region(img, -W / 2 / SCALE + 30 + 300, 960 - 360, 30, 30))  # on the goals button's corner
    check(badge[0] > 0.6 and badge[1] < 0.4, "the claimable badge is red")
    selected = [c for _, _, c in region(img, 480 - 85, 960 - 860 - 85, 120, 120)]
    check(sum(1 for c in selected if is_accent(c)) > len(selected) // 2, "level 1's button is the selected one")
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
