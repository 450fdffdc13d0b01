#!/usr/bin/env python3
"""Shoots every main-menu page in a landscape window (on a virtual display) and checks it.

    menu_landscape_screenshots.py GAME DATA_DIR OUT_DIR

A new profile through the front door in a 1280 x 720 window: the menus take their landscape
layout (a 2560 x 1440 reference, two columns, the first at the right). The checks are
structural: every page's content fills both halves of the window's width between the header
and the tab bar (and its lower half, where the page has that much), the first guide's text box
is opaque, clear of the page's title, and nothing of the page shows through it.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hud_screenshots import H, W, is_accent, is_green, not_blank, read_png, seen_through  # noqa: E402
from hud_screenshots import check, failures  # noqa: E402

UNIT = 0.5                 # pixels per canvas unit: the landscape reference fitted into the window
HEADER, TAB_BAR = 160, 150  # canvas units
BACKGROUND = (13, 18, 26)   # the pages' backdrop
CARDS = "Buff_Gun_DepletedUraniumv:3,Buff_Gun_AirBonus,Buff_Gun_Tracer:2"


def px(x, y):
    """Canvas units from the top left (x right, y down) to pixels."""
    return int(x * UNIT), int(y * UNIT)


def box(img, x0, y0, x1, y1):
    """Pixels of a canvas-unit box given by its top-left and bottom-right corners."""
    (a, b), (c, d) = px(x0, y0), px(x1, y1)
    return [(x, y, img[y][x]) for y in range(max(b, 0), min(d, H)) for x in range(max(a, 0), min(c, W))]


def content(pixels):
    """Pixels that are something drawn on the page: text, buttons, pictures."""
    return sum(1 for _, _, c in pixels if max(abs(c[i] - BACKGROUND[i]) for i in range(3)) > 40)


def shoot(game, data, saves, out, page, *extra):
    path = os.path.join(out, page + ".png")
    args = ["--menu-page", page] if page != "home" else []
    done = subprocess.run([game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--save-dir", saves,
                           *args, *extra, "--screenshot", path, "--after-seconds", "6"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"{page}: the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{page}: {len(img[0])}x{len(img)}, not {W}x{H}: run on a screen at least that large")
    return img


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    saves = os.path.join(out, "landscape_saves")
    width, height = W / UNIT, H / UNIT
    top, bottom = HEADER + 40, height - TAB_BAR - 10
    middle = (top + bottom) / 2
    # Pages whose content reaches the band's lower half in both columns, and pages that are
    # shorter (the five days, the settings' ten rows, the cards with the gun's slots and three cards).
    pages = {"home": True, "mission-1": True, "store": True, "daily": False, "settings": False, "cards": False}
    for page, tall in pages.items():
        shutil.rmtree(saves, ignore_errors=True)
        img = shoot(game, data, saves, out, page, *(("--equip", CARDS) if page == "cards" else ()))
        not_blank(page, img)
        half = (bottom - top) * width / 2 * UNIT * UNIT
        right = content(box(img, width / 2, top, width, bottom))
        left = content(box(img, 0, top, width / 2, bottom))
        check(right > 0.02 * half and left > 0.02 * half,
              f"{page}: content in both halves of the width (right {right}, left {left} pixels)")
        if tall:
            low_right = content(box(img, width / 2, middle, width, bottom))
            low_left = content(box(img, 0, middle, width / 2, bottom))
            check(low_right > 0.01 * half and low_left > 0.01 * half,
                  f"{page}: and in the lower half (right {low_right}, left {low_left} pixels)")
        # The first guide's text box (a first launch): between the cards button and the title.
        dialog_l, dialog_r = width / 2 - 290 - 550, width / 2 - 290 + 550
        inner = box(img, dialog_l + 170, HEADER + 10 + 16, dialog_r - 16, HEADER + 10 + 150 - 16)
        words = sum(1 for _, _, c in inner if min(c) > 200)
        check(words > 150, f"{page}: the guide's text is drawn ({words} pixels)")
        through = seen_through(inner)
        check(through < 20, f"{page}: nothing of the page shows through the guide's box ({through} pixels)")
        title = box(img, dialog_r + 10, 200, width - 50, 310)
        check(sum(1 for _, _, c in title if is_accent(c)) > 300, f"{page}: the title is drawn, right of the box")

        if page == "settings":
            # The quality drop-down, first row of the right column, shows its value.
            row_left = width - 590 - 470
            value = box(img, row_left + 20, 340, row_left + 380, 420)
            check(sum(1 for _, _, c in value if min(c) > 200) > 40, "settings: the quality drop-down shows a value")
        if page == "cards":
            # The preview in the left column, its green action button at its foot.
            action = box(img, 590 - 200, 330 + 520 - 24 - 100, 590 + 200, 330 + 520 - 34)
            check(sum(1 for _, _, c in action if is_green(tuple(v / 255 for v in c))) > 0.5 * len(action),
                  "cards: the preview's action button is in the left column")
            # A locked slot's text: large enough to read (at least 12 rows of white pixels per line).
            slot = box(img, width - 30 - 315 * 3 - 300, 440, width - 30 - 315 * 3, 440 + 210)
            rows = {y for x, y, c in slot if min(c) > 200}
            check(len(rows) >= 36, f"cards: a locked slot's text is readable ({len(rows)} pixel rows)")
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
