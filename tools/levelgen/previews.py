"""The mission page's preview of each level: the enemy kinds its waves bring, one tile each (the
kind's icon and name), right to left in the order they first come. Written as the templates
"LevelPreview_N" (data/ui/level_previews.json), which each level's data names in
_LevelPreviewLevel. Read from the scenes, the unit templates and the unit data as written, so
the previews follow the levels.
"""
import glob
import json

from .battle_ui import MIDDLE_CENTER, WHITE, image, node, rect, text
from .common import dump

TILE_W, TILE_H, PER_ROW = 160, 140, 6


def _load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _unit_data():
    """Templates by address and unit data (EntityForceData fields) by address."""
    templates, units = {}, {}
    for path in sorted(glob.glob("data/**/*.json", recursive=True)):
        if "/scenes/" in path or path.endswith("level_previews.json"):
            continue
        doc = _load(path)
        if not isinstance(doc, dict):
            continue
        for t in doc.get("templates", []):
            templates[t["address"]] = t["object"]
        for a in doc.get("assets", []):
            if a.get("type") == "EntityForceData":
                units[a["address"]] = a["fields"]
    return templates, units


def _force_data(obj):
    """The first unit data an object or its children name."""
    for c in obj.get("components", []):
        ref = c.get("fields", {}).get("_EntityForceData")
        if ref:
            return ref.lstrip("$")
    for child in obj.get("children", []):
        found = _force_data(child)
        if found:
            return found
    return None


def _walk(o, visit):
    if isinstance(o, dict):
        visit(o)
        for v in o.values():
            _walk(v, visit)
    elif isinstance(o, list):
        for v in o:
            _walk(v, visit)


def enemy_kinds(scene, templates):
    """The unit data of the scene's wave entities, in the order they first come."""
    ids = {}
    _walk(scene, lambda o: ids.__setitem__(o["id"], o) if "id" in o else None)
    kinds = []

    def factory(o):
        if o.get("type") != "ForceFactory":
            return
        for wave in o.get("fields", {}).get("ForceWaves", []):
            for e in wave.get("WaveEntities", []):
                obj = ids.get(e["entity"].lstrip("@").split("/")[0])
                if obj is None:
                    continue
                kind = _force_data(obj) or _force_data(templates.get(obj.get("template", "").lstrip("$"), {}))
                if kind and kind not in kinds:
                    kinds.append(kind)

    _walk(scene, factory)
    return kinds


def tile(uid, i, kind, fields):
    x = -(i % PER_ROW) * TILE_W - TILE_W / 2
    y = -(i // PER_ROW) * TILE_H - TILE_H / 2
    return node(uid, kind, rect((1, 1), (x, y), (TILE_W - 10, TILE_H - 10)), image([0.1, 0.14, 0.19, 1], sprite="ui/panel"),
                children=[
        node(None, "Icon", rect((0.5, 1), (0, -6), (80, 80), pivot=(0.5, 1)),
             image(WHITE, sprite=fields.get("_Icon", "icons/units/" + kind))),
        node(None, "Name", rect((0.5, 0), (0, 4), (TILE_W - 14, 40), pivot=(0.5, 0)),
             text(fields.get("_Name", kind), 24, WHITE, MIDDLE_CENTER)),
    ])


def write(level_numbers):
    """Writes the previews and names them in the levels' data."""
    templates, units = _unit_data()
    out = []
    for n in level_numbers:
        kinds = enemy_kinds(_load(f"data/scenes/Level{n}.scene.json"), templates)
        assert kinds, f"level {n}: no enemy kinds in its waves"
        tiles = [tile(f"lp{n}_{i}", i, k, units.get(k, {})) for i, k in enumerate(kinds)]
        root = node(f"lp{n}", f"LevelPreview_{n}", rect((0, 0), (0, 0), (0, 0), amax=(1, 1)), children=tiles)
        out.append({"address": f"LevelPreview_{n}", "object": root})
        path = f"data/levels/level{n}.json"
        level = _load(path)
        for a in level["assets"]:
            if a.get("type") == "LevelData":
                a["fields"]["_LevelPreviewLevel"] = f"$LevelPreview_{n}"
        dump(path, level)
    dump("data/ui/level_previews.json", {"templates": out})
