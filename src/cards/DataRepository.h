#pragma once
// Lookups of the card catalogue and of the player's own card records.

#include <string_view>

#include "cards/Card.h"

namespace game {

class Player;

class DataRepository {
public:
    DataRepository() = delete;

    static constexpr std::string_view kCatalogueAddress = "CardsList";

    // The scene's card manager's catalogue, else the one under kCatalogueAddress; null if none.
    static const CardsListSO* Catalogue();
    // The first buff with this id (exact comparison), else the first support, else null.
    static const Card* GetCard(std::string_view id);
    static const Buff* GetBuff(std::string_view id);
    static const Support* GetSupport(std::string_view id);
    // The player's record of the card: the card list first, then the slots of the equipment
    // kinds in the order Gun, Hydra, Hellfire, Drone, Reinforcement, SuperWeapon; null if none.
    static CardData* GetPlayerCardData(std::string_view id, Player* player = nullptr);
};

}  // namespace game
