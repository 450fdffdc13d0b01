#!/usr/bin/env python3
"""Shoots the battle HUD with support cards equipped and checks the support buttons.

    support_buttons_screenshot.py GAME DATA_DIR OUT_DIR

Two strikes and the repair equipped: the strikes' strip shows two buttons side by side on the
left, the reinforcements' strip one below it, and nothing after the last button. Flown by the
pilot until it has called both strikes in, their buttons are dimmed and the repair's is not.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hud_screenshots as hud  # noqa: E402

BUTTON, GAP = 150, 16
LEFT = -hud.W / 2 / hud.SCALE  # the canvas's left edge, in canvas units from the centre
BOTTOM = -960
SUPER_Y, REINFORCEMENT_Y = BOTTOM + 780 + BUTTON / 2, BOTTOM + 600 + BUTTON / 2


def icon(img, strip_y, i):
    return hud.mean(hud.region(img, LEFT + 40 + BUTTON / 2 + i * (BUTTON + GAP), strip_y, 60, 60))


def is_amber(c):
    return c[0] > 0.8 and 0.55 < c[1] < 0.8 and c[2] < 0.3


def is_dimmed(c):
    # The icon in white at half opacity, as a disabled button tints it: a grey over the dark edge.
    return abs(c[0] - c[1]) < 0.05 and abs(c[1] - c[2]) < 0.05 and 0.12 < c[0] < 0.7


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    cards = "S_ThunderBolt,S_Jagm,S_Mechanic"
    img = hud.shoot(game, data, out, "supports_ready", 3, "--equip", cards)
    hud.not_blank("supports_ready", img)
    hud.check(is_amber(icon(img, SUPER_Y, 0)) and is_amber(icon(img, SUPER_Y, 1)),
              f"two strike buttons side by side: {icon(img, SUPER_Y, 0)} {icon(img, SUPER_Y, 1)}")
    hud.check(not is_amber(icon(img, SUPER_Y, 2)), "no third strike button")
    hud.check(is_amber(icon(img, REINFORCEMENT_Y, 0)), f"the repair's button: {icon(img, REINFORCEMENT_Y, 0)}")
    hud.check(not is_amber(icon(img, REINFORCEMENT_Y, 1)), "one reinforcement button")

    used = hud.shoot(game, data, out, "supports_used", 30, "--equip", cards, "--autoplay", "--level", "8")
    hud.check(is_dimmed(icon(used, SUPER_Y, 0)) and is_dimmed(icon(used, SUPER_Y, 1)),
              f"both strikes called in and dimmed: {icon(used, SUPER_Y, 0)} {icon(used, SUPER_Y, 1)}")
    hud.check(is_amber(icon(used, REINFORCEMENT_Y, 0)), "the repair not used: still lit")
    if hud.failures:
        sys.exit(f"{len(hud.failures)} checks failed")
    print("support buttons: ok")


if __name__ == "__main__":
    main()
