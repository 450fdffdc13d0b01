/*
 * Registers four component classes under the names content files use for them. The strings must
 * keep matching the content, whatever the C++ classes are called.
 */
#include "forces/ForcesClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "forces/ForceFactory.h"
#include "forces/InjuredSoldier.h"
#include "forces/TargetEntity.h"
#include "forces/Warmth.h"

namespace game {

void RegisterForcesClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<TargetEntity>("TargetEntity");
    ClassRegistry::Register<InjuredSoldier>("InjuredSoldier");
    ClassRegistry::Register<ForceFactory>("ForceFactory");
    ClassRegistry::Register<Warmth>("Warmth");
}

}  // namespace game
