#!/usr/bin/env python3
"""Writes the card content: the catalogue (one buff card per buff behaviour, one support card per
support), the support behaviour templates, their missiles, the bombing aircraft and its bomb
line, the target marker and the support button.

Run from the repository root: tools/make_cards.py
"""
import json
import os

GUN, HYDRA, HELLFIRE, DRONE, REINFORCEMENT, SUPERWEAPON = range(6)
COMMON, RARE, EPIC, LEGENDARY, MYTHIC = range(5)

DAMAGE, CHANCE, AMMO, HEALTH, RADIUS, TIME, EVERY, SPEED, STATE = (
    "آسیب", "شانس", "مهمات", "سلامتی", "شعاع انفجار", "زمان", "هر چند شلیک", "سرعت", "وضعیت")

# class name, kind, rarity, name, topic 1, topic 2 (None: one value), description
BUFFS = [
    ("Buff_Drone_BiggerBoom", DRONE, COMMON, "انفجار بزرگ‌تر", DAMAGE, None,
     "بشکه‌ها و خودروهای انفجاری با آسیب بیشتری منفجر می‌شوند."),
    ("Buff_Drone_FriendlyMaxHP", DRONE, RARE, "زره یار", HEALTH, None,
     "بیشینه‌ی سلامتی نیروی خودی بالا می‌رود."),
    ("Buff_Drone_Kevlar", DRONE, EPIC, "کولار", "کاهش آسیب", None,
     "نیروی خودی آسیب کمتری می‌گیرد."),
    ("Buff_Drone_LargeHardPoint", DRONE, RARE, "پایه‌ی بزرگ", AMMO, None,
     "زلزال موشک‌های بیشتری با خود می‌برد."),
    ("Buff_Drone_LargeHydraPod", DRONE, COMMON, "غلاف بزرگ آرش", AMMO, None,
     "آرش راکت‌های بیشتری با خود می‌برد."),
    ("Buff_Drone_LargeLinkLessMag", DRONE, COMMON, "خشاب بزرگ", AMMO, None,
     "تیربار گلوله‌های بیشتری دارد."),
    ("Buff_Drone_MakeASplash", DRONE, COMMON, "موج انفجار", RADIUS, None,
     "بشکه‌ها و خودروهای انفجاری شعاع انفجار بزرگ‌تری دارند."),
    ("Buff_Drone_MKIIGun", DRONE, RARE, "تیربار نسل دو", DAMAGE, None,
     "هر گلوله‌ی تیربار آسیب بیشتری می‌زند."),
    ("Buff_Drone_MKIIHardPoint", DRONE, EPIC, "پایه‌ی نسل دو", SPEED, None,
     "زلزال زودتر آماده‌ی شلیک می‌شود."),
    ("Buff_Drone_MKIIHellfire", DRONE, LEGENDARY, "زلزال نسل دو", DAMAGE, None,
     "هر موشک زلزال آسیب بیشتری می‌زند."),
    ("Buff_Drone_MKIIHydra70", DRONE, RARE, "آرش نسل دو", DAMAGE, None,
     "هر راکت آرش آسیب بیشتری می‌زند."),
    ("Buff_Drone_MKIIHydraPod", DRONE, EPIC, "غلاف نسل دو", SPEED, None,
     "آرش زودتر آماده‌ی شلیک می‌شود."),
    ("Buff_Drone_MKIILinkLessMag", DRONE, LEGENDARY, "خشاب نسل دو", SPEED, None,
     "تیربار تندتر شلیک می‌کند."),
    ("Buff_Gun_AirBonus", GUN, COMMON, "شکارچی پرنده", DAMAGE, None,
     "گلوله‌های تیربار به بالگردها و هواپیماها آسیب بیشتری می‌زنند."),
    ("Buff_Gun_TrackBonus", GUN, COMMON, "شکارچی شنی‌دار", DAMAGE, None,
     "گلوله‌های تیربار به خودروهای شنی‌دار آسیب بیشتری می‌زنند."),
    ("Buff_Gun_WheelBonus", GUN, COMMON, "شکارچی چرخ‌دار", DAMAGE, None,
     "گلوله‌های تیربار به خودروهای چرخ‌دار آسیب بیشتری می‌زنند."),
    ("Buff_Gun_SharpnelRounds", GUN, RARE, "گلوله‌ی ترکش‌دار", DAMAGE, None,
     "گلوله‌های تیربار ترکش می‌دهند و آسیب بیشتری می‌زنند."),
    ("Buff_Gun_DepletedUraniumv", GUN, EPIC, "اورانیوم ضعیف‌شده", DAMAGE, EVERY,
     "هر چند برخورد یک بار، خودروها آسیب اضافه می‌گیرند."),
    ("Buff_Gun_Tracer", GUN, RARE, "گلوله‌ی رسام", DAMAGE, EVERY,
     "هر چند شلیک یک بار، گلوله آسیب بیشتری می‌زند."),
    ("Buff_Gun_NeverMiss", GUN, LEGENDARY, "بی‌خطا", DAMAGE, "پس از برخورد مستقیم",
     "پس از هر برخورد مستقیم، گلوله‌ی بعدی آسیب بسیار بیشتری می‌زند."),
    ("Buff_Gun_LastResort", GUN, EPIC, "آخرین سنگر", DAMAGE, HEALTH,
     "وقتی سلامتی نیروی خودی کم شود، تیربار آسیب بیشتری می‌زند."),
    ("Buff_Gun_MercyMission", GUN, MYTHIC, "مأموریت نجات", CHANCE, None,
     "هر برخورد مستقیم تیربار با شانسی نیروی خودی را ترمیم می‌کند."),
    ("Buff_Gun_StrikeOut", GUN, RARE, "گلوله‌ی برگشتی", CHANCE, None,
     "گلوله‌ای که به هدف نخورد با شانسی برمی‌گردد."),
    ("Buff_Hydra_TrackBuster", HYDRA, COMMON, "شنی‌دارشکن", DAMAGE, None,
     "راکت‌های آرش به خودروهای شنی‌دار آسیب بیشتری می‌زنند."),
    ("Buff_Hydra_WheelBuster", HYDRA, COMMON, "چرخ‌دارشکن", DAMAGE, None,
     "راکت‌های آرش به خودروهای چرخ‌دار آسیب بیشتری می‌زنند."),
    ("Buff_Hydra_FalloffZone", HYDRA, RARE, "هسته‌ی انفجار", RADIUS, None,
     "ناحیه‌ی آسیب کامل راکت‌های آرش بزرگ‌تر می‌شود."),
    ("Buff_Hydra_SplashDamage", HYDRA, RARE, "ترکش گسترده", RADIUS, None,
     "شعاع انفجار راکت‌های آرش بزرگ‌تر می‌شود."),
    ("Buff_Hydra_LaserOn", HYDRA, EPIC, "آرش لیزری", DAMAGE, "لیزر",
     "راکت‌های آرش لیزر پهپاد را دنبال می‌کنند."),
    ("Buff_Hydra_StrikeOut", HYDRA, RARE, "راکت برگشتی", CHANCE, None,
     "راکتی که به هدف نخورد با شانسی برمی‌گردد."),
    ("Buff_Hydra_FinalResort", HYDRA, EPIC, "واپسین پناه", DAMAGE, HEALTH,
     "وقتی سلامتی نیروی خودی کم شود، آرش آسیب بیشتری می‌زند."),
    ("Buff_Hydra_ThirdTimeLucky", HYDRA, LEGENDARY, "سومی شانس است", DAMAGE, EVERY,
     "هر سه شلیک یک بار، راکت آسیب بسیار بیشتری می‌زند."),
    ("Buff_Hellfire_AirBreaker", HELLFIRE, RARE, "پرنده‌شکن", DAMAGE, None,
     "موشک‌های زلزال به بالگردها و هواپیماها آسیب بیشتری می‌زنند."),
    ("Buff_Hellfire_TrackBreaker", HELLFIRE, RARE, "زره‌شکن", DAMAGE, None,
     "موشک‌های زلزال به خودروهای شنی‌دار آسیب بیشتری می‌زنند."),
    ("Buff_Hellfire_WheelBreaker", HELLFIRE, COMMON, "خودروشکن", DAMAGE, None,
     "موشک‌های زلزال به خودروهای چرخ‌دار آسیب بیشتری می‌زنند."),
    ("Buff_Hellfire_EnhancedFallOff", HELLFIRE, RARE, "هسته‌ی سنگین", RADIUS, None,
     "ناحیه‌ی آسیب کامل موشک‌های زلزال بزرگ‌تر می‌شود."),
    ("Buff_Hellfire_EnhancedPayload", HELLFIRE, EPIC, "سرجنگی سنگین", RADIUS, None,
     "شعاع انفجار موشک‌های زلزال بزرگ‌تر می‌شود."),
    ("Buff_Hellfire_LaserOff", HELLFIRE, EPIC, "شلیک کن و فراموش کن", DAMAGE, "لیزر",
     "موشک‌های زلزال به نقطه‌ی شلیک می‌روند و آسیب بیشتری می‌زنند."),
    ("Buff_Hellfire_NukeIrFromOrbit", HELLFIRE, MYTHIC, "ضربه‌ی آسمانی", DAMAGE, CHANCE,
     "هر موشک زلزال با شانسی آسیب بسیار بیشتری می‌زند."),
]

# class, kind, rarity, name, topic 1, topic 2, description, icon shape keyword
SUPPORTS = [
    ("S_CruiseMissle", SUPERWEAPON, EPIC, "موشک کروز", DAMAGE, None,
     "یک موشک کروز به نقطه‌ای که پهپاد نگاه می‌کند شلیک می‌شود."),
    ("S_HypersonicMissle", SUPERWEAPON, MYTHIC, "موشک فراصوت", DAMAGE, None,
     "یک موشک فراصوت با آسیب بسیار زیاد به نقطه‌ی نگاه پهپاد می‌رسد."),
    ("S_Jagm", SUPERWEAPON, RARE, "آذرخش-۵", DAMAGE, None,
     "موشکی هدایت‌شونده نزدیک‌ترین خودروی دشمن را دنبال می‌کند."),
    ("S_MOAB", SUPERWEAPON, LEGENDARY, "مادر بمب‌ها", DAMAGE, RADIUS,
     "بمبی سنگین با انفجاری گسترده روی نقطه‌ی نگاه پهپاد فرود می‌آید."),
    ("S_ThunderBolt", SUPERWEAPON, EPIC, "ابابیل 3", DAMAGE, None,
     "یک هواپیمای تهاجمی ردیفی از بمب‌ها را روی نزدیک‌ترین دشمن می‌ریزد."),
    ("S_SpecialForces", REINFORCEMENT, RARE, "نیروی ویژه", "قدرت", TIME,
     "سه تکاور برای مدتی کنار نیروی خودی می‌جنگند."),
    ("S_Mechanic", REINFORCEMENT, COMMON, "تعمیرکار", HEALTH, None,
     "نیروی خودی در لحظه ترمیم می‌شود."),
]

# The card's picture: the model it shows and the mark that tells apart the cards of one page
# that show the same model (see src/cards/CardArt.h for the marks). The weapons' cards show the
# weapon, the drone's what it improves: the hard points the drone itself, a blast the barrel
# that makes it, the friendly unit's health and armour that unit.
GUN_LOOK, DRONE_LOOK, HYDRA_LOOK, HELLFIRE_LOOK = "Look_Gun", "Look_Drone", "Missle_hydra", "HellFireMissle"
BARREL, FRIEND = "Prop_ExplosiveBarrel", "Unit_MovableFriend"
ART = {
    "Buff_Drone_BiggerBoom": (BARREL, "damage"),
    "Buff_Drone_FriendlyMaxHP": (FRIEND, "health"),
    "Buff_Drone_Kevlar": (FRIEND, "armour"),
    "Buff_Drone_LargeHardPoint": (DRONE_LOOK, "ammo"),
    "Buff_Drone_LargeHydraPod": (HYDRA_LOOK, "ammo"),
    "Buff_Drone_LargeLinkLessMag": (GUN_LOOK, "ammo"),
    "Buff_Drone_MakeASplash": (BARREL, "blast"),
    "Buff_Drone_MKIIGun": (GUN_LOOK, "damage"),
    "Buff_Drone_MKIIHardPoint": (DRONE_LOOK, "speed"),
    "Buff_Drone_MKIIHellfire": (HELLFIRE_LOOK, "damage"),
    "Buff_Drone_MKIIHydra70": (HYDRA_LOOK, "damage"),
    "Buff_Drone_MKIIHydraPod": (HYDRA_LOOK, "speed"),
    "Buff_Drone_MKIILinkLessMag": (GUN_LOOK, "speed"),
    "Buff_Gun_AirBonus": (GUN_LOOK, "air"),
    "Buff_Gun_TrackBonus": (GUN_LOOK, "tracked"),
    "Buff_Gun_WheelBonus": (GUN_LOOK, "wheeled"),
    "Buff_Gun_SharpnelRounds": (GUN_LOOK, "blast"),
    "Buff_Gun_DepletedUraniumv": (GUN_LOOK, "uranium"),
    "Buff_Gun_Tracer": (GUN_LOOK, "tracer"),
    "Buff_Gun_NeverMiss": (GUN_LOOK, "aim"),
    "Buff_Gun_LastResort": (GUN_LOOK, "last_stand"),
    "Buff_Gun_MercyMission": (GUN_LOOK, "repair"),
    "Buff_Gun_StrikeOut": (GUN_LOOK, "return"),
    "Buff_Hydra_TrackBuster": (HYDRA_LOOK, "tracked"),
    "Buff_Hydra_WheelBuster": (HYDRA_LOOK, "wheeled"),
    "Buff_Hydra_FalloffZone": (HYDRA_LOOK, "core"),
    "Buff_Hydra_SplashDamage": (HYDRA_LOOK, "blast"),
    "Buff_Hydra_LaserOn": (HYDRA_LOOK, "aim"),
    "Buff_Hydra_StrikeOut": (HYDRA_LOOK, "return"),
    "Buff_Hydra_FinalResort": (HYDRA_LOOK, "last_stand"),
    "Buff_Hydra_ThirdTimeLucky": (HYDRA_LOOK, "lucky"),
    "Buff_Hellfire_AirBreaker": (HELLFIRE_LOOK, "air"),
    "Buff_Hellfire_TrackBreaker": (HELLFIRE_LOOK, "tracked"),
    "Buff_Hellfire_WheelBreaker": (HELLFIRE_LOOK, "wheeled"),
    "Buff_Hellfire_EnhancedFallOff": (HELLFIRE_LOOK, "core"),
    "Buff_Hellfire_EnhancedPayload": (HELLFIRE_LOOK, "blast"),
    "Buff_Hellfire_LaserOff": (HELLFIRE_LOOK, "no_laser"),
    "Buff_Hellfire_NukeIrFromOrbit": (HELLFIRE_LOOK, "from_above"),
    "S_CruiseMissle": ("Missle_S_CruiseMissle", ""),
    "S_HypersonicMissle": ("Missle_S_HypersonicMissle", ""),
    "S_Jagm": ("Missle_S_Jagm", ""),
    "S_MOAB": ("Missle_S_MOAB", ""),
    "S_ThunderBolt": ("Aircraft_S_ThunderBolt", ""),
    "S_SpecialForces": ("Unit_FriendSoldier", ""),
    "S_Mechanic": (FRIEND, "repair"),
}

DAMAGE_LAYERS = {"layers": ["Default", "Water", "Terrain", "GroundUnits", "AirUnits", "Props"]}
DRONE_LAYER = {"layers": ["Drone"]}
PROJECTILES = 11


def dump(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=2)
        f.write("\n")


def card(cls, kind, rarity, name, topic1, topic2, text):
    return {"CardID": cls, "CardName": name, "CardRarity": rarity, "EquipmentType": kind,
            "CardInfoTopic1": topic1, "Has2ndInfo": topic2 is not None, "CardInfoTopic2": topic2 or "",
            "CardPreviewDescription": text, "CardSprite": f"icons/cards/{cls}", "CardArt": ART[cls][0],
            "CardArtMark": ART[cls][1]}


def catalogue():
    buffs = [dict(card(*b), BuffBehaviorClassName=b[0]) for b in BUFFS]
    supports = [dict(card(*s), Behavior=f"$Support_{s[0]}", Icon=f"icons/cards/{s[0]}_button") for s in SUPPORTS]
    return {"address": "CardsList", "type": "CardsListSO", "fields": {"Buffs": buffs, "Supports": supports}}


def mesh(name, shape, pos, scale, color, heat, rot=(0, 0, 0), emissive=False):
    shader = "Mobile/Diffuse_Emissive" if emissive else "Mobile/Diffuse"
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": shape, "materials": [
            {"name": name, "shader": shader, "color": color, "heat": heat}]}}]}


def missile_look(length, radius, color):
    """A body along +z, a nose cone, four fins and a hot exhaust: sized like the real thing."""
    fin = [radius * 0.3, radius * 2.6, length * 0.15]
    return [
        mesh("Body", "Cylinder", (0, 0, 0), (radius * 2, length * 0.5, radius * 2), color, 0.6, rot=(90, 0, 0)),
        mesh("Nose", "Cone", (0, 0, length * 0.58), (radius * 2, length * 0.16, radius * 2), color, 0.6, rot=(90, 0, 0)),
        mesh("FinV", "Box", (0, 0, -length * 0.4), fin, color, 0.5),
        mesh("FinH", "Box", (0, 0, -length * 0.4), fin, color, 0.5, rot=(0, 0, 90)),
        mesh("Exhaust", "Cylinder", (0, 0, -length * 0.55), (radius * 1.4, length * 0.06, radius * 1.4),
             [1, 0.6, 0.2, 1], 1.0, rot=(90, 0, 0), emissive=True),
    ]


def missile(address, cls, size, speed, height, second, fields=None, color=None):
    length, radius = size
    look = missile_look(length, radius, color)
    f = {"Type": 0, "DamagableLayer": DAMAGE_LAYERS, "IgnoreLayer": DRONE_LAYER, "Speed": speed, "height": height,
         "DeactiveTime": 20, "VFX_Explosion": "$Explosion_Nuke", "VFX_Air_Explosion": "$Explosion_Big",
         "ExplosionOnWaterClips": ["$Explosion_Water"], "DieSounds": ["$Explosion_Heavy"],
         "ShootSounds": ["$Support_Launch"], "ShootShoundVolume": 0.6}
    if second:
        f["ShootSounds2"] = ["$Support_Boost"]
    f.update(fields or {})
    return {"address": address, "object": {"name": cls, "layer": PROJECTILES, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"radius": round(radius * 1.2, 3), "isTrigger": True}},
        {"type": "Health", "fields": {"health": 10}},
        {"type": cls, "fields": f}], "children": look}}


def behaviour(cls, fields=None):
    return {"address": f"Support_{cls}", "object": {"name": cls, "components": [
        {"type": cls, "fields": fields or {}}]}}


def aircraft():
    grey = [0.5, 0.53, 0.55, 1]
    look = [
        mesh("Fuselage", "Cylinder", (0, 0, 0), (1.4, 7, 1.4), grey, 0.5, rot=(90, 0, 0)),
        mesh("Nose", "Cone", (0, 0, 7.6), (1.4, 1.2, 1.4), grey, 0.5, rot=(90, 0, 0)),
        mesh("Wing", "Box", (0, 0, 0.5), (17, 0.25, 3), grey, 0.45),
        mesh("Tail", "Box", (0, 0, -6.2), (6, 0.2, 1.6), grey, 0.45),
        mesh("Fin", "Box", (0, 1.2, -6.2), (0.2, 2.4, 1.6), grey, 0.45),
        mesh("EngineL", "Cylinder", (-1.3, 0.9, -4), (0.9, 1.2, 0.9), [0.9, 0.5, 0.2, 1], 1.0, rot=(90, 0, 0), emissive=True),
        mesh("EngineR", "Cylinder", (1.3, 0.9, -4), (0.9, 1.2, 0.9), [0.9, 0.5, 0.2, 1], 1.0, rot=(90, 0, 0), emissive=True),
    ]
    return {"address": "Aircraft_S_ThunderBolt", "object": {"name": "S_ThunderBolt_Missle", "components": [
        {"type": "S_ThunderBolt_Missle", "fields": {"StartSound": "$Jet_Flyby", "ExplosionVFX": "$BombLine_S_ThunderBolt"}}],
        "children": look}}


def bomb_line():
    # Six bombs along the flight line, centred on the target.
    points = [{"id": f"bomb{i}", "name": f"Point{i}", "position": [0, 0, -12.5 + 5 * i]} for i in range(6)]
    return {"address": "BombLine_S_ThunderBolt", "object": {"name": "S_ThinderBolt_Explosion", "components": [
        {"type": "S_ThinderBolt_Explosion", "fields": {
            "Points": [f"@bomb{i}" for i in range(6)], "VFX": "$Explosion_Big",
            "sound": ["$Explosion_Ground_1", "$Explosion_Ground_2", "$Explosion_Heavy"],
            "DamagableLayer": DAMAGE_LAYERS}}], "children": points}}


def marker():
    red = [1, 0.2, 0.15, 1]
    return {"address": "Force_Marker", "object": {"name": "Force_Marker", "components": [
        {"type": "EntityMarkerUi"}], "children": [
        mesh("Diamond", "Box", (0, 4, 0), (1.2, 1.2, 1.2), red, 1.0, rot=(45, 0, 45), emissive=True)]}}


def support_button():
    """One support's button: the card's icon is the button itself, dimmed once used. Anchored at
    the left of its strip; the battle places each beside the last. Its desktop key is in the help
    text, not on the button: every element of the HUD costs each frame."""
    return {"address": "Support_Button", "object": {"id": "sb", "name": "SupportButton", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                             "sizeDelta": [150, 150]}},
        {"type": "Image", "fields": {"sprite": "", "color": [0.95, 0.7, 0.15, 1], "raycastTarget": True}},
        {"type": "Button"},
        {"type": "SupportButton", "fields": {"button": "@sb/Button", "IconImage": "@sb/Image"}}]}}


def main():
    olive = [0.45, 0.48, 0.36, 1]
    white = [0.85, 0.86, 0.84, 1]
    templates = [
        behaviour("S_CruiseMissle", {"missle": "$Missle_S_CruiseMissle"}),
        behaviour("S_HypersonicMissle", {"missle": "$Missle_S_HypersonicMissle"}),
        behaviour("S_Jagm", {"missle": "$Missle_S_Jagm"}),
        behaviour("S_MOAB", {"missle": "$Missle_S_MOAB"}),
        behaviour("S_ThunderBolt", {"missle": "$Aircraft_S_ThunderBolt"}),
        behaviour("S_SpecialForces", {"specialForcePrefab": "$Unit_FriendSoldier",
                                      "Offsets": [[-1.5, 0, 0], [1.5, 0, 0], [0, 0, 1.5]]}),
        behaviour("S_Mechanic"),
        missile("Missle_S_CruiseMissle", "S_CruiseMissle_Missle", (5.5, 0.3), 40, 30, False,
                {"ignite": "$Support_Boost", "fly": "$Missile_Fly"}, white),
        missile("Missle_S_HypersonicMissle", "S_HypersonicMissle_Missle", (6, 0.35), 90, 45, True, color=white),
        missile("Missle_S_Jagm", "S_Jagm_Missle", (1.8, 0.1), 45, 15, True, color=olive),
        missile("Missle_S_MOAB", "S_MOAB_Missle", (9, 0.55), 30, 40, True, color=olive),
        aircraft(),
        bomb_line(),
        marker(),
        support_button(),
    ]
    dump("data/cards/cards.json", {"assets": [catalogue()], "templates": templates})


if __name__ == "__main__":
    main()
