#!/usr/bin/env python3
"""Shoots the screens between battles in the window (on a virtual display) and checks them.

    menu_screenshots.py GAME DATA_DIR OUT_DIR

The loading page, the main menu with its header, the settings screen and a message box, in a
720 x 1280 window through the front door (--flow). The checks are structural, like the battle's: the
screens are not blank, their parts sit where the portrait 1080 x 1920 layout puts them, with their
colours, and Persian texts are
drawn inside their rects against the right edge.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The portrait layout these checks know: a window as tall as a phone held upright.
os.environ.setdefault("OVERHAWK_SHOT_SIZE", "720x1280")
from hud_screenshots import H, SCALE, W, canvas_to_screen, luminance, mean, not_blank, read_png, region, is_green, is_accent  # noqa: E402
from hud_screenshots import check, failures  # noqa: E402

HALF_WIDTH = W / 2 / SCALE  # canvas units from the centre to the right edge


def shoot(game, data, out, name, after, *extra):
    path = os.path.join(out, name + ".png")
    if os.path.exists(path):
        os.remove(path)
    cmd = [game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--screenshot", path, "--after-seconds", str(after), *extra]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"{name}: the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{name}: {len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    return img


def right(x):
    """A canvas x measured from the right edge."""
    return HALF_WIDTH + x


def bright(c):
    return min(c) > 200


def text_pixels(img, cx, cy, w, h, test=bright):
    return [(x, y) for x, y, c in region(img, cx, cy, w, h) if test(c)]


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    loading = shoot(game, data, out, "loading", 1.5)
    menu = shoot(game, data, out, "main_menu", 6)
    settings = shoot(game, data, out, "settings", 7, "--menu-page", "settings")
    message = shoot(game, data, out, "message_box", 7, "--menu-page", "message")
    for name, img in (("menu", menu), ("settings", settings), ("message", message)):
        not_blank(name, img)
    colours = {loading[y][x] for y in range(0, H, 7) for x in range(0, W, 7)}
    check(len(colours) > 20, f"loading: not blank ({len(colours)} colours in a sample)")

    # Loading page: the bar is part filled, from its right end (right to left), its text above it.
    bar_y = -960 + 420
    filled = mean(region(loading, 330, bar_y, 160, 30))
    empty = mean(region(loading, -330, bar_y, 160, 30))
    check(is_green(filled), "loading: the bar's right end is filled green")
    check(not is_green(empty) and luminance(empty) < 0.2, "loading: the bar's left end is still empty")
    check(len(text_pixels(loading, 0, -960 + 520, 300, 80)) > 40, "loading: the percentage is drawn over the bar")
    check(len(text_pixels(loading, 0, 420, 900, 180, is_accent)) > 300, "loading: the title is drawn")

    # Main menu: the header across the top with gold, cash and energy from the right edge.
    header = mean(region(menu, -HALF_WIDTH + 110, 960 - 80, 160, 100))  # left of the counters
    check(luminance(header) < 0.15, "menu: the header bar is dark")
    gold_icon = mean(region(menu, right(-30 - 14 - 35), 960 - 80, 40, 40))
    check(gold_icon[0] > 0.8 and gold_icon[1] > 0.6 and gold_icon[2] < 0.4, "menu: the gold icon is gold, at the right end")
    check(len(text_pixels(menu, right(-30 - 110 - 95), 960 - 80, 190, 80)) > 30, "menu: the gold count is drawn")
    # The bolt's own pixels: it is a thin shape on the dark bar.
    place = region(menu, right(-670 - 14 - 35), 960 - 80, 40, 40)
    bolt = [p for p in place if max(p[2]) > 90]
    energy_icon = mean(bolt)
    check(len(bolt) > 0.2 * len(place) and energy_icon[2] > 0.8 and energy_icon[0] < 0.6, "menu: the energy button is blue, left of cash")
    check(is_green(mean(region(menu, 0, -960 + 330, 500, 120))), "menu: the next-mission button is green")
    home_tab = mean(region(menu, right(-HALF_WIDTH * 2 / 10), -960 + 75, 200, 100))
    locked_tab = mean(region(menu, right(-HALF_WIDTH * 2 * 9 / 10), -960 + 75, 200, 100))
    check(luminance(home_tab) > luminance(locked_tab) + 0.03, "menu: the home tab is lit, a locked tab is not")
    title = text_pixels(menu, right(-50 - 450), 960 - 200 - 55, 900, 110, is_accent)
    check(len(title) > 200, f"menu: the page title is drawn ({len(title)} pixels)")
    if title:
        edge = canvas_to_screen(right(-50), 0)[0]
        check(edge - max(x for x, _ in title) < 20, "menu: the title is set against the right edge")

    # Settings: the page covers the home page; three sound switches on, both inversions off.
    check(not is_green(mean(region(settings, 0, -960 + 330, 500, 120))), "settings: the page covers the home page")
    rows = {"menu music": -700, "mission music": -820, "sfx": -940, "invert x": -1060, "invert y": -1180}
    for name, y in rows.items():
        c = mean(region(settings, -470 + 75, 960 + y, 110, 50))
        on = name not in ("invert x", "invert y")
        check(is_green(c) == on, f"settings: {name} is {'on' if on else 'off'}")
    # The first guide's text covers the top rows here; the landscape test reads the drop-down.
    check(len(text_pixels(settings, 470 - 200, 960 - 580, 380, 80)) > 100, "settings: the sensitivity row's label is drawn")

    # Message box: the screen behind it is dimmed; the box, its title and its green Ok button.
    behind = mean(region(message, 0, -960 + 330, 500, 120))
    check(luminance(behind) < 0.5 * luminance(mean(region(menu, 0, -960 + 330, 500, 120))),
          "message: the click blocker dims the menu")
    check(is_green(mean(region(message, 0, -380 + 70 + 65, 200, 80))), "message: the Ok button is green")
    check(len(text_pixels(message, 0, 380 - 20 - 60, 800, 100, is_accent)) > 100, "message: the title is drawn")
    check(len(text_pixels(message, 0, 60, 800, 300)) > 50, "message: the message is drawn")
    close = mean(region(message, -460 + 16 + 50, 380 - 16 - 50, 60, 60))
    check(close[0] > 0.6 and close[1] < 0.4, "message: the close button is red, top left")

    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
