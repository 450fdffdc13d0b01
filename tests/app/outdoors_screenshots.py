"""Shoots the heaviest battle in a desktop window and on a phone held upright (on a virtual
display) and checks the land around it as a player sees it.

    outdoors_screenshots.py GAME DATA_DIR OUT_DIR

The drone's day view starts in gray scale; to see colours, the test writes a copy of the level's
scene with that pass off (under another scene name) and plays it with --scene-file. The checks
are structural: a band of sky above the horizon, blue and paler towards the horizon (the haze);
a skyline that rises and falls across the view (hills, not a flat edge); ground with detail
below it. (Which side a shadow falls on is checked exactly in the renderer's own GL tests.)
"""
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hud_screenshots import read_png  # noqa: E402
from hud_screenshots import check, failures  # noqa: E402

LEVEL = 10
SHAPES = [(1280, 720), (1080, 1920)]


def colour_scene(data, out):
    """The level's scene with the drone's gray-scale pass off from the start: the scene's copy of
    the battle rig gets two more overrides (the camera's second screen effect is gray scale)."""
    with open(os.path.join(data, "scenes", f"Level{LEVEL}.scene.json"), encoding="utf-8") as f:
        scene = json.load(f)
    scene["scene"] = f"Colour {LEVEL}"
    rig = next(o for o in scene["objects"] if o.get("id") == "rig")
    overrides = rig.setdefault("overrides", {})
    camera = overrides.setdefault("Drone/CameraPivot/MainCamera", {}).setdefault("components", [])
    effects = [c for c in camera if c["type"] == "ImageEffect"]
    while len(effects) < 2:
        effects.append({"type": "ImageEffect"})
        camera.append(effects[-1])
    effects[1]["enabled"] = False
    manager = overrides.setdefault("DroneManager", {}).setdefault("components", [])
    entry = next((c for c in manager if c["type"] == "DroneManager"), None)
    if entry is None:
        entry = {"type": "DroneManager"}
        manager.append(entry)
    entry.setdefault("fields", {})["GrayScale"] = False
    path = os.path.join(out, "colour.scene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f)
    return path, scene


def shoot(game, data, scene_file, out, w, h):
    path = os.path.join(out, f"outdoors_{w}x{h}.png")
    if os.path.exists(path):
        os.remove(path)
    cmd = [game, "--scene-file", scene_file, "--data-dir", data, "--quiet", "--window", f"{w}x{h}",
           "--screenshot", path, "--after-seconds", "3"]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0 or not os.path.exists(path):
        sys.exit(f"{w}x{h}: the game wrote no screenshot (exit {done.returncode}):\n{done.stderr.decode()}")
    img = read_png(path)
    if len(img) != h or len(img[0]) != w:
        sys.exit(f"{w}x{h}: got {len(img[0])}x{len(img)}: run on a screen at least that large")
    return img


def luma(p):
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]


def skyish(p):
    return p[2] > p[0] + 12


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    scene_file, _ = colour_scene(data, out)
    for w, h in SHAPES:
        name = f"{w}x{h}"
        img = shoot(game, data, scene_file, out, w, h)
        # Columns across the middle of the view (the HUD keeps to the edges, the vignette darkens them).
        columns = range(3 * w // 8, 5 * w // 8, 6)
        skyline = []
        for x in columns:
            y = h // 10  # below the HUD's top bar
            while y < h and not skyish(img[y][x]):
                y += 1
            top = y
            while y < h and skyish(img[y][x]):
                y += 1
            skyline.append((top, y))
        if any(end - top < 6 for top, end in skyline):
            check(False, f"{name}: sky above the horizon in every column (none in some: still gray scale?)")
            continue
        rows = sorted(end for _, end in skyline)
        mid = rows[len(rows) // 2]
        check(all(end - top > h // 20 for top, end in skyline),
              f"{name}: a band of sky in every column ({min(end - top for top, end in skyline)} rows at least)")
        x = w // 2
        top, end = skyline[len(skyline) // 2]
        high, low = img[top + 2][x], img[end - 3][x]
        check(luma(low) > luma(high) + 12, f"{name}: the sky pales towards the horizon ({luma(high):.0f} -> {luma(low):.0f})")
        check(rows[-1] - rows[0] >= 6 and len(set(rows)) >= 4,
              f"{name}: the skyline rises and falls ({rows[0]}..{rows[-1]}, {len(set(rows))} heights)")
        # Ground detail: the spread of brightness within small squares of ground below the horizon
        # (a plain surface varies smoothly, by a fraction of a level, over a square this small).
        spreads = []
        for by in range(mid + (h - mid) // 2, mid + 3 * (h - mid) // 4, 24):
            for bx in range(w // 3, 2 * w // 3, 24):
                block = [luma(img[y][x]) for y in range(by, by + 24) for x in range(bx, bx + 24)]
                m = sum(block) / len(block)
                spreads.append(math.sqrt(sum((v - m) ** 2 for v in block) / len(block)))
        # Most squares, not just those over a road's edge or a unit: the lowest third's top.
        spreads.sort()
        low = spreads[len(spreads) // 3]
        check(low > 1.3, f"{name}: the ground has detail (spread {low:.1f} levels in two thirds of 24-pixel squares)")
    print("outdoors: " + ("all checks passed" if not failures else f"{len(failures)} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
