"""What every battle scene gives the support cards: the card catalogue's holder, the places where
reinforcements appear (around the protected friend), the parent of the support behaviours and the
HUD's two strips of support buttons (strikes above, reinforcements below, on the left). Added to a
scene after everything else, so the objects before them keep their order."""

import math

from . import battle_ui

SPAWN_RADIUS = 7
SPAWN_ANGLES = (60, 180, 300)
BUTTON = 150


def _friend_position(objects):
    for o in objects:
        if o.get("id") == "friend":
            return o.get("position", [0, 0, 0])
    return [0, 0, 0]


def _strip(uid, name, y):
    # The buttons place themselves side by side from the strip's left edge.
    return battle_ui.node(uid, name, battle_ui.rect((0, 0), (40, y), (5 * (BUTTON + 16), BUTTON), pivot=(0, 0)),
                          active=False)


def canvas():
    return battle_ui.canvas("ui_supports", "SupportCanvas", 11, [
        battle_ui.node("ui_support_strips", "Supports", battle_ui.stretch(), {"type": "SupportButtonManager"}, children=[
            _strip("ui_support_super", "SuperWeapons", 780),
            _strip("ui_support_reinf", "Reinforcements", 600),
        ])])


def add_to_scene(scene):
    objects = scene["objects"]
    fx, _, fz = _friend_position(objects)
    points = []
    for i, deg in enumerate(SPAWN_ANGLES):
        a = math.radians(deg)
        points.append({"id": f"support_spawn{i}", "name": f"SupportSpawnPoint{i + 1}",
                       "position": [round(fx + SPAWN_RADIUS * math.sin(a), 2), 0, round(fz + SPAWN_RADIUS * math.cos(a), 2)],
                       "components": [{"type": "SupportSpawnPoint"}]})
    objects += [
        {"name": "CardManager", "components": [{"type": "CardManager", "fields": {"buffListSO": "$CardsList"}}]},
        {"id": "support_logic", "name": "SupportLogic"},
        *points,
        canvas(),
    ]
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "EquipmentManager":
                c.setdefault("fields", {}).update({
                    "SupportButtonPrefab": "$Support_Button",
                    "SupportButtonParent_SuperWeapon": "@ui_support_super",
                    "SupportButtonParent_Reinforment": "@ui_support_reinf",
                    "SupportLogicParent": "@support_logic",
                    "SupportReinforcementsPoints": [f"@support_spawn{i}/SupportSpawnPoint" for i in range(len(points))],
                    "SupportReinforcmentSelect": "$Radio_Call"})
            if c["type"] == "GameUiManager":
                c["fields"]["GamePlayCanvases"] = c["fields"]["GamePlayCanvases"] + ["@ui_supports"]
