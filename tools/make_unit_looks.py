#!/usr/bin/env python3
"""Writes the looks of the ground vehicles in data/units/ground_units.json from parts.

    make_unit_looks.py [DATA_DIR]

Every vehicle family (jeep, wheeled carrier, tank) is a list of parts (hull, glacis, cab,
windscreen, wheels or tracks, engine deck, exhaust, turret, mantlet, cupola) placed from the
template's own collider, so a look always covers what can be hit, and coloured per part with a
heat for the thermal view: engines and exhausts hot, barrels and running gear warm, armour mild.
Only the look nodes are rewritten (children that hold nothing but a MeshRenderer and have no id);
the turret, its muzzles, flashes, colliders and behaviours stay as they are, so a battle plays the
same. Barrels keep their place at the muzzles; only their heat is set.

The wrecks in data/units/remains.json are built from the same parts, burnt: charred and rusted
panels, the hull sunk on its running gear, the turret knocked askew with its barrel drooping,
embers glowing where the engine was, and all of it hot for the thermal view.
"""
import json
import os
import sys

SHADER = "Mobile/Diffuse_Emissive"
DARK = [0.1, 0.1, 0.09, 1]
GLASS = [0.16, 0.22, 0.28, 1]
RUBBER = [0.08, 0.08, 0.08, 1]
HOT = [0.95, 0.5, 0.18, 1]

HEAT_ARMOUR = 0.45
HEAT_RUNNING_GEAR = 0.55
HEAT_ENGINE = 0.95
HEAT_EXHAUST = 1.0
HEAT_BARREL = 0.8


def shade(colour, k):
    return [round(min(1.0, c * k), 3) for c in colour[:3]] + [1]


def part(name, mesh, pos, scale, colour, heat, rot=None):
    node = {"name": name, "position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale]}
    if rot:
        node["rotation"] = list(rot)
    node["components"] = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [
        {"name": name, "shader": SHADER, "color": colour, "heat": heat}]}}]
    return node


def wheel(name, x, y, z, diameter, width):
    return part(name, "Cylinder", (x, y, z), (diameter, width / 2, diameter), RUBBER, HEAT_RUNNING_GEAR, (0, 0, 90))


def jeep(c, body):
    """A light car: low bonnet in front, cabin behind it, open cargo bed, four big wheels."""
    w, bottom, top, length = c["w"], c["bottom"], c["top"], c["l"]
    z0 = c["cz"] - length / 2
    lower_top = bottom + (top - bottom) * 0.55
    parts = [
        part("Hull", "Box", (0, (bottom + 0.25 + lower_top) / 2, c["cz"]), (w * 0.96, lower_top - bottom - 0.25, length),
             body, HEAT_ARMOUR),
        part("Bonnet", "Box", (0, lower_top + 0.1, z0 + length * 0.82), (w * 0.9, 0.2, length * 0.34), shade(body, 1.1),
             HEAT_ENGINE),
        part("Grille", "Box", (0, (bottom + lower_top) / 2 + 0.1, z0 + length - 0.02), (w * 0.7, 0.45, 0.06), DARK,
             HEAT_ENGINE),
        part("Cabin", "Box", (0, (lower_top + top) / 2, z0 + length * 0.45), (w * 0.9, top - lower_top, length * 0.38),
             body, HEAT_ARMOUR),
        part("Windscreen", "Box", (0, (lower_top + top) / 2 + 0.05, z0 + length * 0.64 + 0.03),
             (w * 0.8, (top - lower_top) * 0.7, 0.06), GLASS, 0.3, (-20, 0, 0)),
        part("Bed", "Box", (0, lower_top + 0.08, z0 + length * 0.13), (w * 0.92, 0.16, length * 0.24), shade(body, 0.8),
             HEAT_ARMOUR),
        part("Exhaust", "Cylinder", (w * 0.35, bottom + 0.35, z0 + 0.05), (0.16, 0.12, 0.16), HOT, HEAT_EXHAUST,
             (90, 0, 0)),
    ]
    d = 0.95
    for i, z in enumerate((z0 + length * 0.8, z0 + length * 0.2)):
        for side, x in (("L", -w / 2 + 0.18), ("R", w / 2 - 0.18)):
            parts.append(wheel(f"Wheel{i}{side}", x, d / 2, z, d, 0.38))
    turret = [
        part("GunRing", "Cylinder", (0, 0.08, 0), (0.95, 0.08, 0.95), shade(body, 0.8), HEAT_ARMOUR),
        part("GunShield", "Box", (0, 0.35, 0.3), (0.8, 0.45, 0.06), body, HEAT_ARMOUR),
    ]
    return parts, turret


def carrier(c, body):
    """A wheeled carrier: tall slab-sided hull, steep nose, eight wheels, a small box turret."""
    w, bottom, top, length = c["w"], c["bottom"], c["top"], c["l"]
    z0 = c["cz"] - length / 2
    hull_bottom = bottom + 0.35
    parts = [
        part("Hull", "Box", (0, (hull_bottom + top) / 2, c["cz"] - length * 0.06), (w * 0.88, top - hull_bottom,
                                                                                    length * 0.88), body, HEAT_ARMOUR),
        part("Glacis", "Box", (0, hull_bottom + (top - hull_bottom) * 0.42, z0 + length * 0.9),
             (w * 0.88, (top - hull_bottom) * 0.62, length * 0.2), shade(body, 1.1), HEAT_ARMOUR, (35, 0, 0)),
        part("EngineDeck", "Box", (-w * 0.18, top + 0.02, z0 + length * 0.72), (w * 0.4, 0.06, length * 0.2), DARK,
             HEAT_ENGINE),
        part("Exhaust", "Box", (w * 0.45, top - 0.35, z0 + length * 0.7), (0.1, 0.25, 0.6), HOT, HEAT_EXHAUST),
        part("RearDoor", "Box", (0, (hull_bottom + top) / 2 - 0.1, z0 + 0.02), (w * 0.5, (top - hull_bottom) * 0.6,
                                                                              0.06), shade(body, 0.8), HEAT_ARMOUR),
        part("Periscopes", "Box", (0, top + 0.06, z0 + length * 0.82), (w * 0.5, 0.12, 0.2), GLASS, 0.3),
    ]
    d = 1.0
    for i in range(4):
        z = z0 + length * (0.16 + 0.2 * i + (0.06 if i > 1 else 0))
        for side, x in (("L", -w / 2 + 0.2), ("R", w / 2 - 0.2)):
            parts.append(wheel(f"Wheel{i}{side}", x, d / 2 + 0.05, z, d, 0.36))
    turret = [
        part("TurretBox", "Box", (0, 0.25, 0.1), (1.3, 0.5, 1.5), body, HEAT_ARMOUR),
        part("Sight", "Box", (0.45, 0.6, 0.2), (0.3, 0.25, 0.35), DARK, 0.5),
    ]
    return parts, turret


def tank(c, body):
    """A tank: two long tracks with road wheels, a low hull with a sloped front, a hot engine deck
    at the back, a wide flat turret with a mantlet, a bustle and a cupola."""
    w, bottom, top, length = c["w"], c["bottom"], c["top"], c["l"]
    z0 = c["cz"] - length / 2
    track_w = w * 0.2
    track_h = (top - bottom) * 0.55
    hull_top = bottom + (top - bottom) * 0.72  # low: the turret stands on it, not in it
    parts = []
    for side, x in (("L", -w / 2 + track_w / 2), ("R", w / 2 - track_w / 2)):
        parts.append(part(f"Track{side}", "Box", (x, bottom + track_h / 2, c["cz"]), (track_w, track_h, length * 0.97),
                          DARK, HEAT_RUNNING_GEAR))
        for i in range(5):
            z = z0 + length * (0.14 + 0.18 * i)
            parts.append(part(f"RoadWheel{i}{side}", "Cylinder", (x + (-1 if side == "L" else 1) * track_w * 0.52,
                                                                   bottom + track_h * 0.42, z),
                              (track_h * 0.7, 0.05, track_h * 0.7), shade(body, 0.6), HEAT_RUNNING_GEAR, (0, 0, 90)))
    deck_y = bottom + track_h
    parts += [
        part("Hull", "Box", (0, (bottom + 0.2 + hull_top) / 2, c["cz"] - length * 0.04),
             (w * 0.62, hull_top - bottom - 0.2, length * 0.84), body, HEAT_ARMOUR),
        part("Fenders", "Box", (0, deck_y + 0.04, c["cz"]), (w, 0.08, length * 0.98), shade(body, 0.9), HEAT_ARMOUR),
        part("Glacis", "Box", (0, deck_y + (hull_top - deck_y) * 0.3, z0 + length * 0.9),
             (w * 0.95, (hull_top - deck_y) * 0.9, length * 0.16), shade(body, 1.12), HEAT_ARMOUR, (60, 0, 0)),
        part("EngineDeck", "Box", (0, hull_top + 0.03, z0 + length * 0.15), (w * 0.55, 0.06, length * 0.24), DARK,
             HEAT_ENGINE),
        part("Exhaust", "Box", (0, hull_top - 0.25, z0 + 0.03), (w * 0.5, 0.22, 0.08), HOT, HEAT_EXHAUST),
    ]
    tw = w * 0.62
    turret = [
        part("TurretBody", "Box", (0, 0.1, 0.2), (tw, 0.8, tw * 1.15), body, HEAT_ARMOUR),
        part("Bustle", "Box", (0, 0.35, -tw * 0.75), (tw * 0.85, 0.45, tw * 0.45), shade(body, 0.9), HEAT_ARMOUR),
        part("Mantlet", "Box", (0, 0.3, tw * 0.8), (tw * 0.45, 0.45, 0.35), shade(body, 0.8), HEAT_ARMOUR),
        part("Cupola", "Cylinder", (tw * 0.22, 0.7, -0.1), (0.55, 0.12, 0.55), shade(body, 0.85), HEAT_ARMOUR),
    ]
    return parts, turret


FAMILIES = {
    "Unit_Humvee": jeep,
    "Unit_ArmoredJeep": jeep,
    "Unit_APC": carrier,
    "Unit_StrykerAfv": carrier,
    "Unit_c90Tank": tank,
    "Unit_ScorpionTank": tank,
    "Unit_AbramsTank": tank,
}


def is_look(node):
    comps = node.get("components", [])
    return "id" not in node and not node.get("children") and len(comps) == 1 and comps[0]["type"] == "MeshRenderer"


def body_colour(node):
    for child in node["children"]:
        if is_look(child) and child["name"] == "Body":
            return child["components"][0]["fields"]["materials"][0]["color"]
    for child in node["children"]:
        if child["name"] == "Hull" and is_look(child):
            return child["components"][0]["fields"]["materials"][0]["color"]
    raise SystemExit(f"{node['name']}: no body to take the colour from")


def rebuild(template, family):
    obj = template["object"]
    collider = next(c["fields"] for c in obj["components"] if c["type"] == "BoxCollider")
    (cx, cy, cz), (sx, sy, sz) = collider["center"], collider["size"]
    box = {"w": sx, "l": sz, "bottom": cy - sy / 2, "top": cy + sy / 2, "cz": cz}
    body = body_colour(obj)
    parts, turret_parts = family(box, body)
    obj["children"] = [c for c in obj["children"] if not is_look(c)] + parts
    turret = next(c for c in obj["children"] if c["name"] == "Turret")
    kept = []
    for child in turret["children"]:
        if child["name"].startswith("Barrel") and is_look(child):
            child["components"][0]["fields"]["materials"][0]["heat"] = HEAT_BARREL
            kept.append(child)
        elif not is_look(child):
            kept.append(child)
    turret["children"] = turret_parts + kept


CHAR = [0.07, 0.065, 0.06, 1]
RUST = [0.22, 0.11, 0.05, 1]
ASH = [0.2, 0.19, 0.18, 1]
EMBER = [0.9, 0.35, 0.1, 1]
HEAT_WRECK = 0.9


def burnt(node, index):
    """The part as fire left it: embers where it was hot, otherwise char with rust and ash."""
    material = node["components"][0]["fields"]["materials"][0]
    if material["heat"] >= HEAT_EXHAUST:
        material["color"], material["heat"] = EMBER, 1.0
    elif material["heat"] >= HEAT_ENGINE:
        material["color"], material["heat"] = CHAR, 1.0  # the engine bay burns longest
    else:
        material["color"] = [CHAR, RUST, CHAR, ASH][index % 4]
        material["heat"] = HEAT_WRECK
    material["name"] = "Burnt" + node["name"]
    return node


def wreck(template, family):
    """The burnt look of a family's vehicle, from the same parts as the live one."""
    obj = template["object"]
    collider = next(c["fields"] for c in obj["components"] if c["type"] == "BoxCollider")
    (cx, cy, cz), (sx, sy, sz) = collider["center"], collider["size"]
    box = {"w": sx, "l": sz, "bottom": cy - sy / 2, "top": cy + sy / 2, "cz": cz}
    parts, turret_parts = family(box, body_colour(obj))
    turret = next(c for c in obj["children"] if c["name"] == "Turret")
    barrels = [json.loads(json.dumps(c)) for c in turret["children"] if c["name"].startswith("Barrel") and is_look(c)]
    sunk = []
    for i, node in enumerate(parts):
        node = burnt(node, i)
        if not node["name"].startswith(("Wheel", "Track", "RoadWheel")):
            node["position"][1] = round(node["position"][1] - 0.15, 3)
        sunk.append(node)
    for barrel in barrels:
        barrel["rotation"] = [100, 0, 0]  # drooping
        barrel["position"][1] = round(barrel["position"][1] - 0.1, 3)
    tx, ty, tz = turret["position"]
    knocked = {"name": "Turret", "position": [round(tx + sx * 0.12, 3), round(ty - 0.2, 3), round(tz - 0.2, 3)],
               "rotation": [6, 28, -4],
               "children": [burnt(n, i + 1) for i, n in enumerate(turret_parts + barrels)]}
    return {"name": obj["name"] + " Wreck", "children": sunk + [knocked]}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    path = os.path.join(data, "units", "ground_units.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for template in doc["templates"]:
        family = FAMILIES.get(template["address"])
        if family:
            rebuild(template, family)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=2, ensure_ascii=False) + "\n")

    remains_path = os.path.join(data, "units", "remains.json")
    with open(remains_path, encoding="utf-8") as f:
        remains = json.load(f)
    live = {t["address"]: t for t in doc["templates"]}
    for template in remains["templates"]:
        kind = "Unit_" + template["address"].removeprefix("Wreck_")
        if template["address"].startswith("Wreck_") and kind in FAMILIES:
            template["object"]["children"] = wreck(live[kind], FAMILIES[kind])["children"]
    with open(remains_path, "w", encoding="utf-8") as f:
        f.write(json.dumps(remains, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
