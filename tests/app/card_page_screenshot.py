#!/usr/bin/env python3
"""Shoots the gun's card page with a card in the preview (on a virtual display) and checks it.

    card_page_screenshot.py GAME DATA_DIR OUT_DIR

Level 1 is won headless first, so the first-launch guide stays away; the window then opens the
card page on the gun's tab (amber, the other weapons' tabs not) with three gun cards in the inventory and the first (a card with two values) in the
preview. The first slot is for sale (amber, its price), the other three locked with their lock
texts; three inventory buttons and no more; the preview shows its name, both values in green and
the green equip button. Every card shows its picture (the gun's model with its mark). The checks
are structural, like the battle's.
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
CARDS = "Buff_Gun_DepletedUraniumv:3,Buff_Gun_AirBonus,Buff_Gun_Tracer:2"


def slot_centre(i):
    return HALF - 30 - 255 * i - 120, 960 - 440 - 90


def item_centre(i):
    return HALF - (30 if i % 2 == 0 else 540) - 240, 960 - 740 - 100 * (i // 2) - 45


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    saves = os.path.join(out, "card_page_saves")
    win_level_one(game, data, saves)
    path = os.path.join(out, "card_page.png")
    done = subprocess.run([game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--save-dir", saves, "--menu-page", "cards",
                           "--equip", CARDS, "--screenshot", path, "--after-seconds", "6"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    not_blank("card page", img)

    def white(c):
        return min(c) > 200

    for k, name in enumerate(("gun", "rockets", "missiles")):
        c = mean(region(img, HALF - 30 - 345 * k - 165, 960 - 320 - 45, 300, 70))
        amber = c[0] > 0.8 and c[1] > 0.5 and c[2] < 0.4
        check(amber == (k == 0), f"weapon tab {name}: " + ("selected (amber)" if k == 0 else "not selected"))
    x, y = slot_centre(0)
    c = mean(region(img, x, y, 200, 140))
    check(c[0] > 0.8 and c[1] > 0.5 and c[2] < 0.4, "slot 1: for sale (amber)")
    check(ink(img, x, y, 200, 60, lambda c: c[2] > 150) > 10, "slot 1: its price is drawn (light on amber)")
    for i in (1, 2, 3):
        x, y = slot_centre(i)
        c = mean(region(img, x, y, 220, 160))
        check(max(c) < 0.35, f"slot {i + 1}: locked (dark)")
        check(ink(img, x, y, 220, 160, white) > 40, f"slot {i + 1}: its lock text is drawn")
    for i in range(3):
        x, y = item_centre(i)
        edge = mean(region(img, x - 200, y, 40, 60))  # the button's face, left of its label
        check(0.1 < edge[2] < 0.3 and edge[2] > edge[0], f"inventory {i + 1}: its button is drawn")
        check(ink(img, x + 60, y, 300, 70, white) > 20, f"inventory {i + 1}: the card's name is drawn")
        check(ink(img, x - 160, y, 140, 70, is_accent) > 5, f"inventory {i + 1}: its level is drawn")
    for i in (3, 4, 9):
        x, y = item_centre(i)
        check(max(mean(region(img, x, y, 440, 80))) < 0.12 and ink(img, x, y, 440, 90, white) == 0,
              f"inventory {i + 1}: empty, nothing drawn")

    bottom = -960 + 160
    check(ink(img, 160, bottom + 520 - 60, 640, 80, is_accent) > 50, "preview: the card's name is drawn")

    def green(c):
        return c[1] > 150 and c[0] < 120 and c[2] < 140

    for row, top in ((1, 140), (2, 215)):
        check(ink(img, -510 + 330 + 150, bottom + 520 - top - 35, 300, 60, green) > 10,
              f"preview: value {row} is drawn in green")
    # The cards' pictures, drawn from the gun's model at start-up: shaded mid tones (a silhouette
    # is one flat tint), each with its mark's colour in the badge at the top left.
    def shaded(x, y, size):
        px = [c for _, _, c in region(img, x, y, size, size)]
        tones = {tuple(v // 32 for v in c) for c in px if 80 < max(c) < 235}
        return sum(1 for c in px if 80 < max(c) < 235), len(tones)

    for i in range(3):
        x, y = item_centre(i)
        filled, tones = shaded(x + 240 - 6 - 42, y, 70)
        check(filled > 150 and tones > 8, f"inventory {i + 1}: the card's picture is drawn ({filled} shaded, {tones} tones)")
    filled, tones = shaded(-510 + 40 + 75, bottom + 520 - 135 - 75, 130)
    check(filled > 300 and tones > 8, f"preview: the card's picture is drawn ({filled} shaded, {tones} tones)")
    check(is_green(mean(region(img, 0, bottom + 24 + 55, 420, 90))), "preview: the equip button is green")
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
