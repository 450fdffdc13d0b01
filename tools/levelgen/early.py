"""The first two levels: the training road and the village road, both won with a new player's gun."""
from . import menu_ui
from .common import *  # noqa: F401,F403


def level1():
    # Level 1, training road: a timed wave of infantry, then more infantry released once every
    # counted enemy is dead.
    dump("data/levels/level1.json", level_asset(1, "آموزش: از سرباز زخمی محافظت کنید", 3, "Soldier", training=True))
    # Infantry only: the first level is won with the gun's 30 rounds, three hits a rifleman.
    units1 = [unit("s1", "Soldier", 70, -20, 26), unit("s2", "Soldier", 72, -10, 25), unit("s3", "Soldier", 74, 0, 24),
              unit("s4", "Soldier", 78, 15, 26), unit("s5", "Soldier", 80, 25, 26), unit("s6", "Soldier", 82, 35, 27)]
    # Two fuel barrels where the riflemen halt: one shot into a barrel takes the men beside it.
    props1 = [{"name": f"ExplosiveBarrel {uid}", "template": "$Prop_ExplosiveBarrel", "position": ring(28, deg)}
              for uid, deg in (("b1", -15), ("b2", 20))]
    dump("data/scenes/Level1.scene.json", {"scene": "Level 1", "objects": battle_rig([menu_ui.battle_guide()]) + [
        factory(1, [
            {"Type": 0, "WaveDiuration": 12, "hasMessage": True, "Message": "سربازان دشمن از شمال می‌آیند",
             "WaveEntities": [entry("s1"), entry("s2", 1), entry("s3", 1)]},
            {"Type": 1, "hasMessage": True, "Message": "سربازان بیشتری در راه‌اند",
             "WaveEntities": [entry("s4"), entry("s5", 2), entry("s6", 2)]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از سرباز زخمی محافظت کنید"),
        friend("InjuredSoldier", "InjuredSoldier"),
    ] + units1 + props1})


def level2():
    # Level 2, village road: overlapping timed waves, one released by the death of the first
    # wave's squad leader, and a last one that waits for the previous wave to be wiped out. Infantry
    # only, so the gun's 30 rounds are enough (three hits a rifleman, a few to spare).
    dump("data/levels/level2.json", level_asset(2, "جاده‌ی روستا", 2, "Soldier"))
    # A parked car beside the road where the second squad halts.
    props2 = [{"name": "ExplosiveCar car1", "template": "$Prop_ExplosiveCar", "position": ring(29, 15),
               "rotation": [0, facing_friend(ring(29, 15)) + 70, 0]}]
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
    ] + units2 + props2})


LEVELS = {1: level1, 2: level2}
