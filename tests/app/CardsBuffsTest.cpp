// Every buff on a real battle: what it changes when the battle loads it, and what its shots and
// impacts do, in the order the slots load.
#include <cmath>

#include "CardsBattleFixture.h"
#include "core/DamageInfo.h"
#include "engine/physics/BoxCollider.h"

namespace cardtest {
namespace {

using game::DamageInfo;
using game::DamageResault;
using game::EntityTechnicalType;

// Holds plain copies of the numbers, so a snapshot from one battle can still be compared after the
// next Start has loaded another one.
struct Snap {
    int gunAmmo = 0, hydraAmmo = 0, hellAmmo = 0;
    int gunDamage = 0, hydraDamage = 0, hellDamage = 0;
    float hydraArea = 0, hydraFalloff = 0, hellArea = 0, hellFalloff = 0;
    float hydraCooldown = 0, hellCooldown = 0, gunInterval = 0;
    bool hydraLaser = false, hellLaser = false;
    game::WeaponExtraCondition gunBonus, hydraBonus, hellBonus;
    int barrelDamage = 0;
    float barrelRadius = 0;
    float friendMax = 0, friendShield = 0;
};

// Reads the battle that the last Start left running; it fires nothing, so a difference between two
// snapshots comes from loading alone. The weapons, the drone and the friend are used without a
// null check, so call it only after Start.
Snap Take() {
    Snap s;
    game::Gun* g = CardsBattle::GunW();
    game::Hydra70* h = CardsBattle::HydraW();
    game::HellFire* f = CardsBattle::HellfireW();
    s.gunAmmo = g->Ammo, s.hydraAmmo = h->Ammo, s.hellAmmo = f->Ammo;
    s.gunDamage = g->DamageAmount, s.hydraDamage = h->DamageAmount, s.hellDamage = f->DamageAmount;
    s.hydraArea = h->DamageArea(), s.hydraFalloff = h->FalloffDamageArea();
    s.hellArea = f->DamageArea(), s.hellFalloff = f->FalloffDamageArea();
    // These three are read before any shot. The launchers' cooldown comes from NextTimeToFire,
    // which holds 2 for the unbuffed Hydra, while the gun's interval comes from fireRate.
    s.hydraCooldown = h->NextTimeToFire, s.hellCooldown = f->NextTimeToFire, s.gunInterval = g->fireRate;
    s.hydraLaser = h->hasLaser, s.hellLaser = f->hasLaser;
    s.gunBonus = g->weaponExtraCondition, s.hydraBonus = h->weaponExtraCondition, s.hellBonus = f->weaponExtraCondition;
    game::Drone* d = game::Drone::instance.Get();
    s.barrelDamage = d->EnvironmentEsplosiveExtraDamage, s.barrelRadius = d->EnvironmentEsplosiveExtraRadiusMultiplier;
    game::Health* fh = CardsBattle::Friend()->health.Get();
    s.friendMax = fh->MaxHealth, s.friendShield = fh->ShieldMultiplier;
    return s;
}

// One card to load on its own, and the check that compares the resulting battle with the one that
// had no cards.
struct LoadRow {
    const char* card;  // "ID:LEVEL"
    // The rows declare their parameters as auto&, which deduces to const Snap& here, so a row can
    // read both snapshots but change neither.
    std::function<void(const Snap& before, const Snap& after)> expect;
};

// Rows state a change against the battle without cards where the buff adds or scales, and an
// absolute number where the level sets the value. Whole numbers are compared exactly; scaled ones,
// such as an area times 1.13, need the tolerance of EXPECT_FLOAT_EQ. The bonus rows read with
// at(), which throws when the buff made no entry, so a missing bonus fails the test.
const LoadRow kLoadRows[] = {
    {"Buff_Drone_LargeLinkLessMag:5", [](auto& b, auto& a) { EXPECT_EQ(a.gunAmmo, b.gunAmmo + 13); }},
    {"Buff_Drone_LargeHydraPod:5", [](auto& b, auto& a) { EXPECT_EQ(a.hydraAmmo, b.hydraAmmo + 10); }},
    {"Buff_Drone_LargeHardPoint:5", [](auto& b, auto& a) { EXPECT_EQ(a.hellAmmo, b.hellAmmo + 6); }},
    {"Buff_Drone_MKIIGun:5", [](auto& b, auto& a) { EXPECT_EQ(a.gunDamage, b.gunDamage + 25); }},
    {"Buff_Drone_MKIIHydra70:5", [](auto& b, auto& a) { EXPECT_EQ(a.hydraDamage, b.hydraDamage + 60); }},
    {"Buff_Drone_MKIIHellfire:5", [](auto& b, auto& a) { EXPECT_EQ(a.hellDamage, b.hellDamage + 160); }},
    {"Buff_Gun_SharpnelRounds:5", [](auto& b, auto& a) { EXPECT_EQ(a.gunDamage, b.gunDamage + 60); }},
    {"Buff_Hydra_LaserOn:5",
     [](auto& b, auto& a) {
         // This card changes two things at once, the damage and the laser. The flag is checked on
         // both sides, because a launcher that already had its laser would prove nothing.
         EXPECT_EQ(a.hydraDamage, b.hydraDamage + 15);
         EXPECT_FALSE(b.hydraLaser);
         EXPECT_TRUE(a.hydraLaser);
     }},
    {"Buff_Hellfire_LaserOff:5",
     [](auto& b, auto& a) {
         // The mirror of the Hydra card: the missile starts with its laser and gives it up for 100
         // more damage.
         EXPECT_EQ(a.hellDamage, b.hellDamage + 100);
         EXPECT_TRUE(b.hellLaser);
         EXPECT_FALSE(a.hellLaser);
     }},
    {"Buff_Hydra_SplashDamage:5", [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.hydraArea, b.hydraArea * 1.13f); }},
    {"Buff_Hydra_FalloffZone:5", [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.hydraFalloff, b.hydraFalloff * 1.15f); }},
    {"Buff_Hellfire_EnhancedPayload:5", [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.hellArea, b.hellArea * 1.13f); }},
    {"Buff_Hellfire_EnhancedFallOff:5",
     [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.hellFalloff, b.hellFalloff * 1.15f); }},
    {"Buff_Drone_MKIIHydraPod:2",
     [](auto& b, auto& a) {
         // The starting 2 is checked as well, because this row and the level 3 row expect absolute
         // results: level 2 takes off 0.08 and level 3 takes off 0.21, so the steps are not even.
         EXPECT_FLOAT_EQ(b.hydraCooldown, 2.f);
         EXPECT_FLOAT_EQ(a.hydraCooldown, 1.92f);
     }},
    {"Buff_Drone_MKIIHydraPod:3", [](auto&, auto& a) { EXPECT_FLOAT_EQ(a.hydraCooldown, 1.79f); }},
    {"Buff_Drone_MKIIHardPoint:5", [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.hellCooldown, b.hellCooldown - 0.17f); }},
    {"Buff_Drone_MKIILinkLessMag:3", [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.gunInterval, b.gunInterval * 0.81f); }},
    {"Buff_Gun_AirBonus:5", [](auto&, auto& a) { EXPECT_EQ(a.gunBonus.at(EntityTechnicalType::AirBorn), 25.f); }},
    {"Buff_Gun_TrackBonus:5",
     [](auto&, auto& a) { EXPECT_EQ(a.gunBonus.at(EntityTechnicalType::TrackedVehicle), 25.f); }},
    {"Buff_Gun_WheelBonus:5",
     [](auto&, auto& a) { EXPECT_EQ(a.gunBonus.at(EntityTechnicalType::WheeledVehicle), 25.f); }},
    {"Buff_Hydra_TrackBuster:5",
     [](auto&, auto& a) { EXPECT_EQ(a.hydraBonus.at(EntityTechnicalType::TrackedVehicle), 50.f); }},
    {"Buff_Hydra_WheelBuster:5",
     [](auto&, auto& a) { EXPECT_EQ(a.hydraBonus.at(EntityTechnicalType::WheeledVehicle), 50.f); }},
    {"Buff_Hellfire_AirBreaker:5",
     [](auto&, auto& a) { EXPECT_EQ(a.hellBonus.at(EntityTechnicalType::AirBorn), 250.f); }},
    {"Buff_Hellfire_TrackBreaker:5",
     [](auto&, auto& a) { EXPECT_EQ(a.hellBonus.at(EntityTechnicalType::TrackedVehicle), 250.f); }},
    {"Buff_Hellfire_WheelBreaker:5",
     [](auto&, auto& a) { EXPECT_EQ(a.hellBonus.at(EntityTechnicalType::WheeledVehicle), 250.f); }},
    {"Buff_Drone_BiggerBoom:5", [](auto& b, auto& a) { EXPECT_EQ(a.barrelDamage, b.barrelDamage + 250); }},
    {"Buff_Drone_MakeASplash:5", [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.barrelRadius, b.barrelRadius + 0.13f); }},
    {"Buff_Drone_FriendlyMaxHP:5", [](auto& b, auto& a) { EXPECT_FLOAT_EQ(a.friendMax, b.friendMax + 50.f); }},
    {"Buff_Drone_Kevlar:5", [](auto&, auto& a) { EXPECT_FLOAT_EQ(a.friendShield, 1.f - 0.22f); }},
};

// Loads a fresh battle for each row with that one card in it, and lets the row compare it with the
// battle without cards. A failing row does not stop the ones after it, and the trace names its
// card.
TEST_F(CardsBattle, EachBuffChangesItsTargetWhenTheBattleLoadsIt) {
    Start({});
    // Taken once and used for all rows, so each Start has to bring back unbuffed values. If
    // MKIIGun's 25 leaked into a later battle, the SharpnelRounds row would find 85 more damage
    // instead of 60.
    const Snap before = Take();
    for (const LoadRow& row : kLoadRows) {
        SCOPED_TRACE(row.card);
        Start({row.card});
        row.expect(before, Take());
    }
}

// Two buffs that write the same DamageAmount: one adds at load, the other puts back a remembered
// value after its marked shot. The three battles differ in what was already added when the tracer
// remembered.
TEST_F(CardsBattle, LoadOrderDecidesWhetherTheTracerKeepsTheSharpnelBonus) {
    Start({});
    const int base = GunW()->DamageAmount;
    // The tracer remembers the damage it saw at load: with the sharpnel rounds after it, their
    // bonus is gone from the first shot on; before it, the bonus stays.
    Start({"Buff_Gun_Tracer:1", "Buff_Gun_SharpnelRounds:1"});
    // Straight after the load only the sharpnel's 20 is there; the tracer's own 4 waits for the
    // first shot.
    EXPECT_EQ(GunW()->DamageAmount, base + 20);
    GunW()->onFire.Raise();
    // The first shot is a marked one and sets the remembered damage plus 4. What was remembered is
    // the bare base, so the 20 is overwritten.
    EXPECT_EQ(GunW()->DamageAmount, base + 4);
    GunW()->onFire.Raise();
    // The second shot is not marked and puts the remembered damage back, which is again the base
    // without the 20.
    EXPECT_EQ(GunW()->DamageAmount, base);

    // The same two cards the other way round: the tracer now remembers base + 20, so the marked
    // shot gives base + 24 and the next one falls back to base + 20.
    Start({"Buff_Gun_SharpnelRounds:1", "Buff_Gun_Tracer:1"});
    GunW()->onFire.Raise();
    EXPECT_EQ(GunW()->DamageAmount, base + 20 + 4);
    GunW()->onFire.Raise();
    EXPECT_EQ(GunW()->DamageAmount, base + 20);

    // Drone slots load before the gun's: the drone's addition is part of what the tracer saw.
    Start({"Buff_Gun_Tracer:1", "Buff_Drone_MKIIGun:1"});
    // Two shots, because the first is marked and only the second shows the remembered value by
    // itself: the base plus the 5 of MKIIGun at level 1.
    GunW()->onFire.Raise();
    GunW()->onFire.Raise();
    EXPECT_EQ(GunW()->DamageAmount, base + 5);
}

// Which shots of a counted buff are marked: the 1st, (R + 1)-th, (2R + 1)-th ...
TEST_F(CardsBattle, CountedBuffsMarkEveryRatioShot) {
    // The bare damages have to come from a battle without cards, since the marks below are
    // recognised by their distance from them.
    Start({});
    const int gunBase = GunW()->DamageAmount, hydraBase = HydraW()->DamageAmount;
    Start({"Buff_Gun_Tracer:1", "Buff_Hydra_ThirdTimeLucky:1"});
    std::vector<int> gunMarked, hydraMarked;
    // 21 shots are enough for the third mark of the gun's ratio of 10 (1 + 2 x 10) and for the
    // seventh of the Hydra's ratio of 3 (1 + 6 x 3 = 19). Both weapons fire in the same loop,
    // which also shows that neither counter moves the other.
    for (int shot = 1; shot <= 21; ++shot) {
        GunW()->onFire.Raise();
        HydraW()->onFire.Raise();
        // The damage is read after the shot's event, so a marked shot is one that leaves exactly
        // the bonus on top of the base. An unmarked shot must have taken the bonus away again, or
        // later shots would be listed too.
        if (GunW()->DamageAmount == gunBase + 4) gunMarked.push_back(shot);
        if (HydraW()->DamageAmount == hydraBase + 75) hydraMarked.push_back(shot);
    }
    EXPECT_EQ(gunMarked, (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(hydraMarked, (std::vector<int>{1, 4, 7, 10, 13, 16, 19}));
    // From level 8 on the tracer's ratio is 3.
    Start({"Buff_Gun_Tracer:8"});
    // The list still holds the marks of the level 1 battle.
    gunMarked.clear();
    for (int shot = 1; shot <= 7; ++shot) {
        GunW()->onFire.Raise();
        // At level 8 the mark is worth 32 instead of 4, so comparing with the old bonus would find
        // no shots.
        if (GunW()->DamageAmount == gunBase + 32) gunMarked.push_back(shot);
    }
    EXPECT_EQ(gunMarked, (std::vector<int>{1, 4, 7}));
}

// Follows the friend's health down, up and down again. Each weapon may gain its bonus once in the
// battle, at the first shot fired while the friend is low, and keeps it from then on.
TEST_F(CardsBattle, TheLastStandBuffsFireOnceWhenTheFriendIsLow) {
    Start({});
    const int gunBase = GunW()->DamageAmount, hydraBase = HydraW()->DamageAmount;
    Start({"Buff_Gun_LastResort:5", "Buff_Hydra_FinalResort:5"});  // +100 / +250 at 15 or less
    game::Health* h = Friend()->health.Get();
    // The friend is still healthy, so these shots must neither add the bonus nor use up its single
    // chance.
    GunW()->onFire.Raise();
    HydraW()->onFire.Raise();
    EXPECT_EQ(GunW()->DamageAmount, gunBase);
    // Takes away all but 15: from 100 that is 85 damage. The limit itself counts as low, and the
    // assertion below makes sure that the registry holds exactly this value.
    h->TakeDamage(int(h->HealthAmount()) - 15);
    ASSERT_FLOAT_EQ(Registry().FriendHealthPercentage(), 15.f);
    // Two shots of each weapon, because a bonus added on every low shot would show only at the
    // second: +200 for the gun instead of +100.
    for (int i = 0; i < 2; ++i) {
        GunW()->onFire.Raise();
        HydraW()->onFire.Raise();
    }
    EXPECT_EQ(GunW()->DamageAmount, gunBase + 100);
    EXPECT_EQ(HydraW()->DamageAmount, hydraBase + 250);
    // Recovered and low again: never a second time.
    h->Heal(50);
    // The registry is told of the healing by hand, as a negative damage, so that it sees the
    // friend recovered at 65 before the next 55 damage brings it down to 10.
    Registry().FriendDamage(h->HealthAmount(), -50.f);
    h->TakeDamage(55);
    GunW()->onFire.Raise();
    EXPECT_EQ(GunW()->DamageAmount, gunBase + 100);
}

// The card sets the damage to a fixed 110 at level 5 instead of adding to it, so the first
// expectation does not mention the base. The impact that follows puts the old damage back, even
// when it is a direct hit itself.
TEST_F(CardsBattle, NeverMissReplacesTheDamageAfterADirectHitOnly) {
    Start({});
    const int base = GunW()->DamageAmount;
    Start({"Buff_Gun_NeverMiss:5"});
    GunW()->onFireHitted.Raise(DamageInfo{DamageResault::DirectHit});
    EXPECT_EQ(GunW()->DamageAmount, 110);
    // A second direct hit in a row ends the replacement and does not start another, so the damage
    // goes 110, base.
    GunW()->onFireHitted.Raise(DamageInfo{DamageResault::DirectHit});
    EXPECT_EQ(GunW()->DamageAmount, base);
    GunW()->onFireHitted.Raise(DamageInfo{DamageResault::DirectHit});
    // Now a plain hit follows a direct one and has to lead back to the base as well; the value
    // between the two is not checked.
    GunW()->onFireHitted.Raise(DamageInfo{DamageResault::Hit});
    EXPECT_EQ(GunW()->DamageAmount, base);
}

// The bonus is put on top of the damage remembered at load, not on top of the current one, so
// marked shots in a row do not pile up.
TEST_F(CardsBattle, NukeFromOrbitSetsItsDamageFromTheRememberedOneOnEveryShot) {
    Start({});
    const int base = HellfireW()->DamageAmount;
    Start({"Buff_Hellfire_NukeIrFromOrbit:16"});  // chance 100: every shot
    // Two shots are needed to tell the difference: adding to the current damage would reach base +
    // 1900 after the second.
    HellfireW()->onFire.Raise();
    HellfireW()->onFire.Raise();
    EXPECT_EQ(HellfireW()->DamageAmount, base + 950);
}

// The extra damage goes to the units listed in the hit and depends on their technical type: the
// truck is hurt, the soldier struck by the same round is not.
TEST_F(CardsBattle, DepletedUraniumHurtsVehiclesOfEveryCountedHit) {
    Start({"Buff_Gun_DepletedUraniumv:8"});  // +80 on hits 1, 4, 7 ...
    GameObject* go = GameObject::Create("Truck");
    // Far more health than the test takes away, so the truck survives and its remaining health can
    // be read at the end.
    go->AddComponent<game::Health>()->health = 1000.f;
    auto* truck = go->AddComponent<Dummy>();
    truck->Type = game::EntityType::GameElement;
    truck->TechnicalType = EntityTechnicalType::WheeledVehicle;
    GameObject* so = GameObject::Create("Rifleman");
    so->AddComponent<game::Health>()->health = 1000.f;
    auto* soldier = so->AddComponent<Dummy>();
    soldier->Type = game::EntityType::GameElement;
    soldier->TechnicalType = EntityTechnicalType::Soldier;
    // Both units are in one hit, so the counter moves once per impact for the two of them and only
    // the type can explain a different result.
    const DamageInfo hit(DamageResault::Hit, {truck, soldier});
    // Four impacts cover two counted ones, the 1st and the 4th: 2 x 80 = 160 off the truck.
    for (int i = 0; i < 4; ++i) GunW()->onFireHitted.Raise(hit);
    EXPECT_FLOAT_EQ(truck->health->health, 1000.f - 160.f);
    EXPECT_FLOAT_EQ(soldier->health->health, 1000.f);
}

// A result of None is a miss and gives the round back. Chances of 100 and more take the luck out,
// so one impact of each kind is enough.
TEST_F(CardsBattle, StrikeOutRefundsMissesNeverHits) {
    Start({"Buff_Gun_StrikeOut:33", "Buff_Hydra_StrikeOut:20"});  // chance 101 and 100: every miss
    game::Gun* g = GunW();
    game::Hydra70* h = HydraW();
    const int gunAmmo = g->Ammo, hydraAmmo = h->Ammo;
    g->onFireHitted.Raise(DamageInfo{DamageResault::None});
    h->onFireHitted.Raise(DamageInfo{DamageResault::None});
    EXPECT_EQ(g->Ammo, gunAmmo + 1);
    EXPECT_EQ(h->Ammo, hydraAmmo + 1);
    // Neither kind of hit may refund: the count stays at the one round gained by the miss above.
    g->onFireHitted.Raise(DamageInfo{DamageResault::Hit});
    g->onFireHitted.Raise(DamageInfo{DamageResault::DirectHit});
    EXPECT_EQ(g->Ammo, gunAmmo + 1);

    // A round that strikes a unit whose collider lies off the gun's layers, with nothing else in
    // its blast: still a direct hit, so no refund.
    GameObject* go = GameObject::Create("Ghost");
    go->SetLayer(engine::Layers::Triggers);
    // Far below the field, so that the blast finds nothing but this unit.
    go->transform().SetPosition(Vec3(0.f, -400.f, 0.f));
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<game::Health>()->health = 1000.f;
    go->AddComponent<Dummy>()->Type = game::EntityType::Enemy;
    // Damage is called without a shot before it, so the round in the air has to be counted by hand
    // first.
    g->MisslesInAir += 1;
    // The struck object is handed over directly, as the collision would do it; a search by layer
    // alone would leave this impact looking like a miss.
    g->Damage(Vec3(0.f, -400.f, 0.f), go);
    EXPECT_EQ(g->Ammo, gunAmmo + 1);
    // The unit must really have been hurt: an unchanged ammunition count would also fit a round
    // that did nothing.
    EXPECT_LT(go->GetComponent<game::Health>()->health, 1000.f);
}

// Covers the heal itself, its report to the registry, and a hit that arrives when there is no
// friend left to heal.
TEST_F(CardsBattle, MercyMissionHealsTheFriendOnADirectHitAndNobodyOnceItIsGone) {
    Start({"Buff_Gun_MercyMission:8"});  // every direct hit
    game::Entity* f = Friend();
    game::Health* h = f->health.Get();
    h->TakeDamage(40);
    const float low = h->HealthAmount();
    GunW()->onFireHitted.Raise(DamageInfo{DamageResault::DirectHit});
    // The plain hit must add nothing, so the two impacts together bring 1 health and not 2.
    GunW()->onFireHitted.Raise(DamageInfo{DamageResault::Hit});
    EXPECT_FLOAT_EQ(h->HealthAmount(), low + 1.f);
    EXPECT_FLOAT_EQ(Registry().FriendHealthPercentage(), low + 1.f);
    // The friend dies; a round still in the air lands a direct hit afterwards.
    h->TakeDamage(1000);
    // The frames let the death run its course, so that the registry has dropped its friend. From
    // here on f and h may point to something that is gone and must not be used.
    Frames(2);
    ASSERT_FALSE(Registry().MainObjectiveFriend());
    // There is no value to compare afterwards: the test passes when the impact and the two frames
    // run through without touching the dead friend.
    GunW()->onFireHitted.Raise(DamageInfo{DamageResault::DirectHit});
    Frames(2);
}

}  // namespace
}  // namespace cardtest
