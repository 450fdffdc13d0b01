#include <limits>

#include "forces_Fixture.h"

namespace game::testing {
namespace {

class DifficultyTest : public ForcesFixture {};

TEST_F(DifficultyTest, EnemyHitPointsFollowProgressFailuresAndTheMultiplierList) {
    const std::vector<float> defaults = Player().levelMultipliers;
    const struct {
        int current, level, born, fails;
        float hitPoints;
        bool destroyer;
        std::vector<float> multipliers;
        float expected;
    } cases[] = {
        {5, 5, 1, 0, 100, false, defaults, 180},         // d 4, m 0.8
        {5, 5, 1, 3, 100, false, defaults, 140},         // f = 1 - 3 / 6
        {5, 5, 5, 0, 100, false, defaults, 100},         // index clamped up to 0: m 0
        {5, 5, 1, 0, 1000, true, defaults, 1200},        // 1000 x 0.05 x 4
        {5, 5, 7, 0, 1000, true, defaults, 900},         // a destroyer born later loses hit points
        {6, 5, 1, 0, 100, false, defaults, 100},         // replay of an older level
        {30, 30, 1, 0, 100, false, defaults, 660},       // index 28 clamped to 15: m 5.6
        {5, 5, 1, 40, 100, false, defaults, 100},        // failure factor clamped to 0
        {5, 5, 1, 0, 100, false, {0.5f}, 150},           // a short list from the back end
        {3, 3, 1, 0, 100, false, {3e7f}, 2147483647.f},  // clamped to the 32-bit range
        {3, 3, 1, 0, 100, false, {-5.f}, 100},           // no result at or below 0
        {3, 3, 1, 0, 100, false, {std::numeric_limits<float>::quiet_NaN()}, 100},
        {3, 3, 1, 0, 100, false, {std::numeric_limits<float>::infinity()}, 2147483647.f},
        {3, 3, 1, 0, 0, false, defaults, 0},  // nothing to scale
    };
    int row = 0;
    for (const auto& c : cases) {
        player->CurrentLevel = c.current;
        player->LastLevelFailsCount = c.fails;
        player->levelMultipliers = c.multipliers;
        level->Edit().levelNumber = int16_t(c.level);
        EntityForceData kind;
        kind.Edit().levelNumberOfBorn = c.born;
        Entity* e = c.destroyer ? static_cast<Entity*>(Unit<TestDestroyer>("Ship", EntityType::Enemy))
                                : Unit("Unit", EntityType::Enemy);
        e->entityForceData = &kind;
        e->health->SetHealth(int32_t(c.hitPoints));
        factory->SetEnemyHealthForCurrentLevel(e);
        EXPECT_FLOAT_EQ(e->health->health, c.expected) << "row " << row;
        EXPECT_FLOAT_EQ(e->health->MaxHealth, 100.f) << "row " << row;
        Destroy(e->gameObject());
        ++row;
    }
    EXPECT_TRUE(Log::Contains("Unit: No difficulty applied (old level)"));
    EXPECT_TRUE(Log::Contains("Unit: 180"));
    EXPECT_TRUE(Log::Contains("Ship: 1200"));
}

}  // namespace
}  // namespace game::testing
