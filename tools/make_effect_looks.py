#!/usr/bin/env python3
"""Writes what the battle's pooled effects look like into data/services/effects.json.

    make_effect_looks.py [DATA_DIR]

Each pooled effect (the ground marks of shells and rockets, the fireballs, the sparks on steel,
the splashes) gets children that play once each time the pool hands it out: particle effects
drawn through presets in data/effects/particles.json (written here too) and, for ground hits, a
scorch mark on the ground that cools through a Warmth over the effect's life. The pool entries,
their lifetimes and their components stay as they are, so a battle draws from its random
numbers as before.

Rockets and missiles leave scorch marks where they hit the ground that stay twenty seconds,
cooling: copies of "Scorch" from a pool of their own, taken without a random turn (the impact
tables in data/weapons/impacts.json name it), so a dry pool only leaves a mark out.

The drone's rockets and missiles in data/weapons/weapons.json get a body lying along their
flight with a nose and fins, and a smoke trail that follows them (the Hellfire's flame, which its
behaviour lights, draws through a flame preset).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_unit_looks import load, save  # noqa: E402  (the same files, kept in their own layout)

ADDITIVE, ALPHA = "Mobile/Particles/Additive", "Mobile/Particles/Alpha Blended"

PRESETS = [
    {"address": "Debris", "type": "ParticlePreset", "fields": {"layers": [
        {"count": 14, "lifeMin": 0.9, "lifeMax": 1.6, "speedMin": 5, "speedMax": 12, "sizeStart": 0.35,
         "sizeEnd": 0.25, "gravity": 9.8, "drag": 0.4, "spray": 1, "emitSpan": 0.03,
         "colorStart": [0.1, 0.09, 0.08, 1], "colorEnd": [0.16, 0.15, 0.14, 0.9], "heatStart": 0.8, "heatEnd": 0.3,
         "blend": 1}]}},
    {"address": "Dust", "type": "ParticlePreset", "fields": {"layers": [
        {"count": 8, "lifeMin": 0.6, "lifeMax": 1.2, "speedMin": 1, "speedMax": 3, "sizeStart": 0.4,
         "sizeEnd": 1.4, "gravity": -0.2, "drag": 2, "spray": 2, "spread": 0.6, "emitSpan": 0.04,
         "colorStart": [0.45, 0.4, 0.33, 0.7], "colorEnd": [0.55, 0.5, 0.44, 0], "heatStart": 0.3, "heatEnd": 0,
         "blend": 1}]}},
    {"address": "Sparks", "type": "ParticlePreset", "fields": {"layers": [
        {"count": 10, "lifeMin": 0.15, "lifeMax": 0.35, "speedMin": 4, "speedMax": 9, "sizeStart": 0.16,
         "sizeEnd": 0.05, "gravity": 6, "spray": 0, "emitSpan": 0.02,
         "colorStart": [1, 0.85, 0.45, 1], "colorEnd": [1, 0.4, 0.1, 0], "heatStart": 1, "heatEnd": 0.7,
         "blend": 0}]}},
    {"address": "RocketTrail", "type": "ParticlePreset", "fields": {"layers": [
        {"continuous": True, "count": 40, "lifeMin": 0.8, "lifeMax": 1.4, "speedMin": 0.1, "speedMax": 0.5,
         "sizeStart": 0.25, "sizeEnd": 1.6, "gravity": -0.3, "drag": 1, "spray": 0,
         "colorStart": [0.85, 0.85, 0.82, 0.55], "colorEnd": [0.7, 0.7, 0.7, 0], "heatStart": 0.6, "heatEnd": 0,
         "blend": 1}]}},
    {"address": "RocketFlame", "type": "ParticlePreset", "fields": {"layers": [
        {"continuous": True, "count": 60, "lifeMin": 0.04, "lifeMax": 0.08, "speedMin": 0.2, "speedMax": 0.6,
         "sizeStart": 0.5, "sizeEnd": 0.2, "spray": 0,
         "colorStart": [1, 0.85, 0.5, 1], "colorEnd": [1, 0.4, 0.1, 0], "heatStart": 1, "heatEnd": 0.9,
         "blend": 0}]}},
    {"address": "SplashColumn", "type": "ParticlePreset", "fields": {"layers": [
        {"count": 16, "lifeMin": 0.9, "lifeMax": 1.5, "speedMin": 7, "speedMax": 14, "sizeStart": 0.8,
         "sizeEnd": 2.2, "gravity": 9.8, "drag": 0.3, "spray": 2, "spread": 0.12, "emitSpan": 0.08,
         "colorStart": [0.9, 0.95, 1, 0.85], "colorEnd": [0.85, 0.9, 0.95, 0], "heatStart": 0.05, "heatEnd": 0,
         "blend": 1}]}},
]


def effect(name, preset, scale, colour, heat, shader, pos=(0, 0, 0)):
    return {"name": name, "position": list(pos), "components": [
        {"type": "ParticleSystem", "fields": {"duration": 0.2, "playOnAwake": True, "materials": [
            {"name": name, "shader": shader, "color": colour, "heat": heat}]}},
        {"type": "ParticleLook", "fields": {"preset": preset, "scale": scale}}]}


def scorch(diameter, life):
    """A burnt patch on the ground (the effect stands 0.1 above it), hot at first."""
    return {"name": "Scorch", "position": [0, -0.08, 0], "scale": [diameter, 0.01, diameter], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": [
            {"name": "Scorch", "shader": "Mobile/Diffuse_Emissive", "color": [0.09, 0.08, 0.07, 1], "heat": 0.9}]}},
        {"type": "Warmth", "fields": {"coolSeconds": life, "cooledHeat": 0.15}}]}


def flash(reach, seconds, intensity):
    """A blast's light on what is around it: a point light that fades out each time it is used."""
    return {"name": "Flash", "position": [0, 1.5, 0], "components": [
        {"type": "Light", "fields": {"color": [1, 0.72, 0.42, 1], "intensity": intensity, "range": reach,
                                     "flashSeconds": seconds}}]}


WHITE = [1, 1, 1, 1]
FIRE = [1, 0.8, 0.55, 1]


def looks(address, life):
    fireball = lambda s: effect("Fireball", "Explosion", s, FIRE, 1.0, ADDITIVE)
    debris = lambda s: effect("Debris", "Debris", s, WHITE, 0.8, ALPHA)
    dust = lambda s: effect("Dust", "Dust", s, WHITE, 0.3, ALPHA)
    sparks = lambda s: effect("Sparks", "Sparks", s, WHITE, 1.0, ADDITIVE)
    splash = lambda s: effect("Splash", "WaterImpact", s, WHITE, 0.1, ALPHA)
    return {
        "LandExplosion1": [fireball(1.3), debris(1.0), scorch(4.0, life), flash(14, 0.45, 2.2)],
        "impact_1": [dust(2.0), debris(0.8), scorch(5.0, life), flash(9, 0.3, 1.6)],  # a missile's crater
        "impact_2": [dust(0.7), scorch(1.2, life)],  # a shell's or a wreck's mark
        "impact_hydra": [dust(1.4), scorch(3.0, life), flash(12, 0.35, 2.0)],
        "gun_impact": [dust(0.5)],
        "gun_impact_water": [splash(0.4)],
        "MetalImpact": [sparks(1.0)],
        "Explosion_Big": [fireball(1.8), debris(1.3), flash(22, 0.6, 2.6)],
        "Explosion_Nuke": [fireball(3.2), debris(2.2), effect("Smoke", "Smoke", 3.0, WHITE, 0.4, ALPHA),
                           flash(60, 1.4, 3.0)],
        "Scorch": [scorch(3.0, life)],
        "PF_VFX_ExplosionLargeWaterImpact": [splash(2.5), effect("Column", "SplashColumn", 1.0, WHITE, 0.05, ALPHA),
                                             flash(12, 0.35, 1.4)],
    }.get(address)


def part(name, mesh, pos, scale, colour, heat, rot=None):
    node = {"name": name, "position": list(pos), "scale": list(scale)}
    if rot:
        node["rotation"] = list(rot)
    node["components"] = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [
        {"name": name, "shader": "Mobile/Diffuse_Emissive", "color": colour, "heat": heat}]}}]
    return node


def trail(name, pos, preset, heat, shader, playing):
    node = effect(name, preset, 1.0, WHITE, heat, shader, pos)
    fields = node["components"][0]["fields"]
    fields["loop"], fields["playOnAwake"] = True, playing
    return node


def rocket(obj, length, diameter, body_colour, tail):
    """A rocket along +Z: body, nose cone and fins, with the trail (and flame) behind it."""
    keep = [c for c in obj["children"] if "id" in c]  # the behaviour's points and its flame
    for c in keep:
        if c["name"] == "Flame":
            c["components"] = [x for x in c["components"] if x["type"] != "ParticleLook"]
            c["components"].append({"type": "ParticleLook", "fields": {"preset": "RocketFlame"}})
    fin = [0.2, 0.2, 0.2, 1]
    obj["children"] = [
        part("Body", "Cylinder", (0, 0, 0), (diameter, length / 2, diameter), body_colour, 0.4, (90, 0, 0)),
        part("Nose", "Cone", (0, 0, length / 2 + diameter * 0.6), (diameter, diameter * 0.6, diameter), body_colour,
             0.4, (90, 0, 0)),
        part("FinsV", "Box", (0, 0, -length * 0.4), (0.02, diameter * 2.6, length * 0.15), fin, 0.4),
        part("FinsH", "Box", (0, 0, -length * 0.4), (diameter * 2.6, 0.02, length * 0.15), fin, 0.4),
    ] + keep + tail(length)


def rockets(doc):
    for template in doc["templates"]:
        obj = template["object"]
        if template["address"] == "Missle_hydra":
            rocket(obj, 1.2, 0.15, [0.55, 0.57, 0.55, 1], lambda l: [
                trail("Flame", (0, 0, -l / 2 - 0.1), "RocketFlame", 1.0, ADDITIVE, True),
                trail("Trail", (0, 0, -l / 2 - 0.3), "RocketTrail", 0.6, ALPHA, True)])
        elif template["address"] == "HellFireMissle":
            rocket(obj, 1.6, 0.18, [0.4, 0.43, 0.38, 1], lambda l: [])
            # Its trail starts with its engine: under the flame its behaviour lights after release.
            flame = next(c for c in obj["children"] if c["name"] == "Flame")
            flame["children"] = [trail("Trail", (0, 0, -0.3), "RocketTrail", 0.6, ALPHA, True)]


SCORCH_LIFE = 20.0
SCORCH_TEMPLATE = {"address": "Scorch", "object": {"name": "Scorch", "components": [
    {"type": "Poolable", "fields": {"lifeTime": SCORCH_LIFE}}], "children": []}}
# Ground hits that leave a lasting mark: (impact table, [offsets of the marks]).
LASTING_MARKS = {"Impacts_Hydra70": [[0, 0.03, 0]], "Impacts_HellFire": [[0, 0.03, 0], [3, 0.03, 0]]}


def lasting_marks(impacts):
    for table in impacts["assets"]:
        offsets = LASTING_MARKS.get(table["address"])
        if offsets is None:
            continue
        ground = [e for e in table["fields"]["Ground"] if e.get("pool") != "Scorch"]
        table["fields"]["Ground"] = ground + [{"pool": "Scorch", "offset": o, "alongHit": True} for o in offsets]


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    path = os.path.join(data, "services", "effects.json")
    doc, indent = load(path)
    if not any(t["address"] == "Scorch" for t in doc["templates"]):
        doc["templates"].append(json.loads(json.dumps(SCORCH_TEMPLATE)))
    for template in doc["templates"]:
        obj = template["object"]
        life = next((c["fields"]["lifeTime"] for c in obj["components"] if c["type"] == "Poolable"), 2)
        children = looks(template["address"], life)
        if children is not None:
            obj["children"] = children
    save(path, doc, indent)

    impacts_path = os.path.join(data, "weapons", "impacts.json")
    impacts, impacts_indent = load(impacts_path)
    lasting_marks(impacts)
    save(impacts_path, impacts, impacts_indent)

    weapons_path = os.path.join(data, "weapons", "weapons.json")
    weapons, weapons_indent = load(weapons_path)
    rockets(weapons)
    save(weapons_path, weapons, weapons_indent)

    presets_path = os.path.join(data, "effects", "particles.json")
    presets, presets_indent = load(presets_path)
    names = {p["address"] for p in PRESETS}
    # In place when already there, so either script may run first and the file stays the same.
    presets["assets"] = [next(p for p in PRESETS if p["address"] == a["address"]) if a["address"] in names else a
                      for a in presets["assets"]]
    presets["assets"] += [p for p in PRESETS if p["address"] not in {a["address"] for a in presets["assets"]}]
    save(presets_path, presets, presets_indent)


if __name__ == "__main__":
    main()
