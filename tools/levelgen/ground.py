"""Levels 3 and 5: the checkpoint and the convoy, both fought on the ground.

Each level is sized for the loadout a player brings to it (gun 3 and one rocket at the
checkpoint, gun 5 and three rockets on the convoy road), so that the gun alone wins it when the
props are used: the armour uses the lighter kinds of data/levels/ground_props.json, and units
halt or drive beside a barrel, a parked car or a fuel truck so that one blast takes several.
"""
import math

from .common import *  # noqa: F401,F403

GUN, HYDRA = 1, 2
TIME_BASED, ALL_DIED, SPECIFIC_DIED = 0, 1, 2


def yaw_to(a, b):
    return round((math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) + 360) % 360, 1)


def mover(uid, kind, cls, start, points, fields=None, children=(), extra=None):
    """A unit from its template, inactive until released, driving the given world points."""
    yaw = yaw_to(start, points[0])
    path = [{"id": f"{uid}_p{i}", "name": f"Point{i}", "position": list(p),
             "components": [{"type": "PathPointMarker"}]} for i, p in enumerate(points)]
    # The holder sits at the world origin (see common.unit), so its children are world points.
    holder = {"name": "PathPoints", "position": to_local(start, yaw), "rotation": [0, -yaw, 0], "children": path}
    f = {"PathPoints": [f"@{uid}_p{i}/PathPointMarker" for i in range(len(points))]}
    f.update(fields or {})
    obj = {"id": uid, "name": f"{kind} {uid}", "template": f"$Unit_{kind}", "active": False,
           "position": list(start), "rotation": [0, yaw, 0],
           "components": [{"type": cls, "fields": f}], "children": [holder] + list(children)}
    obj.update(extra or {})
    return obj


def walker(uid, start, stop, **fields):
    """A rifleman walking to stop by a point a little off the straight line."""
    mid = [round((start[0] + stop[0]) / 2 + 1.5, 1), 0, round((start[2] + stop[2]) / 2, 1)]
    return mover(uid, "Soldier", "Soldier", start, [mid, stop], fields)


def vehicle(uid, kind, start, points, kind_data=None, **fields):
    """A turret vehicle of the ground templates, optionally with a lighter kind of its own."""
    if kind_data:
        fields["_EntityForceData"] = "$" + kind_data
    return mover(uid, kind, kind, start, points, fields)


def special(uid, kind, start, points, kind_data=None, **fields):
    """A special unit of the specials' templates, optionally with a lighter kind of its own."""
    if kind_data:
        fields["_EntityForceData"] = "$" + kind_data
    return mover(uid, kind, kind, start, points, fields)


def barrel(uid, pos):
    return {"id": uid, "name": f"ExplosiveBarrel {uid}", "template": "$Prop_ExplosiveBarrel", "position": list(pos)}


def car(uid, pos, yaw):
    return {"id": uid, "name": f"ExplosiveCar {uid}", "template": "$Prop_ExplosiveCar", "position": list(pos),
            "rotation": [0, yaw, 0]}


def call(target, method, argument=None, component=None):
    e = {"target": "@" + target, "method": method}
    if component:
        e["component"] = component
    if argument is not None:
        e["argument"] = argument
    return e


def level_data(n, name, delay, replace, **flags):
    """The shared ten goals with some replaced (a rocket goal, kinds this level has), plus flags."""
    asset = level_asset(n, name, delay, "Soldier")
    fields = asset["assets"][0]["fields"]
    for order, goal in replace.items():
        fields["_Goals"][order - 1] = {"Order": order, **goal}
    fields.update(flags)
    return asset


def target_friend(name, size, color):
    return {"id": "friend", "name": name, "layer": GROUND_UNITS, "children": [friend_look(size, color)], "components": [
        {"type": "Health", "fields": {"health": 100}},
        {"type": "BoxCollider", "fields": {"center": [0, size[1] / 2, 0], "size": list(size)}},
        {"type": "TargetEntity", "fields": {"Type": FRIEND, "isMainObjective": True}}]}


def friendly_soldier(uid, pos, yaw=0):
    return {"id": uid, "name": f"FriendSoldier {uid}", "template": "$Unit_FriendSoldier", "position": list(pos),
            "rotation": [0, yaw, 0]}


def level3():
    # Level 3, checkpoint: riflemen halt beside two barrels; a fuel truck leads an APC up the
    # road (shot there, it takes the APC with it) and its death sends in the Stryker; the timed
    # waves overlap, and a troop truck stopped before it unloads takes its squad with it.
    dump("data/levels/level3.json", level_data(3, "ایست بازرسی", 3, {
        3: {"goalType": 3, "AmountToDestroy": 3, "entityForceData": "$Soldier", "weaponType": GUN},
        6: {"goalType": 3, "AmountToDestroy": 1, "weaponType": HYDRA},
        7: {"goalType": 3, "AmountToDestroy": 1, "entityForceData": "$FuelTruck_Checkpoint"},
    }))
    road = -4  # the road's x: it runs north to the checkpoint
    squad = [walker("s1", [road - 6, 0, 70], [road - 5, 0, 25]), walker("s2", [road + 4, 0, 74], [road + 4, 0, 26]),
             walker("s3", [road + 9, 0, 71], [road + 8, 0, 24])]
    # The column: the fuel truck leads, the APC follows six units behind at the same speed, so the
    # truck shot on the road takes the APC with it. At the APC's stop the truck drives on alone.
    column = [[road, 0, 100], [road, 0, 60], [road + 1, 0, 34], [road + 1, 0, 30]]
    fuel = special("f1", "FuelTruck", column[0], column[1:3] + [[0, 0, 5]],
                   "FuelTruck_Checkpoint", OnDieMessage="تانکر سوخت منفجر شد")
    apc = vehicle("a1", "APC", column[0], column[1:], "APC_Checkpoint", OnDieMessage="نفربر زرهی دشمن نابود شد")
    stryker = vehicle("k1", "StrykerAfv", [-30, 0, 90], [[-24, 0, 60], [-14, 0, 34], [-12, 0, 30]],
                      "StrykerAfv_Checkpoint", OnDieMessage="خودروی استرایکر از کار افتاد")
    late = [walker("s4", [-20, 0, 82], [-13, 0, 27])]
    # The troop truck stops short of the checkpoint and unloads beside a parked car.
    drop = [14, 0, 42]
    truck = special("t1", "TroopTruck", [40, 0, 100], [[30, 0, 70], [drop[0] + 1, 0, drop[2] + 6], drop],
                    "TroopTruck_Checkpoint",
                    Soldiers=[f"@c{i}/Soldier" for i in range(1, 4)], OnDieMessage="کامیون نفربر متوقف شد")
    carried = [walker(f"c{i}", [drop[0] - 4 + 2 * i, 0, drop[2] - 2], [drop[0] - 10 + 4 * i, 0, 24]) for i in range(1, 4)]
    props = [barrel("b1", [road - 4, 0, 27]), barrel("b2", [road + 6, 0, 27]), car("car1", [10.5, 0, 38], 90)]
    dump("data/scenes/Level3.scene.json", {"scene": "Level 3", "objects": battle_rig() + [
        factory(3, [
            {"Type": TIME_BASED, "WaveDiuration": 10, "hasMessage": True, "Message": "پیاده‌نظام دشمن از جاده می‌آید",
             "WaveEntities": [entry("s1"), entry("s2", 1), entry("s3", 1)]},
            {"Type": TIME_BASED, "WaveDiuration": 4, "hasMessage": True, "Message": "ستون زرهی دشمن با یک تانکر سوخت در جلو",
             "WaveEntities": [entry("f1"), entry("a1", 1.33, "تانکر را کنار نفربر بزنید")]},
            {"Type": SPECIFIC_DIED, "TargetForce": "@f1/Entity", "hasMessage": True,
             "Message": "دشمن خودروی استرایکر را به میدان فرستاد",
             "WaveEntities": [entry("k1", 2), entry("s4", 2)]},
            {"Type": TIME_BASED, "WaveDiuration": 0, "hasMessage": True, "Message": "کامیون نفربر دشمن نزدیک می‌شود",
             "WaveEntities": [entry("t1", 10, "کامیون را پیش از پیاده شدن سربازها بزنید")]},
        ], isParallel=True, HasCustomStartingMessage=True, CustomStartingMessage="از ایست بازرسی محافظت کنید"),
        target_friend("Checkpoint", [5, 3, 5], [0.55, 0.55, 0.6, 1]),
        friendly_soldier("g1", [-4, 0, 5]), friendly_soldier("g2", [4, 0, 5]),
    ] + squad + [fuel, apc, stryker, truck] + late + carried + props})


def convoy_friend(start, points):
    """The protected convoy truck: it stands until the waves' scene events move it on."""
    obj = mover("friend", "MovableFriend", "MovableFriend", start, points,
                {"Type": FRIEND, "isMainObjective": True}, extra={"active": True})
    obj["name"] = "Convoy"
    return obj


def level5():
    # Level 5, convoy: the friendly truck drives east along the road a leg at a time, each wave
    # moving it on. A jammer blinds the drone from its firing point until it is destroyed; the
    # dug-in tanks are the rockets' work, with a barrel and a parked car beside the halts.
    dump("data/levels/level5.json", level_data(5, "کاروان", 3, {
        3: {"goalType": 3, "AmountToDestroy": 1, "entityForceData": "$Humvee_Convoy"},
        6: {"goalType": 3, "AmountToDestroy": 2, "weaponType": HYDRA},
        7: {"goalType": 3, "AmountToDestroy": 1, "entityForceData": "$Jammer_Convoy"},
    }, _LevelHasDynamicFriends=True))
    road = [[-16, 0, 0], [-4, 0, 2], [8, 0, 4], [20, 0, 6], [34, 0, 8]]
    convoy = convoy_friend([-26, 0, -2], road)
    humvee = vehicle("h1", "Humvee", [-40, 0, 90], [[-30, 0, 60], [-20, 0, 38], [-18, 0, 34]], "Humvee_Convoy",
                     OnDieMessage="هاموی دشمن نابود شد")
    # The jammer comes out of cover a few units short of its firing point, the first on its path.
    jammer = special("j1", "Jammer", [30, 0, 64], [[29, 0, 60], [26, 0, 52], [24, 0, 48]],
                     "Jammer_Convoy", StartShootingPointIndex=0, OnDieMessage="اخلالگر نابود شد؛ تصویر پهپاد برگشت")
    # The tanks are dug in on the ridge, barely moving: unguided rockets can reach them.
    scorpion = vehicle("sc1", "ScorpionTank", [-2, 0, 42], [[-1.5, 0, 41], [-1, 0, 40]], "ScorpionTank_Convoy",
                       OnDieMessage="تانک اسکورپیون نابود شد")
    tank = vehicle("t1", "c90Tank", [14, 0, 44], [[14, 0, 43], [14, 0, 42]], "c90Tank_Convoy",
                   OnDieMessage="تانک سی۹۰ نابود شد")
    humvee2 = vehicle("h2", "Humvee", [40, 0, 90], [[34, 0, 64], [22, 0, 44], [21, 0, 40]], "Humvee_Convoy",
                      OnDieMessage="هاموی دشمن نابود شد")
    # A fuel barrel beside the first Humvee's halt and a parked car between the c90 and the second.
    props = [barrel("b1", [-16.3, 0, 34.9]), car("car1", [17.5, 0, 42], 0)]
    move = lambda method, n: [call("friend", method, n, "MovableFriend")]  # noqa: E731
    dump("data/scenes/Level5.scene.json", {"scene": "Level 5", "objects": battle_rig() + [
        factory(5, [
            {"Type": TIME_BASED, "WaveDiuration": 14, "hasMessage": True, "Message": "کاروان راه افتاد؛ دشمن از شمال می‌آید",
             "CustomEvent": move("MoveToIndex", 1),
             "WaveEntities": [entry("h1")]},
            {"Type": TIME_BASED, "WaveDiuration": 16, "hasMessage": True, "Message": "کاروان پیش می‌رود؛ خودروی اخلالگر در راه است",
             "CustomEvent": move("Move", 1),
             "WaveEntities": [entry("j1", 0, "اخلالگر تصویر پهپاد را مختل می‌کند؛ نابودش کنید"), entry("sc1", 5)]},
            {"Type": ALL_DIED, "hasMessage": True, "Message": "تانک سی۹۰ راه کاروان را بسته است",
             "CustomEvent": move("Move", 1),
             "OnAllEnemiesDiedCustomEvent": move("MoveToIndex", len(road) - 1),
             "WaveEntities": [entry("t1"), entry("h2", 4, "هاموی دوم کنار خودروی پارک‌شده می‌ایستد")]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از کاروان محافظت کنید"),
        convoy,
        humvee, jammer, scorpion, tank, humvee2,
    ] + props})


LEVELS = {3: level3, 5: level5}
