"""The land around a battle: a height field that is flat wherever units go and rises into hills
beyond, sandy banks along the water, roads, villages of walled houses, trees and rocks.

Everything here is for the eye: no collider, no script. Units drive on the battle's flat ground
collider, so the heights stay outside the ground the level's units use (its extent plus a margin),
and the props stand outside it too, except the roads, which lie flat on the ground. Each level's
layout comes from its number, so every run writes the same scene.

Added to a scene after everything else (the support objects included), so the objects before them
keep their order. The rig's ground collider box keeps drawing the flat field (its top is two
triangles, with the ground's detail); the height field leaves those cells out and draws the rest,
in cells coarse enough for a phone (the hills are far and hazy).
"""

import math
import re

from . import common

CELL = 20.0  # metres between height samples
COUNT_X, COUNT_Z = 67, 46  # 1320 m across, 900 m from behind the drone to the far hills
ORIGIN = (-660.0, -220.0)  # world x, z of sample (0, 0), on the ground box's cell lines
MARGIN = 28.0  # flat ground kept around the units' extent
LOWEST = 0.1  # outside the ground box, so no cell there is left out

GROUND_SHADER = "Nature/Terrain"
ROAD_SHADER = "Nature/Road"


def _hash(ix, iz, seed):
    h = (ix * 374761393 + iz * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _noise(x, z, seed):
    ix, iz = math.floor(x), math.floor(z)
    fx, fz = x - ix, z - iz
    sx, sz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a, b = _hash(ix, iz, seed), _hash(ix + 1, iz, seed)
    c, d = _hash(ix, iz + 1, seed), _hash(ix + 1, iz + 1, seed)
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz


def _fbm(x, z, seed):
    return 0.55 * _noise(x / 160, z / 160, seed) + 0.3 * _noise(x / 60, z / 60, seed + 1) + \
        0.15 * _noise(x / 22, z / 22, seed + 2)


class _Rng:
    """A small deterministic generator (the level number seeds it)."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def range(self, lo, hi):
        return lo + (hi - lo) * self.next()


def _yaw_rotate(x, z, yaw):
    # A turn of `yaw` degrees about +Y in the left-handed world: +Z towards +X.
    a = math.radians(yaw)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def _ground_points(objects):
    """World (x, z) of every object on or near the ground (units, their path points, friends)."""
    points = []

    def walk(o, px, pz, py, yaw):
        lx, ly, lz = (o.get("position") or [0, 0, 0])[:3]
        rx, rz = _yaw_rotate(lx, lz, yaw)
        x, y, z = px + rx, py + ly, pz + rz
        turn = yaw + (o.get("rotation") or [0, 0, 0])[1]
        if y < 6 and (o.get("template") or o.get("components")):
            points.append((x, z))
        for c in o.get("children", []):
            walk(c, x, z, y, turn)

    for o in objects:
        if o.get("id") == common.RIG or o.get("name") == "DroneCinematic" or o.get("layer") == 5:
            continue
        walk(o, 0.0, 0.0, 0.0, 0.0)
    return points


def _zone(objects):
    pts = _ground_points(objects) + [(0.0, 0.0), (0.0, -48.0)]
    xs, zs = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs) - MARGIN, max(xs) + MARGIN, min(zs) - MARGIN, max(zs) + MARGIN)


def _outside(zone, x, z):
    """Distance from the flat zone (0 inside it)."""
    dx = max(zone[0] - x, 0.0, x - zone[1])
    dz = max(zone[2] - z, 0.0, z - zone[3])
    return math.hypot(dx, dz)


def _water_boxes(objects):
    boxes = []
    for o in objects:
        if o.get("name") == "Water":
            (cx, _, cz), (sx, _, sz) = o["position"], o["scale"]
            boxes.append((cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2))
    return boxes


def _water_distance(boxes, x, z):
    """Signed: negative inside a sheet of water."""
    best = 1e9
    for x0, x1, z0, z1 in boxes:
        dx, dz = max(x0 - x, x - x1), max(z0 - z, z - z1)
        d = math.hypot(max(dx, 0), max(dz, 0)) if dx > 0 or dz > 0 else max(dx, dz)
        best = min(best, d)
    return best


def _smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def _ground_box():
    g = common.rig_object("Ground")
    (cx, _, cz), (sx, _, sz) = g["position"], g["scale"]
    return (cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2)


def heights(level, zone, water, box):
    seed = 7919 * level
    out = []
    for iz in range(COUNT_Z):
        z = ORIGIN[1] + iz * CELL
        for ix in range(COUNT_X):
            x = ORIGIN[0] + ix * CELL
            h = 0.0
            d = _outside(zone, x, z)
            if d > 0:
                rise = _smooth(d / 70.0)
                h = rise * (4 + 34 * _fbm(x, z, seed) ** 1.6) + 0.02 * d * rise
            if water:
                h *= _smooth(_water_distance(water, x, z) / 40.0)  # the valley stays low along the water
            if not (box[0] < x < box[1] and box[2] < z < box[3]):
                h = max(h, LOWEST)
            out.append(round(h, 1))
    return out


def _part(name, mesh, position, scale, color, heat, rotation=None, shader="Mobile/Diffuse"):
    o = {"name": name, "position": [round(v, 2) for v in position], "scale": [round(v, 2) for v in scale],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [
             {"name": name, "shader": shader, "color": color, "heat": heat}]}}]}
    if isinstance(rotation, (list, tuple)):
        o["rotation"] = [round(v, 1) for v in rotation]
    elif rotation:
        o["rotation"] = [0, round(rotation, 1), 0]
    return o


TRUNK = [0.33, 0.24, 0.16, 1]
PINE = [0.16, 0.3, 0.16, 1]
LEAVES = [0.26, 0.38, 0.17, 1]
ROCK = [0.47, 0.45, 0.42, 1]
WALL = [0.7, 0.62, 0.5, 1]
PLASTER = [0.78, 0.72, 0.62, 1]
ROOF = [0.42, 0.33, 0.27, 1]
DOOR = [0.2, 0.16, 0.13, 1]
ROAD = [0.36, 0.34, 0.31, 1]
SAND = [0.62, 0.56, 0.42, 1]


# Few triangles each (cones and boxes, not spheres): a hundred trees cost what one unit does.
def _tree(rng, x, y, z):
    h = rng.range(4.5, 9)
    trunk = _part("Trunk", "Box", (x, y + h * 0.25, z), (0.35, h * 0.5, 0.35), TRUNK, 0.1, rotation=rng.range(0, 90))
    if rng.next() < 0.55:
        return [trunk, _part("Pine", "Cone", (x, y + h * 0.3 + h * 0.35, z), (h * 0.45, h * 0.7, h * 0.45), PINE, 0.1)]
    # A broad crown: a cone over an upturned one.
    w, c = h * rng.range(0.5, 0.7), y + h * 0.62
    return [trunk, _part("Crown", "Cone", (x, c + w * 0.25, z), (w, w * 0.5, w), LEAVES, 0.1),
            _part("Crown", "Cone", (x, c - w * 0.15, z), (w, w * 0.3, w), LEAVES, 0.1, rotation=(180, 0, 0))]


def _rock(rng, x, y, z):
    s = rng.range(0.8, 3.2)
    return [_part("Rock", "Box", (x, y + s * 0.15, z), (s * rng.range(1, 1.6), s * 0.6, s), ROCK, 0.08,
                  rotation=(rng.range(-15, 15), rng.range(0, 360), rng.range(-15, 15)))]


def _house(rng, x, z, yaw):
    w, d, h = rng.range(6, 11), rng.range(5, 9), rng.range(3, 6.5)
    parts = [
        _part("House", "Box", (x, h / 2, z), (w, h, d), PLASTER if rng.next() < 0.5 else WALL, 0.12, yaw),
        _part("Roof", "Box", (x, h + 0.2, z), (w + 0.6, 0.4, d + 0.6), ROOF, 0.14, yaw),
    ]
    fx, fz = _yaw_rotate(0, -d / 2 - 0.03, yaw)
    parts.append(_part("Door", "Box", (x + fx, 1.0, z + fz), (1.1, 2.0, 0.1), DOOR, 0.1, yaw))
    return parts


def _compound(rng, cx, cz):
    """A few houses inside a low mud wall, with a gap for a gate."""
    yaw = rng.range(-20, 20)
    half = rng.range(14, 20)
    parts = []
    for i in range(rng.next() < 0.5 and 2 or 3):
        ox, oz = _yaw_rotate(rng.range(-half + 7, half - 7), rng.range(-half + 6, half - 6), yaw)
        parts += _house(rng, cx + ox, cz + oz, yaw + (90 if rng.next() < 0.3 else 0))
    for side in range(4):
        a = yaw + side * 90
        mx, mz = _yaw_rotate(0, -half, a)
        length = 2 * half
        if side == 0:  # the gate
            for s in (-1, 1):
                gx, gz = _yaw_rotate(s * half * 0.55, -half, a)
                parts.append(_part("Wall", "Box", (cx + gx, 1.1, cz + gz), (half * 0.9, 2.2, 0.5), WALL, 0.12, a))
            continue
        parts.append(_part("Wall", "Box", (cx + mx, 1.1, cz + mz), (length, 2.2, 0.5), WALL, 0.12, a))
    return parts


def _height_at(hs, x, z):
    fx, fz = (x - ORIGIN[0]) / CELL, (z - ORIGIN[1]) / CELL
    ix, iz = int(min(max(math.floor(fx), 0), COUNT_X - 2)), int(min(max(math.floor(fz), 0), COUNT_Z - 2))
    tx, tz = min(max(fx - ix, 0.0), 1.0), min(max(fz - iz, 0.0), 1.0)
    a, b = hs[iz * COUNT_X + ix], hs[iz * COUNT_X + ix + 1]
    c, d = hs[(iz + 1) * COUNT_X + ix], hs[(iz + 1) * COUNT_X + ix + 1]
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz


def _road(x0, z0, x1, z1, width=7.0, color=ROAD, name="Road", top=0.04):
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    return _part(name, "Box", ((x0 + x1) / 2, top - 0.05, (z0 + z1) / 2), (width, 0.1, length), color, 0.12, yaw,
                 shader=ROAD_SHADER)


def props(level, zone, water, hs):
    rng = _Rng(level)
    parts = []

    def clear_of_water(x, z, room):
        return not water or _water_distance(water, x, z) > room

    # Roads on the flat ground: one across the field behind the friend, one running north
    # through it (clear of water; the river levels have a road along the bank instead).
    x0, x1, z0, z1 = zone
    if water:
        bank = max(b[1] for b in water) + 9
        parts.append(_road(bank, z0 - 20, bank, z1 + 40))
    else:
        parts.append(_road(0, z0 - 20, rng.range(-10, 10), z1 + 60))
    parts.append(_road(x0 - 60, -14, x1 + 60, -14 + rng.range(-6, 6)))

    # Villages just beyond the field, on the first flat ground outside it.
    for i in range(3):
        side = (i + level) % 3
        if side == 0:
            cx, cz = rng.range(x0 - 40, x0 - 25), rng.range(z0 + 30, z1)
        elif side == 1:
            cx, cz = rng.range(x1 + 25, x1 + 40), rng.range(z0 + 30, z1)
        else:
            cx, cz = rng.range(x0 + 20, x1 - 20), z1 + rng.range(22, 35)
        if clear_of_water(cx, cz, 25) and abs(_height_at(hs, cx, cz)) < 1.5:
            parts += _compound(rng, cx, cz)

    # Trees and rocks scattered over the hills, thicker near the field's edge.
    placed = 0
    tries = 0
    while placed < 110 and tries < 2000:
        tries += 1
        x, z = rng.range(x0 - 260, x1 + 260), rng.range(z0 - 120, z1 + 320)
        d = _outside(zone, x, z)
        if d < 6 or not clear_of_water(x, z, 5) or rng.next() > 1.2 - d / 250:
            continue
        y = _height_at(hs, x, z) - 0.2
        parts += _tree(rng, x, y, z) if rng.next() < 0.78 else _rock(rng, x, y, z)
        placed += 1
    # Sandy banks along the water, and rocks on them.
    for box in water:
        for edge in (box[0], box[1]):
            parts.append(_road(edge, box[2], edge, box[3], width=7.0, color=SAND, name="Bank", top=0.03))
    for box in water:
        for i in range(10):
            x = box[1] + rng.range(1, 4) if i % 2 else box[0] - rng.range(1, 4)
            z = rng.range(box[2], box[3])
            if _outside(zone, x, z) > 0:
                parts += _rock(rng, x, _height_at(hs, x, z) - 0.2, z)
    return parts


def add_to_scene(scene, level):
    objects = scene["objects"]
    # The rig's ground box draws the flat field with the ground's shader (common.drone_rig).
    ground = common.rig_object("Ground")
    material = next(c for c in ground["components"] if c["type"] == "MeshRenderer")["fields"]["materials"][0]
    assert material["shader"] == GROUND_SHADER, "the rig's ground box draws with the ground's shader"
    zone = _zone(objects)
    water = _water_boxes(objects)
    hs = heights(level, zone, water, _ground_box())
    terrain = {"name": "Terrain", "position": [ORIGIN[0], 0, ORIGIN[1]], "components": [
        {"type": "TerrainRenderer", "fields": {"countX": COUNT_X, "countZ": COUNT_Z, "cellSize": [CELL, CELL],
                                               "heights": hs, "skipLowCells": True, "materials": [
                                                   {"name": "Ground", "shader": GROUND_SHADER,
                                                    "color": material["color"], "heat": material["heat"]}]}}]}
    objects.append(terrain)
    objects.append({"name": "Scenery", "children": props(level, zone, water, hs)})


def compact(text):
    """The height list on one line: thousands of numbers one to a line read badly in a diff."""
    return re.sub(r'"heights": \[[^\]]*\]',
                  lambda m: '"heights": [' + ", ".join(v.strip() for v in m.group(0)[12:-1].split(",")) + "]",
                  text)
