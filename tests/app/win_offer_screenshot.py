#!/usr/bin/env python3
"""Shoots the battle's result screen with the win offer up, in the window (on a virtual display),
and checks it.

    win_offer_screenshot.py GAME DATA_DIR OUT_DIR

A new profile wins level 1 through the front door, flown by the pilot; collecting brings up the
first starter pack, which a screenshot leaves up. The offer's box sits in the middle over the
dimmed result screen: its amber title, the red discount badge, the green price button, and the
result's collect button darkened behind it. The profile holds the offer with its end time.
"""
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hud_screenshots import H, W, check, failures, is_accent, mean, not_blank, read_png, region  # noqa: E402

BOX_TOP, BOX_BOTTOM = 590, -590  # canvas units from the screen's centre
BUY = (0, BOX_BOTTOM + 130, 600, 170)  # pivots at the centre
TITLE = (110, BOX_TOP - 40 - 55, 700, 110)
BADGE = (-460 + 40 + 150, BOX_TOP - 170 - 45, 300, 90)
COLLECT = (0, -800 + 110, 520, 150)  # the result panel's button, behind the offer


def red(c):
    return c[0] > 180 and c[1] < 100 and c[2] < 100


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    saves = os.path.join(out, "win_offer_saves")
    shutil.rmtree(saves, ignore_errors=True)
    path = os.path.join(out, "win_offer.png")
    if os.path.exists(path):
        os.remove(path)
    done = subprocess.run([game, "--flow", "--autoplay", "--data-dir", data, "--quiet", "--save-dir", saves,
                           "--screenshot", path, "--after-seconds", "70"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    check(b'"result":"Win"' in done.stdout, "the pilot won level 1")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    not_blank("win offer", img)

    buy = mean(region(img, *BUY))
    check(buy[1] > 0.6 and buy[1] > buy[0] + 0.3, f"the price button is green {buy}")
    title = sum(1 for _, _, c in region(img, *TITLE) if is_accent(c))
    check(title > 100, f"the offer's name is written in amber ({title} pixels)")
    badge = sum(1 for _, _, c in region(img, *BADGE) if red(c))
    check(badge > 0.5 * len(region(img, *BADGE)), f"the discount badge is red ({badge} pixels)")
    collect = mean(region(img, *COLLECT))
    check(collect[1] < 0.6 * buy[1], f"the collect button is dimmed behind the offer {collect}")

    profile = subprocess.run([game, "--save-dir", saves, "--print-profile"], stdout=subprocess.PIPE, timeout=60)
    p = json.loads(profile.stdout)
    check(p.get("CurrentOffer") == "starter_pack_1", f"the profile holds the first starter pack ({p.get('CurrentOffer')})")
    check(p.get("Cash") == 300, f"nothing was paid behind the offer (cash {p.get('Cash')})")
    if failures:
        sys.exit(f"{len(failures)} check(s) failed; the screenshot is in {out}")
    print("ok")


if __name__ == "__main__":
    main()
