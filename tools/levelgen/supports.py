"""What every battle gives the support cards: the card catalogue's holder, the places where
reinforcements appear (around the protected friend), the parent of the support behaviours (all in
the battle rig) and the HUD's two strips of support buttons (strikes above, reinforcements below,
on the left; in the battle's screens)."""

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


def _spawn_position(i, friend):
    a = math.radians(SPAWN_ANGLES[i])
    return [round(friend[0] + SPAWN_RADIUS * math.sin(a), 2), 0, round(friend[2] + SPAWN_RADIUS * math.cos(a), 2)]


def rig_objects():
    """The rig's support parts, after its goal managers: the card catalogue's holder, the parent
    of the support behaviours and the reinforcements' places around a friend at the origin."""
    return [
        {"name": "CardManager", "components": [{"type": "CardManager", "fields": {"buffListSO": "$CardsList"}}]},
        {"id": "support_logic", "name": "SupportLogic"},
        *[{"id": f"support_spawn{i}", "name": f"SupportSpawnPoint{i + 1}", "position": _spawn_position(i, [0, 0, 0]),
           "components": [{"type": "SupportSpawnPoint"}]} for i in range(len(SPAWN_ANGLES))],
    ]


def equipment_fields():
    """What the rig's equipment manager needs of them (the button strips are in its screens)."""
    from .common import HUD
    return {"SupportButtonPrefab": "$Support_Button",
            "SupportButtonParent_SuperWeapon": f"@{HUD}.ui_support_super",
            "SupportButtonParent_Reinforment": f"@{HUD}.ui_support_reinf",
            "SupportLogicParent": "@support_logic",
            "SupportReinforcementsPoints": [f"@support_spawn{i}/SupportSpawnPoint" for i in range(len(SPAWN_ANGLES))],
            "SupportReinforcmentSelect": "$Radio_Call"}


def add_to_scene(scene):
    """A level whose friend is not at the origin moves the reinforcements' places with it."""
    friend = _friend_position(scene["objects"])
    if friend[0] == 0 and friend[2] == 0:
        return
    from .common import rig_override
    for i in range(len(SPAWN_ANGLES)):
        rig_override(scene, f"SupportSpawnPoint{i + 1}")["position"] = _spawn_position(i, friend)
