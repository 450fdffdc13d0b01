/*
 * Passes a card's id and level by name to a Fields visitor.
 */
#include "profile/CardData.h"

namespace game {

void CardData::Reflect(Fields& f) {
    f("ID", ID);
    f("Level", Level);
}

}  // namespace game
