/*
 * Plays battles to their end in scenes built in memory and checks what the result does to the
 * player's profile, the reward multiplier, the log and the view. A test makes the profile first,
 * then opens a level, then raises OnEnd on the GameManager of that scene, because the manager
 * compares its level with the profile's. Profile, scene manager and log are shared static state,
 * so the order of these steps matters. Two tests read the captured log to judge the order of
 * saves, reports and sounds.
 */
#include <memory>
#include <vector>

#include "battle/GameManager.h"
#include "battle_Fixture.h"
#include "core/LevelData.h"
#include "forces/ForceFactory.h"
#include "screens/GiveUsStar.h"
#include "weapons/DroneGlitch.h"

namespace game::testing {
namespace {

class GameManagerTest : public BattleFixture {
protected:
    // Each scene's builder runs later, at LoadScene, so it holds a raw pointer while levels_ owns
    // the data. The data sits behind unique_ptr, so its address stays the same when the vector
    // grows. A builder can run more than once, as when a test plays the same level twice, and each
    // run makes new objects around the same LevelData.
    void SetUp() override {
        BattleFixture::SetUp();
        for (int n = 1; n <= 4; ++n) {
            auto data = std::make_unique<LevelData>();
            data->Edit().levelNumber = int16_t(n);
            LevelData* raw = data.get();
            levels_.push_back(std::move(data));
            // GameManager first, as in every battle scene, so EndGame subscribes first.
            OnBuild("Level " + std::to_string(n), [raw] {
                GameObject::Create("GameManager")->AddComponent<GameManager>();
                GameObject::Create("ForceFactory")->AddComponent<ForceFactory>()->levelData = raw;
                GameObject::Create("Drone")->AddComponent<DroneGlitch>();
            });
        }
    }

    // Opens the battle scene of `level` and lets it start.
    GameManager& OpenBattle(int level) {
        // The load takes effect with the first frame, which creates the scene's GameManager; the
        // second frame starts its components. With one frame less, a result would be raised on a
        // manager that has not started.
        SceneManager::LoadScene("Level " + std::to_string(level));
        Frames(2);
        EXPECT_TRUE(GameManager::Instance);
        return *GameManager::Instance;
    }

    // The returned reference is the profile the battles change, so tests read the outcome through
    // it. Records are set apart from currentLevel because a profile may hold fewer records than
    // levels; resize fills them with default Level objects.
    static Player& Profile(int currentLevel, int records, int fails) {
        Player& p = Player::CreateNew();
        p.CurrentLevel = currentLevel;
        p.Levels.resize(size_t(records));
        p.LastLevelFailsCount = fails;
        return p;
    }

private:
    std::vector<std::unique_ptr<LevelData>> levels_;
};

// Every case starts at level 4 with 4 records and 2 fails. Winning level 4 moves the profile to
// level 5, adds a record and clears the fails. Losing it twice counts 2, 3, 4 fails and keeps the
// multiplier at 1. Older levels leave the profile alone and pay less: 0.8 for level 3, just below
// the newest, and 0.2 for level 2. A loss leaves gameResult at None.
TEST_F(GameManagerTest, EndOfBattleChangesTheProfileAndSetsTheMultiplier) {
    const struct {
        const char* name;
        int level;
        std::vector<GameResult> battles;  // one battle per result, same profile
        int currentLevel, records, fails;
        float multiplier;
        GameResult gameResult;
    } cases[] = {
        {"win newest", 4, {GameResult::Win}, 5, 5, 0, 1.0f, GameResult::Win},
        {"win the level before", 3, {GameResult::Win}, 4, 4, 2, 0.8f, GameResult::Win},
        {"win an older level", 2, {GameResult::Win}, 4, 4, 2, 0.2f, GameResult::Win},
        {"lose newest twice",
         4,
         {GameResult::LooseFriendDie, GameResult::LooseLowAmmo},
         4,
         4,
         4,
         1.0f,
         GameResult::None},
        {"lose an older level", 2, {GameResult::LooseFriendDie}, 4, 4, 2, 0.2f, GameResult::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player& p = Profile(4, 4, 2);
        for (GameResult r : c.battles) {
            // Each result gets its own scene load and so a new GameManager, since one manager
            // accepts a single result. The profile carries over between the battles.
            GameManager& gm = OpenBattle(c.level);
            EXPECT_EQ(gm.isNewestLevel, c.level >= 4);
            // SaveCount runs on across battles, so the test compares it with the value just before
            // the raise: one result makes exactly one save, also when nothing in the profile
            // changed.
            const int saves = Player::SaveCount();
            gm.OnEnd.Raise(r);
            EXPECT_EQ(Player::SaveCount(), saves + 1);
        }
        EXPECT_EQ(p.CurrentLevel, c.currentLevel);
        EXPECT_EQ(int(p.Levels.size()), c.records);
        EXPECT_EQ(p.LastLevelFailsCount, c.fails);
        EXPECT_FLOAT_EQ(GameManager::Instance->GetRewardMultiplier(), c.multiplier);
        EXPECT_EQ(GameManager::Instance->gameResult, c.gameResult);
        // Among these cases only the win of the newest level ends with five records, and the
        // appended one must hold the ten default goals.
        if (c.records == 5) {
            EXPECT_EQ(p.Levels.back().Goals.size(), 10u) << "the new record is a fresh Level";
        }
    }
}

// Levels[i] is the record of level i + 1: a win of the newest level opens the next one's record
// at its index, also for a profile that has fewer records than levels.
TEST_F(GameManagerTest, AWinOfTheNewestLevelLeavesTheNextRecordAtItsIndex) {
    for (int records : {1, 0}) {
        SCOPED_TRACE(records);
        Player& p = Profile(1, records, 0);
        // The mark tells the old record from a new one: if the win replaced level 1's record or
        // put level 2's in its place, the 100 would be lost or turn up at index 1.
        if (records) p.Levels[0].Goals[0].Progress = 100.f;
        OpenBattle(1).OnEnd.Raise(GameResult::Win);
        EXPECT_EQ(p.CurrentLevel, 2);
        ASSERT_EQ(p.Levels.size(), 2u);
        EXPECT_FLOAT_EQ(p.Levels[1].Goals[0].Progress, 0.f) << "level 2's record is new";
        if (records) {
            EXPECT_FLOAT_EQ(p.Levels[0].Goals[0].Progress, 100.f) << "level 1's record is kept";
        }
    }
}

// The profile must be stored before it is sent, and the log lines show the order in which the two
// happened.
TEST_F(GameManagerTest, SavesBeforeReportingToTheBackEnd) {
    Profile(4, 4, 0);
    GameManager& gm = OpenBattle(4);
    Log::debugEnabled = true;
    // Capture begins after the battle has opened, so lines written while the scene loads cannot be
    // taken for those of the result.
    Log::BeginCapture();
    gm.OnEnd.Raise(GameResult::Win);
    const auto lines = Log::EndCapture();
    Log::debugEnabled = false;
    // -1 means not found. The check on saved has to come first: with saved at -1, a report without
    // any save would still pass the comparison. A missing report fails, as -1 is not above a found
    // index.
    int saved = -1, sent = -1;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[size_t(i)].text.find("Player saved") != std::string::npos) saved = i;
        if (lines[size_t(i)].text.find("SendPlayerToServer(1)") != std::string::npos) sent = i;
    }
    ASSERT_GE(saved, 0);
    EXPECT_GT(sent, saved);
}

TEST_F(GameManagerTest, FirstResultOfAFrameDecidesAndEverySubscriberRunsOnce) {
    Player& p = Profile(4, 4, 0);
    // The rating object is made before the battle scene loads, and its Instance is expected to be
    // there still after the battle.
    GameObject::Create("Rating")->AddComponent<GiveUsStar>();
    GameManager& gm = OpenBattle(4);
    std::vector<GameResult> seen;  // a later subscriber, such as the result screen
    gm.OnEnd.Add([&](GameResult r) { seen.push_back(r); });

    // The last necessary enemy and the protected friend die in the same frame.
    gm.OnEnd.Raise(GameResult::Win);
    gm.OnEnd.Raise(GameResult::LooseFriendDie);
    Frames();

    // The Win arrives first, so the later LooseFriendDie reaches no subscriber: the vector holds
    // one entry, the level advances to 5 and no fail is counted. The list is empty afterwards, so
    // a manager cannot end its battle a second time.
    EXPECT_EQ(seen, std::vector<GameResult>{GameResult::Win});
    EXPECT_FALSE(gm.OnEnd.HasSubscribers());
    EXPECT_EQ(gm.gameResult, GameResult::Win);
    EXPECT_EQ(p.CurrentLevel, 5);
    EXPECT_EQ(p.LastLevelFailsCount, 0);
    EXPECT_TRUE(GiveUsStar::Instance->ShouldShowPopup());
}

TEST_F(GameManagerTest, SceneStartGlitchesTheViewForAShortWhile) {
    Profile(1, 1, 0);
    OpenBattle(1);
    EXPECT_EQ(Time::targetFrameRate, 60);
    // OpenBattle has run two frames; the glitch is checked after a third.
    Frames();
    EXPECT_TRUE(DroneGlitch::instance->IsGlitching());
    EXPECT_EQ(DroneGlitch::instance->NumberOfGlitches, 1);
    // The glitch lasts 0.8 s; the extra frame keeps rounding of the summed frame times from
    // leaving it just short of its end. The counter must fall back to 0 together with the flag.
    engine::Engine::RunFor(0.8f + kFrame);
    EXPECT_FALSE(DroneGlitch::instance->IsGlitching());
    EXPECT_EQ(DroneGlitch::instance->NumberOfGlitches, 0);
}

TEST_F(GameManagerTest, BackgroundAtSceneStartThenCueAndMusicOnPlay) {
    Profile(1, 1, 0);
    Log::debugEnabled = true;
    Log::BeginCapture();
    // OpenBattle is not used here, because it would run the second frame before the addresses are
    // set. One frame creates the manager, the addresses are filled in, and the next frame starts
    // the background noise.
    SceneManager::LoadScene("Level 1");
    Frames();
    GameManager::Instance->BgNoise.address = "BgNoise";
    GameManager::Instance->OnPositionAudioClip.address = "OnPosition";
    GameManager::Instance->Music.address = "BattleMusic";
    Frames();
    GameManager::Instance->onPlay.Raise();
    std::vector<std::string> sounds;
    for (const auto& line : Log::EndCapture())
        if (line.text.rfind("Play", 0) == 0) sounds.push_back(line.text);
    Log::debugEnabled = false;
    // The order counts as well as the values: noise from the scene start, then the cue and the
    // battle music, both from onPlay.
    EXPECT_EQ(sounds, (std::vector<std::string>{
                          "PlayMusic BgNoise volume 0.35 loop true",
                          "PlaySFX OnPosition volume 1 pitch 1..1 loop false",
                          "PlayMusic BattleMusic volume 0.4 loop true",
                      }));
}

// A second manager must not replace Instance, or code that reaches the battle through it would
// change managers midway. The second one still wires its own OnEnd, which is separate from the
// first one's.
TEST_F(GameManagerTest, OnlyTheFirstManagerTakesTheSlot) {
    Profile(4, 4, 0);
    GameManager& first = OpenBattle(4);
    GameManager* second = GameObject::Create("Another")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance.Get(), &first);
    EXPECT_TRUE(second->OnEnd.HasSubscribers()) << "it still subscribes its own EndGame";
}

}  // namespace
}  // namespace game::testing
