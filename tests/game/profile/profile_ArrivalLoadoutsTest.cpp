// A battle started on its own plays with what a player has on reaching the level, by the table
// in the content.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "profile/ArrivalLoadouts.h"
#include "profile/Player.h"

namespace {

using game::ArrivalLoadouts;

// Tests the table that ships in the source tree, so an edit to that file can change these results.
// The database is cleared before and after each test, and the pointer is fetched anew each time. A
// file that cannot be opened reaches AddFile as empty text.
class ArrivalLoadoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterProfileClasses();
        engine::AssetDatabase::Clear();
        const std::string path = std::string(OVERHAWK_SOURCE_DIR) + "/data/profile/arrival.json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(engine::AssetDatabase::AddFile(path, text.str()))
            << engine::ToString(engine::AssetDatabase::Problems());
        table = engine::AssetDatabase::Get<ArrivalLoadouts>(ArrivalLoadouts::kAddress);
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override { engine::AssetDatabase::Clear(); }

    const ArrivalLoadouts* table = nullptr;
};

TEST_F(ArrivalLoadoutsTest, ALevelsLoadoutGrowsWithTheLevelAndNeverTakesAnythingAway) {
    // Level -2 gets the loadout of level 1. At level 8 the hellfire arrives while the hydra stays
    // at 5, and from 10 to 12 each weapon gains two levels: 10, 7, 3 become 12, 9, 5.
    struct Case {
        int level, gun, hydra, hellFire;
    };
    // Hydra from level 3, Hellfire from level 8; past the table every weapon gains a level a level.
    for (const Case& c : {Case{-2, 1, 0, 0},
                          {1, 1, 0, 0},
                          {2, 2, 0, 0},
                          {3, 3, 1, 0},
                          {7, 7, 5, 0},
                          {8, 8, 5, 1},
                          {10, 10, 7, 3},
                          {12, 12, 9, 5}}) {
        SCOPED_TRACE(c.level);
        const game::Loadout l = table->At(c.level);
        EXPECT_EQ(l.gun, c.gun);
        EXPECT_EQ(l.hydra, c.hydra);
        EXPECT_EQ(l.hellFire, c.hellFire);

        game::Player p;
        table->Provision(p, c.level);
        // At level 1 or below the player stays at level 1, so comparing with the case's own
        // number, such as -2, would fail.
        if (c.level <= 1) {
            EXPECT_EQ(p.CurrentLevel, 1) << "a new player is already at level 1";
            continue;
        }
        EXPECT_EQ(p.CurrentLevel, c.level) << "the level is the newest";
        EXPECT_EQ(int(p.Levels.size()), c.level) << "a record for each level reached";
        EXPECT_EQ(p.gunData.Level, c.gun);
        EXPECT_EQ(p.hydraData.Level, c.hydra);
        EXPECT_EQ(p.hellFireData.Level, c.hellFire);
    }

    game::Player veteran;
    veteran.CurrentLevel = 9;
    veteran.gunData.Level = 30;
    table->Provision(veteran, 5);
    EXPECT_EQ(veteran.CurrentLevel, 9) << "a profile past the level is left as it is";
    EXPECT_EQ(veteran.gunData.Level, 30);
    veteran.CurrentLevel = 3;
    // Now the profile is behind level 5, so the table applies, weapon by weapon: the gun keeps its
    // higher 30 while the hydra rises from 0 to 3.
    table->Provision(veteran, 5);
    EXPECT_EQ(veteran.gunData.Level, 30) << "upgrades already bought are kept";
    EXPECT_EQ(veteran.hydraData.Level, 3);

    const ArrivalLoadouts empty;
    EXPECT_EQ(empty.At(6).gun, 1) << "an empty table gives a new player's loadout";
    EXPECT_EQ(empty.At(6).hydra, 0);
}

}  // namespace
