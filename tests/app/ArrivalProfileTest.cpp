// A battle started on its own plays with what a player has on reaching the level.

#include <gtest/gtest.h>

#include "ArrivalProfile.h"
#include "profile/Player.h"

namespace {

TEST(ArrivalProfile, ALevelsLoadoutGrowsWithTheLevelAndNeverTakesAnythingAway) {
    struct Case {
        int level, gun, hydra, hellFire;
    };
    // Hydra from level 3, Hellfire from level 8; past the table every weapon gains a level a level.
    for (const Case& c : {Case{-2, 1, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 1, 0}, {7, 7, 5, 0}, {8, 8, 5, 1},
                          {10, 10, 7, 3}, {12, 12, 9, 5}}) {
        SCOPED_TRACE(c.level);
        const app::Loadout l = app::ArrivalLoadout(c.level);
        EXPECT_EQ(l.gun, c.gun);
        EXPECT_EQ(l.hydra, c.hydra);
        EXPECT_EQ(l.hellFire, c.hellFire);

        game::Player p;
        app::ProvisionForLevel(p, c.level);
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
    app::ProvisionForLevel(veteran, 5);
    EXPECT_EQ(veteran.CurrentLevel, 9) << "a profile past the level is left as it is";
    EXPECT_EQ(veteran.gunData.Level, 30);
    veteran.CurrentLevel = 3;
    app::ProvisionForLevel(veteran, 5);
    EXPECT_EQ(veteran.gunData.Level, 30) << "upgrades already bought are kept";
    EXPECT_EQ(veteran.hydraData.Level, 3);
}

}  // namespace
