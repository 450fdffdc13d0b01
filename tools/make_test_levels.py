#!/usr/bin/env python3
"""Writes the scene and level-data files of the first levels.

The levels are laid out in code so that paths, rings of units and the shared battle rig stay
consistent; the JSON it writes is the content the game reads (review the JSON like any content).
Run from the repository root: tools/make_test_levels.py
"""
import json
import math
import os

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
]


def dump(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=2)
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
        "Drone": "@drone/Drone", "Speed": 3, "RotationSpeed": 5, "IsLoop": True}}],
        "children": [{"name": f"Point{i}", "position": p, "rotation": r} for i, (p, r) in enumerate(points)]}


def battle_rig(extra=()):
    # GameManager comes first: everything after it may subscribe to its events when created.
    return [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "AudioManager", "components": [{"type": "AudioManager"}]},
        {"name": "ObjectPoolingManager", "components": [{"type": "ObjectPoolingManager", "fields": {"Pools": [
            {"Name": n, "ObjectPrefab": "$" + t, "amountToPool": c, "isWater": w, "StartUpInit": s}
            for n, t, c, w, s in POOLS]}}]},
        {"name": "Ticker", "components": [{"type": "Ticker"}]},
        {"name": "MessageCanvas", "children": [
            {"id": "msg", "name": "MessageText", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0.5],
                                                      "anchoredPosition": [195, 32], "sizeDelta": [700, 60]}},
                {"type": "Text", "fields": {"text": "", "fontSize": 36, "color": [1, 1, 1, 0]}}]}]},
        {"name": "MessageSystem", "components": [{"type": "MessageSystem", "fields": {"messageText": "@msg/Text"}}]},
    ] + drone_rig() + list(extra) + [
        {"name": "EntityManager", "components": [{"type": "EntityManager"}]},
        {"name": "RunTimeGoalManager", "components": [{"type": "RunTimeGoalManager"}]},
    ]


DRONE = 12
TERRAIN = 8
WEAPON_LAYERS = {"layers": ["Default", "Water", "Terrain", "GroundUnits", "AirUnits", "Props"]}


def drone_rig(position=(0, 32, -48)):
    """The player's drone above the friend's south side, looking north over the battlefield: its
    cameras and screen passes, laser, weapons, equipment manager, vantage points and main light."""
    def effect(uid, name, enabled=True):
        return {"type": "ImageEffect", "fields": {"effect": name}, **({} if enabled else {"enabled": False})}
    weapons = [("gun", "Weapon_Gun", "Gun"), ("hydra", "Weapon_Hydra70", "Hydra70"), ("hellfire", "Weapon_HellFire", "HellFire")]
    return [
        {"id": "sun", "name": "MainLight", "rotation": [50, 30, 0],
         "components": [{"type": "Light", "fields": {"color": [1, 0.96, 0.9, 1], "intensity": 1}}]},
        {"name": "Ground", "layer": TERRAIN, "position": [0, -0.5, 40], "scale": [400, 1, 400], "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
            {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [
                {"name": "Ground", "shader": "Mobile/Diffuse", "color": [0.42, 0.38, 0.3, 1], "heat": 0.15}]}}]},
        {"id": "drone", "name": "Drone", "tag": "Player", "layer": DRONE, "position": list(position),
         "components": [
             {"type": "Drone", "fields": {
                 "CameraPivot": "@pivot", "cam": "@maincam/Camera", "UiCamera": "@uicam/Camera",
                 "ZoomRange": [60, 30, 15], "ZoomSoundIn": "$Zoom_In", "ZoomSoundOut": "$Zoom_Out",
                 "PitchRange": [0, 70], "yawRange": [-45, 45], "pitch": 20, "LaserDistance": 500,
                 "LaserPoint": "@laserdot", "LaserLine": "@drone/LineRenderer", "LaserStartPos": "@laserstart",
                 "MissleLunchPosition": "@launch", "CurserAnimator": "@crosshair/Animation", "Hit": "@hitmarker"}},
             {"type": "LineRenderer", "fields": {"color": [1, 0.2, 0.2, 1], "width": 0.08}},
             {"type": "DroneGlitch"},
             {"type": "ExplosionPushHost"},
             {"type": "JammerEffect", "fields": {"MainLight": "@sun/Light", "DefColor": [1, 0.96, 0.9, 1],
                                                  "OnColor": [1, 0.3, 0.3, 1]}}],
         "children": [
             {"id": "pivot", "name": "CameraPivot", "children": [
                 {"id": "maincam", "name": "MainCamera", "tag": "MainCamera", "components": [
                     {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 1000}},
                     effect("nv", "NightVision", False), effect("gs", "GrayScale"), effect("gl", "Glitch", False)]},
                 {"id": "uicam", "name": "UiCamera", "components": [
                     {"type": "Camera", "fields": {"fieldOfView": 60, "depth": 1}}]}]},
             {"id": "laserstart", "name": "LaserStart", "position": [0, -1, 0]},
             {"id": "launch", "name": "MissileLaunch", "position": [0, -1.2, 0.5]},
         ] + [{"id": uid, "name": name, "template": "$" + tpl} for uid, tpl, name in weapons]},
        {"id": "laserdot", "name": "LaserDot", "active": False},
        {"id": "hitmarker", "name": "HitMarker", "active": False},
        {"id": "crosshair", "name": "Crosshair", "components": [{"type": "Animation"}]},
        {"id": "scope", "name": "Scope", "active": False},
        {"id": "scoperect", "name": "ScopeRect"},
        {"name": "DroneManager", "components": [{"type": "DroneManager", "fields": {
            "Drone": "@drone/Drone", "JammerEffect": "@drone/JammerEffect", "Camera": "@maincam/Camera",
            "GrayScaleEffect": "@maincam/ImageEffect", "NightVisionEffect": "@maincam/ImageEffect",
            "Scope": "@scope", "ScopeRect": "@scoperect"}}],
         "children": [
             {"name": "Vantage South", "position": list(position), "rotation": [20, 0, 0]},
             {"name": "Vantage West", "position": [-40, 30, -30], "rotation": [20, 40, 0]}]},
        {"name": "WeaponButtons", "children": [{"id": f"{uid}_button", "name": f"{name}Button"} for uid, _, name in weapons]},
        {"name": "EquipmentManager", "components": [{"type": "EquipmentManager", "fields": {
            "drone": "@drone/Drone",
            "WeaponsData": [{"weapon": f"@{uid}/Weapon", "WeaponUiElement": f"@{uid}_button"} for uid, _, _ in weapons]}}]},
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


def main():
    dump("data/scenes/Startup.scene.json", {"scene": "Startup", "objects": [
        {"name": "LevelDataSingleton", "components": [{"type": "LevelDataSingleton"}]},
        {"name": "GiveUsStar", "components": [{"type": "GiveUsStar"}]},
        {"name": "VibrateManager", "components": [{"type": "VibrateManager"}]},
    ]})
    dump("data/scenes/MainMenu.scene.json", {"scene": "MainMenu", "objects": [
        {"name": "AudioManager", "components": [{"type": "AudioManager"}]},
    ]})
    dump("data/scenes/Loader.scene.json", {"scene": "Loader", "objects": [
        {"name": "Loader", "components": [{"type": "LoaderSceneScript"}]},
    ]})

    # Level 1, training road: a timed wave of infantry, then more infantry released once every
    # counted enemy is dead.
    dump("data/levels/level1.json", level_asset(1, "آموزش: از سرباز زخمی محافظت کنید", 3, "Soldier", training=True))
    # Infantry only: the first level is won with the gun's 30 rounds, three hits a rifleman.
    units1 = [unit("s1", "Soldier", 70, -20, 26), unit("s2", "Soldier", 72, -10, 25), unit("s3", "Soldier", 74, 0, 24),
              unit("s4", "Soldier", 78, 15, 26), unit("s5", "Soldier", 80, 25, 26), unit("s6", "Soldier", 82, 35, 27)]
    dump("data/scenes/Level1.scene.json", {"scene": "Level 1", "objects": battle_rig() + [
        factory(1, [
            {"Type": 0, "WaveDiuration": 12, "hasMessage": True, "Message": "سربازان دشمن از شمال می‌آیند",
             "WaveEntities": [entry("s1"), entry("s2", 1), entry("s3", 1)]},
            {"Type": 1, "hasMessage": True, "Message": "سربازان بیشتری در راه‌اند",
             "WaveEntities": [entry("s4"), entry("s5", 2), entry("s6", 2)]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از سرباز زخمی محافظت کنید"),
        friend("InjuredSoldier", "InjuredSoldier"),
    ] + units1})

    # Level 2, village road: overlapping timed waves, one released by the death of the first
    # wave's squad leader, and a last one that waits for the previous wave to be wiped out. Infantry
    # only, so the gun's 30 rounds are enough (three hits a rifleman, a few to spare).
    dump("data/levels/level2.json", level_asset(2, "جاده‌ی روستا", 2, "Soldier"))
    units2 = [unit("s1", "Soldier", 70, -30, 26), unit("k1", "Soldier", 76, -15, 28),
              unit("s2", "Soldier", 72, 10, 25), unit("s3", "Soldier", 74, 20, 25),
              unit("s4", "Soldier", 78, -5, 26),
              unit("s5", "Soldier", 80, 40, 27), unit("s6", "Soldier", 82, 45, 27)]
    # Level 2 flies the drone slowly along the south edge instead of holding a vantage point.
    flight = cinematic([([0, 32, -48], [20, 0, 0]), ([-12, 32, -46], [20, 8, 0]), ([12, 32, -46], [20, -8, 0])])
    dump("data/scenes/Level2.scene.json", {"scene": "Level 2", "objects": battle_rig([flight]) + [
        factory(2, [
            {"Type": 0, "WaveDiuration": 10, "WaveEntities": [entry("s1"), entry("k1", 3)]},
            {"Type": 0, "WaveDiuration": 10, "hasMessage": True, "Message": "نیروی کمکی دشمن رسید",
             "WaveEntities": [entry("s2"), entry("s3", 2)]},
            {"Type": 2, "TargetForce": "@k1/Entity", "hasMessage": True, "Message": "فرمانده‌ی دشمن کشته شد؛ افرادش پیش می‌آیند",
             "WaveEntities": [entry("s4", 1)]},
            {"Type": 3, "hasMessage": True, "Message": "آخرین موج دشمن",
             "WaveEntities": [entry("s5", 1, "تک‌تیرانداز دشمن"), entry("s6", 1)]},
        ], isParallel=True),
        {"id": "friend", "name": "Outpost", "layer": GROUND_UNITS, "children": [friend_look([6, 3, 6], [0.55, 0.55, 0.6, 1])], "components": [
            {"type": "Health", "fields": {"health": 100}},
            {"type": "BoxCollider", "fields": {"center": [0, 1.5, 0], "size": [6, 3, 6]}},
            {"type": "TargetEntity", "fields": {"Type": FRIEND, "isMainObjective": True}}]},
        # Two riflemen of the outpost fire back at whatever comes nearest to it.
        {"name": "FriendSoldier f1", "template": "$Unit_FriendSoldier", "position": [-4, 0, 5], "rotation": [0, 0, 0]},
        {"name": "FriendSoldier f2", "template": "$Unit_FriendSoldier", "position": [4, 0, 5], "rotation": [0, 0, 0]},
    ] + units2})


if __name__ == "__main__":
    main()
