"""Levels 8 to 10: the missile base, the evacuation and the finale.

The player arrives at level 8 with one Hellfire, and enemy hit points grow with every level
since a kind's first one, so each level is sized for the loadout of its number: heavy units are
few and meant for the missiles, riflemen walk in past drums, and every lethal missile can be
shot down on its way in.
"""
from .common import *  # noqa: F401,F403


def path_unit(uid, kind, cls, start, points, fields=None, template=None):
    """An enemy from its template, placed inactive at start (world), driving the world points."""
    yaw = facing_friend(start)
    path_children = [{"id": f"{uid}_p{i}", "name": f"Point{i}", "position": list(p),
                      "components": [{"type": "PathPointMarker"}]} for i, p in enumerate(points)]
    # The holder sits at the world origin (see common.unit), so its children are world points.
    holder = {"name": "PathPoints", "position": to_local(start, yaw), "rotation": [0, -yaw, 0],
              "children": path_children}
    f = {"PathPoints": [f"@{uid}_p{i}/PathPointMarker" for i in range(len(points))]}
    f.update(fields or {})
    return {"id": uid, "name": f"{kind} {uid}", "template": template or f"$Unit_{kind}", "active": False,
            "position": list(start), "rotation": [0, yaw, 0],
            "components": [{"type": cls, "fields": f}], "children": [holder]}


def fuel_truck(uid, start, points, message):
    return path_unit(uid, "FuelTruck", "FuelTruck", start, points, {"OnDieMessage": message})


def soldier(uid, radius, deg, stop, **fields):
    u = unit(uid, "Soldier", radius, deg, stop)
    if fields:
        u["components"][0]["fields"].update(fields)
    return u


def barrel(name, radius, deg):
    return {"name": f"ExplosiveBarrel {name}", "template": "$Prop_ExplosiveBarrel", "position": ring(radius, deg)}


def car(name, radius, deg):
    pos = ring(radius, deg)
    return {"name": f"ExplosiveCar {name}", "template": "$Prop_ExplosiveCar", "position": pos,
            "rotation": [0, facing_friend(pos) + 70, 0]}


def aloft(p, y):
    return [p[0], y, p[2]]


def copter(uid, kind, radius, deg, stop, height, fields=None, hover=None):
    """An attack helicopter that lifts off far out, flies in at height and hovers at stop, or
    flies on past the friend to hover at `hover` (a world point) and fire from the flank."""
    start = ring(radius, deg)
    # Straight in along its bearing: seen from the drone it grows rather than crosses.
    points = [aloft(start, height), aloft(ring((radius + stop) / 2, deg), height), aloft(ring(stop, deg), height - 4)]
    if hover:
        points.append(list(hover))
    return path_unit(uid, kind, kind, start, points, fields)


def scud(uid, radius, deg, stop, necessary=False):
    """The Scud launcher drives to its firing point and raises a missile that kills the friend on
    arrival: the drone has to shoot each one down (the missile stays on the air-units layer). Its
    missile flies a low, slow arc: the drone cannot look above the horizon, and the arc's top
    stays below it, with about six seconds from launch to arrival."""
    start = ring(radius, deg)
    points = [ring((radius + stop) / 2, deg + 3), ring(stop + 4, deg), ring(stop, deg)]
    return path_unit(uid, "ScudLuncher", "ScudLuncher", start, points, {
        "ScudMissle": "$ScudLuncher_Missle_Low", "TurretRotationSpeed": 20, "warninfSound": "$Warning_Beep",
        # Armoured against the gun: rounds go to its missiles, which the gun does bring down.
        "isNecessaryToKill": necessary, "weaponFilter": 1})


def battery_site(uid, radius, deg, start_event=None, depot=True):
    """The missile battery stands on a site object: its death takes the whole site with it. Its
    fuel depot (a tanker and two drums close beside it, behind the launch tubes) is the cheap way
    to hurt it: together they take about a third of its hit points."""
    pos = ring(radius, deg)
    fields = {}
    if start_event:
        fields["startEvent"] = start_event
    children = [{"id": uid, "name": f"MissleLuncher {uid}", "template": "$Unit_MissleLuncher", "active": False,
                 "components": [{"type": "MissleLuncher", "fields": fields}]}]
    if depot:
        children += [
            {"name": f"ExplosiveCar {uid} tanker", "template": "$Prop_ExplosiveCar", "position": [3.2, 0, -0.5]},
            {"name": f"ExplosiveBarrel {uid} drum1", "template": "$Prop_ExplosiveBarrel", "position": [-2.4, 0, -1.4]},
            {"name": f"ExplosiveBarrel {uid} drum2", "template": "$Prop_ExplosiveBarrel", "position": [-2.4, 0, 1.4]},
        ]
    return {"name": f"BatterySite {uid}", "position": pos, "rotation": [0, facing_friend(pos), 0], "children": children}


def target_friend(name, size, color, tech=0):
    return {"id": "friend", "name": name, "layer": GROUND_UNITS, "children": [friend_look(size, color)], "components": [
        {"type": "Health", "fields": {"health": 100}},
        {"type": "BoxCollider", "fields": {"center": [0, size[1] / 2, 0], "size": size}},
        {"type": "TargetEntity", "fields": {"Type": FRIEND, "isMainObjective": True, "TechnicalType": tech}}]}


def goals_late(second_kind, soldiers=3, gun_kills=5, single_shot=True):
    """The shared ten goals with a Hydra goal and a Hellfire one in place of two health repeats.
    A level with few riflemen asks for fewer of them, and one with no pair to catch in a single
    blast keeps a health goal there instead."""
    g = goals(second_kind)
    g[2]["AmountToDestroy"] = soldiers
    g[4] = {"Order": 5, "goalType": 3, "AmountToDestroy": 2, "weaponType": 2}
    g[5]["AmountToDestroy"] = gun_kills
    if not single_shot:
        g[7] = {"Order": 8, "goalType": 1, "FriendlyRemainingHealth": 70}
    g[8] = {"Order": 9, "goalType": 3, "AmountToDestroy": 1, "weaponType": 3}
    return g


def late_level_asset(n, name, delay, second_kind, goal_counts=None, **extra):
    a = level_asset(n, name, delay, second_kind)
    fields = a["assets"][0]["fields"]
    fields["_Goals"] = goals_late(second_kind, **(goal_counts or {}))
    fields.update(extra)
    return a


def call(target, component, method, argument=None):
    e = {"target": "@" + target, "component": component, "method": method}
    if argument is not None:
        e["argument"] = argument
    return e


def level8():
    # Missile base: the Apache comes first; its fall raises the battery, which must go before its
    # first launch (27 s after it is raised) or have its missiles shot down one by one; the Scud
    # launcher that comes last need not be destroyed, but each of its missiles must be: it is the
    # clock on the last rifleman, who ends the battle.
    # Two riflemen, and the gun cannot hurt the Scud: the goals ask for what the level holds.
    dump("data/levels/level8.json", late_level_asset(8, "پایگاه موشکی", 3, "Apache",
                                                     dict(soldiers=2, gun_kills=2, single_shot=False)))
    units = [
        soldier("s1", 78, -24, 27),
        copter("ap1", "Apache", 140, -10, 30, 22, hover=[14, 16, -18]),
        battery_site("bat1", 92, 12, [call(RIG + ".dronemgr", "DroneManager", "SwitchCamera", 0)]),
        scud("sc1", 120, 22, 88),
        soldier("s5", 72, -6, 28),
    ]
    # Drums on the riflemen's way in, less than a unit from their turning points (full blast
    # damage), and a parked car by the last one's stop.
    props = [barrel("b1", 52.5, -19.1), barrel("b2", 50, -1.1), car("c1", 31, -6.5)]
    scene = battle_rig() + [
        factory(8, [
            {"Type": 0, "WaveDiuration": 18, "hasMessage": True, "Message": "نیروهای پیاده به پایگاه نزدیک می‌شوند",
             "WaveEntities": [entry("s1")]},
            {"Type": 0, "WaveDiuration": 25, "hasMessage": True, "Message": "بالگرد آپاچی به پایگاه حمله می‌کند",
             "WaveEntities": [entry("ap1", 0, "موشک‌های آپاچی در راه است")]},
            {"Type": 2, "TargetForce": "@ap1/Entity", "hasMessage": True,
             "Message": "سامانه‌ی موشک‌انداز دشمن بالا آمد! پیش از پرتاب نابودش کنید",
             "WaveEntities": [entry("bat1")]},
            {"Type": 3, "hasMessage": True, "Message": "پرتابگر اسکاد می‌آید؛ موشکش را پیش از رسیدن در هوا بزنید",
             "WaveEntities": [entry("s5"), entry("sc1", 12)]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از مرکز فرماندهی پایگاه محافظت کنید"),
        target_friend("CommandPost", [5, 3, 5], [0.5, 0.55, 0.5, 1]),
    ] + props + units
    check_released(scene, units)
    dump("data/scenes/Level8.scene.json", {"scene": "Level 8", "objects": scene})


def check_released(scene, units):
    """Every placed enemy is released by exactly one wave entry: one left out would stand
    inactive for the whole battle."""
    waves = next(o for o in scene if o.get("name") == "ForceFactory")["components"][0]["fields"]["ForceWaves"]
    released = [e["entity"].split("/")[0][1:] for w in waves for e in w["WaveEntities"]]
    ids = [u["id"] if "id" in u else u["children"][0]["id"] for u in units]
    assert sorted(released) == sorted(ids), (sorted(released), sorted(ids))


def marker(pid, pos):
    return {"id": pid, "name": pid, "position": list(pos), "components": [{"type": "PathPointMarker"}]}


def route(prefix, points):
    """World points for a friendly aircraft's scene-driven flight, and their references."""
    objs = [marker(f"{prefix}{i}", p) for i, p in enumerate(points)]
    return objs, [f"@{prefix}{i}/PathPointMarker" for i in range(len(points))]


def level9():
    # Evacuation: a friendly helicopter lands beside the camp when the first wave comes in, lifts
    # off when the armoured car is gone and flies the wounded out once the enemy helicopter is
    # down; a friendly transport crosses overhead one leg at a time. Enemies are earlier kinds,
    # one per class.
    dump("data/levels/level9.json", late_level_asset(9, "تخلیه‌ی مجروحان", 3, "Humvee", _LevelHasDynamicFriends=True))
    # A helicopter comes down over its second-to-last point and climbs where it stands: the
    # landing zone is west of the camp, and the way out starts there.
    heli_in, heli_in_refs = route("heli_in", [[-70, 18, -30], [-20, 18, -6], [-20, 0, -6]])
    heli_out, heli_out_refs = route("heli_out", [[-20, 22, -6], [-60, 26, -90], [-120, 30, -200]])
    # Low enough to cross the view: the drone does not look above the horizon.
    plane_legs, plane_refs = route("plane_leg", [[-60, 26, 95], [40, 26, 95], [160, 26, 95]])
    friendlies = [
        {"id": "heli", "name": "ChnikHeliFriend heli", "template": "$Unit_ChnikHeliFriend", "position": [-70, 0, -30],
         "rotation": [0, 70, 0], "components": [{"type": "ChnikHeliFriend", "fields": {
             "paths": [{"PathPoints": heli_in_refs}, {"PathPoints": heli_out_refs}], "moveAudio": "$Helicopter_Rotor"}}]},
        {"id": "plane", "name": "FriendCargoPlane plane", "template": "$Unit_FriendCargoPlane", "position": [-160, 26, 95],
         "rotation": [0, 90, 0], "components": [{"type": "FriendCargoPlane", "fields": {"PathPoints": plane_refs}}]},
        {"name": "FlightRoutes", "children": heli_in + heli_out + plane_legs},
    ]
    ft_start = ring(120, 18)
    units = [
        soldier("s1", 76, -30, 26), soldier("s2", 78, -27, 26),
        fuel_truck("ft1", ft_start, [ring(80, 14), ring(40, 8), ring(4, 0)], "کامیون سوخت منفجر شد"),
        soldier("s3", 84, 16, 30),
        unit("hv1", "Humvee", 110, -12, 30),
        copter("lb1", "LittleBird", 150, 30, 40, 20, hover=[-14, 14, -16]),
        soldier("s5", 80, -4, 27),
    ]
    props = [barrel("b1", 51.5, -24.5), barrel("b2", 57.5, 21.5), barrel("b3", 53.5, -1)]
    scene = battle_rig() + [
        factory(9, [
            {"Type": 0, "WaveDiuration": 16, "hasMessage": True, "Message": "بالگرد امداد برای تخلیه می‌آید؛ از اردوگاه محافظت کنید",
             "CustomEvent": [call("heli", "ChnikHeliFriend", "Move", 0)],
             "WaveEntities": [entry("s1"), entry("s2", 1)]},
            {"Type": 0, "WaveDiuration": 18, "hasMessage": True, "Message": "کامیون سوخت دشمن به سوی اردوگاه می‌آید؛ از دور منفجرش کنید",
             "CustomEvent": [call("plane", "FriendCargoPlane", "Move", 0)],
             "WaveEntities": [entry("ft1"), entry("s3", 1)]},
            {"Type": 2, "TargetForce": "@ft1/Entity", "hasMessage": True, "Message": "خودروی زرهی دشمن از غرب می‌آید",
             "CustomEvent": [call("plane", "FriendCargoPlane", "Move", 1)],
             "OnAllEnemiesDiedCustomEvent": [call("heli", "ChnikHeliFriend", "Fly")],
             "WaveEntities": [entry("hv1")]},
            {"Type": 1, "hasMessage": True, "Message": "بالگرد امداد برمی‌خیزد؛ بالگرد دشمن در آسمان است",
             "OnAllEnemiesDiedCustomEvent": [call("plane", "FriendCargoPlane", "Move", 2)],
             "WaveEntities": [entry("lb1")]},
            {"Type": 3, "hasMessage": True, "Message": "بالگرد امداد مجروحان را می‌برد؛ آخرین گروه دشمن را متوقف کنید",
             "CustomEvent": [call("heli", "ChnikHeliFriend", "Move", 1)],
             "WaveEntities": [entry("s5", 9)]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از اردوگاه مجروحان محافظت کنید"),
        target_friend("EvacuationCamp", [6, 2.5, 6], [0.75, 0.75, 0.7, 1]),
    ] + friendlies + props + units
    check_released(scene, units)
    dump("data/scenes/Level9.scene.json", {"scene": "Level 9", "objects": scene})


def level10():
    # Finale: the drone sweeps the south edge on a scripted flight while every kind of wave comes
    # in, the timed ones overlapping; the fuel truck's death raises the battery, and the gunship
    # waits until everything released before it is dead.
    dump("data/levels/level10.json", late_level_asset(10, "نبرد نهایی", 3, "Apache"))
    ft_start = ring(125, -20)
    units = [
        soldier("s1", 76, 26, 26), soldier("s2", 78, 29, 26),
        fuel_truck("ft1", ft_start, [ring(85, -16), ring(45, -8), ring(4, 0)], "کامیون سوخت منفجر شد؛ آتشبار دشمن بیدار شد"),
        soldier("s3", 86, -22, 31), soldier("s4", 88, -19, 31),
        battery_site("bat1", 95, 5),  # no camera cue: the drone is on its scripted flight
        copter("ap1", "Apache", 150, 20, 44, 24, hover=[12, 17, -16]),
        soldier("s5", 82, -2, 27), soldier("s6", 84, 1, 27),
        unit("aj1", "ArmoredJeep", 100, 3, 34),
    ]
    props = [barrel("b1", 51.5, 31.5), barrel("b2", 59, -16.5), barrel("b3", 55, 3.5), car("c1", 32, 0)]
    flight = cinematic([([0, 34, -50], [20, 0, 0]), ([-16, 34, -47], [20, 10, 0]), ([16, 34, -47], [20, -10, 0])])
    scene = battle_rig([flight]) + [
        factory(10, [
            {"Type": 0, "WaveDiuration": 15, "hasMessage": True, "Message": "دشمن با همه‌ی توانش حمله می‌کند",
             "WaveEntities": [entry("s1"), entry("s2", 1)]},
            {"Type": 0, "WaveDiuration": 20, "hasMessage": True, "Message": "کامیون سوخت و پیاده‌نظام از غرب می‌آیند",
             "WaveEntities": [entry("ft1"), entry("s3", 1), entry("s4", 1)]},
            {"Type": 2, "TargetForce": "@ft1/Entity", "hasMessage": True,
             "Message": "سامانه‌ی موشک‌انداز دشمن بالا آمد! پیش از پرتاب نابودش کنید",
             "WaveEntities": [entry("bat1")]},
            {"Type": 1, "hasMessage": True, "Message": "بالگرد آپاچی وارد نبرد شد",
             "WaveEntities": [entry("ap1")]},
            {"Type": 3, "hasMessage": True, "Message": "آخرین نیروهای دشمن",
             "WaveEntities": [entry("s5", 2), entry("s6", 1), entry("aj1", 2, "جیپ زرهی دشمن")]},
        ], isParallel=True, HasCustomStartingMessage=True, CustomStartingMessage="از پایگاه فرماندهی تا پایان نبرد محافظت کنید"),
        target_friend("Headquarters", [7, 3.5, 7], [0.55, 0.6, 0.55, 1]),
    ] + props + units
    check_released(scene, units)
    dump("data/scenes/Level10.scene.json", {"scene": "Level 10", "objects": scene})


LEVELS = {8: level8, 9: level9, 10: level10}
