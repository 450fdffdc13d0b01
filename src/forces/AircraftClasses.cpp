/*
 * Ties the helicopter, plane and parachute types to the names content files use for them, then
 * exposes a few of their methods by name. Types are registered first and the methods after them,
 * so a method's class is already known when its name is added.
 */
#include "forces/AircraftClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "forces/Apache.h"
#include "forces/BlackHawk.h"
#include "forces/CargoPlane.h"
#include "forces/ChnikHeliFriend.h"
#include "forces/CopterBase.h"
#include "forces/FriendCargoPlane.h"
#include "forces/Parachute.h"
#include "forces/ShooterCopterBase.h"
#include "forces/TransportCopter.h"

namespace game {

void RegisterAircraftClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<CopterBase>("CopterBase");
    ClassRegistry::Register<ShooterCopterBase>("ShooterCopterBase");
    ClassRegistry::Register<LittleBird>("LittleBird");
    ClassRegistry::Register<Apache>("Apache");
    ClassRegistry::Register<BlackHawk>("BlackHawk");
    // This name is also matched as text outside the registry: the autopilot's threat table lists
    // ChinookHeli and Halo as carriers.
    ClassRegistry::Register<ChinookHeli>("ChinookHeli");
    ClassRegistry::Register<Halo>("Halo");
    ClassRegistry::Register<Parachute>("Parachute");
    ClassRegistry::Register<CargoPlane>("CargoPlane");
    ClassRegistry::Register<ChnikHeliFriend>("ChnikHeliFriend");
    ClassRegistry::Register<FriendCargoPlane>("FriendCargoPlane");
    // The friendly aircraft wait for the level's scene events.
    ClassRegistry::RegisterMethod<ChnikHeliFriend>("Fly", &ChnikHeliFriend::Fly);
    // Methods are registered per class, so the same name Move leads to a different function for
    // the helicopter and the plane.
    ClassRegistry::RegisterMethod<ChnikHeliFriend>("Move", &ChnikHeliFriend::Move);
    ClassRegistry::RegisterMethod<FriendCargoPlane>("Move", &FriendCargoPlane::Move);
}

}  // namespace game
