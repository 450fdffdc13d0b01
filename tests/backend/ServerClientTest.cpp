// The game's back-end client against the real back end and a misbehaving peer on loopback.

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "../server/BackendFixture.h"
#include "Common.h"
#include "engine/platform/Device.h"
#include "engine/platform/Network.h"
#include "engine/platform/SaveFile.h"
#include "engine/platform/WebRequest.h"
#include "profile/Consts.h"
#include "profile/FileHelpers.h"
#include "profile/Player.h"
#include "profile/PlayerHelpers.h"
#include "profile/PlayerStore.h"
#include "profile/Server.h"

namespace game {
namespace {

using testsupport::Backend;
using testsupport::RunningBackend;
using Clock = std::chrono::steady_clock;

// Compared in full with what the client shows, so any change of its wording fails here. This one
// is expected when a 200 answer cannot be decoded.
constexpr const char* kUndecodable = "خطا در ارسال درخواست به سرور!! به پشتیبانی اطلاع دهید.";
// Expected for a refused address, a closed port, status 500, a timeout and an oversized body.
constexpr const char* kNoConnection = "خطا در ارتباط با سرور!! مجددا تلاش کنید.";

// An HTTP peer whose answers the test writes; it records what it was asked.
class Peer {
public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Returns only once the server is running, so Base() can be used at once. The handler runs on
    // httplib's threads, which is why everything it shares with the test is behind mutex_.
    Peer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                // The lock covers the records and the copying of the answer, not its run. A slow
                // answer holding it would block Targets() and Answer_() on the test thread.
                std::lock_guard lock(mutex_);
                // The target is kept as it was sent, still escaped, while get_param_value gives
                // the decoded id. The address test compares both forms.
                targets_.push_back(req.target);
                duids_.push_back(req.get_param_value("duid"));
                a = answer_;
            }
            if (a) a(req, res);
        };
        http_.set_keep_alive_max_count(1);  // stopping waits for no idle connection
        http_.Get(".*", handle);
        http_.Post(".*", handle);
        // Binding here, before the thread starts, settles the port while no other thread exists;
        // the thread only accepts connections on it.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Peer() {
        // stop() makes listen_after_bind return; without it the join would wait forever. The
        // members the handler uses are destroyed only after the join.
        http_.stop();
        thread_.join();
    }
    // Counts from the next request on; one already being answered keeps the copy it took.
    void Answer_(Answer a) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(a);
    }
    void AnswerWith(int status, std::string body, std::string type = "application/json") {
        // Captures by value, since the answer runs on a server thread after this call has returned
        // and its arguments are gone.
        Answer_([=](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type);
        });
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Hands out a copy, because a request may append to the list as soon as the lock is released.
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    std::vector<std::string> Duids() {
        std::lock_guard lock(mutex_);
        return duids_;
    }

private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    Answer answer_;
    std::vector<std::string> targets_;
    std::vector<std::string> duids_;
};

bool Logged(const std::vector<engine::LogLine>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

class ServerClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset(1);
        Player::CreateNew();
        // A fixed, recognisable id, so the failure test can search the log for it.
        engine::Device::SetUniqueIdentifier("device-1");
        // Makes the result independent of whether the machine running the tests has a network.
        engine::Network::SetReachableOverride(true);
        Server::ShowFloatingMessage = [this](const std::string& m) { shown_.push_back(m); };
    }
    void TearDown() override {
        // The hook captured this fixture and must not outlive it.
        Server::ShowFloatingMessage = {};
        engine::Network::SetReachableOverride(std::nullopt);
        engine::Engine::Reset(1);
    }

    // The client's Start runs with the first frame stepped afterwards, not here. Tests that need
    // the start-up sync out of the way step once and wait until nothing is in flight.
    Server& MakeServer(const std::string& base) {
        auto* s = GameObject::Create("Server")->AddComponent<Server>();
        s->RemoteServerUrl = base;
        // Shorter than the eight seconds StepUntil allows, so a request that hangs ends as a
        // failure of the client and not as a timeout of the test.
        s->RequestOptions.totalTimeoutMs = 3000;
        return *s;
    }

    // Steps frames until `done` or the wall-clock limit; returns the frames stepped.
    static int StepUntil(const std::function<bool()>& done, int limitMs = 8000) {
        const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
        int frames = 0;
        while (!done() && Clock::now() < until) {
            // A step moves engine time by about 16.7 ms while the sleep below may take only 2, so
            // engine time can run ahead of the wall clock; the limit is measured on the wall
            // clock.
            engine::Engine::Step(1.f / 60.f);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done()) << "timed out";
        return frames;
    }

    struct Outcome {
        bool finished = false;
        std::optional<bool> success;
        // Two levels, because three results differ: empty outside means that the failure callback
        // never ran, empty inside that it ran without a message, and a string, possibly an empty
        // one, is the message.
        std::optional<std::optional<std::string>> failure;
    };

    // One visible (or hidden) request through SendServerRequest, waited for by stepping frames.
    Outcome Request(Server& s, const std::string& url, bool hidden = false,
                    std::optional<std::string> json = std::nullopt) {
        // Shared with the callbacks, so a late answer still has somewhere to write if the wait
        // below gives up first.
        auto out = std::make_shared<Outcome>();
        s.SendServerRequest(
            url,
            [out](bool c) {
                out->success = c;
                out->finished = true;
            },
            nullptr, hidden, std::move(json), nullptr,
            [out](const std::optional<std::string>& m) {
                out->failure = m;
                out->finished = true;
            });
        StepUntil([&] { return out->finished; });
        return *out;
    }

    std::vector<std::string> shown_;
};

TEST_F(ServerClientTest, AddressesCarryTheEscapedIdsWithTheRightSeparators) {
    Peer peer;
    peer.AnswerWith(200, R"({"Success":true,"Message":"","Content":true})");
    Server& s = MakeServer(peer.Base());
    // Runs the client's Start, which sends the start-up sync; its target has to be recorded before
    // the cases, since they look at the last one.
    engine::Engine::Step(1.f / 60.f);
    StepUntil([] { return engine::WebRequest::InFlight() == 0; });  // the start-up sync
    Player::CurrentPlayer->Id = 7;
    // Mixes characters that carry meaning in a path or query with a space and a bare percent sign,
    // so an escape that is missing or applied twice changes the target.
    const std::string odd = "a b&c=d#e/f+g?h%";
    engine::Device::SetUniqueIdentifier(odd);
    // Post variables that already name the player: the address must then leave playerid out, as
    // the third case expects.
    const Server::StringMap withId{{"playerid", "9"}};
    const Server::StringMap get{{"k y", "v&1"}};

    // A relative address gets the base and "/api/" in front, a full one is used as it stands. The
    // added values start with "?", or with "&" when the address already has a query, as in
    // Player/X?a=b.
    struct Case {
        std::string url;
        const Server::StringMap* postVars;
        const Server::StringMap* getVars;
        std::string target;
    } cases[] = {
        {"Player/SaveToServer", nullptr, nullptr,
         "/api/Player/SaveToServer?playerid=7&duid=a%20b%26c%3Dd%23e%2Ff%2Bg%3Fh%25"},
        {"Player/X?a=b", nullptr, &get,
         "/api/Player/X?a=b&playerid=7&duid=a%20b%26c%3Dd%23e%2Ff%2Bg%3Fh%25&k%20y=v%261"},
        {"Player/Form", &withId, nullptr, "/api/Player/Form?duid=a%20b%26c%3Dd%23e%2Ff%2Bg%3Fh%25"},
        {peer.Base() + "/elsewhere", nullptr, nullptr, "/elsewhere?playerid=7&duid=a%20b%26c%3Dd%23e%2Ff%2Bg%3Fh%25"},
    };
    for (const Case& c : cases) {
        bool done = false;
        s.SendServerRequest(
            c.url, [&](bool) { done = true; }, c.postVars, true, std::nullopt, c.getVars,
            [&](const std::optional<std::string>&) { done = true; });
        StepUntil([&] { return done; });
        // Stops before back() is called on an empty list.
        ASSERT_FALSE(peer.Targets().empty());
        EXPECT_EQ(peer.Targets().back(), c.target) << c.url;
        EXPECT_EQ(peer.Duids().back(), odd) << "the peer reads the device id as it is";
    }
    // Without a profile there is no player id.
    Player::CurrentPlayer = nullptr;
    bool done = false;
    s.SendServerRequest(
        "Ping", [&](bool) { done = true; }, nullptr, true);
    StepUntil([&] { return done; });
    EXPECT_EQ(peer.Targets().back(), "/api/Ping?duid=a%20b%26c%3Dd%23e%2Ff%2Bg%3Fh%25");
}

TEST_F(ServerClientTest, OnlyHttpsOrThisMachineIsSpokenTo) {
    const std::pair<const char*, bool> cases[] = {
        {"https://backend.example", true},     {"http://127.0.0.1:8080", true},
        {"http://127.5.6.7/x", true},          {"http://localhost:9", true},
        {"http://[::1]:8080/api", true},       {"http://10.0.0.1", false},
        {"http://127.0.0.1.evil.test", false}, {"http://127.0.0.1@evil.test", false},
        {"http://example.com", false},         {"ftp://127.0.0.1", false},
        {"http://[::1].evil.test", false},     {"http://1270.0.0.1", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Server::IsAllowedAddress(url), ok) << url;

    // A refused address fails like a lost connection, without a byte on the wire.
    Server& s = MakeServer("http://192.0.2.1");
    Outcome o = Request(s, "Player/SaveToServer", false, "{}");
    ASSERT_TRUE(o.failure);
    // The caller gets an empty message, not a missing one, while the player is shown the
    // connection text.
    EXPECT_EQ(*o.failure, std::optional<std::string>(""));
    EXPECT_EQ(shown_, std::vector<std::string>{kNoConnection});
}

TEST_F(ServerClientTest, ANewDeviceSyncsAtStartUpAndAgainAfterABattleWithItsToken) {
    testsupport::TempDir dir;
    RunningBackend backend((dir.path() / "b.db").string());
    // The launch has written the profile file before the first scene: the copy travels.
    engine::SaveFiles::SetFolder(dir.path().string());
    Player::SavePlayer();
    Player& p = *Player::CurrentPlayer;
    const auto multipliers = p.levelMultipliers;
    // Taken before the sync, to show later that the id and token it brings are also saved.
    const int saves = Player::SaveCount();
    MakeServer(backend.BaseUrl());
    // A second client made later removes itself; only the first one syncs.
    auto* extra = GameObject::Create("Server 2")->AddComponent<Server>();
    // The first client stays the shared one, so the later one cannot take over its role.
    EXPECT_NE(Server::THIS.Get(), extra);

    // A new profile has id 0 until the back end's answer arrives, so a positive id marks the end
    // of the sync.
    StepUntil([&] { return p.Id > 0; });
    EXPECT_TRUE(Server::THIS->playerSentForTests());
    EXPECT_EQ(p.ServerToken.size(), 64u);
    EXPECT_EQ(p.levelMultipliers, multipliers);
    EXPECT_GT(Player::SaveCount(), saves);
    EXPECT_TRUE(shown_.empty()) << "the sync is hidden";
    // The copy made for sending is not left behind in the live profile.
    EXPECT_EQ(p.SaveData, "");
    auto history = backend.store->SaveHistory(p.Id);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].gameResult, 0);
    std::string file, error;
    ASSERT_TRUE(FileHelpers::DecompressToMemory(history[0].saveData, file, error)) << error;
    // The file as it was when sent: the profile before the back end gave its id.
    EXPECT_NE(file.find("{\"Player\":{\"Id\":0,"), std::string::npos);

    // Kept apart from the profile, to show that the second sync does not assign a new id.
    const int32_t id = p.Id;
    p.CurrentLevel = 2;
    Player::SavePlayer();  // as the end of a battle does before it reports
    PlayerHelpers::SendPlayerToServer(GameResult::Win);
    // The back end stores before it answers: wait for the answer too before reading the profile.
    StepUntil([&] { return backend.store->SaveHistory(id).size() == 2 && engine::WebRequest::InFlight() == 0; });
    EXPECT_EQ(p.Id, id);
    history = backend.store->SaveHistory(id);
    // The newest save comes first: entry 0 is now the battle, with 1 for the win, where the
    // start-up sync stored 0.
    EXPECT_EQ(history[0].gameResult, 1);
    EXPECT_EQ(history[0].currentLevel, 2);
    EXPECT_EQ(backend.store->ReadStats().players, 1);

    // Support hands the latest copy back: it restores as the profile it was.
    p.Gold = 1;
    // Saved locally but not sent, so the latest copy at the back end still has the earlier gold.
    // Seeing 10 again below proves that the restore took effect.
    Player::SavePlayer();
    auto http = backend.Client();
    // The token received with the first sync is what authorises this request.
    auto r = http.Get(("/api/Player/Restore?playerid=" + std::to_string(id)).c_str(),
                      httplib::Headers{{"Authorization", "Bearer " + p.ServerToken}});
    ASSERT_TRUE(r && r->status == 200);
    Player received;
    // Only SaveData is filled in; the id, level and gold checked below have to come out of it.
    received.SaveData = nlohmann::json::parse(r->body)["Content"]["SaveData"];
    ASSERT_TRUE(PlayerHelpers::RestorePlayer(received));
    // Read through CurrentPlayer and not through p, so the check holds even if restoring puts
    // another object in its place.
    EXPECT_EQ(Player::CurrentPlayer->Gold, 10);
    EXPECT_EQ(Player::CurrentPlayer->CurrentLevel, 2);
    EXPECT_EQ(Player::CurrentPlayer->Id, id);
    // This fixture's TearDown leaves the save folder alone, so the test puts it back itself.
    engine::SaveFiles::SetFolder("");
}

TEST_F(ServerClientTest, TheTokenIsKeptInTheProfileAndOlderProfilesLoadWithout) {
    Player p;
    p.Id = 12;
    p.ServerToken = "ab12";
    engine::SaveDocument stored = ProfileToJson(p);
    Player back;
    std::string reason;
    ASSERT_TRUE(ProfileFromJson(stored, back, reason)) << reason;
    EXPECT_EQ(back.ServerToken, "ab12");
    stored.erase("ServerToken");  // a profile saved before tokens existed
    Player older;
    ASSERT_TRUE(ProfileFromJson(stored, older, reason)) << reason;
    EXPECT_EQ(older.Id, 12);
    // A missing token is no reason to reject a profile: it loads, and the token is empty.
    EXPECT_EQ(older.ServerToken, "");
}

TEST_F(ServerClientTest, NoNetworkOrNoClientSendsNothing) {
    // Without a network nothing is sent or queued, at start-up or after a battle.
    engine::Network::SetReachableOverride(false);
    Server& remote = MakeServer("https://backend.example");
    engine::Engine::Step(1.f / 60.f);  // Start: the start-up sync finds no network
    // The start-up attempt counts as made even though there was no network, so true here does not
    // mean that a request went out.
    EXPECT_TRUE(remote.playerSentForTests());
    PlayerHelpers::SendPlayerToServer(GameResult::Win);
    EXPECT_EQ(engine::WebRequest::InFlight(), 0);

    // A back end on this machine needs no internet.
    Peer peer;
    peer.AnswerWith(200, R"({"Success":true,"Message":"","Content":true})");
    // The override still reports no network here; only the address has changed.
    remote.RemoteServerUrl = peer.Base();
    PlayerHelpers::SendPlayerToServer(GameResult::Win);
    // The peer sees the request before its answer is back on the main thread: wait for both, so
    // the count below starts from nothing in flight.
    StepUntil([&] { return peer.Targets().size() == 1 && engine::WebRequest::InFlight() == 0; });

    // Without a live client nothing is sent either.
    engine::Network::SetReachableOverride(true);
    Destroy(remote.gameObject());
    // The step lets the destruction take effect before the next report looks for a client.
    engine::Engine::Step(1.f / 60.f);
    PlayerHelpers::SendPlayerToServer(GameResult::Win);
    EXPECT_EQ(engine::WebRequest::InFlight(), 0);
    // Gives a request sent by mistake some frames to reach the peer before its count is checked
    // again.
    for (int i = 0; i < 10; ++i) engine::Engine::Step(1.f / 60.f);
    EXPECT_EQ(peer.Targets().size(), 1u);
}

TEST_F(ServerClientTest, EnvelopesUpdateTheProfileOnlyWithSaneValues) {
    Peer peer;
    Server& s = MakeServer(peer.Base());
    peer.AnswerWith(200, R"({"Success":true,"Message":"","Content":true})");
    engine::Engine::Step(1.f / 60.f);
    // The start-up sync has landed before the cases begin.
    StepUntil([] { return engine::WebRequest::InFlight() == 0; });
    Player& p = *Player::CurrentPlayer;
    p.Id = 5;
    const std::vector<float> original = p.levelMultipliers;
    std::string many = "[";
    // Builds 65 ones. Each value is acceptable alone, so only the length can get the list refused.
    for (int i = 0; i < 65; ++i) many += (i ? ",1" : "1");
    many += "]";
    // The id and the list are judged separately, but not equally. A bad list still lets a good id
    // through, as with 43, whereas an id of zero or less also blocks a good list: [1,2] is not
    // taken over with id 0.
    struct Case {
        const char* what;
        std::string player;  // the "CurrentPlayer" value
        int32_t id;
        std::vector<float> multipliers;
        // False when the body is not valid JSON at all; the success callback then never runs and
        // the profile stays as it was.
        bool decodes = true;
    } cases[] = {
        {"id 42, empty list", R"({"Id":42,"levelMultipliers":[]})", 42, original},
        {"id 0", R"({"Id":0,"levelMultipliers":[1,2]})", 5, original},
        {"negative id", R"({"Id":-3,"levelMultipliers":[1,2]})", 5, original},
        {"a negative multiplier", R"({"Id":43,"levelMultipliers":[1,-0.5]})", 43, original},
        // JSON has no infinity: a number beyond a double makes the whole answer undecodable.
        {"an infinite multiplier", R"({"Id":44,"levelMultipliers":[1,1e400]})", 5, original, false},
        {"a huge multiplier", R"({"Id":45,"levelMultipliers":[1,1000]})", 45, original},
        {"a huge list", R"({"Id":46,"levelMultipliers":)" + many + "}", 46, original},
        {"a sane list", R"({"Id":47,"levelMultipliers":[0,0.5,2.5]})", 47, {0.f, 0.5f, 2.5f}},
    };
    for (const Case& c : cases) {
        // The case before may have changed the profile, so each one starts again from id 5 and the
        // original list.
        p.Id = 5;
        p.levelMultipliers = original;
        peer.AnswerWith(
            200, R"({"Success":true,"Message":"","Content":true,"PlayerUpdatedValues":{},"CurrentPlayer":)" + c.player +
                     "}");
        Outcome o = Request(s, "Player/SaveToServer", true, "{}");
        EXPECT_EQ(o.success, c.decodes ? std::optional<bool>(true) : std::nullopt) << c.what;
        EXPECT_EQ(p.Id, c.id) << c.what;
        EXPECT_EQ(p.levelMultipliers, c.multipliers) << c.what;
    }
    // Only our own back end changes the profile: the same answer from another address does not.
    p.Id = 5;
    peer.AnswerWith(200, R"({"Success":true,"Message":"","Content":true,"CurrentPlayer":{"Id":99}})");
    // The client's own base now points away from the peer, and the request names the peer in full.
    // The answer still counts as a success, but its id 99 must not be applied.
    s.RemoteServerUrl = "http://127.0.0.2:1";
    Outcome o = Request(s, peer.Base() + "/api/Player/SaveToServer", true, "{}");
    EXPECT_EQ(o.success, std::optional<bool>(true));
    EXPECT_EQ(p.Id, 5);
    // The requests were hidden, including the one whose answer could not be decoded, so no message
    // may have appeared.
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ServerClientTest, FailuresReachTheCallerWithTheirMessagesAndLoseNothing) {
    // The slow answer waits for the test, not for a fixed time: whatever the load, the request
    // ends before it.
    struct Gate {
        // Guards both flags, which the peer's thread and the test thread share.
        std::mutex mutex;
        std::condition_variable cv;
        bool open = false;
        bool answered = false;
    } gate;  // outlives the peer, whose threads may still be in the answer
    Peer peer;
    Server& s = MakeServer(peer.Base());
    // 4 MiB: the 50 MiB body below goes far over it, while the other answers stay well under.
    s.RequestOptions.maxResponseBytes = 4u << 20;
    peer.AnswerWith(200, R"({"Success":true,"Message":"","Content":true})");
    engine::Engine::Step(1.f / 60.f);
    StepUntil([] { return engine::WebRequest::InFlight() == 0; });
    Player& p = *Player::CurrentPlayer;
    p.Id = 5;
    // Recognisable values, checked after each case to show that a failure leaves the profile
    // alone.
    p.ServerToken = "abc123";
    const std::vector<float> multipliers = p.levelMultipliers;
    const std::string fifty(50u << 20, 'x');
    // Held, so no other test process can start listening on it meanwhile.
    const testsupport::RefusingTcpPort closedPort;
    // Well under the 30 seconds the slow answer is prepared to wait, so the client must give up
    // first.
    constexpr int kShortTimeoutMs = 700;

    struct Case {
        const char* what;
        Peer::Answer answer;
        std::string base;  // empty: the peer
        // An empty std::optional<std::string>() in the table means that the callback ran without a
        // message, as for the HTML page. The empty string is what a lost connection gives.
        std::optional<std::optional<std::string>> failure;
        std::vector<std::string> shown;
        std::string logged;
        bool slow = false;
    } cases[] = {
        {"an HTML page with 200",
         [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>Gateway</html>", "text/html"); },
         "",
         std::optional<std::string>(),
         {kUndecodable},
         "WWW Ok!"},
        {"a refusal with a message",
         [](const httplib::Request&, httplib::Response& r) {
             r.set_content(R"({"Success":false,"Message":"نه","Content":false})", "application/json");
         },
         "",
         std::optional<std::string>("نه"),
         {"نه"},
         "WWW Ok!"},
        {"a 500",
         [](const httplib::Request&, httplib::Response& r) { r.status = 500; },
         "",
         std::optional<std::string>(""),
         {kNoConnection},
         "ResponseCode: 500"},
        {"a closed port",
         {},
         "http://127.0.0.1:" + std::to_string(closedPort.port()),
         std::optional<std::string>(""),
         {kNoConnection},
         "WWW Error url:"},
        {"a slow answer",
         [&gate](const httplib::Request&, httplib::Response& r) {
             std::unique_lock lock(gate.mutex);
             // The test normally opens the gate; the limit only keeps the peer's thread from
             // waiting forever if it never does.
             gate.cv.wait_for(lock, std::chrono::seconds(30), [&] { return gate.open; });
             gate.answered = true;
             // A valid answer with a different id: should it be applied despite the timeout, the
             // check for id 5 would fail.
             r.set_content(R"({"Success":true,"Message":"","Content":true,"CurrentPlayer":{"Id":77}})",
                           "application/json");
         },
         "",
         std::optional<std::string>(""),
         {kNoConnection},
         "timed out",
         true},
        {"a 50 MB body",
         [&fifty](const httplib::Request&, httplib::Response& r) { r.set_content(fifty, "application/json"); },
         "",
         std::optional<std::string>(""),
         {kNoConnection},
         "larger than"},
    };
    for (const Case& c : cases) {
        shown_.clear();
        peer.Answer_(c.answer);
        s.RemoteServerUrl = c.base.empty() ? peer.Base() : c.base;
        // The others keep the roomy default: a loaded machine must not turn them into timeouts.
        s.RequestOptions.totalTimeoutMs = c.slow ? kShortTimeoutMs : 3000;
        // The capture spans a single request, so a line left by one case cannot satisfy the next.
        engine::Log::BeginCapture();
        const auto start = Clock::now();
        const int framesBefore = engine::Time::frameCount;
        Outcome o = Request(s, "Player/SaveToServer", false, "{}");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const auto lines = engine::Log::EndCapture();
        if (c.slow) {
            // The flag is read before the gate opens, so false proves that the peer was still
            // waiting when the client gave up. Opening it then frees the peer's thread, which its
            // destructor would otherwise have to wait for.
            std::lock_guard lock(gate.mutex);
            EXPECT_FALSE(gate.answered) << "the timeout, not the answer, ended the request";
            EXPECT_GE(ms, kShortTimeoutMs);
            gate.open = true;
            gate.cv.notify_all();
        }
        const bool logged = Logged(lines, c.logged);
        // The log names the path, never the ids, and (in release builds) never a body.
        EXPECT_FALSE(Logged(lines, "device-1")) << c.what;
        EXPECT_FALSE(Logged(lines, "playerid=5")) << c.what;
#ifdef NDEBUG
        EXPECT_FALSE(Logged(lines, "Response Body")) << c.what;
#endif
        EXPECT_FALSE(o.success) << c.what;
        EXPECT_EQ(o.failure, c.failure) << c.what;
        EXPECT_EQ(shown_, c.shown) << c.what;
        EXPECT_TRUE(logged) << c.what << ": " << c.logged;
        // The engine must keep stepping while the request runs; a blocking call would leave the
        // frame count unchanged.
        EXPECT_GT(engine::Time::frameCount, framesBefore) << c.what << ": frames went on meanwhile";
        EXPECT_EQ(p.Id, 5) << c.what;
        EXPECT_EQ(p.ServerToken, "abc123") << c.what;
        EXPECT_EQ(p.levelMultipliers, multipliers) << c.what;
    }
    // The log never shows the ids: query values are redacted.
    EXPECT_EQ(Server::Redacted("http://h/api/x?playerid=5&duid=secret"), "http://h/api/x?playerid=…&duid=…");
}

// A self-signed certificate made for the test, or "" when openssl is not installed.
std::string MakeCertificate(const std::filesystem::path& dir) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) return "";
    // Both names go into subjectAltName because the test connects by IP address: a certificate
    // naming only localhost would fail the host check even once trusted. The key lands beside it
    // as key.pem, where the test picks it up.
    const std::string cmd = "cd '" + dir.string() +
                            "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
                            "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return "";
    return (dir / "cert.pem").string();
}

TEST_F(ServerClientTest, TlsTrustsOnlyWhatItIsToldTo) {
    testsupport::TempDir dir;
    const std::string cert = MakeCertificate(dir.path());
    // Skipped, not failed: a machine without the tool says nothing about the client.
    if (cert.empty()) GTEST_SKIP() << "openssl (the command) is not installed: no certificate for the test";
    server::ServerConfig config;
    config.certFile = cert;
    config.keyFile = (dir.path() / "key.pem").string();
    RunningBackend backend((dir.path() / "tls.db").string(), config);
    const std::string base = "https://127.0.0.1:" + std::to_string(backend.port);

    Server& s = MakeServer(base);
    engine::Log::BeginCapture();
    // Nothing has told the client to trust this certificate yet, so the connection has to be
    // refused, with the empty message of a lost connection.
    Outcome refused = Request(s, "Player/SaveToServer", true, "{}");
    const bool named = Logged(engine::Log::EndCapture(), "certificate");
    EXPECT_EQ(refused.failure, std::optional<std::optional<std::string>>(std::string()));
    EXPECT_TRUE(named) << "the failure names the certificate";
    // The handshake fails before a request is sent, so the store has seen nothing.
    EXPECT_EQ(backend.store->ReadStats().syncs, 0);

    // A self-signed certificate is its own issuer, so naming the file as the authority is enough.
    // The server is unchanged; only the client's trust differs from the refused attempt.
    s.RequestOptions.caFile = cert;
    Player& p = *Player::CurrentPlayer;
    // The start-up sync was already used up on the refused connection, so one is sent by hand; it
    // is the single sync counted below.
    PlayerHelpers::SendPlayerToServer(GameResult::None);
    StepUntil([&] { return p.Id > 0; });
    EXPECT_EQ(backend.store->ReadStats().syncs, 1);
}

}  // namespace
}  // namespace game
