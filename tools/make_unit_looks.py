#!/usr/bin/env python3
"""Writes the looks of the ground vehicles, the soldiers, the missile battery and the patrol boat
from parts.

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

Soldiers get legs, a torso under a vest and pack, arms holding the rifle forward, a face under a
helmet; their fallen body (Ragdoll_Soldier) is the same figure lying face down, cooling. The
missile battery in data/hazards/missile_battery.json becomes a six-wheeled launcher with a cab,
jacks at its corners and the open mouths of its tubes on the pod's face; the patrol boat in
data/specials/special_units.json gets a radar mast over its cabin. Parts with an id keep it (a
behaviour points at them); only their place, shape and colour change.

The gun and the drone, which fly with the player's camera and have no model in a battle, get
looks of their own in data/weapons/looks.json (the whole file is written here): the menus draw
them for the gun's icon and the cards that show them.
"""
import json
import math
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
HEAT_BARREL = 0.5  # cool until the gun fires: Warmth heats it with each shot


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


def emitter(name, pos, preset, colour, heat, shader):
    """A looping particle effect drawn through a preset of data/effects/particles.json."""
    return {"name": name, "position": [round(v, 3) for v in pos], "components": [
        {"type": "ParticleSystem", "fields": {"duration": 1.0, "loop": True, "playOnAwake": True, "materials": [
            {"name": name, "shader": shader, "color": colour, "heat": heat}]}},
        {"type": "ParticleLook", "fields": {"preset": preset}}]}


# Flames licking out of the engine bay and a column of black smoke rising from it, for as long
# as the wreck lies there; both continuous, so each is a few dozen billboards at most.
PRESETS = [
    {"address": "WreckFire", "type": "ParticlePreset", "fields": {"layers": [
        {"continuous": True, "count": 18, "lifeMin": 0.45, "lifeMax": 0.85, "speedMin": 0.4, "speedMax": 1.4,
         "sizeStart": 0.9, "sizeEnd": 0.25, "gravity": -3, "drag": 1, "spray": 2, "spread": 0.35,
         "colorStart": [1, 0.75, 0.3, 0.9], "colorEnd": [0.9, 0.22, 0.05, 0], "heatStart": 1, "heatEnd": 0.8,
         "blend": 0}]}},
    {"address": "WreckSmoke", "type": "ParticlePreset", "fields": {"layers": [
        {"continuous": True, "count": 5, "lifeMin": 6, "lifeMax": 9, "speedMin": 0.6, "speedMax": 1.4,
         "sizeStart": 1.2, "sizeEnd": 6, "gravity": -0.9, "drag": 0.4, "spray": 2, "spread": 0.25,
         "colorStart": [0.12, 0.11, 0.1, 0.7], "colorEnd": [0.32, 0.31, 0.3, 0], "heatStart": 0.5, "heatEnd": 0,
         "blend": 1}]}},
]
# Muzzle flashes of the units through the flash preset, sized to the gun.
FLASH_SCALE = {"Unit_Soldier": 0.45, "Unit_Humvee": 0.8, "Unit_ArmoredJeep": 0.8, "Unit_APC": 1.0,
               "Unit_StrykerAfv": 1.0, "Unit_c90Tank": 1.8, "Unit_ScorpionTank": 1.6, "Unit_AbramsTank": 2.0}


def flash_look(template):
    def walk(node):
        if node.get("name") == "MuzzleFlash" and any(c["type"] == "ParticleSystem" for c in node["components"]):
            node["components"] = [c for c in node["components"] if c["type"] != "ParticleLook"]
            node["components"].append({"type": "ParticleLook", "fields": {
                "preset": "MuzzleFlash", "scale": FLASH_SCALE[template["address"]]}})
        for child in node.get("children", []):
            walk(child)
    walk(template["object"])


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
    bay = next(n for n in sunk if n["name"] in ("EngineDeck", "Bonnet"))
    x, y, z = bay["position"]
    top = y + bay["scale"][1] / 2
    fire = [emitter("Fire", (x, top + 0.1, z), "WreckFire", [1, 0.62, 0.25, 1], 1.0, "Mobile/Particles/Additive"),
            emitter("Smoke", (x, top + 0.8, z), "WreckSmoke", [1, 1, 1, 1], 0.5, "Mobile/Particles/Alpha Blended")]
    return {"name": obj["name"] + " Wreck", "children": sunk + [knocked] + fire}


SKIN = [0.55, 0.42, 0.33, 1]
HEAT_SKIN = 0.95
HEAT_UNIFORM = 0.8
HEAT_GEAR = 0.6
HEAT_RIFLE = 0.5


def soldier(body):
    """A rifleman, 1.8 m: boots and legs, a torso under a vest and pack, arms raised to the rifle
    held forward at the shoulder (the muzzle stays where it was), a face under a helmet."""
    trousers, vest, helmet = shade(body, 0.8), shade(body, 0.65), shade(body, 0.75)
    parts = [
        part("LegL", "Box", (-0.11, 0.45, 0.02), (0.17, 0.9, 0.22), trousers, HEAT_UNIFORM, (-8, 0, 0)),
        part("LegR", "Box", (0.11, 0.45, -0.04), (0.17, 0.9, 0.22), trousers, HEAT_UNIFORM, (10, 0, 0)),
        part("BootL", "Box", (-0.11, 0.05, 0.1), (0.17, 0.1, 0.3), DARK, HEAT_GEAR),
        part("BootR", "Box", (0.11, 0.05, -0.02), (0.17, 0.1, 0.3), DARK, HEAT_GEAR),
        part("Vest", "Box", (0, 1.2, 0.02), (0.48, 0.42, 0.34), vest, HEAT_GEAR),
        part("Pack", "Box", (0, 1.22, -0.24), (0.36, 0.46, 0.18), shade(body, 0.55), HEAT_GEAR),
        part("ArmR", "Box", (0.24, 1.3, 0.12), (0.12, 0.12, 0.42), body, HEAT_UNIFORM, (12, 0, 0)),
        part("ArmL", "Box", (0.02, 1.25, 0.28), (0.12, 0.12, 0.44), body, HEAT_UNIFORM, (8, 38, 0)),
        part("Head", "Sphere", (0, 1.6, 0.02), (0.24, 0.26, 0.24), SKIN, HEAT_SKIN),
        part("Helmet", "Sphere", (0, 1.68, 0.0), (0.32, 0.2, 0.34), helmet, HEAT_GEAR),
        part("Rifle", "Box", (0.22, 1.3, 0.4), (0.07, 0.09, 0.76), DARK, HEAT_RIFLE),
        part("Stock", "Box", (0.22, 1.27, -0.02), (0.06, 0.14, 0.2), DARK, HEAT_RIFLE),
        part("Magazine", "Box", (0.22, 1.17, 0.4), (0.05, 0.17, 0.08), DARK, HEAT_RIFLE, (-15, 0, 0)),
    ]
    # The body the jammer's flicker swaps the material of: the torso and hips.
    torso = {"position": [0, 1.05, 0], "scale": [0.44, 0.34, 0.3], "mesh": "Capsule"}
    return parts, torso


def rebuild_soldier(template):
    obj = template["object"]
    body_node = next(c for c in obj["children"] if c.get("id") == "soldier_body")
    material = body_node["components"][0]["fields"]["materials"][0]
    parts, torso = soldier(material["color"])
    body_node["position"], body_node["scale"] = torso["position"], torso["scale"]
    body_node["components"][0]["fields"]["mesh"] = torso["mesh"]
    material["heat"] = HEAT_UNIFORM
    fields = next(c["fields"] for c in obj["components"] if c["type"] == "Soldier")
    # Out of the jammer's flicker the body wears its uniform again, not a white sheet.
    fields["White"]["color"] = list(material["color"])
    fields["White"]["heat"] = HEAT_UNIFORM
    obj["children"] = [c for c in obj["children"] if not is_look(c) or c["name"] == "Halo"] + parts
    obj["children"].sort(key=lambda c: c["name"] == "Halo")  # the see-through halo drawn last
    return parts, body_node


def ragdoll(template, live):
    """The fallen soldier: the same figure face down on the ground, already cooling."""
    parts, body_node = rebuild_soldier(json.loads(json.dumps(live)))
    lying = []
    for node in [body_node] + parts:
        node = json.loads(json.dumps(node))
        node.pop("id", None)
        x, y, z = node["position"]
        # Tipped forward about the feet: what stood up now points ahead, the back faces up.
        node["position"] = [round(x, 3), round(max(0.06, 0.2 - z * 0.5), 3), round(y - 0.9, 3)]
        rx, ry, rz = node.get("rotation", [0, 0, 0])
        node["rotation"] = [rx + 90, ry, rz]
        if node["name"] in ("Rifle", "Stock", "Magazine"):  # dropped beside the body
            node["position"][0] = round(x + 0.35, 3)
            node["position"][1] = 0.05
        material = node["components"][0]["fields"]["materials"][0]
        material["name"] = "Ragdoll" + node["name"]
        material["heat"] = round(material["heat"] * 0.7, 2)
        lying.append(node)
    template["object"]["children"] = lying


def missile_battery(c, body):
    """A launcher lorry: six wheels under a low chassis, a cab in front, jacks at the corners."""
    w, bottom, top, length = c["w"], c["bottom"], c["top"], c["l"]
    z0 = c["cz"] - length / 2
    parts = [
        part("Chassis", "Box", (0, 0.95, c["cz"] - 0.2), (w * 0.8, 0.5, length * 0.92), shade(body, 0.7), HEAT_ARMOUR),
        part("Cab", "Box", (0, 1.7, z0 + length * 0.88), (w * 0.85, 1.3, length * 0.2), body, HEAT_ARMOUR),
        part("Windscreen", "Box", (0, 1.95, z0 + length * 0.98), (w * 0.7, 0.5, 0.06), GLASS, 0.3, (-12, 0, 0)),
        part("Engine", "Box", (0, 1.45, z0 + length * 0.72), (w * 0.6, 0.5, length * 0.12), DARK, HEAT_ENGINE),
        part("Exhaust", "Cylinder", (w * 0.43, 2.2, z0 + length * 0.76), (0.16, 0.45, 0.16), HOT, HEAT_EXHAUST),
        part("Turntable", "Cylinder", (0, 1.3, -1.2), (1.8, 0.2, 1.8), DARK, HEAT_ARMOUR),
        part("Mount", "Box", (0, 1.85, -1.4), (1.0, 0.9, 1.2), body, HEAT_ARMOUR),
    ]
    for side, x in (("L", -1), ("R", 1)):
        for i, z in enumerate((z0 + 0.3, z0 + length * 0.62)):
            parts.append(part(f"Jack{i}{side}", "Box", (x * w * 0.47, 0.45, z), (0.2, 0.9, 0.2), DARK, HEAT_ARMOUR))
    d = 1.1
    for i, z in enumerate((z0 + length * 0.84, z0 + length * 0.38, z0 + length * 0.2)):
        for side, x in (("L", -w / 2 + 0.2), ("R", w / 2 - 0.2)):
            parts.append(wheel(f"Wheel{i}{side}", x, d / 2, z, d, 0.4))
    return parts


def rebuild_battery(template):
    obj = template["object"]
    collider = next(c["fields"] for c in obj["components"] if c["type"] == "BoxCollider")
    (cx, cy, cz), (sx, sy, sz) = collider["center"], collider["size"]
    box = {"w": sx, "l": sz, "bottom": cy - sy / 2, "top": cy + sy / 2, "cz": cz}
    # The colour the battery was first painted (its cab's once rebuilt).
    old = next(c for c in obj["children"] if c["name"] in ("Cab", "Chassis") and is_look(c) and
               (c["name"] == "Cab" or not any(d["name"] == "Cab" for d in obj["children"])))
    body = old["components"][0]["fields"]["materials"][0]["color"]
    obj["children"] = [c for c in obj["children"] if not is_look(c)] + missile_battery(box, body)
    rack = next(c for c in obj["children"] if c.get("id") == "battery_rack")
    pod = next(c for c in rack["children"] if c["name"] == "Pod")
    px, py, pz = pod["position"]
    face = pz + pod["scale"][2] / 2
    mouths = [part(f"Mouth{t['name'][4:]}", "Cylinder", (t["position"][0], t["position"][1] - 0.2 + 0.25, face),
                   (0.55, 0.03, 0.55), DARK, HEAT_RIFLE, (90, 0, 0))
              for t in rack["children"] if t.get("id", "").startswith("battery_tube")]
    rack["children"] = [c for c in rack["children"] if not c["name"].startswith("Mouth")] + mouths


def boat_mast(template):
    obj = template["object"]
    cabin = next(c for c in obj["children"] if c["name"] == "Cabin")
    x, y, z = cabin["position"]
    top = y + cabin["scale"][1] / 2
    grey = cabin["components"][0]["fields"]["materials"][0]["color"]
    mast = [part("Mast", "Cylinder", (0, top + 0.7, z - 0.6), (0.12, 0.7, 0.12), shade(grey, 0.8), 0.4),
            part("Radar", "Box", (0, top + 1.45, z - 0.6), (1.0, 0.12, 0.25), DARK, 0.5),
            part("Light", "Sphere", (0, top + 1.6, z - 0.6), (0.14, 0.14, 0.14), [0.9, 0.85, 0.6, 1], 0.6)]
    names = {m["name"] for m in mast}
    obj["children"] = [c for c in obj["children"] if c["name"] not in names] + mast


def load(path):
    """The document and the indent its file is written with, so a rewrite changes only looks."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    second = text.split("\n", 2)[1]
    return json.loads(text), len(second) - len(second.lstrip(" "))


def save(path, doc, indent):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=indent, ensure_ascii=False) + "\n")


def warm(obj, **fields):
    """Gives the unit a Warmth (its heat changing in play) with these fields, replacing any."""
    obj["components"] = [c for c in obj["components"] if c["type"] != "Warmth"]
    obj["components"].append({"type": "Warmth", "fields": fields})


VEHICLE_ENGINES = ["Engine", "Exhaust", "Bonnet", "Grille"]
# Which parts of each unit heat with its shots and which run with its engine; the wrecks of the
# vehicles and the fallen soldier cool from their own heat.
WARMTH = {
    "Unit_Soldier": {"barrels": ["Rifle"]},
    "Unit_TroopTruck": {"engines": VEHICLE_ENGINES},
    "Unit_FuelTruck": {"engines": VEHICLE_ENGINES},
    "Unit_Jammer": {"engines": VEHICLE_ENGINES + ["Generator"]},
    "Unit_MovableFriend": {"engines": VEHICLE_ENGINES},
    "Unit_ScudLuncher": {"engines": VEHICLE_ENGINES},
    "Unit_MissleLuncher": {"barrels": ["Mouth"], "engines": VEHICLE_ENGINES, "shotHeat": 0.5},
    "Unit_ArmouredBoat": {"barrels": ["GunBarrel"], "engines": VEHICLE_ENGINES},
    "Unit_Digny": {"engines": ["Outboard"]},
    "Unit_DestroyerNav": {"barrels": ["ForeGunBarrel", "AftGunBarrel"], "engines": ["Funnel"]},
    "Unit_LittleBird": {"barrels": ["GunPod"]},
    "Unit_Apache": {"barrels": ["ChinGun", "Pod"]},
}
WRECK_COOLING = {"coolSeconds": 90.0, "cooledHeat": 0.45}
RAGDOLL_COOLING = {"coolSeconds": 30.0, "cooledHeat": 0.25}


def replace_parts(children, parts):
    """The children with the parts of these names put in place of the old ones (or added)."""
    names = {p["name"] for p in parts}
    return [c for c in children if c["name"] not in names or not is_look(c)] + parts


def fuel_truck(template):
    """A tanker: a round-ended tank lying behind the cab, no taller than it, with a catwalk and
    a pump at the rear; from the side it reads low and rounded next to a troop truck's tall cover."""
    obj = template["object"]
    colour = next(c for c in obj["children"] if c["name"] == "Cab")["components"][0]["fields"]["materials"][0]["color"]
    tank = [
        part("Tank", "Capsule", (0, 1.42, -0.85), (1.5, 1.6, 1.5), colour, 0.55, (90, 0, 0)),
        part("TankBandFront", "Cylinder", (0, 1.42, 0.2), (1.56, 0.05, 1.56), shade(colour, 0.7), 0.5, (90, 0, 0)),
        part("TankBandRear", "Cylinder", (0, 1.42, -1.9), (1.56, 0.05, 1.56), shade(colour, 0.7), 0.5, (90, 0, 0)),
        part("Catwalk", "Box", (0, 2.2, -0.85), (0.5, 0.05, 2.6), DARK, 0.4),
        part("Hatch", "Cylinder", (0, 2.22, -0.85), (0.45, 0.05, 0.45), DARK, 0.5),
        part("Pump", "Box", (0, 0.95, -2.3), (1.2, 0.45, 0.3), DARK, 0.6),
    ]
    obj["children"] = replace_parts(obj["children"], tank)


def scud_launcher(template):
    """The missile carried low along the bed, its nose over the cab's roof line: a long flat
    shape with the tall cab at the front, not a carrier's box."""
    obj = template["object"]
    rack = next(c for c in obj["children"] if c.get("id") == "scudluncher_rack")
    place = {"Cradle": -0.78, "MissileBody": -0.4, "MissileNose": -0.4, "MissileFinsV": -0.4, "MissileFinsH": -0.4}
    for child in rack["children"]:
        if child["name"] in place and is_look(child):
            child["position"][1] = place[child["name"]]


# Lighter than the battle's metal: the menus show the gun small, on dark pages.
GUNMETAL = [0.4, 0.42, 0.45, 1]
STEEL = [0.62, 0.64, 0.67, 1]
BARREL_STEEL = [0.3, 0.31, 0.33, 1]
OLIVE = [0.45, 0.5, 0.3, 1]
BRASS = [0.78, 0.6, 0.25, 1]
DRONE_GREY = [0.6, 0.62, 0.64, 1]


def chain_gun():
    """The drone's gun, as the menus show it: six barrels in a ring held by two clamps ahead of a
    housing with its drive motor behind, the mount on top, and the ammunition box at its side
    feeding a belt of brass rounds into the breech. Barrels run along +z."""
    parts = [
        part("Housing", "Box", (0, 0, 0), (0.3, 0.28, 0.55), GUNMETAL, HEAT_BARREL),
        part("Motor", "Cylinder", (0, 0, -0.36), (0.2, 0.09, 0.2), DARK, HEAT_ENGINE, (90, 0, 0)),
        part("Mount", "Box", (0, 0.22, -0.05), (0.12, 0.18, 0.3), GUNMETAL, HEAT_ARMOUR),
        part("Breech", "Cylinder", (0, 0, 0.33), (0.26, 0.06, 0.26), STEEL, HEAT_BARREL, (90, 0, 0)),
    ]
    for i in range(6):
        a = math.radians(60 * i + 30)
        parts.append(part(f"Barrel{i}", "Cylinder", (0.075 * math.cos(a), 0.075 * math.sin(a), 0.95), (0.045, 0.6, 0.045),
                          BARREL_STEEL, HEAT_BARREL, (90, 0, 0)))
    for name, z in (("ClampRear", 0.75), ("ClampFront", 1.45)):
        parts.append(part(name, "Cylinder", (0, 0, z), (0.24, 0.03, 0.24), STEEL, HEAT_BARREL, (90, 0, 0)))
    parts += [
        part("AmmoBox", "Box", (-0.42, -0.05, -0.05), (0.36, 0.34, 0.5), OLIVE, HEAT_ARMOUR),
        part("AmmoLid", "Box", (-0.42, 0.13, -0.05), (0.38, 0.03, 0.52), shade(OLIVE, 0.75), HEAT_ARMOUR),
        part("FeedChute", "Box", (-0.2, 0.08, 0.0), (0.14, 0.06, 0.22), GUNMETAL, HEAT_ARMOUR),
    ]
    for i in range(4):
        parts.append(part(f"Round{i}", "Cylinder", (-0.3 + 0.07 * i, 0.14 + 0.01 * i, 0.0), (0.05, 0.1, 0.05), BRASS,
                          HEAT_ARMOUR, (90, 0, 0)))
    return {"address": "Look_Gun", "object": {"name": "Look_Gun", "children": parts}}


def drone():
    """The drone itself: a slim fuselage with the sensor ball under its nose, long straight
    wings with a missile on each pylon, a V tail and a pusher propeller, the gun under its belly.
    Nose towards +z."""
    parts = [
        part("Fuselage", "Capsule", (0, 0, 0), (0.9, 3.6, 0.9), DRONE_GREY, HEAT_ARMOUR, (90, 0, 0)),
        part("Hump", "Capsule", (0, 0.35, 1.6), (0.8, 1.3, 0.7), shade(DRONE_GREY, 1.05), HEAT_ARMOUR, (90, 0, 0)),
        part("Sensor", "Sphere", (0, -0.55, 2.6), (0.55, 0.55, 0.55), DARK, HEAT_ENGINE),
        part("SensorEye", "Sphere", (0, -0.6, 2.82), (0.22, 0.22, 0.22), GLASS, 0.4),
        part("Wing", "Box", (0, 0.15, 0.2), (14.0, 0.12, 1.0), DRONE_GREY, HEAT_ARMOUR),
        part("TailL", "Box", (-0.75, 0.55, -3.0), (1.8, 0.08, 0.7), DRONE_GREY, HEAT_ARMOUR, (0, 0, 35)),
        part("TailR", "Box", (0.75, 0.55, -3.0), (1.8, 0.08, 0.7), DRONE_GREY, HEAT_ARMOUR, (0, 0, -35)),
        part("Spinner", "Cone", (0, 0, -3.75), (0.3, 0.2, 0.3), DARK, HEAT_ENGINE, (-90, 0, 0)),
        part("Blade", "Box", (0, 0, -3.6), (0.16, 2.2, 0.05), DARK, HEAT_ENGINE, (0, 0, 20)),
        part("GunPod", "Box", (0, -0.6, 0.6), (0.3, 0.3, 0.8), GUNMETAL, HEAT_BARREL),
        part("GunBarrels", "Cylinder", (0, -0.62, 1.45), (0.14, 0.5, 0.14), DARK, HEAT_BARREL, (90, 0, 0)),
    ]
    for side, x in (("L", -3.2), ("R", 3.2)):
        parts += [part(f"Pylon{side}", "Box", (x, -0.05, 0.3), (0.1, 0.3, 0.5), DRONE_GREY, HEAT_ARMOUR),
                  part(f"Missile{side}", "Cylinder", (x, -0.32, 0.3), (0.22, 0.8, 0.22), OLIVE, HEAT_ARMOUR, (90, 0, 0)),
                  part(f"Seeker{side}", "Sphere", (x, -0.32, 1.1), (0.22, 0.22, 0.22), DARK, HEAT_ARMOUR),
                  part(f"RocketPod{side}", "Cylinder", (x * 1.6, -0.3, 0.35), (0.45, 0.6, 0.45), shade(OLIVE, 0.85),
                       HEAT_ARMOUR, (90, 0, 0)),
                  part(f"PodPylon{side}", "Box", (x * 1.6, -0.02, 0.3), (0.1, 0.3, 0.5), DRONE_GREY, HEAT_ARMOUR)]
    return {"address": "Look_Drone", "object": {"name": "Look_Drone", "children": parts}}


def write_weapon_looks(data):
    """The looks of what the player flies and fires with and has no other model: only the
    menus draw them."""
    path = os.path.join(data, "weapons", "looks.json")
    save(path, {"templates": [chain_gun(), drone()]}, 2)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    path = os.path.join(data, "units", "ground_units.json")
    doc, indent = load(path)
    for template in doc["templates"]:
        family = FAMILIES.get(template["address"])
        if family:
            rebuild(template, family)
            warm(template["object"], barrels=["Barrel"], engines=VEHICLE_ENGINES)
    remains_path = os.path.join(data, "units", "remains.json")
    remains, remains_indent = load(remains_path)
    live = {t["address"]: t for t in doc["templates"]}
    for template in remains["templates"]:
        kind = "Unit_" + template["address"].removeprefix("Wreck_")
        if template["address"].startswith("Wreck_") and kind in FAMILIES:
            template["object"]["children"] = wreck(live[kind], FAMILIES[kind])["children"]
            template["object"].setdefault("components", [])
            warm(template["object"], **WRECK_COOLING)
        elif template["address"] == "Ragdoll_Soldier":
            ragdoll(template, live["Unit_Soldier"])
            template["object"].setdefault("components", [])
            warm(template["object"], **RAGDOLL_COOLING)
    rebuild_soldier(live["Unit_Soldier"])
    warm(live["Unit_Soldier"]["object"], **WARMTH["Unit_Soldier"])
    for template in doc["templates"]:
        if template["address"] in FLASH_SCALE:
            flash_look(template)
    save(path, doc, indent)
    save(remains_path, remains, remains_indent)

    effects_path = os.path.join(data, "effects", "particles.json")
    effects, effects_indent = load(effects_path)
    names = {p["address"] for p in PRESETS}
    # In place when already there, so either script may run first and the file stays the same.
    effects["assets"] = [next(p for p in PRESETS if p["address"] == a["address"]) if a["address"] in names else a
                      for a in effects["assets"]]
    effects["assets"] += [p for p in PRESETS if p["address"] not in {a["address"] for a in effects["assets"]}]
    save(effects_path, effects, effects_indent)

    for name, builds in (("hazards/missile_battery.json", {"Unit_MissleLuncher": rebuild_battery}),
                         ("specials/special_units.json", {"Unit_ArmouredBoat": boat_mast, "Unit_FuelTruck": fuel_truck,
                                                          "Unit_ScudLuncher": scud_launcher}),
                         ("aircraft/aircraft.json", {})):
        other = os.path.join(data, *name.split("/"))
        content, other_indent = load(other)
        for template in content["templates"]:
            if template["address"] in builds:
                builds[template["address"]](template)
            if template["address"] in WARMTH:
                warm(template["object"], **WARMTH[template["address"]])
        save(other, content, other_indent)
    write_weapon_looks(data)


if __name__ == "__main__":
    main()
