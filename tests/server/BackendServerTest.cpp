// The back end over HTTP against each store: ids and tokens, refusals, restore, migrations.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

#include "BackendFixture.h"
#include "protocol/BackendRecords.h"

using namespace testsupport;
using nlohmann::json;

namespace {

// Each test runs once per backend, with a new store and server built by SetUp. Sync, NewInstall
// and Stats go through HTTP, while some tests also read backend_->store directly to see what was
// really written.
class BackendServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string skip;
        location_ = FreshStoreLocation(GetParam(), skip);
        // The skip macro returns from SetUp, and gtest then leaves out the test body, so backend_
        // is not touched while it is still null.
        if (!skip.empty()) GTEST_SKIP() << skip;
        if (location_.empty()) return;
        server::ServerConfig config;
        // 65536 bytes: room for the ordinary bodies here, but less than the 80 KiB save that the
        // oversize case sends.
        config.maxBodyBytes = 64 * 1024;
        backend_ = std::make_unique<RunningBackend>(location_, config);
    }

    // The gold, cash and card values are fixed because the bad-body test searches the encoded text
    // for exact fragments such as "Gold":10 and "Cash":300. Changing them here means changing
    // those fragments too.
    static std::string Body(int32_t id, const std::string& saveData = "", int32_t level = 1) {
        protocol::PlayerServerDTO d;
        d.Id = id;
        d.CurrentLevel = level;
        d.Gold = 10;
        d.Cash = 300;
        d.SaveData = saveData;
        d.droneCards = {{"Buff_Drone_Armor", 2}};
        return protocol::EncodePlayerServerDTO(d);
    }

    // The id in the query is independent of the one inside the body, so a test can make the two
    // disagree. An empty token sends no Authorization header at all, which is different from
    // sending a wrong one.
    httplib::Result Sync(int32_t id, const std::string& token, const std::string& body) {
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        auto c = backend_->Client();
        return c.Post(("/api/Player/SaveToServer?playerid=" + std::to_string(id) + "&duid=dev-1").c_str(), h, body,
                      "application/json");
    }

    // A new install: returns its id and token.
    std::pair<int32_t, std::string> NewInstall(const std::string& saveData = "") {
        // Id 0 without a token is how a client asks for a new player; the answer carries the id
        // and token that later syncs need.
        auto r = Sync(0, "", Body(0, saveData));
        EXPECT_TRUE(r && r->status == 200);
        // EXPECT_TRUE does not stop the function, so a missing answer has to be caught before r is
        // dereferenced.
        if (!r) return {0, ""};
        json j = json::parse(r->body);
        return {j["CurrentPlayer"]["Id"].get<int32_t>(), j["CurrentPlayer"]["Token"].get<std::string>()};
    }

    // Without an answer this returns a null JSON value, so the caller's comparisons fail instead
    // of dereferencing an empty result.
    json Stats() {
        auto c = backend_->Client();
        auto r = c.Get("/api/stats");
        EXPECT_TRUE(r && r->status == 200);
        return r ? json::parse(r->body) : json();
    }

    std::string location_;
    std::unique_ptr<RunningBackend> backend_;
};

TEST_P(BackendServerTest, NewInstallsGetDistinctIdsTokensAndTheMultipliers) {
    auto r = Sync(0, "", Body(0));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    json j = json::parse(r->body);
    EXPECT_TRUE(j["Success"].get<bool>());
    EXPECT_EQ(j["Message"], "");
    EXPECT_TRUE(j["Content"].get<bool>());
    EXPECT_EQ(j["CurrentPlayer"]["levelMultipliers"].size(), 16u);
    const int32_t first = j["CurrentPlayer"]["Id"];
    const std::string token = j["CurrentPlayer"]["Token"];
    EXPECT_GT(first, 0);
    EXPECT_EQ(token.size(), 64u);

    auto [second, token2] = NewInstall();
    EXPECT_NE(second, first);
    EXPECT_NE(token2, token);

    // Later syncs keep the id and never hand the token out again.
    auto again = Sync(first, token, Body(first, "", 3));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->status, 200);
    json k = json::parse(again->body);
    EXPECT_EQ(k["CurrentPlayer"]["Id"], first);
    EXPECT_FALSE(k["CurrentPlayer"].contains("Token"));

    json s = Stats();
    EXPECT_EQ(s["players"], 2);
    // Two installs and one follow-up sync: three syncs from two players.
    EXPECT_EQ(s["syncs"], 3);
    EXPECT_EQ(s["funnel"].size(), 3u);  // level 3 is the furthest anyone reached
    // Both players reached level 1, but only the one now at level 3 has gone beyond it, so level 1
    // counts one win.
    EXPECT_EQ(s["funnel"][0]["reached"], 2);
    EXPECT_EQ(s["funnel"][0]["won"], 1);
}

TEST_P(BackendServerTest, SyncsWithoutTheirIdsTokenAreRefusedAndChangeNothing) {
    // The first install stores AAAA as its save; that copy is the one the refused requests below
    // must leave in place.
    auto [id, token] = NewInstall("AAAA");
    auto [other, otherToken] = NewInstall();
    struct Case {
        const char* what;
        int32_t id;
        std::string token;
        int status;
    } cases[] = {
        {"no token", id, "", 401},
        {"a wrong token", id, std::string(64, 'a'), 401},
        {"another player's token", id, otherToken, 401},
        {"an id nobody has", 999999, token, 401},
    };
    for (const Case& c : cases) {
        // The attempt carries a different save, so a write that slipped through would show up in
        // the history checked at the end.
        auto r = Sync(c.id, c.token, Body(c.id, "BBBB", 9));
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
        json j = json::parse(r->body);
        EXPECT_FALSE(j["Success"].get<bool>()) << c.what;
        EXPECT_TRUE(j["CurrentPlayer"].is_null()) << c.what;
    }
    // The body's id must be the query's.
    auto mismatch = Sync(id, token, Body(other, "BBBB"));
    ASSERT_TRUE(mismatch);
    EXPECT_EQ(mismatch->status, 400);

    json s = Stats();
    // Only the two installs count; the four refused syncs and the mismatched one must not raise
    // the figure.
    EXPECT_EQ(s["syncs"], 2);
    auto history = backend_->store->SaveHistory(id);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].saveData, "AAAA");
}

TEST_P(BackendServerTest, RestoreHandsBackTheLatestOrAChosenCopyAndKeepsAShortHistory) {
    auto [id, token] = NewInstall("QUFBQQ==");
    // The install made version 1, and these six syncs make versions 2 to 7. Each save is Q plus
    // three copies of a letter picked by i, so i = 4 gives QEEE and i = 7 gives QHHH. Four such
    // characters are valid Base64, and the letter tells which version came back.
    for (int i = 2; i <= 7; ++i) {
        const std::string save = "Q" + std::string(3, char('A' + i));
        auto r = Sync(id, token, Body(id, save, i));
        ASSERT_TRUE(r && r->status == 200);
    }
    auto history = backend_->store->SaveHistory(id);
    ASSERT_EQ(history.size(), size_t(server::kHistoryPerPlayer));
    // Newest first: with versions 7 down to 3 kept, the history holds five copies, and versions 1
    // and 2 have been dropped.
    EXPECT_EQ(history.front().version, 7);
    EXPECT_EQ(history.back().version, 3);

    auto c = backend_->Client();
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    auto latest = c.Get(("/api/Player/Restore?playerid=" + std::to_string(id)).c_str(), auth);
    ASSERT_TRUE(latest);
    ASSERT_EQ(latest->status, 200);
    json j = json::parse(latest->body);
    EXPECT_EQ(j["Content"]["SaveData"], "QHHH");
    EXPECT_EQ(j["Content"]["Version"], 7);
    // The loop also passed i as the level, so version 7 must come back with level 7, not only with
    // its own save text.
    EXPECT_EQ(j["Content"]["CurrentLevel"], 7);

    auto older = c.Get(("/api/Player/Restore?playerid=" + std::to_string(id) + "&version=4").c_str(), auth);
    ASSERT_TRUE(older && older->status == 200);
    EXPECT_EQ(json::parse(older->body)["Content"]["SaveData"], "QEEE");

    // Version 1 did exist but was pushed out of the history, so asking for it gives 404 and not
    // some other copy.
    auto trimmed = c.Get(("/api/Player/Restore?playerid=" + std::to_string(id) + "&version=1").c_str(), auth);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->status, 404);
    auto noToken = c.Get(("/api/Player/Restore?playerid=" + std::to_string(id)).c_str());
    ASSERT_TRUE(noToken);
    EXPECT_EQ(noToken->status, 401);
}

TEST_P(BackendServerTest, BadBodiesAndOversizeBodiesAreRefusedWith400) {
    std::string body = Body(0);
    // Replaces the first match of a fragment in an otherwise valid body, so such a case differs
    // from a good one in a single place. The fragment must occur exactly as the encoder writes it,
    // spacing included: if find returns npos, replace throws std::out_of_range.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string b = body;
        b.replace(b.find(from), from.size(), to);
        return b;
    };
    // Some values sit just past a limit: 4294967296 is 2 to the power 32, one more than 32
    // unsigned bits can hold, and 80 * 1024 = 81920 characters of save data exceed the 65536-byte
    // cap set in SetUp.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"Id\":0,"},
        {"not an object", "[1,2,3]"},
        {"empty", ""},
        {"a string for a number", with("\"Gold\":10", "\"Gold\":\"10\"")},
        {"beyond 32 bits", with("\"Gold\":10", "\"Gold\":4294967296")},
        {"a fraction", with("\"Gold\":10", "\"Gold\":10.5")},
        {"a missing field", with("\"Cash\":300,", "")},
        {"save data not Base64", with("\"SaveData\":\"\"", "\"SaveData\":\"<html>\"")},
        {"an unknown result", with("\"GameResult\":0", "\"GameResult\":7")},
        {"a card without its id", with("{\"ID\":\"Buff_Drone_Armor\",", "{")},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
        {"larger than the cap", with("\"SaveData\":\"\"", "\"SaveData\":\"" + std::string(80 * 1024, 'A') + "\"")},
    };
    for (const auto& [what, b] : cases) {
        // Sent as a new install, so a body accepted by mistake would create a player and break the
        // zero count at the end of the test.
        auto r = Sync(0, "", b);
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->status, 400) << what;
        // With exceptions turned off, a reply that is not JSON parses to a discarded value, and
        // the next check fails with the name of the case instead of a parse error.
        json j = json::parse(r->body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << what;
        EXPECT_FALSE(j["Success"].get<bool>()) << what;
    }
    auto c = backend_->Client();
    auto events =
        c.Post("/api/Analytics/Events?playerid=0", "{\"events\":[{\"Kind\":\"design\"}]}", "application/json");
    ASSERT_TRUE(events);
    EXPECT_EQ(events->status, 400);
    EXPECT_EQ(Stats()["players"], 0);
}

TEST_P(BackendServerTest, EventsFeedTheFiguresAndTheOperatorPage) {
    auto [id, token] = NewInstall();
    protocol::AnalyticsEventDTO earn{
        "2027-01-02T10:00:00Z", "resource", "EarnResource", "", 0, "Source", "gold", 50, "goal_reward", "gold", {}};
    protocol::AnalyticsEventDTO spend{
        "2027-01-02T10:01:00Z", "resource", "SpendResource", "", 0, "Sink", "cash", 120, "weapon_upgrade", "cash", {}};
    // Like earn in everything but its item type, which holds markup. The figures list it under its
    // own reason, and the page must show it as text.
    protocol::AnalyticsEventDTO evil = earn;
    evil.ItemType = "<script>x</script>";
    auto c = backend_->Client();
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    const std::string path = "/api/Analytics/Events?playerid=" + std::to_string(id);
    auto r = c.Post(path.c_str(), auth, protocol::EncodeEventBatch({earn, earn, spend, evil}), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The same address without the token; its event must not be stored, which the count of 4 below
    // confirms.
    auto refused = c.Post(path.c_str(), protocol::EncodeEventBatch({earn}), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);

    json s = Stats();
    EXPECT_EQ(s["events"], 4);
    bool gold = false, cash = false;
    for (const json& f : s["resources"]) {
        // The two identical earn events add up to 50 + 50 = 100, so repeats are summed and not
        // dropped. The markup event also has amount 50 but a different reason, so it stays out of
        // this sum.
        if (f["reason"] == "goal_reward") gold = f["amount"] == 100 && f["flow"] == "Source";
        if (f["reason"] == "weapon_upgrade") cash = f["amount"] == 120 && f["flow"] == "Sink";
    }
    EXPECT_TRUE(gold);
    EXPECT_TRUE(cash);

    auto page = c.Get("/");
    ASSERT_TRUE(page && page->status == 200);
    for (const char* id : {"id=\"players-per-day\"", "id=\"level-funnel\"", "id=\"gold-flows\"", "id=\"cash-flows\""})
        EXPECT_NE(page->body.find(id), std::string::npos) << id;
    // The page may hold no script tag at all, so this search needs no exception for scripts of its
    // own; the next check shows that the item type is present in escaped form.
    EXPECT_EQ(page->body.find("<script"), std::string::npos);
    EXPECT_NE(page->body.find("&lt;script&gt;"), std::string::npos);
}

TEST_P(BackendServerTest, MigrationsBuildAnEmptyDatabaseAndRerunAsNothing) {
    EXPECT_EQ(backend_->store->SchemaVersion(), 3);
    auto [id, token] = NewInstall("AAAA");
    // Destroys the server first and then the store, the reverse of their order in RunningBackend,
    // so what is read after reopening comes from the database and not from a live object.
    backend_.reset();
    auto reopened = server::OpenStore(location_);
    EXPECT_EQ(reopened->SchemaVersion(), 3);
    auto player = reopened->FindPlayer(id);
    ASSERT_TRUE(player);
    // dev-1 is the duid that Sync puts in the query; the body does not set it.
    EXPECT_EQ(player->duid, "dev-1");
    EXPECT_EQ(reopened->SaveHistory(id).at(0).saveData, "AAAA");
}

TEST_P(BackendServerTest, TwoServersOnOneDatabaseShareIdsAndTokens) {
    auto [id, token] = NewInstall("AAAA");
    // A second process on the same database, started while the first one serves.
    RunningBackend other(location_);
    httplib::Client c("127.0.0.1", other.port);
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    auto r = c.Post(("/api/Player/SaveToServer?playerid=" + std::to_string(id)).c_str(), auth, Body(id, "BBBB", 2),
                    "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // A new install through the second server must not be given the id that the first one already
    // handed out.
    auto fresh = c.Post("/api/Player/SaveToServer?playerid=0", Body(0), "application/json");
    ASSERT_TRUE(fresh && fresh->status == 200);
    EXPECT_NE(json::parse(fresh->body)["CurrentPlayer"]["Id"], id);
    // Read through the first server's store although the second server took the write, so a copy
    // held only by one of them would show here.
    EXPECT_EQ(backend_->store->SaveHistory(id).at(0).saveData, "BBBB");
    EXPECT_EQ(Stats()["players"], 2);
}

TEST_P(BackendServerTest, ServersStartingTogetherMigrateOnce) {
    std::string skip;
    // A second location besides the one from SetUp, which is already migrated by now; the four
    // threads must meet a store that nobody has opened.
    const std::string fresh = FreshStoreLocation(GetParam(), skip);
    std::vector<std::thread> starts;
    std::atomic<int> ok{0};
    for (int i = 0; i < 4; ++i)
        starts.emplace_back([&] {
            // An exception leaving a thread's function would end the whole test process, so it is
            // turned into a failure here.
            try {
                if (server::OpenStore(fresh)->SchemaVersion() == 3) ++ok;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    // The threads use fresh and ok by reference, so they must finish before ok is read and before
    // either goes out of scope.
    for (auto& t : starts) t.join();
    EXPECT_EQ(ok, 4);
}

// BackendName supplies the last part of each test's name, such as
// Stores/BackendServerTest.TwoServersOnOneDatabaseShareIdsAndTokens/Sqlite, which is handy for
// filtering by backend.
INSTANTIATE_TEST_SUITE_P(Stores, BackendServerTest, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

// Outside the parameterised suite, so it runs once, on SQLite. The body must be the bare digit,
// with no JSON around it.
TEST(VersionEndpoint, AnswersTheConfiguredCodeAsPlainText) {
    std::string skip;
    server::ServerConfig config;
    config.versionCode = 5;
    RunningBackend b(FreshStoreLocation(Backend::Sqlite, skip), config);
    auto c = b.Client();
    auto r = c.Get("/api/Version");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "5");
}

}  // namespace
