/*
 * Shows the pooled "ExplosiveBarrel" effect at the barrel's position when it blows up.
 */
#include "forces/ExplosiveBarrel.h"

#include "services/ObjectPoolingManager.h"

namespace game {

void ExplosiveBarrel::PooledBlast() {
    ObjectPoolingManager::Show("ExplosiveBarrel", transform().Position(), false);
}

}  // namespace game
