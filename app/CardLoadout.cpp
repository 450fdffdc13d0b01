/*
 * Puts catalogue cards straight into a player's equipment slots and lists the catalogue as text.
 * Equipping takes two passes over the items: the first looks up each card and counts slots without
 * writing, the second fills the slots, so a refused list changes nothing. The catalogue must be
 * loaded first, as both jobs read it through DataRepository.
 */
#include "CardLoadout.h"

#include <charconv>
#include <map>

#include "cards/DataRepository.h"
#include "profile/Player.h"

namespace app {
namespace {

const char* KindName(game::EquipmentType t) {
    switch (t) {
        case game::EquipmentType::Gun:
            return "Gun";
        case game::EquipmentType::Hydra:
            return "Hydra";
        case game::EquipmentType::Hellfire:
            return "Hellfire";
        case game::EquipmentType::Drone:
            return "Drone";
        case game::EquipmentType::Reinforcement:
            return "Reinforcement";
        case game::EquipmentType::SuperWeapon:
            return "SuperWeapon";
    }
    return "?";
}

// Returns a reference into the player, so writes through it change the profile. SuperWeapon leaves
// the switch and shares the final return with any value outside the enum.
game::EquipmentData& Record(game::Player& p, game::EquipmentType t) {
    switch (t) {
        case game::EquipmentType::Gun:
            return p.gunData;
        case game::EquipmentType::Hydra:
            return p.hydraData;
        case game::EquipmentType::Hellfire:
            return p.hellFireData;
        case game::EquipmentType::Drone:
            return p.droneData;
        case game::EquipmentType::Reinforcement:
            return p.reinforcementData;
        case game::EquipmentType::SuperWeapon:
            break;
    }
    return p.superWeaponData;
}

}  // namespace

bool EquipCards(const std::vector<std::string>& items, game::Player& player, std::string& error) {
    struct Placed {
        const game::Card* card;
        int level;
    };
    std::vector<Placed> placed;
    std::map<game::EquipmentType, size_t> used;
    for (const std::string& item : items) {
        const size_t colon = item.find(':');
        const std::string id = item.substr(0, colon);
        int level = 1;
        // A failed parse leaves level at 1; ParseCommandLine has already refused malformed levels.
        if (colon != std::string::npos) std::from_chars(item.data() + colon + 1, item.data() + item.size(), level);
        const game::Card* card = game::DataRepository::GetCard(id);
        if (!card) {
            error = "--equip: no card '" + id + "' (see --list-cards)";
            return false;
        }
        const size_t slots = Record(player, card->EquipmentType).Slots.size();
        // Counts before comparing, and repeated ids count each time: with 2 slots, the third card
        // makes 3 > 2 and is refused.
        if (++used[card->EquipmentType] > slots) {
            error = "--equip: '" + id + "' is one card too many for the " + KindName(card->EquipmentType) + " slots (" +
                    std::to_string(slots) + ")";
            return false;
        }
        placed.push_back({card, level});
    }
    // Only once every card fits does the profile change.
    std::map<game::EquipmentType, size_t> next;
    // Filling starts at slot 0 of each kind, whatever it held. The first pass proved every index
    // in range.
    for (const Placed& p : placed) {
        game::Slot& slot = Record(player, p.card->EquipmentType).Slots[next[p.card->EquipmentType]++];
        slot.isLocked = false;
        slot.isEmpty = false;
        slot.hasSelectedBuff = true;
        const game::CardData data{p.card->CardID, p.level};
        slot.SetSelectedCard(&data);
    }
    return true;
}

std::string CardListText() {
    std::string out;
    const game::CardsListSO* list = game::DataRepository::Catalogue();
    // Without a catalogue the list is empty text, not an error.
    if (!list) return out;
    for (const game::Buff& b : list->Buffs) out += b.CardID + "\tbuff\t" + KindName(b.EquipmentType) + "\n";
    for (const game::Support& s : list->Supports) out += s.CardID + "\tsupport\t" + KindName(s.EquipmentType) + "\n";
    return out;
}

}  // namespace app
