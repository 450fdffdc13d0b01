#pragma once
// One card slot of an equipment record, stored inline in the profile.

#include <string>

#include "Common.h"
#include "profile/CardData.h"

namespace game {

struct Slot {
    bool isLocked = true;
    bool isEmpty = false;          // unlocked and holding no card
    bool hasSelectedBuff = false;  // holds a card
    bool isPurchasable = false;
    bool isVIP = false;  // never changed by the game
    // The card in the slot, kept inline; an empty ID means no card (card ids are never empty).
    CardData SelectedCardData{"", 0};
    std::string SelectedCardId;  // empty: none

    const CardData* SelectedCard() const { return SelectedCardData.ID.empty() ? nullptr : &SelectedCardData; }
    // Sets the card (null clears it) and its id, and saves the profile.
    void SetSelectedCard(const CardData* card);

    void Reflect(Fields& f);
};

}  // namespace game
