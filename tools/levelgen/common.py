"""Shared pieces of every battle scene: the rig, the drone, units, friends, goals and waves."""
import json
import math
import os

from . import battle_ui

ENEMY, FRIEND = 1, 0
GROUND_UNITS = 9
POOLS = [  # name, template, copies, water, filled at start-up (weapons fill their own)
    ("GunBullet", "GunBullet", 25, False, False),
    ("Missle_hydra", "Missle_hydra", 20, False, False),
    ("BulletRay", "BulletRay", 40, False, True),
    ("LandExplosion1", "LandExplosion1", 10, False, True),
    ("impact_1", "impact_1", 20, False, True),
    ("impact_2", "impact_2", 20, False, True),
    ("impact_hydra", "impact_hydra", 10, False, True),
    ("gun_impact", "gun_impact", 20, False, True),
    ("gun_impact_water", "gun_impact_water", 20, True, True),
    ("MetalImpact", "MetalImpact", 20, False, True),
    ("Explosion_Big", "Explosion_Big", 10, False, True),
    ("Explosion_Nuke", "Explosion_Nuke", 4, False, True),
    ("PF_VFX_ExplosionLargeWaterImpact", "PF_VFX_ExplosionLargeWaterImpact", 6, True, True),
    ("ExplosiveBarrel", "ExplosiveBarrel", 6, False, True),
    ("Scorch", "Scorch", 30, False, True),  # marks of rockets and missiles, lasting (cosmetic)
]


def dump(path, obj):
    if str(obj.get("scene", "")).startswith("Level "):
        from . import scenery, supports
        supports.add_to_scene(obj)
        # Counts the battle's kills, shots and win towards the daily missions.
        obj["objects"].append({"name": "DailyMissionRunTime_Game", "components": [{"type": "DailyMissionRunTime_Game"}]})
        scenery.add_to_scene(obj, int(obj["scene"].split()[1]))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    from . import scenery
    with open(path, "w", encoding="utf-8") as f:
        f.write(scenery.compact(json.dumps(obj, ensure_ascii=False, indent=2)))
        f.write("\n")


def ring(r, deg):
    a = math.radians(deg)
    return [round(r * math.sin(a), 1), 0, round(r * math.cos(a), 1)]


def to_local(pos, yaw):
    """The offset from pos back to the origin, in the frame of an object at pos turned by yaw."""
    a = math.radians(yaw)
    x, z = -pos[0], -pos[2]
    return [round(x * math.cos(a) - z * math.sin(a), 3), 0, round(x * math.sin(a) + z * math.cos(a), 3)]


def facing_friend(pos):
    return round((math.degrees(math.atan2(-pos[0], -pos[2])) + 360) % 360, 1)


def cinematic(points):
    """The drone's scripted flight: it flies through the children in order from the battle's start."""
    return {"name": "DroneCinematic", "components": [{"type": "DroneCinematic", "fields": {
        "Drone": f"@{RIG}.drone/Drone", "Speed": 3, "RotationSpeed": 5, "IsLoop": True}}],
        "children": [{"name": f"Point{i}", "position": p, "rotation": r} for i, (p, r) in enumerate(points)]}


RIG = "rig"  # the scene's id of its copy of the battle rig: "@rig.drone/Drone" reaches inside it
HUD = "hud"  # the rig's id of its copy of the battle's screens: "@hud.msg/Text"


def rig_objects():
    """What every battle shares, in the order it is made: the managers, the drone rig, the
    battle's screens (their own template, copied inside this one), the goal managers and the
    support cards' parts. Add a shared object here and every battle has it."""
    from . import supports
    # GameManager comes first: everything after it may subscribe to its events when created.
    return [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "AudioManager", "components": [{"type": "AudioManager"}]},
        {"name": "ObjectPoolingManager", "components": [{"type": "ObjectPoolingManager", "fields": {"Pools": [
            {"Name": n, "ObjectPrefab": "$" + t, "amountToPool": c, "isWater": w, "StartUpInit": s}
            for n, t, c, w, s in POOLS]}}]},
        {"name": "Ticker", "components": [{"type": "Ticker"}]},
        # The message text is part of the battle's screens (battle_ui).
        {"name": "MessageSystem", "components": [{"type": "MessageSystem", "fields": {
            "messageText": f"@{HUD}.msg/Text", "DefaultPos": [0, 0, 0]}}]},
    ] + drone_rig() + [
        # The screens drive the drone's rockets and missile and turn the compass with its camera.
        {"id": HUD, "template": "$Battle_Hud", "overrides": {"BattleUi": {"components": [
            {"type": "GameUiManager", "fields": {"hydra70": "@hydra/Hydra70", "hellFire": "@hellfire/HellFire"}},
            {"type": "Compos", "fields": {"player": "@pivot"}}]}}},
        {"name": "EntityManager", "components": [{"type": "EntityManager"}]},
        {"name": "RunTimeGoalManager", "components": [{"type": "RunTimeGoalManager"}]},
    ] + supports.rig_objects()


def templates():
    """The battle rig and the battle's screens as templates: each battle scene holds one copy of
    the rig and overrides only what its level changes."""
    return {"templates": [
        {"address": "Battle_Hud", "object": {"name": "BattleHud", "children": battle_ui.objects()}},
        {"address": "Battle_Rig", "object": {"name": "BattleRig", "children": rig_objects()}},
    ]}


def battle_rig(extra=(), water=()):
    """The start of a battle scene's objects: its copy of the rig, then `water`, (centre, size)
    boxes of water surface laid over the ground for levels with boats, and `extra` objects.
    supports.add_to_scene adds the per-level overrides of the copy."""
    return [{"id": RIG, "template": "$Battle_Rig"}] + [water_surface(c, size) for c, size in water] + list(extra)


def rig_object(name):
    """The rig template's own object `name` (one of its children) as the template writes it, to
    read, not to change: a scene changes it through rig_override."""
    return next(o for o in rig_objects() if o.get("name") == name)


def rig_override(scene, path):
    """The scene's patch of the object at `path` (names from the rig, "Drone/Gun") inside its
    rig copy, made on first use: tag, layer, active, position, rotation, scale, components
    (the n-th entry of a type patches the n-th component of that type; "enabled": false turns
    one off) and added children."""
    rig = next(o for o in scene["objects"] if o.get("id") == RIG)
    return rig.setdefault("overrides", {}).setdefault(path, {})


DRONE = 12
WATER = 4
TERRAIN = 8


def water_surface(center, size):
    """A sheet of water on the Water layer, its top a little above the ground: shots and blasts
    that land on it make water effects."""
    return {"name": "Water", "tag": "WaterCollider", "layer": WATER, "position": [center[0], 0.02 - size[1] / 2, center[2]],
            "scale": list(size), "components": [
                {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [
                    {"name": "Water", "shader": "Mobile/Diffuse", "color": [0.16, 0.3, 0.38, 1], "heat": 0.05}]}}]}
WEAPON_LAYERS = {"layers": ["Default", "Water", "Terrain", "GroundUnits", "AirUnits", "Props"]}


def drone_rig(position=(0, 32, -48)):
    """The player's drone above the friend's south side, looking north over the battlefield: its
    cameras and screen passes, laser, weapons, equipment manager, vantage points and main light.
    Its screen parts (weapon buttons, scope frames, hit marker, message text) are the HUD's, in
    battle_ui, reached inside the rig's copy of the screens ("@hud.…")."""
    from . import supports
    def effect(uid, name, enabled=True, mask=None):
        fields = {"effect": name, **({"maskRect": mask} if mask else {})}
        return {"type": "ImageEffect", "fields": fields, **({} if enabled else {"enabled": False})}
    weapons = [("gun", "Weapon_Gun", "Gun"), ("hydra", "Weapon_Hydra70", "Hydra70"), ("hellfire", "Weapon_HellFire", "HellFire")]
    return [
        {"id": "sun", "name": "MainLight", "rotation": [50, 30, 0],
         "components": [{"type": "Light", "fields": {"color": [1, 0.96, 0.9, 1], "intensity": 1}}]},
        {"name": "Ground", "layer": TERRAIN, "position": [0, -0.5, 40], "scale": [400, 1, 400], "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
            {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [
                {"name": "Ground", "shader": "Nature/Terrain", "color": [0.42, 0.38, 0.3, 1], "heat": 0.15}]}}]},
        {"id": "drone", "name": "Drone", "tag": "Player", "layer": DRONE, "position": list(position),
         "components": [
             {"type": "Drone", "fields": {
                 "CameraPivot": "@pivot", "cam": "@maincam/Camera", "UiCamera": "@uicam/Camera",
                 "ZoomRange": [60, 30, 15], "ZoomSoundIn": "$Zoom_In", "ZoomSoundOut": "$Zoom_Out",
                 "PitchRange": [0, 70], "yawRange": [-45, 45], "pitch": 20, "LaserDistance": 500,
                 "LaserPoint": "@laserdot", "LaserLine": "@drone/LineRenderer", "LaserStartPos": "@laserstart",
                 "MissleLunchPosition": "@launch", "CurserAnimator": f"@{HUD}.crosshair/Animation", "Hit": f"@{HUD}.hitmarker"}},
             {"type": "LineRenderer", "fields": {"color": [1, 0.2, 0.2, 1], "width": 0.08}},
             {"type": "DroneGlitch"},
             {"type": "ExplosionPushHost"},
             {"type": "JammerEffect", "fields": {"MainLight": "@sun/Light", "DefColor": [1, 0.96, 0.9, 1],
                                                  "OnColor": [1, 0.3, 0.3, 1]}}],
         "children": [
             {"id": "pivot", "name": "CameraPivot", "children": [
                 {"id": "maincam", "name": "MainCamera", "tag": "MainCamera", "components": [
                     {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 1000}},
                     effect("nv", "NightVision", False), effect("gs", "GrayScale", mask=f"@{HUD}." + battle_ui.VIEW_FRAME[1:]),
                     effect("gl", "Glitch", False),
                     {"type": "DroneCameraEffect", "fields": {"droneMaterial": "Screen/Vignette"}}]},
                 {"id": "uicam", "name": "UiCamera", "components": [
                     {"type": "Camera", "fields": {"fieldOfView": 60, "depth": 1}}]}]},
             {"id": "laserstart", "name": "LaserStart", "position": [0, -1, 0]},
             {"id": "launch", "name": "MissileLaunch", "position": [0, -1.2, 0.5]},
         ] + [{"id": uid, "name": name, "template": "$" + tpl,
               "components": [{"type": name, "fields": battle_ui.weapon_fields(uid, HUD)}]} for uid, tpl, name in weapons]},
        {"id": "laserdot", "name": "LaserDot", "active": False},
        # The manager finds the gray-scale and night-vision passes on the camera by name; scene
        # events reach it as "@rig.dronemgr".
        {"id": "dronemgr", "name": "DroneManager", "components": [{"type": "DroneManager", "fields": {
            "Drone": "@drone/Drone", "JammerEffect": "@drone/JammerEffect", "Camera": "@maincam/Camera",
            "GrayScale": True,  # the camera starts with its gray-scale pass on
            "Scope": f"@{HUD}.scope", "ScopeRect": f"@{HUD}.scoperect"}}],
         "children": [
             {"name": "Vantage South", "position": list(position), "rotation": [20, 0, 0]},
             {"name": "Vantage West", "position": [-40, 30, -30], "rotation": [20, 40, 0]}]},
        {"name": "EquipmentManager", "components": [{"type": "EquipmentManager", "fields": {
            "drone": "@drone/Drone",
            "WeaponsData": [{"weapon": f"@{uid}/Weapon", "WeaponUiElement": f"@{HUD}.{uid}_button"} for uid, _, _ in weapons],
            **supports.equipment_fields()}}]},
    ]


CLASS_OF = {"Soldier": "Soldier", "Humvee": "Humvee", "ArmoredJeep": "ArmoredJeep", "APC": "APC",
            "StrykerAfv": "StrykerAfv", "c90Tank": "c90Tank", "ScorpionTank": "ScorpionTank",
            "AbramsTank": "AbramsTank"}


def unit(uid, kind, radius, deg, stop):
    """An enemy from its template, placed inactive, driving a three-point path towards the friend."""
    start = ring(radius, deg)
    points = [ring((radius + stop) / 2, deg + 4), ring(stop, deg)]
    path_children = [{"id": f"{uid}_p{i}", "name": f"Point{i}", "position": p,
                      "components": [{"type": "PathPointMarker"}]} for i, p in enumerate(points)]
    # Points are placed in world space: the PathPoints holder sits at the world origin, so its
    # offset is the way back to the origin seen in the unit's own turned frame.
    holder = {"name": "PathPoints", "position": to_local(start, facing_friend(start)), "rotation": [0, -facing_friend(start), 0],
              "children": path_children}
    return {"id": uid, "name": f"{kind} {uid}", "template": f"$Unit_{kind}", "active": False,
            "position": start, "rotation": [0, facing_friend(start), 0],
            "components": [{"type": CLASS_OF[kind], "fields": {
                "PathPoints": [f"@{uid}_p{i}/PathPointMarker" for i in range(len(points))]}}],
            "children": [holder]}


def friend_look(size, color):
    return {"name": "Body", "position": [0, size[1] / 2, 0], "scale": size, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [
            {"name": "Friend", "shader": "Mobile/Diffuse_Emissive", "color": color, "heat": 0.7}]}}]}


def friend(cls, name):
    return {"id": "friend", "name": name, "layer": GROUND_UNITS, "children": [friend_look([1.8, 0.5, 0.8], [0.2, 0.5, 0.9, 1])], "components": [
        {"type": "Health", "fields": {"health": 100}},
        {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [2, 1, 2]}},
        {"type": cls, "fields": {"Type": FRIEND, "isMainObjective": True, "TechnicalType": 1}}]}


def entry(uid, delay=0, msg=None):
    e = {"entity": "@" + uid + "/Entity"}
    if delay:
        e.update({"hasDelay": True, "Delay": delay})
    if msg:
        e.update({"hasMessage": True, "Message": msg})
    return e


def goals(second_kind):
    # Ten goals, easy to hard, every goal type in use.
    g = []

    def add(t, **kw):
        d = {"Order": len(g) + 1, "goalType": t}
        d.update(kw)
        g.append(d)

    add(2, MissionObjectivePercentage=50)
    add(1, FriendlyRemainingHealth=50)
    add(3, AmountToDestroy=3, entityForceData="$Soldier")
    add(2, MissionObjectivePercentage=80)
    add(1, FriendlyRemainingHealth=70)
    add(3, AmountToDestroy=5, weaponType=1)
    add(3, AmountToDestroy=1, entityForceData="$" + second_kind)
    add(3, AmountToDestroy=2, SingleShotCondition=True, SingleShotRepeatCount=1)
    add(1, FriendlyRemainingHealth=90)
    add(2, MissionObjectivePercentage=100)
    return g


def level_asset(n, name, delay, second_kind, training=False):
    return {"assets": [{"address": f"Level_{n}", "type": "LevelData", "fields": {
        "_LevelNumber": n, "_LevelName": name, "_isLevelTrainig": training,
        "_InitializationDelay": delay, "_Goals": goals(second_kind)}}]}


def factory(level, waves, **fields):
    f = {"levelData": f"$Level_{level}", "ForceWaves": waves}
    f.update(fields)
    return {"name": "ForceFactory", "components": [{"type": "ForceFactory", "fields": f}]}
