#!/usr/bin/env python3
"""Shoots the battle's screens in three window shapes (on a virtual display) and checks them.

    screen_shapes_screenshots.py GAME DATA_DIR OUT_DIR

A phone held upright (1080 x 1920), a tall phone with a notch and a gesture bar (1080 x 2340,
130 and 70 pixels kept clear) and a landscape desktop window (1280 x 720), each with the pause
screen, the briefing's enemy card and the HUD of level 1, and (upright) the note shown after
leaving the battle. The widgets' rectangles are checked
by the layout test; these checks read the pictures: the pause screen shows its title and both
buttons, the card its unit's model (not a blank square) clear of the start button, the HUD
its health bar, and the goal text "اهداف: 0%" its percent sign on the right of the number.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hud_screenshots import is_accent, is_green, luminance, read_png_rows  # noqa: E402
from hud_screenshots import check, failures  # noqa: E402

SHAPES = [("portrait", 1080, 1920, 0, 0), ("tall", 1080, 2340, 130, 70), ("landscape", 1280, 720, 0, 0)]


class Shot:
    """A screenshot and the mapping from the safe area's canvas units to its pixels."""

    def __init__(self, img, w, h, top, bottom):
        self.img, self.w, self.h, self.top, self.bottom = img, w, h, top, bottom
        self.s = min(w / 1080, h / 1920)  # the canvases fit the reference whole (Expand)

    def centre(self):
        return self.w / 2, self.top + (self.h - self.top - self.bottom) / 2  # pixels from the top left

    def box(self, x0, y0, x1, y1):
        """Pixels of a rect in canvas units about the safe area's centre (y up)."""
        cx, cy = self.centre()
        return self.pixels(cx + x0 * self.s, cy - y1 * self.s, cx + x1 * self.s, cy - y0 * self.s)

    def pixels(self, left, top, right, bottom):
        return [self.img[y][x] for y in range(max(int(top), 0), min(int(bottom), len(self.img)))
                for x in range(max(int(left), 0), min(int(right), self.w))]


def mean(pixels):
    n = max(len(pixels), 1)
    return tuple(sum(p[i] for p in pixels) / n / 255 for i in range(3))


def shoot(game, data, out, name, shape, after, *extra):
    import subprocess
    label, w, h, top, bottom = shape
    path = os.path.join(out, f"{name}_{label}.png")
    if os.path.exists(path):
        os.remove(path)
    cmd = [game, "--level", "1", "--data-dir", data, "--quiet", "--screenshot", path, "--after-seconds", str(after),
           "--window", f"{w}x{h}", *(["--safe-area", f"{top},{bottom}"] if top or bottom else []), *extra]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"{name} {label}: the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    # The HUD's checks look at its top band only, the pause screen and the note above the
    # screen's lower quarter.
    rows = int(top + 320 * min(w / 1080, h / 1920)) if name == "hud" else h if name == "card" else int(h * 0.72)
    img, width, height = read_png_rows(path, rows)
    if width != w or height != h:
        sys.exit(f"{name} {label}: {width}x{height}, not {w}x{h}: run on a screen of at least {w}x{h}")
    return Shot(img, w, h, top, bottom)


def blobs(columns):
    """Runs of inked columns, left to right, as (first, last)."""
    runs, start = [], None
    for x, inked in enumerate(columns + [False]):
        if inked and start is None:
            start = x
        elif not inked and start is not None:
            runs.append((start, x - 1))
            start = None
    return runs


def check_pause(shot, label):
    check(is_green(mean(shot.box(-200, 0, 200, 80))), f"pause {label}: the continue button is drawn, green")
    leave = mean(shot.box(-200, -200, 200, -120))
    check(leave[0] > leave[1] + 0.3 and leave[0] > leave[2] + 0.3, f"pause {label}: the exit button is drawn, red")
    title = [1 for c in shot.box(-400, 220, 400, 380) if is_accent(c)]
    check(len(title) > 200 * shot.s, f"pause {label}: the title is drawn ({len(title)} pixels)")


def check_card(shot, label):
    # The card hangs from 505 units below the panel's top (the panel is 1600 tall, centred).
    top = 800 - 505
    picture = shot.box(470 - 30 - 200, top - 30 - 200, 470 - 30, top - 30)
    # The unit's model, drawn at start-up even though the battle was loaded first: shaded in
    # many tones, where a blank square is one and the tinted silhouette white through.
    lit = [c for c in picture if luminance(tuple(v / 255 for v in c)) > 0.2]
    share = len(lit) / max(len(picture), 1)
    tones = len({tuple(v // 32 for v in c) for c in lit})
    check(0.03 < share < 0.8 and tones > 8,
          f"card {label}: the picture is the unit's model, not a blank square ({share:.0%} lit, {tones} tones)")
    # Its rows (armour, damage, speed) from 40 to 260 units above its foot, every bar drawn with
    # its number on its left, and no part of the start button among them.
    foot = top - 620
    rows = shot.box(-440, foot + 40, 440, foot + 260)
    check(not any(is_green(tuple(v / 255 for v in c)) for c in rows), f"card {label}: the start button is not over its rows")
    numbers = [1 for c in shot.box(-440, foot + 40, -310, foot + 260) if is_accent(c)]
    check(len(numbers) > 60 * shot.s, f"card {label}: each bar has its number beside it ({len(numbers)} pixels)")
    check(is_green(mean(shot.box(-200, -800 + 60, 200, -800 + 160))), f"card {label}: the start button below it is whole")


def check_hud(shot, label):
    s = shot.s
    bar = shot.pixels(shot.w / 2 - 250 * s, shot.top + 80 * s, shot.w / 2 + 150 * s, shot.top + 100 * s)
    check(is_green(mean(bar)), f"HUD {label}: the health bar is full and green")
    # The goal text, against the safe area's top right: "اهداف: 0%" reads right to left; the
    # number and its sign come last, at the left, the sign on the number's right: the narrow
    # "0" is the leftmost mark, then the wider "%".
    left, right = shot.w - 480 * s, shot.w - 40 * s
    rows = range(int(shot.top + 155 * s), int(shot.top + 215 * s))
    columns = [any(luminance(tuple(v / 255 for v in shot.img[y][x])) > 0.6 for y in rows)
               for x in range(int(left), int(right))]
    marks = blobs(columns)
    widths = [b - a + 1 for a, b in marks]
    check(len(marks) >= 3, f"HUD {label}: the goal text is drawn ({len(marks)} marks)")
    if len(marks) >= 3:
        check(widths[0] < widths[1], f"HUD {label}: the percent sign stands on the number's right (widths {widths[:3]})")


def check_left(shot, label):
    check(is_green(mean(shot.box(-200, -200, 200, -100))), f"left {label}: the note's play-again button is drawn")
    ink = [1 for c in shot.box(-480, -10, 480, 410) if luminance(tuple(v / 255 for v in c)) > 0.6]
    check(len(ink) > 2000 * shot.s, f"left {label}: the note says the battle was left ({len(ink)} pixels)")


def main():
    from concurrent.futures import ThreadPoolExecutor
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    jobs = []
    for shape in SHAPES:
        jobs += [(check_pause, "pause", shape, 1.5, "--show", "pause"), (check_card, "card", shape, 1, "--show", "card"),
                 (check_hud, "hud", shape, 1.5, "--vision", "gray")]
    # After leaving from the pause screen, the note instead of the same battle again.
    jobs.append((check_left, "left", SHAPES[0], 1.5, "--show", "left"))
    # A few games at once: each spends most of its time starting up.
    with ThreadPoolExecutor(max_workers=3) as pool:
        shots = list(pool.map(lambda j: shoot(game, data, out, *j[1:]), jobs))
    for job, shot in zip(jobs, shots):
        job[0](shot, job[2][0])
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
