// Who takes how much from one explosion, who counts as killed, and who hears about it.

#include <cmath>
#include <limits>

#include "core/DamageContentRules.h"
#include "damage_Fixture.h"
#include "engine/assets/ContentCheck.h"

namespace game::damage_test {
namespace {

using T = EntityTechnicalType;

// Checks the damage formula without a scene. The expected numbers fit 100 * (1 - 0.9 * t^1.15),
// where t is distance / outer radius, held at 1 beyond the rim. At distance 5, t is 0.5 and
// 0.5^1.15 is about 0.4506, which gives 59.44; the soldier's bonus of 7 makes it 66.44.
TEST(DamageFormulaTest, FalloffBonusAndTruncation) {
    WeaponExtraCondition bonus = NewWeaponExtraCondition();
    bonus[T::Soldier] = 7.f;
    // Outer radius 10, inner radius 2, base damage 100. The second blast differs only in having no
    // bonus map, which must act like a bonus of 0.
    const ExplosionDTO dto(Vec3(0.f), 1, 10.f, 2.f, 100.f, 2.f, 50.f, &bonus);
    const ExplosionDTO noMap(Vec3(0.f), 1, 10.f, 2.f, 100.f, 2.f, 50.f, nullptr);
    struct Row {
        const char* name;
        const ExplosionDTO* dto;
        float distance;
        T kind;
        bool direct;
        float expected;
    };
    // The inner radius is exclusive: 1.99 gives the flat base, 2 already gives the curve. The
    // bonus is left out inside the inner radius but added on the curve and on a direct hit, so a
    // soldier at 1.99 takes 100, while one struck directly takes 107 at whatever distance.
    const Row rows[] = {
        {"inside the inner radius: the base, no bonus", &dto, 1.99f, T::Soldier, false, 100.f},
        {"at the inner radius the curve already applies", &dto, 2.f, T::None, false, 85.8607f},
        {"outside the inner radius: curve plus bonus", &dto, 2.f, T::Soldier, false, 92.8607f},
        {"halfway out", &dto, 5.f, T::Soldier, false, 66.4437f},
        {"a kind whose bonus is 0", &dto, 5.f, T::AirBorn, false, 59.4437f},
        {"no bonus map", &noMap, 5.f, T::Soldier, false, 59.4437f},
        {"at the rim a tenth", &dto, 10.f, T::None, false, 10.f},
        {"beyond the rim still a tenth", &dto, 14.f, T::None, false, 10.f},
        {"direct hit: the base plus bonus, wherever it is", &dto, 9.f, T::Soldier, true, 107.f},
        {"direct hit without a kind", &dto, 9.f, T::None, true, 100.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(DamageCalculator::CalcuateDamage(*r.dto, Vec3(r.distance, 0.f, 0.f), r.kind, r.direct), r.expected,
                    1e-3f);
    }

    // With both radii 0, distance / radius would be 0 / 0 at the centre. The result there must
    // still be the full base and not NaN; any distance beyond counts as the rim and gives a tenth.
    const ExplosionDTO pointBlast(Vec3(0.f), 1, 0.f, 0.f, 100.f, 2.f, 50.f, nullptr);
    EXPECT_FLOAT_EQ(DamageCalculator::CalcuateDamage(pointBlast, Vec3(0.f), T::None, false), 100.f);
    EXPECT_NEAR(DamageCalculator::CalcuateDamage(pointBlast, Vec3(1.f, 0.f, 0.f), T::None, false), 10.f, 1e-4f);

    struct Cut {
        float in;
        int32_t out;
    };
    // Fractions are cut toward zero, so -3.5 becomes -3 and not -4. Converting NaN or a value
    // outside the int32 range with a plain cast is undefined in C++, so these rows pin the
    // results: 0 for NaN, the nearest limit for the rest.
    const Cut cuts[] = {{0.9f, 0},
                        {12.7f, 12},
                        {-0.9f, 0},
                        {-3.5f, -3},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {1e20f, INT32_MAX},
                        {std::numeric_limits<float>::infinity(), INT32_MAX},
                        {-1e20f, INT32_MIN}};
    for (const Cut& c : cuts) EXPECT_EQ(DamageCalculator::TruncateDamage(c.in), c.out) << c.in;
}

// One victim per row, struck directly or caught by the splash of a blast at the origin.
TEST_F(DamageFixture, OneVictimTable) {
    // `distance` places the victim on the x axis, `amount` is the blast's base damage, and `lost`
    // is the health taken after the cut to a whole number. `direct` decides whether the victim is
    // also passed as the struck object.
    struct Row {
        const char* name;
        Who who;
        EntityType side;
        T kind;
        WeaponFilter filter;
        float distance;
        bool direct;
        float amount;
        float lost;
        DamageResault result;
    };
    const auto E = EntityType::Enemy;
    const auto F = EntityType::Freind;
    const auto G = EntityType::GameElement;
    const auto N = WeaponFilter::None;
    const auto NoGun = WeaponFilter::NoGun;
    const auto Hit = DamageResault::Hit;
    const auto Direct = DamageResault::DirectHit;
    const auto None = DamageResault::None;
    // The losses are the formula's results cut down: 92.86 to 92 and 59.44 to 59. The row at 10.3
    // has its centre beyond the radius of 10, but its shape reaches in, so it takes the tenth, 10.
    // A result of None means the victim was refused, by its side or its filter; a hit that removes
    // 0 health still counts as a hit.
    const Row rows[] = {
        {"splash inside the inner radius", Who::Hydra, E, T::Soldier, N, 1.9f, false, 100, 100, Hit},
        {"splash just outside it, with the bonus", Who::Hydra, E, T::Soldier, N, 2.f, false, 100, 92, Hit},
        {"splash farther out", Who::Hydra, E, T::TrackedVehicle, N, 5.f, false, 100, 59, Hit},
        {"shape touching the sphere from outside", Who::Hydra, E, T::None, N, 10.3f, false, 100, 10, Hit},
        {"direct hit with the bonus", Who::Hydra, E, T::Soldier, N, 3.f, true, 100, 107, Direct},
        {"game elements are damaged like enemies", Who::Hydra, G, T::None, N, 5.f, false, 100, 59, Hit},
        {"friends take no splash", Who::Hydra, F, T::Soldier, N, 1.f, false, 100, 0, None},
        {"a rocket striking a friend does no harm", Who::Hydra, F, T::Soldier, N, 0.f, true, 100, 0, None},
        {"the gun hurts units without a filter", Who::Gun, E, T::None, N, 0.f, true, 100, 100, Direct},
        {"NoGun: the gun's direct hit", Who::Gun, E, T::None, NoGun, 0.f, true, 100, 0, None},
        {"NoGun: the gun's splash", Who::Gun, E, T::None, NoGun, 5.f, false, 100, 0, None},
        {"NoGun: a class derived from the gun", Who::MiniGun, E, T::None, NoGun, 0.f, true, 100, 0, None},
        {"NoGun: a rocket does full damage", Who::Hydra, E, T::Soldier, NoGun, 0.f, true, 100, 107, Direct},
        {"NoGun: a support missile's splash", Who::Support, E, T::None, NoGun, 5.f, false, 100, 59, Hit},
        {"NoGun: no damager at all", Who::Nobody, E, T::None, NoGun, 0.f, true, 100, 100, Direct},
        {"12.7 removes 12", Who::HellFire, E, T::None, N, 0.f, true, 12.7f, 12, Direct},
        {"0.9 removes nothing, yet the target was hit", Who::HellFire, E, T::None, N, 0.f, true, 0.9f, 0, Direct},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts the row from a clean scene; otherwise the victims of earlier rows would stand in
        // the blast and join the list of damaged units.
        Fresh();
        Unit* u = Make("victim", r.side, Vec3(r.distance, 0.f, 0.f), r.kind, r.filter);
        const DamageInfo info = DamageCalculator::PerformExplosion(Damager(r.who), Blast(r.amount),
                                                                   r.direct ? u->gameObject() : nullptr, nullptr);
        EXPECT_FLOAT_EQ(Lost(u), r.lost);
        EXPECT_EQ(info.Resault, r.result);
        // Must stop the test on a mismatch, because element 0 is read below. A refused victim must
        // be missing from the list, not listed with no loss.
        ASSERT_EQ(info.DamagedEnemies.size(), r.result == None ? 0u : 1u);
        if (!info.DamagedEnemies.empty()) {
            EXPECT_EQ(info.DamagedEnemies[0].Get(), u);
        }
        // The victim has to survive the row, up to the largest loss of 107, so that the table
        // tests damage apart from kills.
        EXPECT_TRUE(info.KilledEnemies.empty());
    }
}

// An explosion finds shapes, but damages entities: three shapes on one tank must cost it health
// once. The second half checks the same for a tank that was struck directly.
TEST_F(DamageFixture, EachEntityIsDamagedOnceHowManyShapesItHas) {
    // Main collider on the unit, two more on children (turret, wheels), all inside the blast.
    Unit* tank = Enemy("tank", Vec3(5.f, 0.f, 0.f));
    ChildShape(tank->gameObject(), "turret", Vec3(0.f, 1.f, 0.f));
    ChildShape(tank->gameObject(), "wheels", Vec3(0.f, -0.5f, 0.f));
    Unit* first = Enemy("first", Vec3(-5.f, 0.f, 0.f));  // created later: later in the query

    DamageInfo splash = DamageCalculator::PerformExplosion(&hydra, Blast(), nullptr, nullptr);
    EXPECT_EQ(splash.Resault, DamageResault::Hit);
    ASSERT_EQ(splash.DamagedEnemies.size(), 2u);
    EXPECT_EQ(splash.DamagedEnemies[0].Get(), tank);
    EXPECT_EQ(splash.DamagedEnemies[1].Get(), first);
    // The value also shows where the distance is taken. The turret is one unit higher, at sqrt(26)
    // or about 5.10 from the centre, which would give 58 and not 59.
    EXPECT_FLOAT_EQ(Lost(tank), 59.f);  // once, at the main collider's place

    // The struck unit is not hit again by the splash of its own shapes; it comes first.
    Fresh();
    // Created before the struck unit, so it comes earlier in the query. That the struck unit still
    // heads the list below shows that the direct hit is handled before the splash.
    Unit* other = Enemy("other", Vec3(-5.f, 0.f, 0.f));
    Unit* struck = Enemy("struck", Vec3(5.f, 0.f, 0.f));
    ChildShape(struck->gameObject(), "turret", Vec3(0.f, 1.f, 0.f));
    DamageInfo direct = DamageCalculator::PerformExplosion(&hydra, Blast(), struck->gameObject(), nullptr);
    EXPECT_EQ(direct.Resault, DamageResault::DirectHit);
    ASSERT_EQ(direct.DamagedEnemies.size(), 2u);
    EXPECT_EQ(direct.DamagedEnemies[0].Get(), struck);
    EXPECT_EQ(direct.DamagedEnemies[1].Get(), other);
    // Only the direct base of 100. If the turret or the main shape were also counted as splash,
    // roughly another 59 would be gone.
    EXPECT_FLOAT_EQ(Lost(struck), 100.f);
    EXPECT_FLOAT_EQ(Lost(other), 59.f);
}

// Six objects stand inside the inner radius of 2, so whoever isn't skipped loses health. Two may
// be damaged: the carrier and the unit called "caught".
TEST_F(DamageFixture, SkippedShapes) {
    Unit* self = Enemy("barrel", Vec3(0.5f, 0.f, 0.f));
    // With 10 health it dies from the blast. It is created before the passenger, so it is handled
    // first and the passenger is already hidden when its turn comes, although the query had found
    // it.
    Unit* carrier = Enemy("carrier", Vec3(1.f, 0.f, 0.f), 10.f);
    Unit* passenger = Enemy("passenger", Vec3(1.f, 0.5f, 0.f));
    carrier->alsoHide = passenger->gameObject();  // its death hides the passenger mid-explosion
    // An ordinary enemy in the middle of the blast, but on the Props layer, which the blast's mask
    // leaves out.
    Unit* elsewhere = Make("elsewhere", EntityType::Enemy, Vec3(1.f, 0.f, 0.f), T::None, WeaponFilter::None, 1000.f,
                           false, engine::Layers::Props);
    ChildShape(GameObject::Create("rock"), "stone", Vec3(1.f, 0.f, 0.f));  // no Health: no entity
    Unit* caught = Enemy("caught", Vec3(1.5f, 0.f, 0.f));

    // The last argument names the object to leave out, here the exploding barrel itself. It stands
    // at 0.5 and would otherwise take the full 100.
    const DamageInfo info = DamageCalculator::PerformExplosion(&barrel, Blast(), nullptr, self->gameObject());
    EXPECT_FLOAT_EQ(Lost(self), 0.f);
    EXPECT_TRUE(carrier->health->isDead);
    EXPECT_FLOAT_EQ(Lost(passenger), 0.f);
    EXPECT_FLOAT_EQ(Lost(elsewhere), 0.f);
    // Created last, so its loss proves that the loop carries on after the shapes it skips and
    // after a death in the middle.
    EXPECT_FLOAT_EQ(Lost(caught), 100.f);
    ASSERT_EQ(info.DamagedEnemies.size(), 2u);
    EXPECT_EQ(info.DamagedEnemies[0].Get(), carrier);
    EXPECT_EQ(info.DamagedEnemies[1].Get(), caught);
}

// The truck's death starts a second PerformExplosion while the first is still going through its
// victims. The inner call must not disturb the outer one's list of shapes or its results.
TEST_F(DamageFixture, AnExplosionSetOffByAVictimsDeathLeavesTheFirstOneIntact) {
    Unit* truck = Enemy("fuel truck", Vec3(1.f, 0.f, 0.f), 10.f);
    Unit* b = Enemy("b", Vec3(-3.f, 0.f, 0.f));
    Unit* c = Enemy("c", Vec3(2.f, 0.f, 0.f));
    // Centred on the truck with both radii 1.5, so c, at distance 1, takes the flat 50, while b,
    // at distance 4, is out of reach. The truck keeps only a pointer, so this object must live
    // until the explosion is over.
    const ExplosionDTO fireball(truck->transform().Position(), 1 << kUnits, 1.5f, 1.5f, 50.f, 1.f, 10.f, nullptr);
    truck->blowUp = &fireball;

    const DamageInfo info = DamageCalculator::PerformExplosion(&hydra, Blast(), nullptr, nullptr);
    // The outer result lists the truck, b and c once each and in query order; the fireball's hit
    // on c must not add an entry.
    ASSERT_EQ(info.DamagedEnemies.size(), 3u);
    EXPECT_EQ(info.DamagedEnemies[1].Get(), b);
    EXPECT_EQ(info.DamagedEnemies[2].Get(), c);
    // b stands 3 from the rocket: 0.3^1.15 is about 0.2504, so 77.46, cut to 77.
    EXPECT_FLOAT_EQ(Lost(b), 77.f);
    EXPECT_FLOAT_EQ(Lost(c), 50.f + 85.f);  // the fireball's, then the rocket's
}

// A unit dies at the moment its health runs out, but its object stays until the frame ends. A
// second blast in that frame must not kill it again or report it twice.
TEST_F(DamageFixture, KillsAndASecondExplosionInTheSameFrame) {
    Unit* tank = Enemy("tank", Vec3(0.f), 100.f, true);
    // The crate dies as well, yet is left out of KilledEnemies, so that list can be shorter than
    // the number of victims that died.
    Unit* prop = Enemy("crate", Vec3(1.f, 0.f, 0.f), 50.f, false);  // no force data

    const DamageInfo first = DamageCalculator::PerformExplosion(&hellFire, Blast(), tank->gameObject(), nullptr);
    EXPECT_EQ(first.Resault, DamageResault::DirectHit);
    ASSERT_EQ(first.DamagedEnemies.size(), 2u);
    ASSERT_EQ(first.KilledEnemies.size(), 1u);
    EXPECT_EQ(first.KilledEnemies[0].Get(), tank);  // in both lists
    EXPECT_TRUE(first.DamagedEnemies.Contains(prop));
    EXPECT_TRUE(tank->health->isDead);
    EXPECT_TRUE(prop->health->isDead);

    // Both still stand until the end of the frame, and both are already dead.
    const DamageInfo second = DamageCalculator::PerformExplosion(&hellFire, Blast(), tank->gameObject(), nullptr);
    EXPECT_EQ(second.Resault, DamageResault::None);
    EXPECT_TRUE(second.DamagedEnemies.empty());
    EXPECT_TRUE(second.KilledEnemies.empty());
    // The death callbacks ran once each, which matters because rewards or further explosions may
    // hang on them.
    EXPECT_EQ(tank->deaths, 1);
    EXPECT_EQ(prop->deaths, 1);
}

// Checks which weapon the goals hear about and that one explosion makes one report. The gun and
// the class derived from it both report as Gun; a barrel or a missing damager reports nothing,
// although the victims die all the same.
TEST_F(DamageFixture, KillsReachTheGoalsOncePerExplosionWithTheWeapon) {
    struct Row {
        Who who;
        WeaponType reported;  // None: the goals hear nothing
    };
    const Row rows[] = {{Who::Gun, WeaponType::Gun},
                        {Who::MiniGun, WeaponType::Gun},
                        {Who::Hydra, WeaponType::Hydra},
                        {Who::HellFire, WeaponType::Hellfire},
                        {Who::Support, WeaponType::DontUse_Support},
                        {Who::Barrel, WeaponType::None},
                        {Who::Nobody, WeaponType::None}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.who));
        Fresh();
        Enemy("a", Vec3(1.f, 0.f, 0.f), 10.f);
        Enemy("b", Vec3(0.f, 1.f, 0.f), 10.f);
        Enemy("c", Vec3(0.f, 0.f, 1.f), 10.f);
        Enemy("prop", Vec3(-1.f, 0.f, 0.f), 10.f, false);  // dies but is no unit
        const DamageInfo info = DamageCalculator::PerformExplosion(Damager(r.who), Blast(), nullptr, nullptr);
        // Four units die, but only three count as kills: the one made without force data is
        // damaged and not listed as killed.
        EXPECT_EQ(info.DamagedEnemies.size(), 4u);
        EXPECT_EQ(info.KilledEnemies.size(), 3u);

        const auto& records = goals->LastDestroyedEnemies();
        if (r.reported == WeaponType::None) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        // One call with all three kills: its record of all kills together says 3.
        bool allThree = false;
        for (const auto& rec : records) {
            EXPECT_EQ(rec.usedWeaponToDestroy, r.reported);
            // One report leaves several records, so the loop looks for the one without a type that
            // counts the whole shot. Three separate reports of one kill could not produce a single
            // shot with a count of 3.
            if (rec.isSingleShot && !rec.type && rec.count == 3) allThree = true;
        }
        EXPECT_TRUE(allThree);
    }
}

// The struck collider is not on the blast's layers and nothing else is near.
TEST_F(DamageFixture, DirectHitWithAnEmptySphereIsStillReported) {
    // On the Water layer the sphere query doesn't find the boat, so the hit can come only from the
    // struck object passed in. Its 50 health is less than the base of 100, so the kill must be
    // reported too.
    Unit* boat =
        Make("boat", EntityType::Enemy, Vec3(0.f), T::WaterBorn, WeaponFilter::None, 50.f, true, engine::Layers::Water);
    const DamageInfo info = DamageCalculator::PerformExplosion(&hellFire, Blast(), boat->gameObject(), nullptr);
    EXPECT_EQ(info.Resault, DamageResault::DirectHit);
    ASSERT_EQ(info.DamagedEnemies.size(), 1u);
    ASSERT_EQ(info.KilledEnemies.size(), 1u);
    EXPECT_EQ(info.KilledEnemies[0].Get(), boat);
    ASSERT_FALSE(goals->LastDestroyedEnemies().empty());
    EXPECT_EQ(goals->LastDestroyedEnemies()[0].usedWeaponToDestroy, WeaponType::Hellfire);
    // Nothing in the sphere to push.
    EXPECT_EQ(FindObjectOfType<ExplosionPushHost>(), nullptr);
}

// The direct hit takes the struck object's own Health; the splash looks one level up.
TEST_F(DamageFixture, DirectHitOnAChildColliderCountsAsSplash) {
    // Content as the rule wants it: the main collider sits with the Health.
    Unit* truck = Enemy("truck", Vec3(5.f, 0.f, 0.f));
    // The cab is struck but has no Health of its own, so it can't take the direct hit. The truck's
    // main collider is still in the sphere and takes the splash, which is why the result is Hit
    // and not DirectHit.
    GameObject* cab = ChildShape(truck->gameObject(), "cab", Vec3(0.f, 1.f, 0.f));
    DamageInfo info = DamageCalculator::PerformExplosion(&hydra, Blast(), cab, nullptr);
    EXPECT_EQ(info.Resault, DamageResault::Hit);
    EXPECT_FLOAT_EQ(Lost(truck), 59.f);  // splash at the truck, not the direct 100
    engine::ContentReport report;
    CheckDamageShapes(truck->gameObject(), "units.json", report);
    EXPECT_TRUE(report.ok()) << report.ToString();

    // Content that breaks the rule: the only collider is on a child, so the hit does nothing.
    Fresh();
    GameObject* go = GameObject::Create("jeep");
    go->transform().SetPosition(Vec3(5.f, 0.f, 0.f));
    // Built inactive, so that the health and the entity type are set before the jeep becomes
    // active.
    go->SetActive(false);
    go->AddComponent<Health>()->health = 1000.f;
    Unit* jeep = go->AddComponent<Unit>();
    jeep->Type = EntityType::Enemy;
    go->SetActive(true);
    GameObject* body = ChildShape(go, "body", Vec3(0.f));
    // The same call as for the truck, but there is no main collider to catch the splash, so nobody
    // is damaged at all.
    info = DamageCalculator::PerformExplosion(&hydra, Blast(), body, nullptr);
    EXPECT_EQ(info.Resault, DamageResault::None);
    EXPECT_FLOAT_EQ(Lost(jeep), 0.f);
    // ... which the content check refuses.
    CheckDamageShapes(go, "units.json", report);
    // The report is the one already used for the truck, where it stayed empty, so this single
    // problem belongs to the jeep.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.ToString().find("'jeep'"), std::string::npos) << report.ToString();
}

}  // namespace
}  // namespace game::damage_test
