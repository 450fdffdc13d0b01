/*
 * Stores a copy of the chosen card with its id beside it, then saves the profile. Flags such as
 * isEmpty and hasSelectedBuff are left to the caller.
 */
#include "profile/Slot.h"

#include "profile/Player.h"

namespace game {

void Slot::SetSelectedCard(const CardData* card) {
    SelectedCardData = card ? *card : CardData{"", 0};
    SelectedCardId = card ? card->ID : std::string();
    Player::SavePlayer();
}

void Slot::Reflect(Fields& f) {
    f("isLocked", isLocked);
    f("isEmpty", isEmpty);
    f("hasSelectedBuff", hasSelectedBuff);
    f("isPurchasable", isPurchasable);
    f("isVIP", isVIP);
    f("SelectedCardData", SelectedCardData);
    f("SelectedCardId", SelectedCardId);
}

}  // namespace game
