/*
 * Stores the spawn point's taken flag under its content name.
 */
#include "core/SupportSpawnPoint.h"

namespace game {

void SupportSpawnPoint::Reflect(Fields& f) {
    f("isEquipied", isEquipied);
}

}  // namespace game
