"""Levels 4, 6 and 7: the landing zone, the river and the airborne assault.

Air and water units fly or sail several legs at their own heights, so their paths are placed
here point by point in world space instead of on the rings the ground levels use.
"""
import json
import math

from .common import *  # noqa: F401,F403

WATERBORN = 4  # technical type of boats and ships


def yaw_towards(a, b):
    return round((math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) + 360) % 360, 1)


def look(size, color, y=None, name="Body", mesh="Box"):
    """A plain body for what has no template of its own (the protected friend's parts)."""
    return {"name": name, "position": [0, size[1] / 2 if y is None else y, 0], "scale": size, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [
            {"name": name, "shader": "Mobile/Diffuse", "color": color, "heat": 0.8}]}}]}


def path(uid, points):
    """A unit's path points, placed in world space under a holder at the origin."""
    return {"name": f"Path {uid}", "children": [
        {"id": f"{uid}_p{i}", "name": f"Point{i}", "position": list(p), "components": [{"type": "PathPointMarker"}]}
        for i, p in enumerate(points)]}


def placed(uid, kind, cls, start, points, fields=None, children=(), yaw=None):
    """An enemy from its template, inactive until its wave, and its path. Returns both objects."""
    f = {"PathPoints": [f"@{uid}_p{i}/PathPointMarker" for i in range(len(points))]}
    f.update(fields or {})
    heading = yaw_towards(start, points[0]) if yaw is None else yaw
    obj = {"id": uid, "name": f"{kind} {uid}", "template": f"$Unit_{kind}", "active": False,
           "position": list(start), "rotation": [0, heading, 0],
           "components": [{"type": cls, "fields": f}], "children": list(children)}
    return [obj, path(uid, points)]


def walker(uid, start, stop, kind="Soldier", cls="Soldier"):
    """A soldier walking from start to a stop, by a point halfway off the straight line."""
    mid = [round((start[0] + stop[0]) / 2 + 2, 1), 0, round((start[2] + stop[2]) / 2, 1)]
    return placed(uid, kind, cls, start, [mid, stop])


def barrel(uid, pos):
    return {"id": uid, "name": f"ExplosiveBarrel {uid}", "template": "$Prop_ExplosiveBarrel", "position": list(pos)}


def friendly_soldier(uid, pos, yaw=0):
    return {"id": uid, "name": f"FriendSoldier {uid}", "template": "$Unit_FriendSoldier", "position": list(pos),
            "rotation": [0, yaw, 0]}


def level_data(n, name, delay, second_kind, replace, **flags):
    """The shared ten goals with some replaced (weapon goals, kinds this level has), plus flags."""
    asset = level_asset(n, name, delay, second_kind)
    fields = asset["assets"][0]["fields"]
    for order, goal in replace.items():
        fields["_Goals"][order - 1] = {"Order": order, **goal}
    fields.update(flags)
    return asset


def target_friend(name, size, color, technical=0, children=()):
    """The protected friend: a stationary target of 100 hit points at the origin."""
    return {"id": "friend", "name": name, "layer": GROUND_UNITS,
            "children": [friend_look(size, color)] + list(children), "components": [
                {"type": "Health", "fields": {"health": 100}},
                {"type": "BoxCollider", "fields": {"center": [0, size[1] / 2, 0], "size": list(size)}},
                {"type": "TargetEntity", "fields": {"Type": FRIEND, "isMainObjective": True, "TechnicalType": technical}},
            ]}


HYDRA_GOAL = {"goalType": 3, "AmountToDestroy": 1, "weaponType": 2}


def level4():
    # Level 4, landing zone: infantry first, then a light helicopter over the pad, then a
    # transport that lands its squad beside fuel barrels. Three riflemen hold the pad.
    dump("data/levels/level4.json", level_data(4, "منطقه‌ی فرود", 3, "LittleBird", {5: HYDRA_GOAL}))
    lz = [14, 0, 38]  # where the transport comes down
    squad = [[12.5, 0, 36.5], [15.5, 0, 36.5], [12.5, 0, 39.5], [15.5, 0, 39.5], [14, 0, 41]]
    squad_stops = [[-4, 0, 20], [4, 0, 21], [10, 0, 19], [-9, 0, 21], [15, 0, 17]]
    carried = []
    for i, (start, stop) in enumerate(zip(squad, squad_stops)):
        carried += walker(f"c{i + 1}", start, stop)
    objects = (
        walker("s1", [-30, 0, 68], [-8, 0, 24]) + walker("s2", [-22, 0, 72], [-2, 0, 23]) +
        walker("s3", [28, 0, 70], [7, 0, 24]) + walker("s4", [34, 0, 74], [12, 0, 22]) +
        walker("s5", [-6, 0, 80], [0, 0, 25]) +
        placed("lb1", "LittleBird", "LittleBird", [-40, 18, 110], [[-36, 18, 90], [-20, 16, 55], [-10, 14, 34]],
               fields={"OnDieMessage": "بالگرد سبک دشمن سرنگون شد"}) +
        placed("ch1", "ChinookHeli", "ChinookHeli", [30, 20, 130], [[28, 20, 110], [lz[0], 20, lz[2]], lz],
               fields={"Soldiers": [f"@c{i + 1}/Soldier" for i in range(5)], "isNecessaryToKill": False}) +
        carried + [barrel("b1", [11, 0, 33]), barrel("b2", [18, 0, 34]), barrel("b3", [-5, 0, 40])])
    dump("data/scenes/Level4.scene.json", {"scene": "Level 4", "objects": battle_rig() + [
        factory(4, [
            {"Type": 0, "WaveDiuration": 16, "hasMessage": True, "Message": "سربازان دشمن به منطقه‌ی فرود نزدیک می‌شوند",
             "WaveEntities": [entry("s1"), entry("s2", 1), entry("s3", 2), entry("s4", 1)]},
            {"Type": 0, "WaveDiuration": 14, "hasMessage": True, "Message": "بالگرد سبک دشمن در آسمان است",
             "WaveEntities": [entry("lb1"), entry("s5", 3)]},
            {"Type": 1, "hasMessage": True, "Message": "بالگرد ترابری دشمن در حال فرود است",
             "WaveEntities": [entry("ch1", 0, "بشکه‌های سوخت کنار محل فرود را بزنید")]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از منطقه‌ی فرود محافظت کنید"),
        target_friend("LandingPad", [6, 1, 6], [0.35, 0.5, 0.35, 1]),
        friendly_soldier("f1", [-4, 0, 5]), friendly_soldier("f2", [4, 0, 5]), friendly_soldier("f3", [0, 0, 7]),
    ] + objects})


def bridge(uid, z):
    return {"id": uid, "name": f"Bridge {uid}", "template": "$Prop_DestroyableBridge", "position": [0, 0, z]}


def mine(uid, pos):
    return {"id": uid, "name": f"RiverMine {uid}", "template": "$Prop_RiverMine", "position": list(pos)}


def level6():
    # Level 6, river: the friendly ship lies at anchor at the river's mouth. Fast boats, then a
    # torpedo and an armoured boat, then the destroyer, which rams the bridge on its way down and
    # sinks the ship if it ever reaches the end of its course; three mines along its course are the
    # way to put it down with the loadout of this level.
    dump("data/levels/level6.json", level_data(
        6, "رودخانه", 3, "ArmouredBoat",
        {3: {"goalType": 3, "AmountToDestroy": 2, "entityForceData": "$Digny"}, 5: HYDRA_GOAL},
        _isLevelHasWater=True))
    objects = (
        placed("d1", "Digny", "Digny", [-6, 0, 170], [[-7, 0, 110], [-6, 0, 40]]) +
        placed("d2", "Digny", "Digny", [6, 0, 175], [[7, 0, 110], [5, 0, 44]]) +
        placed("a1", "ArmouredBoat", "ArmouredBoat", [4, 0, 180], [[6, 0, 120], [3, 0, 48]]) +
        placed("t1", "Torpedo", "Torpedo", [-8, 0, 150], [[-5, 0, 80], [0, 0, 7]]) +
        placed("t2", "Torpedo", "Torpedo", [9, 0, 160], [[6, 0, 80], [0, 0, 7]]) +
        placed("n1", "DestroyerNav", "DestroyerNav", [0, 0, 205], [[0, 0, 150], [0, 0, 34]],
               fields={"events": [{"target": "@boom", "component": "DestroyableBridge", "method": "Destroy"}],
                       "OnDieMessage": "ناوشکن دشمن غرق شد"}) +
        # Mines moored beside the course, not under it: a hull over a mine would hide it from the
        # drone. The first lies just within the rounds' flight from the drone.
        [bridge("bridge", 90), mine("m1", [7, 0, 124]), mine("m2", [-7, 0, 105]), mine("m3", [7, 0, 62]),
         # The harbour boom before the ship: the destroyer's guns break it as it arrives.
         {"id": "boom", "name": "HarbourBoom", "template": "$Prop_DestroyableBridge", "position": [0, -4, 11]}])
    ship = target_friend("FriendShip", [4, 3, 14], [0.25, 0.45, 0.75, 1], technical=WATERBORN,
                         children=[look([3, 3, 4], [0.3, 0.5, 0.8, 1], y=4.5, name="Bridge")])
    river = [([0, 0, 110], [30, 0.2, 320])]
    dump("data/scenes/Level6.scene.json", {"scene": "Level 6", "objects": battle_rig(water=river) + [
        factory(6, [
            {"Type": 0, "WaveDiuration": 18, "hasMessage": True, "Message": "قایق‌های تندرو دشمن از بالادست رودخانه می‌آیند",
             "WaveEntities": [entry("d1"), entry("d2", 3)]},
            {"Type": 0, "WaveDiuration": 20, "hasMessage": True, "Message": "قایق زرهی دشمن پیش می‌آید",
             "WaveEntities": [entry("a1"), entry("t1", 6, "اژدر! پیش از رسیدن به ناو منفجرش کنید")]},
            # On time rather than after the boats: the ship's riflemen then have a target the whole way.
            {"Type": 0, "hasMessage": True, "Message": "ناوشکن دشمن در راه است؛ وقتی از کنار مین‌ها می‌گذرد منفجرشان کنید",
             "WaveEntities": [entry("n1"), entry("t2", 25, "اژدر دیگری به سوی ناو می‌آید")]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از ناو خودی محافظت کنید"),
        ship,
        friendly_soldier("f1", [-1, 3, -4]), friendly_soldier("f2", [1, 3, 4]), friendly_soldier("f3", [0, 3, 0], 180),
    ] + objects})


def paratrooper(uid, drop, stop, landing):
    """A parachute waiting on the plane's drop line, its soldier hanging under it; returns the
    parachute and the soldier's path."""
    soldier, soldier_path = walker(uid, [drop[0], 0, drop[2]], stop)
    soldier["position"] = [0, 0, 0]  # under its canopy, which carries it down
    chute = {"id": f"{uid}_chute", "name": f"Parachute {uid}", "template": "$Parachute", "position": list(drop),
             "components": [{"type": "Parachute", "fields": {"entity": f"@{uid}/Soldier",
                                                              "Destination": f"@{landing}_p0/PathPointMarker"}}],
             "children": [soldier]}
    return [chute, soldier_path]


def kind_speed(address):
    with open("data/forces/units.json", encoding="utf-8") as f:
        kinds = json.load(f)["assets"]
    return next(k["fields"]["_Speed"] for k in kinds if k["address"] == address)


def cargo_drop_point():
    """Where the plane's template drops from, relative to the plane."""
    with open("data/aircraft/aircraft.json", encoding="utf-8") as f:
        templates = json.load(f)["templates"]
    plane = next(t["object"] for t in templates if t["address"] == "Unit_CargoPlane")
    return next(c["position"] for c in plane["children"] if c["name"] == "DeployPosition")


def drop_window():
    # The plane flies a straight line at its kind's speed and its drops are checked on the
    # ticker's 0.2 s beat: the window must be wider than half the way it covers between beats.
    return round(kind_speed("CargoPlane") * 0.2 * 0.5 + 0.5, 2)


def level7():
    # Level 7, airborne assault: a transport plane drops paratroopers north of the depot, a
    # BlackHawk circles it firing, then a heavy transport lands a squad beside a fuel depot while
    # a tank rolls in past a parked fuel car to halt by another. Four riflemen guard the
    # ammunition depot.
    dump("data/levels/level7.json", level_data(7, "یورش هوابرد", 3, "BlackHawk", {
        4: HYDRA_GOAL, 9: {"goalType": 3, "AmountToDestroy": 1, "weaponType": 3}}))
    plane_y, line_z = 40, 70
    deploy = cargo_drop_point()  # behind and below the plane: the drop line is straight below its path
    assert deploy[0] == 0, "the drop line must follow the flight line"
    # Drops and walks keep clear of both fuel depots: they are for the squad and the tank.
    drops = [-24, -12, 0]
    stops = [[-16, 0, 22], [-9, 0, 25], [-3, 0, 24]]
    troopers = []
    for i, (x, stop) in enumerate(zip(drops, stops)):
        troopers += paratrooper(f"pt{i + 1}", [x, plane_y + deploy[1], line_z], stop, "landing")
    lz = [-30, 0, 46]
    squad = [[-32, 0, 44], [-28, 0, 44], [-32, 0, 48], [-28, 0, 48], [-30, 0, 42], [-30, 0, 50]]
    squad_stops = [[-12, 0, 20], [-7, 0, 22], [-3, 0, 21], [-10, 0, 24], [-16, 0, 19], [-5, 0, 25]]
    carried = []
    for i, (start, stop) in enumerate(zip(squad, squad_stops)):
        carried += walker(f"h{i + 1}", start, stop)
    objects = (
        placed("cp1", "CargoPlane", "CargoPlane", [-150, plane_y, line_z], [[-60, plane_y, line_z], [170, plane_y, line_z]],
               fields={"Parachutes": [f"@pt{i + 1}_chute/Parachute" for i in range(len(drops))],
                       "DeployTreshholdDistance": drop_window()}) +
        troopers + [path("landing", [[0, 0, 0]])] +
        placed("bh1", "BlackHawk", "BlackHawk", [40, 16, 120], [[36, 16, 100], [22, 14, 60], [14, 12, 34]],
               fields={"OnDieMessage": "بلک‌هاوک دشمن سرنگون شد"}) +
        placed("hl1", "Halo", "Halo", [-60, 22, 140], [[-55, 22, 120], [lz[0], 22, lz[2]], lz],
               fields={"Soldiers": [f"@h{i + 1}/Soldier" for i in range(6)], "isNecessaryToKill": False}) +
        carried +
        placed("ab1", "AbramsTank", "AbramsTank", [30, 0, 110], [[26, 0, 70], [12, 0, 36]],
               fields={"OnDieMessage": "تانک دشمن منهدم شد"}) +
        # A second depot by the landing site: fired as the squad steps down, it takes them all.
        [{"id": "lzdepot", "name": "FuelDepot lz", "template": "$Prop_FuelDepot", "position": [-35, 0, 45]},
         barrel("b1", [-20, 0, 35]), barrel("b2", [-14, 0, 30]),
         {"id": "car1", "name": "ExplosiveCar car1", "template": "$Prop_ExplosiveCar", "position": [24, 0, 57],
          "rotation": [0, 30, 0]},
         # The tank halts beside the fuel depot: the blast is worth a third of its armour.
         {"id": "depot", "name": "FuelDepot", "template": "$Prop_FuelDepot", "position": [15.5, 0, 37]}])
    dump("data/scenes/Level7.scene.json", {"scene": "Level 7", "objects": battle_rig() + [
        factory(7, [
            {"Type": 0, "WaveDiuration": 24, "hasMessage": True, "Message": "هواپیمای ترابری دشمن بر فراز منطقه است",
             "WaveEntities": [entry("cp1")]},
            {"Type": 0, "WaveDiuration": 20, "hasMessage": True, "Message": "بالگرد بلک‌هاوک دشمن دور انبار می‌چرخد",
             "WaveEntities": [entry("bh1")]},
            {"Type": 1, "hasMessage": True, "Message": "بالگرد ترابری سنگین دشمن در حال فرود است؛ مخزن سوخت کنار محل فرود را بزنید",
             "WaveEntities": [entry("hl1"), entry("ab1", 6, "تانک دشمن از شمال شرقی می‌آید؛ مخزن سوخت کنار جاده را زیر آن منفجر کنید")]},
        ], HasCustomStartingMessage=True, CustomStartingMessage="از انبار مهمات محافظت کنید"),
        target_friend("AmmoDepot", [6, 3, 6], [0.5, 0.45, 0.3, 1]),
        friendly_soldier("f1", [-4, 0, 5]), friendly_soldier("f2", [4, 0, 5]), friendly_soldier("f3", [-1.5, 0, 7]),
        friendly_soldier("f4", [1.5, 0, 7]),
    ] + objects})


LEVELS = {4: level4, 6: level6, 7: level7}
