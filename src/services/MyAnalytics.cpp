/*
 * Builds analytics event records and sends each one two ways: as a line in the local event log,
 * and through an in-memory queue to the back end. The report methods, called directly or through
 * the profile subscriptions that Install makes, fill in a record and pass it to Report, which
 * stamps, logs and queues it. Once the queue holds a full batch, Report calls Flush, which keeps
 * at most one request under way. Settings, queue and subscription tokens live in one shared State.
 * Install must run before the profile events it is meant to catch.
 */
#include "services/MyAnalytics.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>

#include "engine/core/WallClock.h"
#include "engine/platform/SaveFile.h"
#include "profile/Player.h"
#include "profile/Server.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Limit on reports waiting in memory, for instance while there is no server; past it the oldest
// are dropped from the queue, though not from the local log.
constexpr size_t kMaxPending = 1000;
constexpr const char* kLogFile = "analytics.jsonl";

struct State {
    AnalyticsSettings settings;
    std::string userId;
    // A deque, because new reports join at the back while sent, dropped and returned ones leave or
    // enter at the front.
    std::deque<protocol::AnalyticsEventDTO> pending;
    // True from the moment Flush hands over a batch until one of its callbacks runs; Flush does
    // nothing meanwhile.
    bool sending = false;
    // Needed to unsubscribe; they mean something only while `installed` is true.
    EventToken resourceToken = 0, launchToken = 0, firstLaunchToken = 0;
    bool installed = false;
};

// Built on first use, so a call made during static initialisation still finds a constructed state.
State& S() {
    static State s;
    return s;
}

std::string Now() {
    return engine::WallClock::FormatIso8601(engine::WallClock::Now());
}

// One line to the local log; the file is rotated to "analytics.1.jsonl" past its size limit.
void Append(const std::string& line) {
    const std::string path = MyAnalytics::LogPath();
    if (path.empty()) return;
    std::error_code ec;
    // The size is checked before writing, counting the newline. With the default limit of 1048576,
    // a file of 1048500 bytes and a line of 80 characters give 1048581, so the file is rotated
    // first. A file that doesn't exist yet skips the check.
    if (fs::exists(path, ec) && fs::file_size(path, ec) + line.size() + 1 > S().settings.logRotateBytes) {
        // The rename replaces an earlier rotated file, so one old log is kept. If it fails, the
        // line below still goes to the current file, which then grows past the limit.
        fs::rename(path, engine::SaveFiles::PathOf("analytics.1.jsonl"), ec);
        if (ec) Log::Warning("Analytics: cannot rotate {}: {}", path, ec.message());
    }
    // Opened for each line and closed on return, so this function holds no handle when a later
    // call renames the file. Binary mode keeps the newline at the one byte counted above.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) Log::Warning("Analytics: cannot write {}", path);
}

// The single way into both the log and the queue. The line is encoded and written before the
// record is moved into the queue, so a report later dropped or never sent has already been offered
// to the local log.
void Report(protocol::AnalyticsEventDTO e) {
    e.Time = Now();
    const std::string line = protocol::EncodeEvent(e);
    Log::Debug("Analytics: {}", line);
    Append(line);
    auto& pending = S().pending;
    pending.push_back(std::move(e));
    while (pending.size() > kMaxPending) pending.pop_front();
    if (pending.size() >= S().settings.batchSize) MyAnalytics::Flush();
}

protocol::AnalyticsEventDTO Design(std::string name, std::string attributionId, const MyAnalytics::Attributes& a = {}) {
    protocol::AnalyticsEventDTO e;
    e.Kind = "design";
    e.Name = std::move(name);
    e.Attributes = a;
    // Added after the caller's attributes are copied, so it replaces an "event_id" among them. An
    // empty identifier adds no attribute at all.
    if (!attributionId.empty()) e.Attributes["event_id"] = std::move(attributionId);
    return e;
}

void Resource(bool spend, ResourceCurrency c, int amount, ResourceType t, const std::string& name) {
    protocol::AnalyticsEventDTO e;
    e.Kind = "resource";
    e.Name = spend ? "SpendResource" : "EarnResource";
    e.Flow = spend ? "Sink" : "Source";
    e.Currency = ToString(c);
    e.Amount = amount;
    e.ItemType = ToString(t);
    e.ItemId = name;
    // The amount is repeated under the item's own name: 50 spent on an item "x" adds the attribute
    // "x" with the value "50".
    if (!name.empty()) e.Attributes[name] = std::to_string(amount);
    Report(std::move(e));
}

bool ReadSettings(const std::string& file, AnalyticsSettings& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot be read; attribution events go without identifiers", file);
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // Parsing runs with exceptions off, so malformed text gives a discarded value, which also
    // fails this test.
    if (!j.is_object()) {
        Log::Error("{}: not a JSON object", file);
        return false;
    }
    bool ok = true;
    // A bad field clears `ok` but doesn't stop the reading, so one run reports every faulty text
    // field and still takes the good ones.
    auto text = [&](const nlohmann::json& o, const char* key, const std::string& where, std::string& dst) {
        if (o.contains(key) && o[key].is_string()) {
            dst = o[key].get<std::string>();
        } else {
            Log::Error("{}: \"{}{}\" is missing or not a string", file, where, key);
            ok = false;
        }
    };
    // The conditional yields a temporary, which the reference keeps alive to the end of the
    // function. With no "attribution" object, the empty one makes each of the four lookups below
    // log its own missing field.
    const nlohmann::json& a =
        j.contains("attribution") && j["attribution"].is_object() ? j["attribution"] : nlohmann::json::object();
    text(a, "launch", "attribution.", out.launchEventId);
    text(a, "firstAppOpen", "attribution.", out.firstAppOpenEventId);
    text(a, "guideStarted", "attribution.", out.guideStartedEventId);
    text(a, "guideCompleted", "attribution.", out.guideCompletedEventId);
    text(j, "installStore", "", out.installStore);
    // Optional, unlike the texts: a missing, negative, fractional or zero value silently leaves
    // the default.
    if (j.contains("batchSize") && j["batchSize"].is_number_unsigned() && j["batchSize"].get<size_t>() > 0)
        out.batchSize = j["batchSize"].get<size_t>();
    // Raised to at least 4096, so a setting of 100 doesn't rotate the log at nearly every line.
    if (j.contains("logRotateBytes") && j["logRotateBytes"].is_number_unsigned())
        out.logRotateBytes = std::max<size_t>(4096, j["logRotateBytes"].get<size_t>());
    return ok;
}

}  // namespace

// Removes earlier subscriptions first, so a repeated call doesn't report everything twice. The
// result speaks only of the settings: after false the subscriptions are still made and reports
// still flow.
bool MyAnalytics::Install(const std::string& settingsFile) {
    Uninstall();
    State& s = S();
    s.settings = AnalyticsSettings{};
    const bool ok = ReadSettings(settingsFile, s.settings);
    s.resourceToken = Player::onResource.Add([](const ResourceReport& r) {
        if (r.spend)
            SpendResource(r.currency, r.amount, r.reason, r.itemId);
        else
            EarnResource(r.currency, r.amount, r.reason, r.itemId);
    });
    s.launchToken = Player::onLaunch.Add([] { LogOnLaunchEvents(); });
    s.firstLaunchToken = Player::onFirstLaunch.Add([] {
        SetUserInstallStore();
        OnFirstAppOpen();
    });
    s.installed = true;
    return ok;
}

// Does nothing unless installed. Queued reports are discarded, not sent, so a caller that wants
// them delivered flushes beforehand.
void MyAnalytics::Uninstall() {
    State& s = S();
    if (!s.installed) return;
    Player::onResource.Remove(s.resourceToken);
    Player::onLaunch.Remove(s.launchToken);
    Player::onFirstLaunch.Remove(s.firstLaunchToken);
    s.pending.clear();
    s.installed = false;
}

const AnalyticsSettings& MyAnalytics::Settings() {
    return S().settings;
}

void MyAnalytics::LogProgression(ProgressionStatus status, int level) {
    protocol::AnalyticsEventDTO e;
    e.Kind = "progression";
    e.Name = "Progression";
    e.Status = ToString(status);
    e.Level = level;
    // The level is also stored under the status name: completing level 7 gives the attribute
    // "Complete" with the value "7".
    e.Attributes[e.Status] = std::to_string(level);
    Report(std::move(e));
}

void MyAnalytics::EarnResource(ResourceCurrency c, int amount, ResourceType t, const std::string& name) {
    Resource(false, c, amount, t, name);
}

void MyAnalytics::SpendResource(ResourceCurrency c, int amount, ResourceType t, const std::string& name) {
    Resource(true, c, amount, t, name);
}

void MyAnalytics::SetUserId(const std::string& userId) {
    S().userId = userId;
    // The device id identifies the player: the log shows only its start.
    Log::Debug("Analytics: user id {}…", userId.substr(0, 4));
}

void MyAnalytics::LogOnLaunchEvents() {
    Report(Design("app_open", S().settings.launchEventId));
}

void MyAnalytics::OnFirstAppOpen() {
    Report(Design("first_app_open", S().settings.firstAppOpenEventId));
}

void MyAnalytics::SetUserInstallStore() {
    Report(Design("install_store", "", {{"install_store", S().settings.installStore}}));
}

void MyAnalytics::LogOnGuideStartEvents(const Attributes& attributes) {
    Report(Design("onboarding_guide_started", S().settings.guideStartedEventId, attributes));
}

void MyAnalytics::LogOnGuideCompleteEvents(const Attributes& attributes) {
    Report(Design("onboarding_guide_completed", S().settings.guideCompletedEventId, attributes));
}

// Sends one batch from the front of the queue, at most kMaxEventsPerBatch reports; the rest wait
// for a later call, because a finished request doesn't start the next. Without a server the queue
// is left as it is.
void MyAnalytics::Flush() {
    State& s = S();
    Server* server = Server::THIS.Get();
    if (!server || s.sending || s.pending.empty()) return;
    const size_t n = std::min(s.pending.size(), protocol::kMaxEventsPerBatch);
    // Shared with the failure callback, which needs the records after this function has returned.
    auto batch =
        std::make_shared<std::vector<protocol::AnalyticsEventDTO>>(s.pending.begin(), s.pending.begin() + long(n));
    s.pending.erase(s.pending.begin(), s.pending.begin() + long(n));
    // Set before the request goes out, so that a callback running inside the call isn't
    // overwritten afterwards.
    s.sending = true;
    server->SendServerRequest(
        "Analytics/Events", [](bool) { S().sending = false; }, nullptr, true, protocol::EncodeEventBatch(*batch),
        nullptr,
        [batch](const std::optional<std::string>&) {
            // Kept for the next batch, ahead of newer reports.
            State& st = S();
            st.sending = false;
            // Going back in front keeps the queue in time order, so the trim below takes the
            // oldest first: 20 returned to 990 waiting make 1010, and ten of the returned ones are
            // dropped.
            st.pending.insert(st.pending.begin(), batch->begin(), batch->end());
            while (st.pending.size() > kMaxPending) st.pending.pop_front();
        });
}

size_t MyAnalytics::Pending() {
    return S().pending.size();
}

std::string MyAnalytics::LogPath() {
    return engine::SaveFiles::InMemory() ? std::string() : engine::SaveFiles::PathOf(kLogFile);
}

// The switches here have no default label, which lets a compiler that checks enum switches point
// out an enumerator without a name. The return after each covers values outside the enum.
const char* ToString(ResourceCurrency c) {
    switch (c) {
        case ResourceCurrency::other:
            return "other";
        case ResourceCurrency::gold:
            return "gold";
        case ResourceCurrency::cash:
            return "cash";
        case ResourceCurrency::energy:
            return "energy";
        case ResourceCurrency::card:
            return "card";
        case ResourceCurrency::gold_cash:
            return "gold_cash";
    }
    return "other";
}

const char* ToString(ResourceType t) {
    switch (t) {
        case ResourceType::shop:
            return "shop";
        case ResourceType::mission_reward:
            return "mission_reward";
        case ResourceType::ad:
            return "ad";
        case ResourceType::goal_reward:
            return "goal_reward";
        case ResourceType::upgrade_card:
            return "upgrade_card";
        case ResourceType::unlock_card:
            return "unlock_card";
        case ResourceType::refill_energy:
            return "refill_energy";
        case ResourceType::unlock_slot:
            return "unlock_slot";
        case ResourceType::weapon_unlock:
            return "weapon_unlock";
        case ResourceType::weapon_upgrade:
            return "weapon_upgrade";
        case ResourceType::mission_enter:
            return "mission_enter";
        case ResourceType::daily_reward:
            return "daily_reward";
    }
    return "shop";
}

const char* ToString(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Start";
}

}  // namespace game
