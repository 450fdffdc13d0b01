/*
 * Converts the profile to and from its JSON record and finds a readable copy of it on disk.
 * Player::Reflect drives both directions, with a writer or a reader passed in, so the field list
 * exists once. Loading tries the record in the profile file first; if that record cannot be
 * parsed, the file is copied aside and the ".bak" file is tried. ReadStoredProfileJson is a
 * separate read-only path that checks the record without touching the live profile.
 */
#include "profile/PlayerStore.h"

#include <filesystem>

#include "engine/assets/JsonFields.h"
#include "engine/core/WallClock.h"
#include "profile/Consts.h"
#include "profile/Player.h"

namespace game {
namespace fs = std::filesystem;

const engine::SaveSettings& ProfileSaveSettings() {
    // One shared object, built on first use; the returned reference stays valid while the program
    // runs.
    static const engine::SaveSettings settings{};
    return settings;
}

engine::SaveDocument ProfileToJson(Player& player) {
    engine::SaveDocument out;
    WriteProfileJson(player, out);
    return out;
}

void WriteProfileJson(Player& player, engine::SaveDocument& out) {
    // The compressed copy for the back end is never stored inside the profile itself.
    std::string saveData;
    // The swap moves the packed text out without copying it, so Reflect sees an empty SaveData.
    // The second swap puts it back once the writer's block has ended.
    saveData.swap(player.SaveData);
    {
        engine::JsonWriter w(out, nullptr, false, true);
        player.Reflect(w);
    }
    saveData.swap(player.SaveData);
}

// The player may be partly filled when this returns false, since problems are looked at only after
// the whole read. Callers therefore pass a fresh Player and drop it on failure.
bool ProfileFromJson(const engine::SaveDocument& json, Player& player, std::string& reason) {
    if (!json.is_object()) {
        reason = "the stored profile is not a record";
        return false;
    }
    std::vector<engine::ContentProblem> problems;
    engine::ReadOptions options;
    options.unknownFieldsAreErrors = false;  // fields of newer builds are left alone
    engine::JsonReader r(json, problems, engine::ContentProblem{{}, "profile", {}, {}}, options);
    player.Reflect(r);
    r.Finish();
    if (problems.empty()) return true;
    const engine::ContentProblem& p = problems.front();
    // Only the first problem is reported, with "?" in place of a missing field name.
    reason = "field " + (p.field.empty() ? std::string("?") : p.field) + ": " + p.message;
    return false;
}

namespace {

// A copy of the profile file next to it, before anything writes over it.
std::string KeepAside(const std::string& path) {
    // Dashes and colons are dropped because a colon is not allowed in Windows file names:
    // 2024-05-01T10:20:30 becomes 20240501T102030.
    std::string compact;
    for (char c : engine::WallClock::FormatIso8601(engine::WallClock::Now()))
        if (c != '-' && c != ':') compact += c;
    std::string aside = path + ".unreadable-" + compact;
    std::error_code ec;
    // When the name is already taken, as by two copies within one second, "-2", "-3" and so on are
    // tried, so an earlier copy is not overwritten.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".unreadable-" + compact + "-" + std::to_string(n);
    fs::copy_file(path, aside, ec);
    // An empty result means the copy failed; the caller only logs it and goes on to the backup.
    return ec ? std::string() : aside;
}

}  // namespace

StoredProfile LoadStoredProfile() {
    using engine::SaveFiles;
    StoredProfile out;
    const engine::SaveOpenReport report = SaveFiles::OpenReport(Consts::SaveKey, ProfileSaveSettings());
    const engine::SaveDocument* stored = SaveFiles::Load(Consts::PlayerKey, Consts::SaveKey, ProfileSaveSettings());
    // No record and a readable file leave the state at its default, Missing. Unreadable is
    // reported only when opening the file itself went wrong.
    if (!stored) {
        if (report.unreadable) {
            out.state = StoredProfile::State::Unreadable;
            out.reason = report.reason;
        }
        return out;
    }
    auto player = std::make_unique<Player>();
    std::string reason;
    if (ProfileFromJson(*stored, *player, reason)) {
        out.state = StoredProfile::State::Loaded;
        out.player = std::move(player);
        out.fromBackup = report.fromBackup;
        return out;
    }
    // The file reads but its record is no profile: keep the file and try the backup.
    const std::string path = SaveFiles::PathOf(Consts::SaveKey);
    // Set in advance, so every exit below reports the failure unless the backup replaces it.
    out.state = StoredProfile::State::Unreadable;
    out.reason = reason;
    // In memory there is no file to copy and no backup to open.
    if (SaveFiles::InMemory()) {
        Log::Error("Profile cannot be read ({}); a new profile starts", reason);
        return out;
    }
    const std::string aside = KeepAside(path);
    Log::Error("Profile in '{}' cannot be read ({}); kept as '{}'", path, reason, aside);
    engine::SaveDocument backup;
    std::string backupReason;
    if (SaveFiles::ReadFile(path + ".bak", ProfileSaveSettings(), backup, backupReason)) {
        auto it = backup.find(Consts::PlayerKey);
        auto fromBackup = std::make_unique<Player>();
        if (it != backup.end() && ProfileFromJson(*it, *fromBackup, backupReason)) {
            Log::Warning("Profile in '{}': using its backup '{}'", path, path + ".bak");
            // The state changes to Loaded, but reason keeps telling why the main record was
            // refused.
            out.state = StoredProfile::State::Loaded;
            out.player = std::move(fromBackup);
            out.fromBackup = true;
            return out;
        }
    }
    return out;
}

bool ReadStoredProfileJson(const std::string& folder, engine::SaveDocument& out, std::string& reason) {
    const std::string path = (fs::path(folder) / Consts::SaveKey).string();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        reason = "no profile file '" + path + "'";
        return false;
    }
    engine::SaveDocument doc;
    std::string why;
    if (!engine::SaveFiles::ReadFile(path, ProfileSaveSettings(), doc, why)) {
        reason = "the profile file '" + path + "' cannot be read: " + why;
        return false;
    }
    auto it = doc.find(Consts::PlayerKey);
    if (it == doc.end()) {
        reason = "the profile file '" + path + "' holds no profile";
        return false;
    }
    // A throwaway player serves as the check. What the caller gets is the raw record, including
    // fields this build does not know.
    Player check;
    if (!ProfileFromJson(*it, check, why)) {
        reason = "the profile in '" + path + "' cannot be read: " + why;
        return false;
    }
    // Written only after all checks have passed, so a failed call leaves the caller's document as
    // it was.
    out = *it;
    return true;
}

}  // namespace game
