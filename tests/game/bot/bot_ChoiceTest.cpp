/*
 * Checks which unit the bot shoots at and which weapon it takes, mostly with tables of small
 * cases. Target tests build a few units, hand the registry's lists to ChooseTarget in a
 * Battlefield, and compare the answer with the unit at the expected index. Classification tests
 * pin the threat, order and kind that a unit's class gives it. Weapon tests need no world, since
 * ChooseWeapon works on plain views of the arms. Blast tests add explosives and a MotionTracker,
 * which must have looked twice before the choice so that moving ships have a velocity.
 */
#include <limits>
#include <vector>

#include "bot/BlastSight.h"
#include "bot/MotionTracker.h"
#include "bot_Fixture.h"
#include "forces/Apache_missle.h"
#include "forces/ArmouredBoat.h"
#include "forces/DestroyerNav.h"
#include "forces/ExplosiveBarrel.h"
#include "forces/FuelTruck.h"
#include "forces/Jammer.h"
#include "forces/MissleLucnerMissle.h"
#include "forces/MissleLuncher.h"
#include "forces/ScudLuncher.h"
#include "forces/ScudLuncher_Missle.h"
#include "forces/Torpedo.h"
#include "forces/TransportCopter.h"
#include "forces/TroopTruck.h"

namespace game::testing {
namespace {

class BotChoiceTest : public BotFixture {};

TEST_F(BotChoiceTest, TargetOrderMissilesFirstThenNearestToTheFriend) {
    // The friend stands 60 units out; the drone is at the origin, so "nearest to the drone"
    // and "nearest to the friend" disagree.
    struct U {
        // Index order matters: current, skip and expected in a case are positions in its list of
        // units.
        Kind kind;
        Vec3 at;
        bool dead = false;
        bool optional = false;  // not needed for the win
    };
    // Distances run from the friend at z 60. A current target at 48 is 12 away and keeps its place
    // against one 10 away, but at 40 it is 20 away and loses, so the margin lies between 2 and 10
    // units. A jammer 80 away beats a soldier 30 away, yet one 110 away loses to a soldier 10
    // away, so its head start is between 50 and 100. A transport 60 away beats a soldier 25 away,
    // so it needs more than 35. New tuning must stay inside these bounds.
    const struct {
        const char* name;
        std::vector<U> units;
        int current;  // index or -1
        // A hold keeps the current target against nearer ordinary units and against a jammer, but
        // a missile or the destroyer still breaks it. It does not save a target that is dead or
        // skipped.
        bool hold;
        int skip;  // index or -1
        // Must name a unit, as it is used as an index with no check for -1. The case with nothing
        // to choose has its own test below.
        int expected;
    } cases[] = {
        {"nearest to the friend, not to the drone",
         {{Kind::Soldier, {0, 0, 10}}, {Kind::Soldier, {0, 0, 50}}},
         -1,
         false,
         -1,
         1},
        {"a far missile before a near tank", {{Kind::Tank, {0, 0, 58}}, {Kind::Missile, {0, 40, 0}}}, -1, false, -1, 1},
        {"of two missiles the nearer to the friend",
         {{Kind::Missile, {0, 30, 0}}, {Kind::Missile, {0, 30, 40}}},
         -1,
         false,
         -1,
         1},
        {"the dead are passed over",
         {{Kind::Soldier, {0, 0, 59}, true}, {Kind::Soldier, {0, 0, 30}}},
         -1,
         false,
         -1,
         1},
        {"a held target stays though another is nearer",
         {{Kind::Tank, {0, 0, 20}}, {Kind::Soldier, {0, 0, 59}}},
         0,
         true,
         -1,
         0},
        {"a missile breaks a hold", {{Kind::Tank, {0, 0, 59}}, {Kind::Missile, {0, 30, 0}}}, 0, true, -1, 1},
        {"the current one stays within the margin",
         {{Kind::Soldier, {0, 0, 48}}, {Kind::Soldier, {0, 0, 50}}},
         0,
         false,
         -1,
         0},
        {"beyond the margin the nearer one wins",
         {{Kind::Soldier, {0, 0, 40}}, {Kind::Soldier, {0, 0, 50}}},
         0,
         false,
         -1,
         1},
        {"a skipped unit is passed over, even as current",
         {{Kind::Soldier, {0, 0, 59}}, {Kind::Soldier, {0, 0, 30}}},
         0,
         true,
         0,
         1},
        {"a dead current one is dropped",
         {{Kind::Soldier, {0, 0, 59}, true}, {Kind::Truck, {0, 0, 10}}},
         0,
         true,
         -1,
         1},
        {"the Scud's missile before a nearer one",
         {{Kind::Missile, {0, 30, 55}}, {Kind::ScudMissile, {0, 40, 0}}},
         -1,
         false,
         -1,
         1},
        {"the destroyer before a soldier at the friend",
         {{Kind::Soldier, {0, 0, 59}}, {Kind::Destroyer, {0, 0, -100}}},
         -1,
         false,
         -1,
         1},
        {"a missile before the destroyer",
         {{Kind::Destroyer, {0, 0, 58}}, {Kind::Missile, {0, 40, 0}}},
         -1,
         false,
         -1,
         1},
        {"a jammer counts nearer than it is",
         {{Kind::Soldier, {0, 0, 30}}, {Kind::Jammer, {0, 0, -20}}},
         -1,
         false,
         -1,
         1},
        {"a jammer far beyond its head start waits",
         {{Kind::Soldier, {0, 0, 50}}, {Kind::Jammer, {0, 0, -50}}},
         -1,
         false,
         -1,
         0},
        {"a transport counts nearer than it is",
         {{Kind::Soldier, {0, 0, 35}}, {Kind::Carrier, {0, 0, 0}}},
         -1,
         false,
         -1,
         1},
        {"a unit not needed for the win is left alone",
         {{Kind::Truck, {0, 0, 58}, false, true}, {Kind::Soldier, {0, 0, 10}}},
         -1,
         false,
         -1,
         1},
        {"the destroyer breaks a hold", {{Kind::Tank, {0, 0, 59}}, {Kind::Destroyer, {0, 0, -50}}}, 0, true, -1, 1},
        {"a jammer does not break a hold", {{Kind::Tank, {0, 0, 40}}, {Kind::Jammer, {0, 0, 59}}}, 0, true, -1, 0},
        {"the current soldier gives way to the destroyer without a hold",
         {{Kind::Soldier, {0, 0, 59}}, {Kind::Destroyer, {0, 0, -50}}},
         0,
         false,
         -1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a reset engine, so units of one case cannot be chosen in the next. The
        // registry has to be made again after the reset and before the friend and the units,
        // because the choice reads its lists.
        engine::Engine::Reset(3);
        registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
        const Vec3 friendAt = Friend(Vec3(0, 0, 60))->transform().Position();
        std::vector<Entity*> made;
        for (const U& u : c.units) {
            made.push_back(Unit(u.kind, u.at));
            // Sets the flag alone, with no damage dealt, so the case shows that the choice itself
            // looks at isDead.
            if (u.dead) made.back()->health->isDead = true;
            if (u.optional) made.back()->SetIsNecessaryToKill(false);
        }
        std::vector<Entity*> skip;
        if (c.skip >= 0) skip.push_back(made[size_t(c.skip)]);
        // The fourth member, the friend's own entity, is left null here: ordering by distance
        // needs only the position. The blast tests below fill it in.
        const Battlefield field{registry->Enemies(), registry->GameElements(), friendAt, nullptr};
        Entity* chosen =
            ChooseTarget(field, c.current >= 0 ? made[size_t(c.current)] : nullptr, c.hold, skip, BotTestChoice());
        EXPECT_EQ(chosen, made[size_t(c.expected)]);
    }
}

// One unit for each reason to be passed over: dead, inactive, a dead missile (being first in the
// order does not help it), and not needed for the win. The last is alive and only 10 units from
// the friend, so nearness cannot bring it back; the answer must be null, not the least bad unit.
TEST_F(BotChoiceTest, NoTargetWithoutLiveEnemies) {
    Entity* dead = Unit(Kind::Soldier, {0, 0, 20});
    dead->health->isDead = true;
    Entity* hidden = Unit(Kind::Truck, {0, 0, 30});
    hidden->gameObject()->SetActive(false);
    Entity* gone = Unit(Kind::Missile, {0, 30, 30});
    gone->health->isDead = true;
    Entity* optional = Unit(Kind::Truck, {0, 0, 10});
    optional->SetIsNecessaryToKill(false);
    const Battlefield field{registry->Enemies(), registry->GameElements(), Vec3(0.f), nullptr};
    EXPECT_EQ(ChooseTarget(field, nullptr, false, {}, BotTestChoice()), nullptr);
}

TEST_F(BotChoiceTest, KindFollowsClassAndTechnicalType) {
    const TargetChoice tuning = BotTestChoice();
    EXPECT_EQ(KindOf(*Unit(Kind::Missile, {}), tuning), TargetKind::Missile);
    EXPECT_EQ(KindOf(*Unit(Kind::Soldier, {}), tuning), TargetKind::Soldier);
    // The same truck is used for each type below, so KindOf has to read the field at each call and
    // not remember an earlier answer.
    Entity* e = Unit(Kind::Truck, {});
    for (EntityTechnicalType t : {EntityTechnicalType::WheeledVehicle, EntityTechnicalType::TrackedVehicle,
                                  EntityTechnicalType::WaterBorn, EntityTechnicalType::AirBorn}) {
        e->TechnicalType = t;
        EXPECT_EQ(KindOf(*e, tuning), TargetKind::Vehicle) << int(t);
    }
    e->TechnicalType = EntityTechnicalType::None;  // props and odd targets: bullets first
    EXPECT_EQ(KindOf(*e, tuning), TargetKind::Soldier);
    // A special unit whose content leaves the type None is what its class says.
    const Sighting destroyer = Classify(*Unit(Kind::Destroyer, {}), tuning);
    // The class fills in both answers here. A None type on an ordinary unit gives Soldier, as just
    // above, so without the class the bot would turn bullets on a ship.
    EXPECT_EQ(destroyer.kind, TargetKind::Vehicle);
    EXPECT_EQ(destroyer.technical, EntityTechnicalType::WaterBorn);
}

// The battle's own classes, as the content registers them, through the default table.
template <class T>
Sighting SightingOf() {
    // Returns the sighting by value, and as a function without parameters, so that one table can
    // hold a pointer to it for quite different classes. Classify is called without a tuning here,
    // unlike in the test above, which passes the test's own.
    GameObject* go = GameObject::Create("Unit");
    go->SetActive(false);  // no behaviour: only the class matters
    go->AddComponent<Health>();
    return Classify(*go->AddComponent<T>());
}

TEST_F(BotChoiceTest, TheBattlesUnitsAreToldApartByClass) {
    using T = EntityTechnicalType;
    const struct {
        const char* name;
        Sighting (*make)();
        Threat threat;
        // Tells units of the same threat apart: among missiles the Scud's has 0, the battery's 1
        // and the helicopter's 2, and among stoppers the fuel truck and the battery come after the
        // destroyer, the torpedo and the Scud launcher.
        int order;
        // Kind and technical type are what ChooseWeapon takes, so a wrong entry here would change
        // the weapon as well as the order of targets.
        TargetKind kind;
        T technical;
    } cases[] = {
        {"Scud missile", &SightingOf<ScudLuncherMissle>, Threat::Missile, 0, TargetKind::Missile, T::AirBorn},
        {"battery missile", &SightingOf<MissleLucnerMissle>, Threat::Missile, 1, TargetKind::Missile, T::AirBorn},
        {"helicopter missile", &SightingOf<ApacheMissle>, Threat::Missile, 2, TargetKind::Missile, T::AirBorn},
        {"destroyer", &SightingOf<DestroyerNav>, Threat::Stopper, 0, TargetKind::Vehicle, T::WaterBorn},
        {"torpedo", &SightingOf<Torpedo>, Threat::Stopper, 0, TargetKind::Vehicle, T::WaterBorn},
        {"Scud launcher", &SightingOf<ScudLuncher>, Threat::Stopper, 0, TargetKind::Vehicle, T::WheeledVehicle},
        {"fuel truck", &SightingOf<FuelTruck>, Threat::Stopper, 1, TargetKind::Vehicle, T::WheeledVehicle},
        {"missile battery", &SightingOf<MissleLuncher>, Threat::Stopper, 1, TargetKind::Vehicle, T::WheeledVehicle},
        {"jammer", &SightingOf<Jammer>, Threat::Jammer, 0, TargetKind::Vehicle, T::WheeledVehicle},
        {"transport helicopter", &SightingOf<ChinookHeli>, Threat::Carrier, 0, TargetKind::Vehicle, T::AirBorn},
        {"big transport helicopter", &SightingOf<Halo>, Threat::Carrier, 0, TargetKind::Vehicle, T::AirBorn},
        {"troop truck", &SightingOf<TroopTruck>, Threat::Carrier, 0, TargetKind::Vehicle, T::WheeledVehicle},
        {"small boat", &SightingOf<Digny>, Threat::Unit, 0, TargetKind::Vehicle, T::WaterBorn},
        {"armoured boat", &SightingOf<ArmouredBoat>, Threat::Unit, 0, TargetKind::Vehicle, T::WaterBorn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is not reset between cases: a sighting concerns the one entity passed in, so
        // units left over from earlier cases do not enter into it.
        const Sighting s = c.make();
        EXPECT_EQ(s.threat, c.threat);
        EXPECT_EQ(s.order, c.order);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.technical, c.technical);
    }
}

TEST(BotWeaponChoice, WeaponPerTargetKindAndAmmunition) {
    // The three values are whether the weapon is owned, its rounds left, and whether it is ready
    // to fire. Dry and cooling differ on purpose: a tank with both launchers cooling makes the bot
    // hold fire, while a truck with both dry gets the gun.
    const WeaponView full{true, 10, true}, dry{true, 0, true}, cooling{true, 3, false}, none{};
    using T = EntityTechnicalType;
    // Takes the gun, the rockets and the Hellfire in that order, then whether rockets are guided
    // and whether a guided shot is still on its way. The remaining members keep their defaults;
    // cases about reach write out ArmsView in full, where the last two flags say that rockets and
    // gun rounds can reach the target.
    const auto arms = [](WeaponView g, WeaponView h, WeaponView f, bool guided = false, bool riding = false) {
        return ArmsView{g, h, f, guided, riding};
    };
    // Together the cases fix an order of fallback for each kind. Soldiers get the gun, then
    // rockets, then the Hellfire; missiles stop after rockets, as a Hellfire is too slow. Tanks
    // and aircraft get the Hellfire before rockets, trucks and boats the other way round. A gun
    // that has rounds but cannot reach a soldier or a missile means waiting, not spending a
    // launcher round; only a dry gun passes the shot on.
    const struct {
        const char* name;
        TargetKind kind;
        T technical;
        // NoGun stands for a target immune to bullets. It takes the gun out even as the last
        // resort: with the launchers dry or missing the answer is None.
        WeaponFilter filter;
        ArmsView arms;
        BotWeapon expected;
    } cases[] = {
        {"soldier: the gun, every launcher ready", TargetKind::Soldier, T::Soldier, WeaponFilter::None,
         arms(full, full, full), BotWeapon::Gun},
        {"soldier: one round in the gun still beats missiles", TargetKind::Soldier, T::Soldier, WeaponFilter::None,
         arms({true, 1, true}, full, full, true), BotWeapon::Gun},
        {"soldier, gun dry: rockets", TargetKind::Soldier, T::Soldier, WeaponFilter::None, arms(dry, full, full),
         BotWeapon::Hydra},
        {"soldier, no gun owned: rockets", TargetKind::Soldier, T::Soldier, WeaponFilter::None, arms(none, full, full),
         BotWeapon::Hydra},
        {"soldier immune to bullets: rockets", TargetKind::Soldier, T::Soldier, WeaponFilter::NoGun,
         arms(full, full, full), BotWeapon::Hydra},
        {"soldier, gun dry, rockets cooling: Hellfire", TargetKind::Soldier, T::Soldier, WeaponFilter::None,
         arms(dry, cooling, full), BotWeapon::Hellfire},
        {"tank: Hellfire", TargetKind::Vehicle, T::TrackedVehicle, WeaponFilter::None, arms(full, full, full, true),
         BotWeapon::Hellfire},
        {"aircraft: Hellfire", TargetKind::Vehicle, T::AirBorn, WeaponFilter::None, arms(full, full, full, true),
         BotWeapon::Hellfire},
        {"truck, guided rockets: rockets", TargetKind::Vehicle, T::WheeledVehicle, WeaponFilter::None,
         arms(full, full, full, true), BotWeapon::Hydra},
        {"boat, guided rockets: rockets", TargetKind::Vehicle, T::WaterBorn, WeaponFilter::None,
         arms(full, full, full, true), BotWeapon::Hydra},
        {"truck, unguided rockets: rockets all the same, led onto it", TargetKind::Vehicle, T::WheeledVehicle,
         WeaponFilter::None, arms(full, full, full), BotWeapon::Hydra},
        {"tank, Hellfire cooling: rockets", TargetKind::Vehicle, T::TrackedVehicle, WeaponFilter::None,
         arms(full, full, cooling), BotWeapon::Hydra},
        {"tank, Hellfire dry: rockets", TargetKind::Vehicle, T::TrackedVehicle, WeaponFilter::None,
         arms(full, full, dry), BotWeapon::Hydra},
        {"tank, both cooling: hold fire, not the gun", TargetKind::Vehicle, T::TrackedVehicle, WeaponFilter::None,
         arms(full, cooling, cooling), BotWeapon::None},
        {"truck, a guided shot on its way: wait for it", TargetKind::Vehicle, T::WheeledVehicle, WeaponFilter::None,
         arms(full, full, full, true, true), BotWeapon::None},
        {"truck, launchers dry: the gun", TargetKind::Vehicle, T::WheeledVehicle, WeaponFilter::None,
         arms(full, dry, dry), BotWeapon::Gun},
        {"armour immune to bullets, launchers dry: nothing", TargetKind::Vehicle, T::TrackedVehicle,
         WeaponFilter::NoGun, arms(full, dry, none), BotWeapon::None},
        {"missile: the gun", TargetKind::Missile, T::AirBorn, WeaponFilter::None, arms(full, full, full),
         BotWeapon::Gun},
        {"missile, gun dry: rockets", TargetKind::Missile, T::AirBorn, WeaponFilter::None, arms(dry, full, full),
         BotWeapon::Hydra},
        {"missile, gun dry: never a slow Hellfire", TargetKind::Missile, T::AirBorn, WeaponFilter::None,
         arms(dry, dry, full), BotWeapon::None},
        {"soldier, gun dry, rockets out of reach: Hellfire", TargetKind::Soldier, T::Soldier, WeaponFilter::None,
         ArmsView{dry, full, full, false, false, 0.f, false}, BotWeapon::Hellfire},
        {"truck, rockets out of reach: Hellfire", TargetKind::Vehicle, T::WheeledVehicle, WeaponFilter::None,
         ArmsView{full, full, full, false, false, 0.f, false}, BotWeapon::Hellfire},
        {"missile, gun dry, rockets out of reach: nothing", TargetKind::Missile, T::AirBorn, WeaponFilter::None,
         ArmsView{dry, full, full, false, false, 0.f, false}, BotWeapon::None},
        {"tank, no Hellfire, rockets out of reach: the gun", TargetKind::Vehicle, T::TrackedVehicle, WeaponFilter::None,
         ArmsView{full, full, none, false, false, 0.f, false}, BotWeapon::Gun},
        {"soldier beyond the rounds' flight: wait for him", TargetKind::Soldier, T::Soldier, WeaponFilter::None,
         ArmsView{full, full, full, false, false, 0.f, true, false}, BotWeapon::None},
        {"missile beyond the rounds' flight: wait for it", TargetKind::Missile, T::AirBorn, WeaponFilter::None,
         ArmsView{full, full, full, false, false, 0.f, true, false}, BotWeapon::None},
        {"soldier beyond the rounds' flight, gun dry: rockets", TargetKind::Soldier, T::Soldier, WeaponFilter::None,
         ArmsView{dry, full, full, false, false, 0.f, true, false}, BotWeapon::Hydra},
        {"tank beyond the rounds' flight: the Hellfire all the same", TargetKind::Vehicle, T::TrackedVehicle,
         WeaponFilter::None, ArmsView{full, full, full, false, false, 0.f, true, false}, BotWeapon::Hellfire},
        {"no target", TargetKind::None, T::None, WeaponFilter::None, arms(full, full, full), BotWeapon::None},
    };
    // Hit points are not passed, so these cases rest on the parameter's default; the next test
    // covers what a known figure changes.
    for (const auto& c : cases) EXPECT_EQ(ChooseWeapon(c.kind, c.technical, c.filter, c.arms), c.expected) << c.name;
}

// What the health bar shows decides between the gun and the few launcher rounds.
TEST(BotWeaponChoice, VehiclesByTheirHitPoints) {
    // Both launchers are loaded and ready in each case, so a result of Gun or None comes from the
    // hit points, the gun's rounds or its reach, never from an empty launcher.
    const WeaponView gun{true, 30, true}, shortGun{true, 3, true}, full{true, 3, true};
    using T = EntityTechnicalType;
    // At 12 damage a round, 60 hit points take 5 rounds: a gun with 30 will do, but one with 3
    // deals only 36, so rockets go instead. The case just over the limit follows
    // kGunRoundsForVehicle, while the fixed 90 needs 12 times that constant to be no less than 90.
    // Above the limit, hit points also divide boats: 300 gets rockets, 5000 the Hellfire.
    const struct {
        const char* name;
        T technical;
        float hitPoints;
        WeaponView gun;
        BotWeapon expected;
        bool beyondTheRounds = false;  // farther than the gun's rounds fly
    } cases[] = {
        {"a truck a few rounds finish: the gun, rockets kept", T::WheeledVehicle, 60.f, gun, BotWeapon::Gun},
        {"a tank as weak: the gun too", T::TrackedVehicle, 90.f, gun, BotWeapon::Gun},
        {"just over the rounds: rockets", T::WheeledVehicle, 12.f * kGunRoundsForVehicle + 1.f, gun, BotWeapon::Hydra},
        {"a few rounds would do, but the gun has fewer", T::WheeledVehicle, 60.f, shortGun, BotWeapon::Hydra},
        {"a tough ship: the Hellfire", T::WaterBorn, 5000.f, gun, BotWeapon::Hellfire},
        {"a light boat: rockets", T::WaterBorn, 300.f, gun, BotWeapon::Hydra},
        {"a helicopter: the Hellfire", T::AirBorn, 600.f, gun, BotWeapon::Hellfire},
        {"a truck the gun finishes, beyond its rounds' flight: wait, rockets kept", T::WheeledVehicle, 60.f, gun,
         BotWeapon::None, true},
    };
    for (const auto& c : cases) {
        // The sixth value is the damage of one gun round, the same 12 used in the table's limit.
        // The gun's reach is set by name afterwards, so the other members can keep their defaults.
        ArmsView arms{c.gun, full, full, false, false, 12.f};
        arms.gunInReach = !c.beyondTheRounds;
        EXPECT_EQ(ChooseWeapon(TargetKind::Vehicle, c.technical, WeaponFilter::None, arms, c.hitPoints), c.expected)
            << c.name;
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Stand-ins for a barrel (a blast of 100 over 6 units) and for a unit still walking its path.
class BotTestBarrel : public GunTarget {};
// Adds nothing to GunTarget: the type itself is the mark that TestWalking looks for.
class BotTestWalker : public GunTarget {};

// Takes the place of the battle's own blast reader in the tuning. For anything but a barrel it
// returns false and leaves the output as it was, so callers must look at the result first. The
// inner radius is 1, where the full 100 is dealt.
bool TestBlast(const Entity& e, Blast& out) {
    if (!dynamic_cast<const BotTestBarrel*>(&e)) return false;
    out = {e.transform().Position(), 6.f, 1.f, 100.f};
    return true;
}
bool TestWalking(const Entity& e) {
    return dynamic_cast<const BotTestWalker*>(&e) != nullptr;
}

class BotBlastTest : public BotFixture {
protected:
    // Builds the unit while its object is inactive, so position, collider, health and side are in
    // place when it wakes. The side decides where the choice finds it: barrels go in as
    // GameElement, the rest as Enemy.
    template <class T>
    Entity* Add(Vec3 at, float hitPoints, EntityType side = EntityType::Enemy,
                EntityTechnicalType technical = EntityTechnicalType::Soldier) {
        GameObject* go = GameObject::Create("Unit");
        go->SetActive(false);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(1.f));
        go->AddComponent<Health>()->health = hitPoints;
        Entity* e = go->AddComponent<T>();
        e->Type = side;
        e->TechnicalType = technical;
        go->SetActive(true);
        return e;
    }
};

TEST_F(BotBlastTest, ExplosivesPatienceAndHopelessTargets) {
    enum class U { Soldier, Walker, Barrel, Ship, ToughSoldier };
    struct Placed {
        U kind;
        Vec3 at;
        Vec3 moving{0.f};  // seen moving this fast over the last look
    };
    // Rounds leave (0, 10, 0) at 60 units a second and need about 0.69 s to a mine at z 40. A ship
    // at 46.5 is outside the blast of 6, but sailing at 6 it will be at about 42.4 when the round
    // lands, so the mine is shot. From 50 it would be at about 45.9, just inside but still
    // closing, so the bot waits. Walkers wait at 35 from the friend and are taken at 25.
    const struct {
        const char* name;
        std::vector<Placed> units;
        int expected;  // index, or -1 for none
        // Damage the rounds left can still do; infinity by default, so no target is beyond it.
        // Against the ship's 1000 hit points, 500 makes it hopeless, while 800 does not: the ship
        // stays the target unless it is sailing for a mine worth waiting for.
        float firepower = std::numeric_limits<float>::infinity();
        // Hold is not set in this test, yet a current target still counts: one soldier left by a
        // barrel is not reason enough to start on the barrel, but is enough to finish one already
        // being shot.
        int current = -1;  // index of the target being shot, or -1
        // The last case sets 40, while the mine at (3, 0, 40) is about 41.3 from the muzzle. A
        // mine that cannot be hit is no reason to spare the ship.
        float gunReach = std::numeric_limits<float>::infinity();
    } cases[] = {
        {"two soldiers by a barrel: the barrel",
         {{U::Soldier, {0, 0, 20}}, {U::Barrel, {0, 0, 40}}, {U::Soldier, {2, 0, 40}}, {U::Soldier, {-2, 0, 41}}},
         1},
        {"one soldier by a barrel: bullets for him", {{U::Barrel, {0, 0, 40}}, {U::Soldier, {2, 0, 40}}}, 1},
        {"a barrel beside the friend is left alone",
         {{U::Barrel, {0, 0, 3}}, {U::Soldier, {2, 0, 3}}, {U::Soldier, {-2, 0, 3}}},
         1},
        {"a barrel by units it cannot finish or badly hurt",
         {{U::Barrel, {0, 0, 40}}, {U::ToughSoldier, {4, 0, 40}}, {U::ToughSoldier, {-4, 0, 40}}},
         1},
        {"a ship right over a mine: the mine before the ship", {{U::Ship, {0, 0, 40}}, {U::Barrel, {0, 0, 40.5f}}}, 1},
        {"a ship short of the mine: not yet", {{U::Ship, {0, 0, 46.5f}}, {U::Barrel, {0, 0, 40}}}, 0},
        {"a ship that will be over the mine when the round lands",
         {{U::Ship, {0, 0, 46.5f}, {0, 0, -6}}, {U::Barrel, {0, 0, 40}}},
         1},
        {"a ship that will pass nearer still after the round lands: not yet",
         {{U::Ship, {0, 0, 50.f}, {0, 0, -6}}, {U::Barrel, {0, 0, 40}}},
         0},
        {"a far walker waits; a standing unit beyond it does not",
         {{U::Walker, {0, 0, 35}}, {U::Soldier, {0, 0, 50}}},
         1},
        {"a walker within reach of the friend is taken", {{U::Walker, {0, 0, 25}}, {U::Soldier, {0, 0, 50}}}, 0},
        {"walkers by a barrel far off: the barrel",
         {{U::Walker, {2, 0, 60}}, {U::Walker, {-2, 0, 60}}, {U::Barrel, {0, 0, 61}}},
         2},
        {"a far walker and nothing else: nothing yet", {{U::Walker, {0, 0, 40}}}, -1},
        {"a ship tougher than all the rounds left: the soldier",
         {{U::Ship, {0, 0, 20}}, {U::Soldier, {0, 0, 50}}},
         1,
         500.f},
        {"... unless a mine takes it",
         {{U::Ship, {0, 0, 20}}, {U::Barrel, {0, 0, 20}}, {U::Soldier, {0, 0, 50}}},
         1,
         500.f},
        {"a barrel being shot is seen through for one soldier left by it",
         {{U::Soldier, {0, 0, 20}}, {U::Barrel, {0, 0, 40}}, {U::Soldier, {2, 0, 40}}},
         1,
         std::numeric_limits<float>::infinity(),
         1},
        {"the ship being shot stays the target though it is beyond the rounds left",
         {{U::Ship, {0, 0, 20}}, {U::Soldier, {0, 0, 50}}},
         0,
         500.f,
         0},
        // Rounds short of the ship's health (not hopeless yet) are kept for a mine it sails for.
        {"a ship the rounds left cannot finish, sailing for a mine beside its course: the soldier",
         {{U::Ship, {0, 0, 60}, {0, 0, -6}}, {U::Barrel, {3, 0, 40}}, {U::Soldier, {0, 0, 50}}},
         2,
         800.f},
        {"... the same while it is being shot",
         {{U::Ship, {0, 0, 60}, {0, 0, -6}}, {U::Barrel, {3, 0, 40}}, {U::Soldier, {0, 0, 50}}},
         2,
         800.f,
         0},
        {"... the ship when the rounds left can finish it",
         {{U::Ship, {0, 0, 60}, {0, 0, -6}}, {U::Barrel, {3, 0, 40}}, {U::Soldier, {0, 0, 50}}},
         0},
        {"... the ship once it has passed the mine",
         {{U::Ship, {0, 0, 30}, {0, 0, -6}}, {U::Barrel, {3, 0, 40}}, {U::Soldier, {0, 0, 50}}},
         0,
         800.f},
        {"... the ship when it lies still",
         {{U::Ship, {0, 0, 60}}, {U::Barrel, {3, 0, 40}}, {U::Soldier, {0, 0, 50}}},
         0,
         800.f},
        {"... the ship when the mine would barely scratch it",
         {{U::Ship, {0, 0, 60}, {0, 0, -6}}, {U::Barrel, {5.5f, 0, 40}}, {U::Soldier, {0, 0, 50}}},
         0,
         800.f},
        {"... the ship when the mine lies beyond the rounds' flight",
         {{U::Ship, {0, 0, 60}, {0, 0, -6}}, {U::Barrel, {3, 0, 40}}, {U::Soldier, {0, 0, 50}}},
         0,
         800.f,
         -1,
         40.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset(3);
        registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
        Entity* friendUnit = Friend(Vec3(0.f));
        std::vector<Entity*> made;
        for (const Placed& p : c.units) {
            // Hit points are set against the barrel's blast of 100: it can finish a soldier of 36,
            // but not a tough one of 500 or the ship of 1000. The ship's technical type is left
            // None, so its class has to tell what it is.
            switch (p.kind) {
                case U::Soldier:
                    made.push_back(Add<GunTarget>(p.at, 36.f));
                    break;
                case U::ToughSoldier:
                    made.push_back(Add<GunTarget>(p.at, 500.f));
                    break;
                case U::Walker:
                    made.push_back(Add<BotTestWalker>(p.at, 36.f));
                    break;
                case U::Barrel:
                    made.push_back(Add<BotTestBarrel>(p.at, 20.f, EntityType::GameElement, EntityTechnicalType::None));
                    break;
                case U::Ship:
                    made.push_back(Add<BotTestDestroyer>(p.at, 1000.f, EntityType::Enemy, EntityTechnicalType::None));
                    break;
            }
        }
        // Two looks a tenth of a second apart show who moves.
        MotionTracker motion;
        // Starts each unit a tenth of a second back along its course. A ship bound for z 46.5 at
        // -6 is first seen at 47.1, and 0.6 units in 0.1 s gives back the -6. Both looks cover
        // enemies only, so a barrel's motion is not recorded.
        for (size_t i = 0; i < made.size(); ++i)
            made[i]->transform().SetPosition(c.units[i].at - c.units[i].moving * 0.1f);
        motion.Observe(registry->Enemies(), 0.f);
        for (size_t i = 0; i < made.size(); ++i) made[i]->transform().SetPosition(c.units[i].at);
        motion.Observe(registry->Enemies(), 0.1f);

        TargetChoice tuning = BotTestChoice();
        tuning.blastOf = &TestBlast;
        tuning.onItsWay = &TestWalking;
        Battlefield field{registry->Enemies(), registry->GameElements(), Vec3(0.f), friendUnit};
        // The tracker is held by pointer and must outlive the call. Muzzle and round speed give
        // the time of flight, over which a ship's place is predicted.
        field.motion = &motion;
        field.muzzle = Vec3(0.f, 10.f, 0.f);
        field.roundSpeed = 60.f;
        field.firepower = c.firepower;
        field.gunReach = c.gunReach;
        Entity* chosen = ChooseTarget(field, c.current >= 0 ? made[size_t(c.current)] : nullptr, false, {}, tuning);
        EXPECT_EQ(chosen, c.expected >= 0 ? made[size_t(c.expected)] : nullptr);
    }
}

// The battle's explosives, read from their own fields; spent ones make no blast.
TEST_F(BotBlastTest, TheBattlesExplosivesAreReadFromTheirFields) {
    GameObject* go = GameObject::Create("Mine");
    go->SetActive(false);  // no behaviour: only the fields matter
    go->transform().SetPosition({3.f, 0.f, 9.f});
    go->AddComponent<Health>();
    auto* mine = go->AddComponent<ExplosiveBarrel>();
    // Only the damage and the outer radius are set. The inner radius of 1 expected below is the
    // class's own default, so a change of that default shows up here.
    mine->DamageAmount = 320;
    mine->blast.damageArea = 10.f;
    Blast b;
    // An assertion that ends the test, as the blast holds nothing to compare when the reader
    // returns false.
    ASSERT_TRUE(BlastOf(*mine, b));
    EXPECT_EQ(b.at, Vec3(3.f, 0.f, 9.f));
    EXPECT_EQ(b.radius, 10.f);
    EXPECT_EQ(b.inner, 1.f);
    EXPECT_EQ(b.damage, 320.f);
    // The battle's own damage rule: full inside the inner radius, a tenth at the rim.
    EXPECT_EQ(BlastDamageAt(b, b.at + Vec3(0.5f, 0.f, 0.f), EntityTechnicalType::Soldier), 320.f);
    // A tenth of 320 is 32, and the rim itself still counts as inside; half a unit farther out the
    // damage drops to nothing. The tolerance allows for rounding in the falloff.
    EXPECT_NEAR(BlastDamageAt(b, b.at + Vec3(10.f, 0.f, 0.f), EntityTechnicalType::Soldier), 32.f, 0.01f);
    EXPECT_EQ(BlastDamageAt(b, b.at + Vec3(10.5f, 0.f, 0.f), EntityTechnicalType::Soldier), 0.f);
    mine->isDied = true;
    EXPECT_FALSE(BlastOf(*mine, b));

    GameObject* t = GameObject::Create("Truck");
    t->SetActive(false);
    t->AddComponent<Health>();
    auto* truck = t->AddComponent<FuelTruck>();
    ASSERT_TRUE(BlastOf(*truck, b));
    // Compared with the truck's own fields, not fixed numbers, so retuning the truck does not
    // break the test while reading the wrong field does.
    EXPECT_EQ(b.radius, truck->blast.damageArea);
    EXPECT_EQ(b.inner, truck->blast.falloffDamageArea);
    EXPECT_EQ(b.damage, truck->DamageAmount);
    truck->hasDamagedTarget = true;  // blown up at its target already
    EXPECT_FALSE(BlastOf(*truck, b));
    EXPECT_FALSE(BlastOf(*Unit(Kind::Soldier, {}), b));
}

TEST(BotMotion, VelocityFromTwoLooksAndTheTableRecyclesTheOldest) {
    // A plain test with no fixture has to reset the engine itself before making objects.
    engine::Engine::Reset(1);
    std::vector<Ref<Entity>> units;
    std::vector<GameObject*> objects;
    // One unit more than the table has slots, so that the last one seen has to push another out.
    // The objects stay inactive and are moved by hand.
    for (size_t i = 0; i < MotionTracker::kSlots + 1; ++i) {
        GameObject* go = GameObject::Create("Unit");
        go->SetActive(false);
        objects.push_back(go);
        units.emplace_back(go->AddComponent<GunTarget>());
    }
    MotionTracker motion;
    const std::vector<Ref<Entity>> first(units.begin(), units.begin() + 1);
    motion.Observe(first, 0.f);
    EXPECT_EQ(motion.Velocity(*units[0]), Vec3(0.f)) << "one look shows no motion";
    objects[0]->transform().SetPosition({1.f, 0.f, -2.f});
    // A move of (1, 0, -2) in half a second is a velocity of (2, 0, -4). Predicting one second
    // ahead adds that to the present position, not to the first one, which gives (3, 0, -6).
    motion.Observe(first, 0.5f);
    EXPECT_EQ(motion.Velocity(*units[0]), Vec3(2.f, 0.f, -4.f));
    EXPECT_EQ(motion.Predict(*units[0], 1.f), Vec3(3.f, 0.f, -6.f));
    // A full table: the newcomer takes the slot seen longest ago, the first unit's.
    const std::vector<Ref<Entity>> rest(units.begin() + 1, units.end());
    // The first unit was last seen at 0.5 and is not in this look. The others fill the free slots
    // and the last of them takes its slot, so its velocity falls back to zero, the same answer as
    // for a unit seen only once.
    motion.Observe(rest, 1.f);
    EXPECT_EQ(motion.Velocity(*units[0]), Vec3(0.f));
}

}  // namespace
}  // namespace game::testing
