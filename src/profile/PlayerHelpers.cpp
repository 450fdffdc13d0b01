/*
 * Turns the current profile into the back end's sync record, counts login days and rebuilds the
 * profile from a received copy. A report reads the profile file in compressed form into SaveData,
 * copies it with the other fields into the DTO and hands the encoded text to Server. A restore
 * goes the opposite way: decompress, decode, parse, and only then swap the current player and
 * write the file. All of it works on Player::CurrentPlayer, which the report and the day count
 * accept as null by doing nothing.
 */
#include "profile/PlayerHelpers.h"

#include "engine/core/WallClock.h"
#include "engine/platform/Compression.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"
#include "profile/FileHelpers.h"
#include "profile/Player.h"
#include "profile/PlayerStore.h"
#include "profile/Server.h"
#include "protocol/BackendRecords.h"

namespace game {

namespace {

// Slots without a selected card are skipped, so the list may be shorter than Slots and an index in
// it is not a slot number.
std::vector<protocol::CardDTO> SlotCards(const EquipmentData& equipment) {
    std::vector<protocol::CardDTO> cards;
    for (const Slot& slot : equipment.Slots)
        if (const CardData* c = slot.SelectedCard()) cards.push_back({c->ID, c->Level});
    return cards;
}

protocol::WeaponDataDTO WeaponDTO(const WeaponData& weapon) {
    return {weapon.Level, SlotCards(weapon)};
}

}  // namespace

protocol::PlayerServerDTO PlayerHelpers::BuildPlayerServerDTO(const Player& p, GameResult result) {
    protocol::PlayerServerDTO d;
    d.Id = p.Id;
    d.Email = p.Email;
    d.CurrentLevel = p.CurrentLevel;
    d.Gold = p.Gold;
    d.Cash = p.Cash;
    d.ConsecutiveLoginDays = p.ConsecutiveLoginDays;
    d.LoginDaysCount = p.LoginDaysCount;
    d.SaveData = p.SaveData;
    d.GameResult = int32_t(result);
    // Equipment and support cards go out only with a battle result; for None these fields keep
    // their defaults.
    if (result != GameResult::None) {
        d.gunData = WeaponDTO(p.gunData);
        d.hydraData = WeaponDTO(p.hydraData);
        d.hellFireData = WeaponDTO(p.hellFireData);
        d.droneCards = SlotCards(p.droneData);
        // Two nulls are possible here: no function installed, or a function that returns no list.
        // Both leave usedSupports empty.
        if (const std::vector<CardData>* used = battleUsedSupports ? battleUsedSupports() : nullptr)
            for (const CardData& c : *used) d.usedSupports.push_back({c.ID, c.Level});
    }
    return d;
}

void PlayerHelpers::SendPlayerToServer(GameResult result) {
    Log::Debug("SendPlayerToServer({})", int(result));
    Player* player = Player::CurrentPlayer;
    Server* server = Server::THIS.Get();
    if (!server || !player) return;
    // A back end on this machine needs no internet (development, tests).
    if (!engine::Network::InternetReachable() && !Server::IsLoopbackAddress(server->ApiUrl())) return;
    // SaveData must be filled before the DTO is built, because BuildPlayerServerDTO copies it from
    // the player. It is cleared again after sending, so the packed file does not stay in the live
    // profile.
    player->SaveData = CompressedSaveFile();
    const std::string body = protocol::EncodePlayerServerDTO(BuildPlayerServerDTO(*player, result));
    // The JSON body makes this a POST, and hidden = true keeps its messages off the screen.
    server->SendServerRequest(
        "Player/SaveToServer", [](bool) { Log::Info("Player data sent to server"); }, nullptr, true, body);
    // The request holds its own copy.
    player->SaveData.clear();
}

std::string PlayerHelpers::CompressedSaveFile() {
    return FileHelpers::ReadCompressToString(Consts::SaveKey).value_or("");
}

void PlayerHelpers::UpdateConsecutiveOpenGameDays() {
    using engine::WallClock;
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    const engine::Ticks today = WallClock::Today();
    const std::string last = engine::Preferences::GetString(Consts::LastLoginKey, "");
    if (const std::optional<engine::Ticks> parsed = WallClock::Parse(last)) {
        // Both sides are cut to whole days, so the hour of the launch plays no part. With a stored
        // date of 4 May and today 5 May, both counters rise by one; a second launch on 5 May
        // changes neither.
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
        // With no readable earlier date this launch counts as a first day, and both counters rise.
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
    // The profile is parsed into a separate object, so every refusal up to here leaves the current
    // player untouched.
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
    // The loop above leaves out the profile's key; that record is written here from the restored
    // player, so it includes the Email set above.
    Player::SavePlayer();
    return true;
}

}  // namespace game
