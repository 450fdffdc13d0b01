#!/usr/bin/env python3
"""Shoots the drone's and supports' card page with all thirteen drone cards (on a virtual
display) and checks it.

    support_page_screenshot.py GAME DATA_DIR OUT_DIR

Level 1 is won headless first, so the first-launch guide stays away; the window then opens the
support page on the drone's tab (amber, the two support tabs not) with every drone card in the
inventory and the first in the preview. The first of the five slots is for sale (amber, its
price), the next three locked, the last the VIP slot (brown); all ten inventory places show a
card, and the scroll bar at their left has its thumb at the top, covering five of seven rows;
the preview shows the card's name, its value in green and the green equip button. The checks are
structural, like the battle's.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The portrait layout these checks know: a window as tall as a phone held upright.
os.environ.setdefault("OVERHAWK_SHOT_SIZE", "720x1280")
from hud_screenshots import SCALE, H, W, is_accent, mean, not_blank, read_png, region  # noqa: E402
from hud_screenshots import check, failures, ink, is_green, win_level_one  # noqa: E402

HALF = W / 2 / SCALE  # the page's right edge, in canvas units from the centre
AREA_TOP = 960 - 730  # the inventory's top
BAR_TOP, BAR_HEIGHT = AREA_TOP - 10, 490


def white(c):
    return min(c) > 200


def is_amber(c):
    return c[0] > 0.8 and c[1] > 0.5 and c[2] < 0.4


def slot_centre(i):
    return HALF - 30 - 205 * i - 95, 960 - 440 - 90


def item_centre(i):
    return HALF - (30 if i % 2 == 0 else 540) - 240, AREA_TOP - 10 - 100 * (i // 2) - 45


def drone_cards(game, data):
    listed = subprocess.run([game, "--list-cards", "--data-dir", data], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=60)
    return [line.split("\t")[0] for line in listed.stdout.decode().splitlines() if line.endswith("\tDrone")]


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    cards = drone_cards(game, data)
    if len(cards) != 13:
        sys.exit(f"expected 13 drone cards, --list-cards gave {len(cards)}")
    saves = os.path.join(out, "support_page_saves")
    win_level_one(game, data, saves)
    path = os.path.join(out, "support_page.png")
    done = subprocess.run([game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--save-dir", saves, "--menu-page", "support",
                           "--equip", ",".join(cards), "--screenshot", path, "--after-seconds", "6"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    not_blank("support page", img)

    for k, name in enumerate(("drone", "reinforcements", "special weapons")):
        c = mean(region(img, HALF - 30 - 345 * k - 165, 960 - 320 - 45, 300, 70))
        check(is_amber(c) == (k == 0), f"kind tab {name}: " + ("selected (amber)" if k == 0 else "not selected"))
    x, y = slot_centre(0)
    check(is_amber(mean(region(img, x, y, 160, 140))), "slot 1: for sale (amber)")
    check(ink(img, x, y, 160, 60, lambda c: c[2] > 150) > 10, "slot 1: its price is drawn (light on amber)")
    for i in (1, 2, 3):
        x, y = slot_centre(i)
        check(max(mean(region(img, x, y, 170, 160))) < 0.35, f"slot {i + 1}: locked (dark)")
        check(ink(img, x, y, 170, 160, lambda c: min(c) > 150) > 15, f"slot {i + 1}: its lock text is drawn")
    x, y = slot_centre(4)
    c = mean(region(img, x, y + 50, 160, 40))
    check(0.35 < c[0] < 0.65 and c[1] < c[0] and c[2] < 0.15, "slot 5: the VIP slot (brown)")
    for i in range(10):
        x, y = item_centre(i)
        edge = mean(region(img, x - 200, y, 40, 60))
        check(0.1 < edge[2] < 0.3 and edge[2] > edge[0], f"inventory {i + 1}: its button is drawn")
        check(ink(img, x + 60, y, 300, 70, white) > 20, f"inventory {i + 1}: the card's name is drawn")
        check(ink(img, x - 160, y, 140, 70, is_accent) > 5, f"inventory {i + 1}: its level is drawn")

    bar_x = HALF - 1060 + 10 + 7
    thumb = 5 / 7 * BAR_HEIGHT
    check(ink(img, bar_x, BAR_TOP - thumb / 2, 10, thumb - 20, is_accent) > 0.8 * 10 * (thumb - 20) * SCALE * SCALE,
          "scroll bar: the thumb covers the top five of seven rows")
    rest = BAR_HEIGHT - thumb
    below = mean(region(img, bar_x, BAR_TOP - thumb - rest / 2, 10, rest - 20))
    check(not is_amber(below) and max(below) > 0.1, "scroll bar: the track shows below the thumb")

    bottom = -960 + 160
    check(ink(img, 160, bottom + 520 - 60, 640, 80, is_accent) > 50, "preview: the card's name is drawn")

    def green(c):
        return c[1] > 150 and c[0] < 120 and c[2] < 140

    check(ink(img, -510 + 330 + 150, bottom + 520 - 140 - 35, 300, 60, green) > 10, "preview: its value is drawn in green")
    check(is_green(mean(region(img, 0, bottom + 24 + 55, 420, 90))), "preview: the equip button is green")
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
