/*
 * Loads a LevelData asset by level number and checks both outcomes, found and missing.
 * LoadLevelData::Load returns a request at once; the asset database is asked for the address built
 * from the number, and the result arrives while frames are stepped. Callers can poll isDone or
 * subscribe to completed, and a failure still completes, with a null level.
 */
#include "battle/BattleClasses.h"
#include "battle/LoadLevelData.h"
#include "battle_Fixture.h"
#include "core/CoreClasses.h"
#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"

namespace game::testing {
namespace {

class LoadLevelDataTest : public BattleFixture {
protected:
    // The class registrations come before AddFile, as the file names its asset type in text. The
    // database is static state shared with other tests, so it is emptied before the file is added
    // and again in TearDown. A failed ASSERT in SetUp keeps the test body from running on missing
    // content.
    void SetUp() override {
        BattleFixture::SetUp();
        RegisterCoreClasses();
        RegisterBattleClasses();
        engine::AssetDatabase::Clear();
        ASSERT_TRUE(engine::AssetDatabase::AddFile("data/levels/level3.json", R"({"assets": [
            {"address": "Level_3", "type": "LevelData", "fields": {
                "_LevelNumber": 3, "_LevelName": "پل شمالی", "_isLevelHasWater": true,
                "_isLevelTrainig": true, "_LevelHasDynamicFriends": true, "_InitializationDelay": 2.5,
                "_PosOffset": [1, 2, 3],
                "_Goals": [{"Order": 1, "goalType": 3, "AmountToDestroy": 5, "weaponType": 3},
                           {"Order": 2, "goalType": 1, "FriendlyRemainingHealth": 60}]}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
    }
    void TearDown() override {
        engine::AssetDatabase::Clear();
        BattleFixture::TearDown();
    }
};

TEST_F(LoadLevelDataTest, FindsTheLevelByItsAddressInALaterFrame) {
    auto load = LoadLevelData::Load(3);
    EXPECT_EQ(load->address, "Level_3");
    // The request is not done on return even though the content is already in memory, which leaves
    // a caller time to subscribe to completed.
    EXPECT_FALSE(load->isDone());
    Frames(2);
    ASSERT_TRUE(load->isDone());
    ASSERT_NE(load->levelData, nullptr);

    const LevelData& level = *load->levelData;
    EXPECT_EQ(level.LevelNumber(), 3);
    EXPECT_EQ(level.LevelName(), "پل شمالی");
    EXPECT_TRUE(level.LevelHasWater());
    EXPECT_TRUE(level.IsLevelTraining());
    EXPECT_TRUE(level.LevelHasDynamicFriends());
    EXPECT_FLOAT_EQ(level.InitializationDelay(), 2.5f);
    EXPECT_EQ(level.PosOffset(), Vec3(1, 2, 3));
    ASSERT_EQ(level.Goals().size(), 2u);
    // The file stores enums as numbers: goalType 3 reads back as enemy destruction and weaponType
    // 3 as Hellfire.
    EXPECT_TRUE(level.Goals()[0].IsEnemyDestruction());
    EXPECT_EQ(level.Goals()[0].AmountToDestroy, 5);
    EXPECT_EQ(level.Goals()[0].weaponType, WeaponType::Hellfire);
    // GetGoal looks up by Order, not by index: 2 finds the second entry, and 3 gives null because
    // no goal has that Order.
    ASSERT_NE(level.GetGoal(2), nullptr);
    EXPECT_EQ(level.GetGoal(2)->FriendlyRemainingHealth, 60);
    EXPECT_EQ(level.GetGoal(3), nullptr);
}

// Level 4 is not in the database. Waiting code must still be released, so completed is raised
// exactly once, with null, and the error is logged.
TEST_F(LoadLevelDataTest, MissingLevelCompletesWithNoneAndLogsTheError) {
    Log::BeginCapture();
    auto load = LoadLevelData::Load(4);
    int completions = 0;
    load->completed.Add([&](LevelData* l) {
        ++completions;
        EXPECT_EQ(l, nullptr);
    });
    Frames(2);
    EXPECT_TRUE(Log::Contains("Failed to load LevelData!"));
    Log::EndCapture();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->levelData, nullptr);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace game::testing
