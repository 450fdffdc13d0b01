// Analytics: the configured identifiers, the local event log and its rotation, batches to the
// back end that survive a failed send.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

#include "../server/BackendFixture.h"
#include "Common.h"
#include "engine/platform/SaveFile.h"
#include "profile/Player.h"
#include "profile/Server.h"
#include "services/MyAnalytics.h"

namespace game {
namespace {

// The log holds one JSON object per line. Parsing throws on an empty or cut-off line, so reading
// also proves that each line was written whole. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class MyAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset(1);
        // The log is kept in the save folder, so the folder moves to the temporary directory
        // before anything is logged.
        engine::SaveFiles::SetFolder(dir_.path().string());
        Player::CreateNew();
    }
    void TearDown() override {
        // Analytics goes first, while the folder it logs into is still set.
        MyAnalytics::Uninstall();
        engine::SaveFiles::SetFolder("");
        engine::Engine::Reset(1);
    }
    // Each call overwrites the same file, so a test has one configuration on disk at a time.
    std::string Config(const std::string& text) {
        const std::string path = (dir_.path() / "analytics.conf").string();
        std::ofstream(path) << text;
        return path;
    }
    // Requests finish in real time while the engine moves by frames, hence the stepping and
    // sleeping in turn. done runs many times, and once more at the end, so it must not change
    // anything.
    static void StepUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine::Engine::Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done());
    }
    testsupport::TempDir dir_;
};

TEST_F(MyAnalyticsTest, TheGamesSettingsHoldTheAttributionIdentifiers) {
    // Loads the game's own data file, so changing an identifier there fails this test.
    ASSERT_TRUE(MyAnalytics::Install(std::string(OVERHAWK_SOURCE_DIR) + "/data/config/analytics.conf"));
    const AnalyticsSettings& s = MyAnalytics::Settings();
    EXPECT_EQ(s.launchEventId, "vcpxn");
    EXPECT_EQ(s.firstAppOpenEventId, "yywhm");
    EXPECT_EQ(s.guideStartedEventId, "kdxfa");
    EXPECT_EQ(s.guideCompletedEventId, "qhlbk");
    // A broken file is reported and the facade still works.
    EXPECT_FALSE(MyAnalytics::Install(Config(R"({"attribution":{"launch":5}})")));
    // The number 5 stands where an identifier string belongs, so Install returned false, yet the
    // launch event still gives exactly one line.
    MyAnalytics::LogOnLaunchEvents();
    EXPECT_EQ(Lines(MyAnalytics::LogPath()).size(), 1u);
}

TEST_F(MyAnalyticsTest, ProfileChangesAndOperationsLandInTheLocalLogAsTheyAreNamed) {
    MyAnalytics::Install(std::string(OVERHAWK_SOURCE_DIR) + "/data/config/analytics.conf");
    Player& p = *Player::CurrentPlayer;
    // The test logs nothing itself for these two changes: the profile does, and they become the
    // first two lines.
    ASSERT_TRUE(p.TryChangeGoldValue(50, ResourceType::goal_reward));
    ASSERT_TRUE(p.TryChangeCashValue(-100, ResourceType::weapon_upgrade));
    MyAnalytics::LogProgression(ProgressionStatus::Fail, 3);
    MyAnalytics::LogOnGuideStartEvents({{"TutID", "g1"}, {"Order", "FirstTut"}});
    MyAnalytics::OnFirstAppOpen();

    auto lines = Lines(MyAnalytics::LogPath());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["Name"], "EarnResource");
    EXPECT_EQ(lines[0]["Flow"], "Source");
    EXPECT_EQ(lines[0]["Currency"], "gold");
    EXPECT_EQ(lines[0]["Amount"], 50);
    EXPECT_EQ(lines[0]["ItemType"], "goal_reward");
    EXPECT_EQ(lines[0]["Attributes"]["gold"], "50");
    EXPECT_EQ(lines[1]["Name"], "SpendResource");
    EXPECT_EQ(lines[1]["Flow"], "Sink");
    // The change was -100; Flow carries the direction, so Amount is positive.
    EXPECT_EQ(lines[1]["Amount"], 100);
    EXPECT_EQ(lines[2]["Status"], "Fail");
    EXPECT_EQ(lines[2]["Attributes"]["Fail"], "3");
    EXPECT_EQ(lines[3]["Name"], "onboarding_guide_started");
    // This id comes from the configuration, added to the attributes the caller passed.
    EXPECT_EQ(lines[3]["Attributes"]["event_id"], "kdxfa");
    EXPECT_EQ(lines[3]["Attributes"]["Order"], "FirstTut");
    EXPECT_EQ(lines[4]["Attributes"]["event_id"], "yywhm");
}

TEST_F(MyAnalyticsTest, TheLogRotatesAtItsLimit) {
    // The batch size is far above the 100 events logged, so no batch fills and only the 4096-byte
    // limit is at work.
    MyAnalytics::Install(Config(R"({"attribution":{"launch":"a","firstAppOpen":"b","guideStarted":"c",
        "guideCompleted":"d"},"installStore":"Bazaar","batchSize":100000,"logRotateBytes":4096})"));
    for (int i = 0; i < 100; ++i) MyAnalytics::LogProgression(ProgressionStatus::Start, i);
    const std::string rotated = engine::SaveFiles::PathOf("analytics.1.jsonl");
    ASSERT_TRUE(std::filesystem::exists(rotated));
    EXPECT_LE(std::filesystem::file_size(MyAnalytics::LogPath()), 4096u);
    EXPECT_GT(Lines(rotated).size(), 0u);
    // The newest event is in the current file, not in the rotated one.
    EXPECT_EQ(Lines(MyAnalytics::LogPath()).back()["Level"], 99);
}

TEST_F(MyAnalyticsTest, FullBatchesGoToTheBackEndAndAFailedOneIsKept) {
    MyAnalytics::Install(Config(R"({"attribution":{"launch":"a","firstAppOpen":"b","guideStarted":"c",
        "guideCompleted":"d"},"installStore":"Bazaar","batchSize":5})"));
    auto* server = GameObject::Create("Server")->AddComponent<Server>();
    // Keeps a port that refuses connections, so the first send must fail.
    const testsupport::RefusingTcpPort closed;
    server->RemoteServerUrl = "http://127.0.0.1:" + std::to_string(closed.port());
    for (int i = 0; i < 5; ++i) MyAnalytics::EarnResource(ResourceCurrency::gold, 10, ResourceType::ad, "gold");
    // Nothing in flight and five events pending: the failed batch was not dropped.
    StepUntil([] { return engine::WebRequest::InFlight() == 0 && MyAnalytics::Pending() == 5; });

    testsupport::RunningBackend backend((dir_.path() / "b.db").string());
    server->RemoteServerUrl = backend.BaseUrl();
    // The sixth event goes out together with the five that were kept, which is why the store ends
    // with six.
    MyAnalytics::SpendResource(ResourceCurrency::cash, 7, ResourceType::weapon_unlock, "cash");
    StepUntil([] { return MyAnalytics::Pending() == 0 && engine::WebRequest::InFlight() == 0; });
    const server::Stats s = backend.store->ReadStats();
    EXPECT_EQ(s.events, 6);
    ASSERT_EQ(s.resources.size(), 2u);
    // Five times 10 gold plus 7 cash is 57. Adding both rows avoids relying on their order.
    EXPECT_EQ(s.resources[0].amount + s.resources[1].amount, 57);
}

}  // namespace
}  // namespace game
