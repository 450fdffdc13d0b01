#!/usr/bin/env python3
"""Shoots the daily tab's reward calendar, the store tab, a chest opening mid-reveal and the daily
missions in the window (on a virtual display) and checks them.

    feature_pages_screenshot.py GAME DATA_DIR OUT_DIR

A profile that has won the first level, on its first day: the second row (300 cash) is today's,
with the green claim button and its bars green at both ends; the other rows are dimmed, without
a button; the third says "tomorrow"; the last row carries the chest. The store shows the three
supply drops with their green first buttons and eight products (two of them adverts) and the VIP cell with their
names and green buttons (the last cell is the VIP subscription's), and the first win's offer with
its green price button under them; the VIP banner shows its period and its green price button.
The store's first chest, opened, shows its first card over everything:
a face in its rarity's colour, the name, the green "new card" or "levelled up" line, and the green
next button (or, for a single card, the collect button); the chest itself has gone. The daily
missions are the training list: the mission started from the mission page and the three enemies
destroyed in that battle are complete, with their green claim buttons; the gun's upgrade shows its
bar and figure; the final prize is at 0/100. The checks are structural.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The portrait layout these checks know: a window as tall as a phone held upright.
os.environ.setdefault("OVERHAWK_SHOT_SIZE", "720x1280")
from hud_screenshots import H, SCALE, W, is_accent, is_green, mean, not_blank, read_png, region  # noqa: E402
from hud_screenshots import check, failures, ink, win_level_one  # noqa: E402

ROW_Y = [500 - 220 * i for i in range(5)]  # the rows' centres, canvas units from the screen's centre
TODAY = 1
CLAIM_X = -480 + 40 + 110
DAY_X = 480 - 40 - 120
PICTURE_X = 480 - 300 - 70
BAR_X = 480 - 6 - 8


def shoot(game, data, saves, out, page, seconds=6):
    path = os.path.join(out, page + ".png")
    done = subprocess.run([game, "--flow", "--window", f"{W}x{H}", "--data-dir", data, "--quiet", "--save-dir", saves,
                           "--menu-page", page, "--screenshot", path, "--after-seconds", str(seconds)],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"{page}: the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != H or len(img[0]) != W:
        sys.exit(f"{len(img[0])}x{len(img)}, not {W}x{H}: run on a {W}x{H} screen")
    return img


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    saves = os.path.join(out, "daily_reward_saves")
    win_level_one(game, data, saves)
    img = shoot(game, data, saves, out, "daily")
    not_blank("daily rewards", img)

    def white(c):
        return min(c) > 200

    def lit(c):
        return max(c) > 90

    for i, y in enumerate(ROW_Y):
        today = i == TODAY
        button = is_green(mean(region(img, CLAIM_X, y, 180, 80)))
        check(button == today, f"row {i + 1}: the claim button is {'up' if today else 'not there'}")
        bars = [is_green(mean(region(img, x, y, 8, 140))) for x in (BAR_X, -BAR_X)]
        check(bars == [today, today], f"row {i + 1}: the end bars are {'green' if today else 'not green'}")
        check(ink(img, DAY_X, y, 240, 70, lit) > 30, f"row {i + 1}: the day is written")
        check((ink(img, DAY_X, y, 240, 70, white) > 30) == today, f"row {i + 1}: the day is {'white' if today else 'dimmed'}")
        # The picture's own pixels (the shapes have cut-outs), which fill a good part of its place.
        drawn = [p for p in region(img, PICTURE_X, y, 100, 100) if lit(p[2])]
        check(len(drawn) > 0.3 * len(region(img, PICTURE_X, y, 100, 100)), f"row {i + 1}: a picture fills its place")
        pic = mean(drawn)
        if i == 4:
            check(pic[0] > 0.6 and 0.35 < pic[1] < 0.65 and pic[2] < 0.35, "row 5: the chest's picture")
        elif i % 2:
            check(is_green(pic) or (pic[1] > 0.8 and pic[0] < 0.6), f"row {i + 1}: the cash picture")
        else:
            check(pic[0] > 0.9 and 0.7 < pic[1] < 0.9 and pic[2] < 0.35, f"row {i + 1}: the gold picture")
    check(ink(img, -120, ROW_Y[2] - 40, 260, 60, lit) > 10, "row 3: says tomorrow")
    check(ink(img, -120, ROW_Y[3] - 40, 260, 60, lit) == 0, "row 4: says nothing")

    img = shoot(game, data, saves, out, "store")
    not_blank("store", img)
    for i in range(3):
        x = 340 - 340 * i
        check(is_green(mean(region(img, x, 398, 240, 50))), f"drop {i + 1}: its first buy button is green")
        check(ink(img, x, 960 - 384, 280, 50, lit) > 30, f"drop {i + 1}: its name is written")
    for i in range(9):
        x, row = 340 - 340 * (i % 3), i // 3
        check(is_green(mean(region(img, x, 36 - 260 * row, 240, 60))), f"product cell {i + 1}: a green button")
        check(ink(img, x, 180 - 260 * row, 280, 50, is_accent) > 20, f"product cell {i + 1}: its name is written")
    # The first win's offer runs: the store shows it under the products.
    check(is_green(mean(region(img, -296, -747, 300, 60))), "the running offer: its green price button")
    check(ink(img, 186, -597, 500, 50, lit) > 30, "the running offer: its name is written")

    # The VIP banner over the store: its period in gold and its green price button.
    img = shoot(game, data, saves, out, "vip")
    not_blank("vip banner", img)
    check(ink(img, -210, 340, 300, 70, lambda c: c[0] > 200 and 150 < c[1] < 230 and c[2] < 120) > 30,
          "vip banner: the period is written")
    check(is_green(mean(region(img, 0, -490, 500, 100))), "vip banner: the green price button")

    # The chest: opened once the menu is up; its first card waits for the tap.
    img = shoot(game, data, saves, out, "chest", 9)
    not_blank("chest", img)
    face = mean(region(img, 0, 490, 600, 200))
    check(max(face) > 0.3, "chest: the card's face shows its rarity's colour")
    check(ink(img, 0, 275, 600, 70, white) > 30, "chest: the card's name is written")
    check(ink(img, 0, -280, 700, 70, lambda c: is_green([v / 255 for v in c])) > 30, "chest: new card or levelled up")
    next_up = is_green(mean(region(img, 0, -560, 440, 110)))
    collect_up = is_accent([int(v * 255) for v in mean(region(img, 0, -760, 440, 110))])
    check(next_up or collect_up, "chest: the next button (or, for one card, collect)")

    # The daily missions: the training list.
    img = shoot(game, data, saves, out, "missions")
    not_blank("daily missions", img)
    right = W / SCALE / 2  # the title keeps to the canvas's right edge
    check(ink(img, right - 50 - 350, 705, 700, 90, is_accent) > 30, "missions: the training title")
    for i in range(3):
        y = 480 - 230 * i
        button = is_green(mean(region(img, -320, y, 220, 90)))
        done = i < 2  # the started mission, and the kills the battle counted
        check(button == done, f"mission row {i + 1}: {'the claim button' if done else 'no button'}")
        check(ink(img, 150, y + 20, 560, 100, lit) > 30, f"mission row {i + 1}: its title is written")
        check((ink(img, -320, y + 28, 240, 44, is_accent) > 10) == (not done), f"mission row {i + 1}: its figure")
    check(not is_green(mean(region(img, -320, -250, 220, 90))), "final prize: no button below 100")
    check(ink(img, -320, -250 + 28, 240, 44, is_accent) > 10, "final prize: its figure")
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
