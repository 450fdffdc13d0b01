/*
 * Enters the core's component and data classes in the engine's ClassRegistry, each as a C++ type
 * paired with a name string. It is one flat pass that reads no other state.
 */
#include "core/CoreClasses.h"

#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/ExplosionPushHost.h"
#include "core/Health.h"
#include "core/HealthUi.h"
#include "core/IVehicle.h"
#include "core/LevelData.h"
#include "core/SupportSpawnPoint.h"
#include "core/Ticker.h"
#include "engine/assets/ClassRegistry.h"

namespace game {

void RegisterCoreClasses() {
    using engine::ClassRegistry;
    // The string repeats what the class returns from ClassName(), as EntityForceData shows, so
    // change both together.
    ClassRegistry::Register<EntityForceData>("EntityForceData");
    ClassRegistry::Register<Health>("Health");
    ClassRegistry::Register<Entity>("Entity");
    ClassRegistry::Register<IVehicle>("IVehicle");
    ClassRegistry::Register<EntityManager>("EntityManager");
    ClassRegistry::Register<HealthUi>("HealthUi");
    ClassRegistry::Register<LevelData>("LevelData");
    ClassRegistry::Register<Ticker>("Ticker");
    ClassRegistry::Register<SupportSpawnPoint>("SupportSpawnPoint");
    ClassRegistry::Register<ExplosionPushHost>("ExplosionPushHost");
}

}  // namespace game
