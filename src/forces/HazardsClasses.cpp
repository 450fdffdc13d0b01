/*
 * Registers the missile, battery, prop and wreck effect classes with the class registry, plus one
 * bridge method that scene events can call by name. Content has to be loaded after this has run,
 * or these names are unknown to it.
 */
#include "forces/HazardsClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "forces/Apache_missle.h"
#include "forces/DeadSoldierMaterialFadeEffect.h"
#include "forces/DestroyableBridge.h"
#include "forces/ExplodePeaces.h"
#include "forces/ExplodeUpAndBlowUp.h"
#include "forces/ExplosiveBarrel.h"
#include "forces/ExplosiveCar.h"
#include "forces/MissleBase.h"
#include "forces/MissleLucnerMissle.h"
#include "forces/MissleLuncher.h"
#include "forces/ScudLuncher_Missle.h"

namespace game {

void RegisterHazardsClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<MissleBase>("MissleBase");
    // The string is the name content uses and may differ from the C++ one: ApacheMissle goes by
    // Apache_missle, and ScudLuncherMissle by ScudLuncher_Missle. Renaming a class is harmless;
    // changing its string is not.
    ClassRegistry::Register<ApacheMissle>("Apache_missle");
    ClassRegistry::Register<ScudLuncherMissle>("ScudLuncher_Missle");
    ClassRegistry::Register<MissleLucnerMissle>("MissleLucnerMissle");
    ClassRegistry::Register<MissleLuncher>("MissleLuncher");
    ClassRegistry::Register<ExplosiveBarrel>("ExplosiveBarrel");
    ClassRegistry::Register<ExplosiveCar>("ExplosiveCar");
    ClassRegistry::Register<DestroyableBridge>("DestroyableBridge");
    ClassRegistry::Register<ExplodePeaces>("ExplodePeaces");
    ClassRegistry::Register<ExplodeUpAndBlowUp>("ExplodeUpAndBlowUp");
    ClassRegistry::Register<DeadSoldierMaterialFadeEffect>("DeadSoldierMaterialFadeEffect");
    // Scene event: the destroyer's ram.
    ClassRegistry::RegisterMethod<DestroyableBridge>("Destroy", &DestroyableBridge::Destroy);
}

}  // namespace game
