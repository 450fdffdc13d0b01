#include "profile/PlayerHelpers.h"

#include "engine/core/WallClock.h"
#include "engine/platform/Compression.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"
#include "profile/FileHelpers.h"
#include "profile/Player.h"
#include "profile/PlayerStore.h"

namespace game {

void PlayerHelpers::SendPlayerToServer(GameResult result) {
    Log::Debug("SendPlayerToServer({}): no back-end client yet", int(result));
}

void PlayerHelpers::UpdateConsecutiveOpenGameDays() {
    using engine::WallClock;
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    const engine::Ticks today = WallClock::Today();
    const std::string last = engine::Preferences::GetString(Consts::LastLoginKey, "");
    if (const std::optional<engine::Ticks> parsed = WallClock::Parse(last)) {
        const engine::Ticks day = WallClock::DateOf(*parsed);
        if (day + WallClock::TicksPerDay == today) {
            p->ConsecutiveLoginDays += 1;
            Player::SavePlayer();
        }
        if (day != today) {
            p->LoginDaysCount += 1;
            Player::SavePlayer();
        }
    } else {
        p->ConsecutiveLoginDays += 1;
        Player::SavePlayer();
        p->LoginDaysCount += 1;
        Player::SavePlayer();
    }
    // An invariant form, so a change of the device's language or calendar cannot misread it.
    engine::Preferences::SetString(Consts::LastLoginKey, WallClock::FormatIso8601(today));
    engine::Preferences::Save();
}

bool PlayerHelpers::RestorePlayer(const Player& received) {
    std::string file;
    std::string error;
    if (!FileHelpers::DecompressToMemory(received.SaveData, file, error)) {
        Log::Error("Decompression failed: {}", error);
        return false;
    }
    engine::SaveDocument doc;
    if (!engine::SaveFormat::Decode(file, ProfileSaveSettings(), doc, error)) {
        Log::Error("Restore refused: the received save file {}", error);
        return false;
    }
    auto stored = doc.find(Consts::PlayerKey);
    auto restored = std::make_unique<Player>();
    if (stored == doc.end() || !ProfileFromJson(*stored, *restored, error)) {
        Log::Error("Restore refused: the received save file holds no profile ({})",
                   stored == doc.end() ? "no \"Player\" key" : error);
        return false;
    }
    restored->Email = received.Email;
    Player::SetCurrent(std::move(restored));
    // The whole received file replaces ours, through the same crash-safe write as any save.
    for (auto& [key, value] : doc.items())
        if (key != Consts::PlayerKey) engine::SaveFiles::Save(key, value, Consts::SaveKey, ProfileSaveSettings());
    Player::SavePlayer();
    return true;
}

}  // namespace game
