/*
 * Answers card queries by scanning the catalogue's lists from the front on every call and keeps no
 * index of its own. A general card lookup tries the buffs before the supports, while a player's
 * record comes from the player object. Results are pointers to data owned elsewhere, or null when
 * nothing matches.
 */
#include "cards/DataRepository.h"

#include "cards/CardManager.h"
#include "engine/assets/AssetDatabase.h"
#include "profile/Player.h"

namespace game {

const CardsListSO* DataRepository::Catalogue() {
    // Falling through to the address covers both a scene without a manager and a manager whose
    // list is unset.
    if (const CardManager* m = CardManager::instance.Get())
        if (const CardsListSO* list = m->buffListSO.Get()) return list;
    return engine::AssetDatabase::Get<CardsListSO>(kCatalogueAddress);
}

const Buff* DataRepository::GetBuff(std::string_view id) {
    if (const CardsListSO* list = Catalogue())
        for (const Buff& b : list->Buffs)
            if (b.CardID == id) return &b;
    return nullptr;
}

const Support* DataRepository::GetSupport(std::string_view id) {
    if (const CardsListSO* list = Catalogue())
        for (const Support& s : list->Supports)
            if (s.CardID == id) return &s;
    return nullptr;
}

const Card* DataRepository::GetCard(std::string_view id) {
    if (const Buff* b = GetBuff(id)) return b;
    return GetSupport(id);
}

CardData* DataRepository::GetPlayerCardData(std::string_view id, Player* player) {
    if (!player) player = Player::CurrentPlayer;
    return player ? player->GetPlayerCardData(id) : nullptr;
}

}  // namespace game
