/*
 * Reflects the slot list that equipment components have in common.
 */
#include "weapons/Equimpment.h"

namespace game {

void Equimpment::Reflect(Fields& f) {
    f("Slots", Slots);
}

}  // namespace game
