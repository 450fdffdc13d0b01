#!/usr/bin/env python3
"""Draws the contact sheet of every unit kind (on a virtual display) and checks what it shows.

    unit_looks_screenshots.py GAME DATA_DIR OUT_DIR

Each unit stands alone in its cell on a plain ground; the sheet names every cell's rect on
stdout. The checks are structural: each family's silhouette (its mask's aspect, filled fraction
and the height of its outline along its length) differs from those of the families it meets, so a player tells a tank from a carrier, a truck from
a jeep, an attack from a transport helicopter and a boat from a ship; through night vision a
running vehicle shows brighter than the cold ground around it; and a wreck is darker than the
live vehicle by day but still hot at night.
"""
import math
import os
import subprocess
import sys
from collections import deque

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hud_screenshots import read_png  # noqa: E402

FAMILIES = {
    "jeep": "Unit_Humvee",
    "carrier": "Unit_APC",
    "tank": "Unit_AbramsTank",
    "truck": "Unit_TroopTruck",
    "fuel truck": "Unit_FuelTruck",
    "jammer": "Unit_Jammer",
    "scud launcher": "Unit_ScudLuncher",
    "missile battery": "Unit_MissleLuncher",
    "soldier": "Unit_Soldier",
    "fallen soldier": "Ragdoll_Soldier",
    "light helicopter": "Unit_LittleBird",
    "attack helicopter": "Unit_Apache",
    "utility helicopter": "Unit_BlackHawk",
    "transport helicopter": "Unit_ChinookHeli",
    "plane": "Unit_CargoPlane",
    "boat": "Unit_ArmouredBoat",
    "dinghy": "Unit_Digny",
    "ship": "Unit_DestroyerNav",
    "torpedo": "Unit_Torpedo",
}
# The kinds a player must tell apart where they meet: on the ground, in the air, on the water.
GROUPS = [["jeep", "carrier", "tank", "truck", "fuel truck", "jammer", "scud launcher", "missile battery", "soldier",
           "fallen soldier"],
          ["light helicopter", "attack helicopter", "utility helicopter", "transport helicopter", "plane"],
          ["boat", "dinghy", "ship", "torpedo"]]
# Engines running or bodies warm: brighter than the cold ground through night vision.
RUNNING = ["Unit_Humvee", "Unit_AbramsTank", "Unit_TroopTruck", "Unit_APC", "Unit_ScudLuncher", "Unit_MissleLuncher",
           "Unit_Soldier"]


def luminance(p):
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]


def silhouette(img, rect):
    """The largest connected patch of pixels unlike the ground in the rect."""
    x0, y0, x1, y1 = rect
    counts = {}
    for y in range(y0, y1):
        for x in range(x0, x1):
            counts[img[y][x]] = counts.get(img[y][x], 0) + 1
    ground = max(counts, key=counts.get)
    inside = {(x, y) for y in range(y0, y1) for x in range(x0, x1)
              if sum(abs(a - b) for a, b in zip(img[y][x], ground)) > 30}
    best, seen = [], set()
    for start in inside:
        if start in seen:
            continue
        patch, queue = [], deque([start])
        seen.add(start)
        while queue:
            x, y = queue.popleft()
            patch.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in inside and n not in seen:
                    seen.add(n)
                    queue.append(n)
        if len(patch) > len(best):
            best = patch
    return best, ground


SLICES = 10


def shape(patch):
    """Aspect and filled fraction of the mask's box, and its profile: how high the outline's top
    stands in each of ten slices from tail to nose (a tank's low hull under a central turret, a
    truck's tall cab and box, a jeep's low bonnet and bed)."""
    xs, ys = [p[0] for p in patch], [p[1] for p in patch]
    x0, y0 = min(xs), min(ys)
    w, h = max(xs) - x0 + 1, max(ys) - y0 + 1
    tops = [h] * SLICES
    for x, y in patch:
        i = min(SLICES - 1, (x - x0) * SLICES // w)
        tops[i] = min(tops[i], y - y0)
    profile = [1 - t / h for t in tops]
    return w / h, len(patch) / (w * h), profile


def main():
    game, data, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "contact_sheet.png")
    run = subprocess.run([game, "--data-dir", data, "--quiet", "--contact-sheet", path],
                         capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, run.stderr
    rects = {}
    for line in run.stdout.splitlines():
        if line.startswith("unit "):
            _, name, *box = line.split()
            rects[name] = tuple(int(v) for v in box)
    img = read_png(path)
    width = len(img[0]) // 2  # day view left, night vision right
    assert rects, "the sheet names no cell"
    for name, (x0, y0, x1, y1) in rects.items():
        assert 0 <= x0 < x1 <= width and 0 <= y0 < y1 <= len(img), f"{name}: rect off the view"

    shapes, failures = {}, []
    for family, name in FAMILIES.items():
        assert name in rects, f"{name} is not on the sheet"
        patch, _ = silhouette(img, rects[name])
        assert len(patch) > 300, f"{family} ({name}): almost nothing drawn ({len(patch)} pixels)"
        shapes[family] = shape(patch)
        aspect, fill, profile = shapes[family]
        print(f"{family:22s} aspect {aspect:.2f} filled {fill:.2f} profile " + " ".join(f"{v:.2f}" for v in profile))
    # Distinct: apart in aspect (on a log scale, so wide and tall count alike), in fill, or in
    # profile.
    for names in GROUPS:
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                (aa, af, ap), (ba, bf, bp) = shapes[a], shapes[b]
                apart = sum(abs(u - v) for u, v in zip(ap, bp)) / SLICES
                if abs(math.log(aa / ba)) < 0.12 and abs(af - bf) < 0.06 and apart < 0.08:
                    failures.append(f"{a} and {b} share a silhouette: aspect {aa:.2f}/{ba:.2f}, "
                                    f"filled {af:.2f}/{bf:.2f}, profiles {apart:.2f} apart")

    for name in RUNNING:
        patch, _ = silhouette(img, rects[name])
        mask = set(patch)
        x0, y0, x1, y1 = rects[name]
        hot = sum(luminance(img[y][x + width]) for x, y in patch) / len(patch)
        cold = [luminance(img[y][x + width]) for y in range(y0, y1) for x in range(x0, x1) if (x, y) not in mask]
        cold = sum(cold) / max(len(cold), 1)
        print(f"{name:22s} night: vehicle {hot:.0f}, ground {cold:.0f}")
        if hot < cold + 25:
            failures.append(f"{name}: through night vision no brighter than the ground ({hot:.0f} vs {cold:.0f})")
    # A wreck is burnt, not the live vehicle: darker by day, and still hot through night vision.
    for live in ("Unit_AbramsTank", "Unit_Humvee"):
        wreck = live.replace("Unit_", "Wreck_")
        assert wreck in rects, f"{wreck} is not on the sheet"
        day = {}
        for name in (live, wreck):
            patch, _ = silhouette(img, rects[name])
            day[name] = sum(luminance(img[y][x]) for x, y in patch) / len(patch)
        patch, _ = silhouette(img, rects[wreck])
        mask = set(patch)
        x0, y0, x1, y1 = rects[wreck]
        hot = sum(luminance(img[y][x + width]) for x, y in patch) / len(patch)
        cold = [luminance(img[y][x + width]) for y in range(y0, y1) for x in range(x0, x1) if (x, y) not in mask]
        cold = sum(cold) / max(len(cold), 1)
        print(f"{wreck:22s} day {day[wreck]:.0f} (live {day[live]:.0f}), night {hot:.0f} (ground {cold:.0f})")
        if day[wreck] > day[live] * 0.7:
            failures.append(f"{wreck}: hardly darker than the live vehicle ({day[wreck]:.0f} vs {day[live]:.0f})")
        if hot < cold + 25:
            failures.append(f"{wreck}: not hot through night vision ({hot:.0f} vs ground {cold:.0f})")
    if failures:
        print("\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
