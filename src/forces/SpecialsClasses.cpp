/*
 * Ties the names of the special units to their C++ types in the class registry, and two methods of
 * MovableFriend to names that scene events can use.
 */
#include "forces/SpecialsClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "forces/ArmouredBoat.h"
#include "forces/DestroyerNav.h"
#include "forces/FuelTruck.h"
#include "forces/Jammer.h"
#include "forces/MovableFriend.h"
#include "forces/ScudLuncher.h"
#include "forces/Torpedo.h"
#include "forces/TroopTruck.h"

namespace game {

void RegisterSpecialsClasses() {
    using engine::ClassRegistry;
    // The string is the key and is independent of the type's name. Torpedo's key equals what its
    // ClassName() returns, so keep the two in step.
    ClassRegistry::Register<TroopTruck>("TroopTruck");
    ClassRegistry::Register<MovableFriend>("MovableFriend");
    ClassRegistry::Register<Jammer>("Jammer");
    ClassRegistry::Register<FuelTruck>("FuelTruck");
    ClassRegistry::Register<Torpedo>("Torpedo");
    ClassRegistry::Register<ArmouredBoat>("ArmouredBoat");
    ClassRegistry::Register<Digny>("Digny");
    ClassRegistry::Register<ScudLuncher>("ScudLuncher");
    ClassRegistry::Register<DestroyerNav>("DestroyerNav");
    // The convoy friend waits for the level's scene events.
    ClassRegistry::RegisterMethod<MovableFriend>("Move", &MovableFriend::Move);
    ClassRegistry::RegisterMethod<MovableFriend>("MoveToIndex", &MovableFriend::MoveToIndex);
}

}  // namespace game
