/*
 * Ties the names that content uses to the component types for entities, health, targets and the
 * wave factory. Each string is the lookup key, separate from the C++ identifier, so renaming a
 * class here must leave its string as it is or content that uses the name no longer finds it.
 */
#include "forces/ForcesClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "forces/Entity.h"
#include "forces/EntityForceData.h"
#include "forces/EntityManager.h"
#include "forces/ForceFactory.h"
#include "forces/Health.h"
#include "forces/HealthUi.h"
#include "forces/IVehicle.h"
#include "forces/InjuredSoldier.h"
#include "forces/TargetEntity.h"

namespace game {

void RegisterForcesClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<EntityForceData>("EntityForceData");
    ClassRegistry::Register<Health>("Health");
    ClassRegistry::Register<Entity>("Entity");
    ClassRegistry::Register<IVehicle>("IVehicle");
    ClassRegistry::Register<TargetEntity>("TargetEntity");
    ClassRegistry::Register<InjuredSoldier>("InjuredSoldier");
    ClassRegistry::Register<EntityManager>("EntityManager");
    ClassRegistry::Register<ForceFactory>("ForceFactory");
    ClassRegistry::Register<HealthUi>("HealthUi");
}

}  // namespace game
