#pragma once
// The --equip and --list-cards debug flags: cards from the catalogue put straight into the
// battle profile's slots, and the catalogue listed.

#include <string>
#include <vector>

namespace game {
class Player;
}

namespace app {

// Each "ID[:LEVEL]" goes into the next free slot of its card's slot kind, unlocked, at that
// level. False, with the reason naming the card, for an unknown id or more cards than the kind
// has slots; the profile is left untouched then.
bool EquipCards(const std::vector<std::string>& items, game::Player& player, std::string& error);

// One line per card: id, "buff" or "support", slot kind, separated by tabs.
std::string CardListText();

}  // namespace app
