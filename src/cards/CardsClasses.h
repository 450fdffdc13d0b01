#pragma once

namespace game {

// The card subsystem's content classes, and its buff behaviour registry.
void RegisterCardsClasses();
// The card catalogue's content rules.
void AddCardContentRules();

}  // namespace game
