/*
 * Follows a level number on its way from LoadLevel::Load through the Loader scene to the level
 * scene. The number travels in LevelDataSingleton, a holder that outlives scene changes, and
 * LoaderSceneScript reads it there to choose the scene to open. Scene changes wait for the end of
 * a frame, so the tests step frames between a request and its check. The last two tests cover the
 * default state of a level's goal record.
 */
#include "battle/LevelDataSingleton.h"
#include "battle/LoadLevel.h"
#include "battle/LoaderSceneScript.h"
#include "battle_Fixture.h"
#include "profile/Level.h"

namespace game::testing {
namespace {

class LevelTravel : public BattleFixture {
protected:
    // Startup is loaded here so that each test begins with a holder in place. Level scenes get no
    // builder, as only their names are checked.
    void SetUp() override {
        BattleFixture::SetUp();
        OnBuild("Startup", [] { GameObject::Create("Holder")->AddComponent<LevelDataSingleton>(); });
        OnBuild("Loader", [] { GameObject::Create("Loader")->AddComponent<LoaderSceneScript>(); });
        SceneManager::LoadScene("Startup");
        Frames();
    }
};

TEST_F(LevelTravel, ZeroOrLessOpensTheMainMenuAndKeepsThePendingLevel) {
    for (int n : {0, -3}) {
        // The reload of Startup brings a second holder, which removes itself, so the 7 survives.
        // The reload also matters for -3, since the round for 0 ends in MainMenu.
        LevelDataSingleton::Instance->LevelNumber = 7;
        SceneManager::LoadScene("Startup");
        Frames();
        LoadLevel::Load(n);
        EXPECT_EQ(ActiveScene(), "Startup") << "the scene changes after the frame";
        Frames();
        EXPECT_EQ(ActiveScene(), "MainMenu") << n;
        EXPECT_EQ(LevelDataSingleton::Instance->LevelNumber, 7) << n;
    }
}

TEST_F(LevelTravel, PositiveNumberGoesThroughTheLoaderToTheLevelScene) {
    LoadLevel::Load(12);
    Frames();
    EXPECT_EQ(ActiveScene(), "Loader");
    EXPECT_EQ(LevelDataSingleton::Instance->LevelNumber, 12);
    // The loader needs more than one frame to pass on; four are allowed for it.
    Frames(4);
    EXPECT_EQ(ActiveScene(), "Level 12");
    EXPECT_TRUE(LevelDataSingleton::Instance) << "the holder survives both scene changes";
}

// With no holder there is no number to read, and the loader falls back to level 1. The frame after
// Destroy lets the removal take effect before the Loader scene looks for a holder.
TEST_F(LevelTravel, LoaderWithoutAHolderOpensLevelOne) {
    Destroy(LevelDataSingleton::Instance->gameObject());
    Frames();
    SceneManager::LoadScene("Loader");
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Level 1");
}

TEST_F(LevelTravel, SecondHolderDestroysItselfAndTheFirstKeepsItsNumber) {
    LevelDataSingleton* first = LevelDataSingleton::Instance.Get();
    first->LevelNumber = 5;
    // Leaving for MainMenu and coming back makes Startup's builder run again, which creates the
    // second holder.
    SceneManager::LoadScene("MainMenu");
    Frames();
    SceneManager::LoadScene("Startup");
    Frames(2);
    EXPECT_EQ(LevelDataSingleton::Instance.Get(), first);
    EXPECT_EQ(FindObjectsOfType<LevelDataSingleton>().size(), 1u);
    EXPECT_EQ(first->LevelNumber, 5);
}

TEST(LevelRecord, NewRecordHoldsTenOpenGoalsInOrder) {
    const Level level;
    ASSERT_EQ(level.Goals.size(), 10u);
    for (size_t i = 0; i < level.Goals.size(); ++i) {
        EXPECT_EQ(level.Goals[i].Order, int(i) + 1);
        EXPECT_EQ(level.Goals[i].Progress, 0.f);
        EXPECT_FALSE(level.Goals[i].hasRewarded);
        EXPECT_FALSE(level.Goals[i].isCompeleted());
    }
    EXPECT_EQ(level.CompletionPercentage, 0);
    EXPECT_FALSE(level.hasFinalRewardReceived);
}

// The limit is 100 inclusive: 99.9 is still open, and progress above 100, such as 140, counts as
// complete.
TEST(LevelRecord, GoalIsCompleteFromOneHundredPercent) {
    const struct {
        float progress;
        bool complete;
    } cases[] = {{0.f, false}, {99.9f, false}, {100.f, true}, {140.f, true}};
    for (const auto& c : cases) {
        GoalData g;
        g.Progress = c.progress;
        EXPECT_EQ(g.isCompeleted(), c.complete) << c.progress;
    }
}

}  // namespace
}  // namespace game::testing
