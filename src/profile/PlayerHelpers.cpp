#include "profile/PlayerHelpers.h"

#include "engine/platform/Device.h"
#include "profile/Player.h"
#include "profile/Server.h"
#include "protocol/BackendRecords.h"

namespace game {

namespace {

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
    if (result != GameResult::None) {
        d.gunData = WeaponDTO(p.gunData);
        d.hydraData = WeaponDTO(p.hydraData);
        d.hellFireData = WeaponDTO(p.hellFireData);
        d.droneCards = SlotCards(p.droneData);
        if (const std::vector<CardData>* used = battleUsedSupports ? battleUsedSupports() : nullptr)
            for (const CardData& c : *used) d.usedSupports.push_back({c.ID, c.Level});
    }
    return d;
}

void PlayerHelpers::SendPlayerToServer(GameResult result) {
    Log::Debug("SendPlayerToServer({})", int(result));
    Player* player = Player::CurrentPlayer;
    Server* server = Server::THIS.Get();
    if (!engine::Device::InternetReachable() || !server || !player) return;
    player->SaveData = CompressedSaveFile();
    const std::string body = protocol::EncodePlayerServerDTO(BuildPlayerServerDTO(*player, result));
    server->SendServerRequest(
        "Player/SaveToServer", [](bool) { Log::Info("Player data sent to server"); }, nullptr, true, body);
    // The request holds its own copy.
    player->SaveData.clear();
}

}  // namespace game

namespace game {

std::string PlayerHelpers::CompressedSaveFile() {
    return "";
}

}  // namespace game
