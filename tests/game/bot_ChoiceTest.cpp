/*
 * Checks the pilot's decisions as direct function calls: which enemy to go for, what sort of
 * target a unit is, and which weapon to use on it. No pilot is attached and no frame is run, so
 * each result follows from the arguments and from state set on the units just before the call. The
 * target cases build units around a registry and compare the returned pointer with the unit at an
 * expected index, while the weapon cases pass plain values and need no scene. Both tables use
 * non-fatal checks, so a failing row is reported under its name and the rest still run.
 */
#include <vector>

#include "bot_Fixture.h"
#include "forces/Apache_missle.h"

namespace game::testing {
namespace {

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so the choice tests
// need one of their own.
class BotChoiceTest : public BotFixture {};

TEST_F(BotChoiceTest, TargetOrderMissilesFirstThenNearestToTheFriend) {
    // The friend stands 60 units out; the drone is at the origin, so "nearest to the drone"
    // and "nearest to the friend" disagree.
    struct U {
        Kind kind;
        Vec3 at;
        // Set as a flag after the unit is built: its object stays active and keeps its 1000 hit
        // points, so only isDead can rule it out.
        bool dead = false;
    };
    const struct {
        const char* name;
        std::vector<U> units;
        // The current target gets a head start over its rivals. At z 48 it is 12 units from the
        // friend and keeps its place against one 10 away; at z 40 it is 20 away and loses to the
        // same rival. These two rows bracket the default margin in TargetChoice, so changing that
        // default can flip one of them.
        int current;  // index or -1
        // A hold is stronger than the margin: the held tank at z 20 is 40 units from the friend
        // and still stays against a soldier 1 unit away. It does not save a target that is dead or
        // skipped.
        bool hold;
        int skip;  // index or -1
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset(3);
        // The registry pointer from SetUp is replaced after the reset and before any unit is made,
        // so the enemies read below belong to this case and not to the one before.
        registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
        const Vec3 friendAt = Friend(Vec3(0, 0, 60))->transform().Position();
        std::vector<Entity*> made;
        // Units are made in table order, so current, skip and expected can all index this vector.
        for (const U& u : c.units) {
            made.push_back(Unit(u.kind, u.at));
            if (u.dead) made.back()->health->isDead = true;
        }
        std::vector<Entity*> skip;
        if (c.skip >= 0) skip.push_back(made[size_t(c.skip)]);
        TargetChoice tuning;
        tuning.missileClass = kBotTestMissile;
        // An index of -1 becomes a null current target, as for a pilot that has not chosen yet.
        Entity* chosen = ChooseTarget(registry->Enemies(), friendAt, c.current >= 0 ? made[size_t(c.current)] : nullptr,
                                      c.hold, skip, tuning);
        EXPECT_EQ(chosen, made[size_t(c.expected)]);
    }
}

// The two units drop out for different reasons: one is active but flagged dead, the other has full
// health but an inactive object. Either one coming back would fail the null check.
TEST_F(BotChoiceTest, NoTargetWithoutLiveEnemies) {
    Entity* dead = Unit(Kind::Soldier, {0, 0, 20});
    dead->health->isDead = true;
    Entity* hidden = Unit(Kind::Truck, {0, 0, 30});
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(ChooseTarget(registry->Enemies(), Vec3(0.f), nullptr, false), nullptr);
}

TEST_F(BotChoiceTest, KindFollowsClassAndTechnicalType) {
    // Unit leaves this one's technical type at None, which on its own reads as a soldier, so the
    // answer has to come from the class name passed in.
    EXPECT_EQ(KindOf(*Unit(Kind::Missile, {}), kBotTestMissile), TargetKind::Missile);
    EXPECT_EQ(KindOf(*Unit(Kind::Soldier, {}), kBotTestMissile), TargetKind::Soldier);
    // One unit is retyped again and again, so KindOf has to read the technical type afresh on each
    // call.
    Entity* e = Unit(Kind::Truck, {});
    for (EntityTechnicalType t : {EntityTechnicalType::WheeledVehicle, EntityTechnicalType::TrackedVehicle,
                                  EntityTechnicalType::WaterBorn, EntityTechnicalType::AirBorn}) {
        e->TechnicalType = t;
        EXPECT_EQ(KindOf(*e), TargetKind::Vehicle) << int(t);
    }
    e->TechnicalType = EntityTechnicalType::None;  // props and odd targets: bullets first
    EXPECT_EQ(KindOf(*e), TargetKind::Soldier);

    // The battle's own missiles, by their registered class.
    GameObject* go = GameObject::Create("Missile");
    go->SetActive(false);  // no flight: only its class matters
    go->AddComponent<Health>();
    EXPECT_EQ(KindOf(*go->AddComponent<Apache_missle>()), TargetKind::Missile);
}

// A plain TEST, since ChooseWeapon works on values alone and needs no engine or units.
TEST(BotWeaponChoice, WeaponPerTargetKindAndAmmunition) {
    // The fields are owned, rounds left and ready. A dry weapon stays owned and ready, so only its
    // count rules it out; a cooling one has 3 rounds but is not ready. The difference decides the
    // tank and truck rows: with both launchers cooling the pilot waits, with both dry it turns to
    // the gun.
    const WeaponView full{true, 10, true}, dry{true, 0, true}, cooling{true, 3, false}, none{};
    using T = EntityTechnicalType;
    // The order is gun, Hydra, Hellfire; then whether the rockets are guided and whether a guided
    // shot is already on its way.
    const auto arms = [](WeaponView g, WeaponView h, WeaponView f, bool guided = false, bool riding = false) {
        return ArmsView{g, h, f, guided, riding};
    };
    const struct {
        const char* name;
        TargetKind kind;
        // Splits the vehicles: with the same full arms and guided rockets, tracked and airborne
        // ones get the Hellfire, wheeled and waterborne ones the rockets.
        T technical;
        // NoGun takes the gun out even when it is full: a soldier then gets rockets, and armour
        // with no launcher left to fire gets nothing.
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
        {"truck, unguided rockets: Hellfire", TargetKind::Vehicle, T::WheeledVehicle, WeaponFilter::None,
         arms(full, full, full), BotWeapon::Hellfire},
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
        {"no target", TargetKind::None, T::None, WeaponFilter::None, arms(full, full, full), BotWeapon::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseWeapon(c.kind, c.technical, c.filter, c.arms), c.expected) << c.name;
}

}  // namespace
}  // namespace game::testing
