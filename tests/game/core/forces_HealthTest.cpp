/*
 * Checks the hit point arithmetic of Health on single units: damage scaled by the shield, death,
 * healing against the maximum, and the amount read out. Two of the tests are tables whose rows
 * each get a new unit, so no row inherits hit points from the one before. Listeners on onDamage
 * and onDie show what subscribers are told and when.
 */
#include "forces_Fixture.h"

namespace game::testing {
namespace {

class HealthTest : public ForcesFixture {};

// The multiplier scales the damage and the product is rounded up: 0.5 x 5 = 2.5 takes 3, and 1.5 x
// 3 = 4.5 takes 5. A negative product, -2 x 5, takes 0 and does not heal.
TEST_F(HealthTest, ShieldMultiplierRoundsTheDamageUpAndNeverBelowZero) {
    const struct {
        float shield;
        int damage;
        float taken;
    } cases[] = {
        {1.f, 5, 5.f}, {0.5f, 5, 3.f}, {0.5f, 4, 2.f}, {1.5f, 3, 5.f}, {0.f, 40, 0.f}, {-2.f, 5, 0.f}, {2.f, 7, 14.f},
    };
    for (const auto& c : cases) {
        TestUnit* u = Unit("U", EntityType::Enemy);
        u->health->ShieldMultiplier = c.shield;
        std::vector<float> reported;
        u->health->onDamage.Add([&](float, float damage) { reported.push_back(damage); });
        // TakeDamage returns true only for the hit that kills; none of the rows takes the unit's
        // 100 points.
        EXPECT_FALSE(u->health->TakeDamage(c.damage));
        EXPECT_FLOAT_EQ(u->health->health, 100.f - c.taken) << c.shield << " x " << c.damage;
        ASSERT_EQ(reported.size(), 1u) << "onDamage fires even for no damage";
        EXPECT_FLOAT_EQ(reported[0], c.taken);
    }
}

TEST_F(HealthTest, DeathIsAnnouncedOnceAndMarkedAfterItsSubscribers) {
    TestUnit* u = Unit("U", EntityType::GameElement);
    int deaths = 0;
    // Starts true, so the check below passes only if the subscriber ran and saw isDead still
    // false.
    bool deadSeenInside = true;
    u->health->onDie.Add([&] {
        ++deaths;
        deadSeenInside = u->health->isDead;
    });
    EXPECT_FALSE(u->health->TakeDamage(60));
    // 100 - 60 leaves 40, and the second 60 stops at 0 instead of -20.
    EXPECT_TRUE(u->health->TakeDamage(60));
    EXPECT_FLOAT_EQ(u->health->health, 0.f);
    EXPECT_FALSE(u->health->TakeDamage(60)) << "a second lethal hit in the same frame kills nothing";
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(deadSeenInside);
    EXPECT_TRUE(u->health->isDead);
}

// The cap limits what a heal may reach but takes nothing away: 50 + 80 stops at 100, while 300 of
// 100 stays 300. Raising the maximum leaves the hit points alone, and full means equal to the
// maximum, so 300 of 100 does not count as full.
TEST_F(HealthTest, HealIsCappedAtMaxHealthAndNeverCutsHitPointsAboveIt) {
    enum Op { SetTo, Heal, RaiseMax, Damage };
    const struct {
        std::vector<std::pair<Op, int>> ops;
        float health, max;
        bool full;
    } cases[] = {
        {{{Damage, 20}, {Heal, 50}}, 100.f, 100.f, true},
        {{{Damage, 20}, {Heal, 5}}, 85.f, 100.f, false},
        {{{Heal, 30}}, 100.f, 100.f, true},
        {{{SetTo, 300}}, 300.f, 100.f, false},
        {{{SetTo, 300}, {Heal, 15}}, 300.f, 100.f, false},  // not cut down to 100
        {{{SetTo, 300}, {Damage, 250}, {Heal, 80}}, 100.f, 100.f, true},
        {{{RaiseMax, 50}}, 100.f, 150.f, false},
        {{{RaiseMax, 50}, {Heal, 100}}, 150.f, 150.f, true},
    };
    int row = 0;
    for (const auto& c : cases) {
        Health* h = Unit("U", EntityType::GameElement)->health.Get();
        ASSERT_FLOAT_EQ(h->MaxHealth, 100.f);
        for (const auto& [op, v] : c.ops) {
            switch (op) {
                case SetTo:
                    h->SetHealth(v);
                    break;
                case Heal:
                    h->Heal(v);
                    break;
                case RaiseMax:
                    h->IncreaseMaxHealth(v);
                    break;
                case Damage:
                    h->TakeDamage(v);
                    break;
            }
        }
        EXPECT_FLOAT_EQ(h->health, c.health) << "row " << row;
        EXPECT_FLOAT_EQ(h->MaxHealth, c.max) << "row " << row;
        EXPECT_EQ(h->isHealthFull(), c.full) << "row " << row;
        ++row;
    }
}

TEST_F(HealthTest, HealthAmountNeverReadsBelowZero) {
    Health* h = Unit("U", EntityType::GameElement, {}, true, true, 10.f)->health.Get();
    // 10 - 25 would be -15; the amount must read 0 already while the death is being announced, not
    // just afterwards.
    h->onDie.Add([h] { EXPECT_FLOAT_EQ(h->HealthAmount(), 0.f); });
    h->TakeDamage(25);
    EXPECT_FLOAT_EQ(h->HealthAmount(), 0.f);
}

}  // namespace
}  // namespace game::testing
