/*
 * Holds the BattleCards in use as a plain pointer, without owning it.
 */
#include "weapons/BattleCards.h"

namespace game {
namespace {
BattleCards* g_cards = nullptr;
}

BattleCards* BattleCards::Current() {
    return g_cards;
}
void BattleCards::Provide(BattleCards* cards) {
    g_cards = cards;
}

}  // namespace game
