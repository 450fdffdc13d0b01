#include "HeadlessRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "Boot.h"
#include "CardLoadout.h"
#include "ContentGate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/SaveFile.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/EventSystem.h"
#include "profile/Server.h"
#include "screens/GameResaultUi.h"
#include "services/MyAnalytics.h"

namespace app {
namespace {

using engine::Engine;
using engine::Log;
using engine::Time;

// A fixed step ties game time to the number of frames and not to the speed of the machine; the
// default limit of 1800 seconds is about 108,000 steps.
constexpr float kFrame = 1.f / 60.f;
constexpr double kDefaultMaxSeconds = 1800.0;  // a battle nobody ends still stops

// Picks the numbers out of the build list: "Level 12" is read from its seventh character on and
// gives 12, while "Level 3b" or "Level 0" is skipped. It needs the content loaded first.
std::vector<int> LevelNumbers() {
    std::vector<int> levels;
    for (const std::string& name : engine::AssetDatabase::BuildList()) {
        if (name.rfind("Level ", 0) != 0) continue;
        int n = 0;
        const char* b = name.data() + 6;
        const char* e = name.data() + name.size();
        auto [p, ec] = std::from_chars(b, e, n);
        if (ec == std::errc() && p == e && n > 0) levels.push_back(n);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

}  // namespace

std::string FindDataDir(const std::string& overrideDir, const std::string& argv0) {
    namespace fs = std::filesystem;
    // An override is taken unchecked; a wrong folder shows up later, when the content is read.
    if (!overrideDir.empty()) return overrideDir;
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
    // From /opt/game/bin/overhawk this tries /opt/game/bin, /opt/game, /opt and /. The root is its
    // own parent, so there the count ends the search, not the test for an empty path.
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        if (fs::exists(dir / "data" / "build.json", ec)) return (dir / "data").string();
        dir = dir.parent_path();
    }
    return "data";
}

int ListLevels(const Options& o, const std::string& dataDir) {
    if (!PrepareContent(o, dataDir)) return 1;
    for (int n : LevelNumbers()) std::printf("%d\n", n);
    return 0;
}

int ListCards(const Options& o, const std::string& dataDir) {
    if (!PrepareContent(o, dataDir)) return 1;
    std::fputs(CardListText().c_str(), stdout);
    return 0;
}

int RunContentCheck(const Options& o, const std::string& dataDir) {
    const CheckedContent content = LoadCheckedContent(o, dataDir);
    if (!content.report.ok()) {
        PrintProblems(content.report);
        return 1;
    }
    std::printf("content check passed: %zu levels\n", LevelNumbers().size());
    return 0;
}

int RunHeadlessBattle(const Options& o, const std::string& dataDir) {
    BattleSession session;
    if (!session.Begin(o, dataDir)) return session.FailureStatus();
    engine::EventSystem::layoutEveryFrame = false;  // nobody looks at the screens
    engine::Screen::watched = false;
    const auto wallStart = std::chrono::steady_clock::now();
    const double maxSeconds = o.maxSeconds.value_or(kDefaultMaxSeconds);
    bool first = true;
    while (!session.Decided() && Time::time < maxSeconds) {
        Engine::Step(kFrame);
        if (!session.AfterFrame()) return 1;
        if (std::exchange(first, false)) AwaitStartUpSync(o);
    }
    // Let the end of the battle play out for the frame that decided it.
    if (session.Decided()) Engine::Step(kFrame);
    session.PrintReport(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
    // A saved profile keeps what the battle paid: the result screen's reward is collected.
    if (session.Decided() && !engine::SaveFiles::InMemory())
        if (game::GameResaultUi* result = engine::FindObjectOfType<game::GameResaultUi>()) {
            result->CollectMoney();
            DeclineWinOffer();
        }
    FinishSyncs(o);
    return 0;
}

void StartBackEndClient(const Options& o) {
    if (o.serverUrl.empty() || game::Server::THIS) return;
    auto* server = engine::GameObject::Create("Server")->AddComponent<game::Server>();
    server->RemoteServerUrl = o.serverUrl;
    server->RequestOptions.caFile = o.serverCaFile;
}

void AwaitStartUpSync(const Options& o) {
    if (o.serverUrl.empty()) return;
    // Only the wait: the answer is queued for the main thread, and the next frame applies it
    // first, so the battle runs the same frames as without a back end.
    engine::WebRequest::WaitDelivered(engine::WebRequestOptions{}.totalTimeoutMs + 1000);
}

void FinishSyncs(const Options& o) {
    // The sync after the battle is on its way: give it its own timeout to land before exit.
    if (o.serverUrl.empty()) return;
    game::MyAnalytics::Flush();
    engine::WebRequest::FinishPending(engine::WebRequestOptions{}.totalTimeoutMs + 1000);
}

}  // namespace app
