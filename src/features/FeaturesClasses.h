#pragma once
// The rewards and live features: supply drops, daily missions, daily rewards, the store, offers,
// energy refills, VIP and adverts.

namespace game {

// Makes the features' data classes known to content files.
void RegisterFeaturesClasses();
// Their content rules (every rarity with a weight has a card, the calendar, the offer lists).
void AddFeaturesContentRules();

}  // namespace game
