/*
 * Pairs text names with C++ types, first the engine's render components and then the game's own,
 * and afterwards pairs method names with member functions of two of those types. Content refers to
 * a class or method by its string, while the code uses the type or member pointer beside it. The
 * compiler checks only the C++ side, so a renamed class or method can keep its old string and
 * existing content still matches.
 */
#include "weapons/WeaponsClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "weapons/BattleCards.h"
#include "weapons/Drone.h"
#include "weapons/DroneCameraEffect.h"
#include "weapons/DroneCharacter.h"
#include "weapons/DroneCinematic.h"
#include "weapons/DroneGlitch.h"
#include "weapons/DroneManager.h"
#include "weapons/Equimpment.h"
#include "weapons/EquipmentManager.h"
#include "weapons/JammerEffect.h"
#include "weapons/RotorRotator.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponImpact.h"

namespace game {

void RegisterWeaponsClasses() {
    using engine::ClassRegistry;
    // The render layer does not depend on the asset layer's registry, so its data components
    // the drone uses are named here.
    ClassRegistry::Register<engine::Camera>("Camera");
    ClassRegistry::Register<engine::Light>("Light");
    ClassRegistry::Register<engine::LineRenderer>("LineRenderer");
    ClassRegistry::Register<engine::ImageEffect>("ImageEffect");
    ClassRegistry::Register<engine::Animation>("Animation");

    // The string is what content has to match, so a change to its spelling must be made in the
    // content files as well.
    ClassRegistry::Register<Equimpment>("Equimpment");
    ClassRegistry::Register<Weapon>("Weapon");
    ClassRegistry::Register<ImpactTable>("ImpactTable");
    ClassRegistry::Register<EquipmentManager>("EquipmentManager");
    ClassRegistry::Register<BattleSupport>("BattleSupport");
    ClassRegistry::Register<Drone>("Drone");
    ClassRegistry::Register<DroneManager>("DroneManager");
    ClassRegistry::Register<DroneCharacter>("DroneCharacter");
    ClassRegistry::Register<DroneCinematic>("DroneCinematic");
    ClassRegistry::Register<DroneGlitch>("DroneGlitch");
    ClassRegistry::Register<JammerEffect>("JammerEffect");
    ClassRegistry::Register<RotorRotator>("RotorRotator");
    ClassRegistry::Register<DroneCameraEffect>("DroneCameraEffect");

    // The battle screen's zoom, vantage-point and vision buttons.
    ClassRegistry::RegisterMethod<Drone>("CameraZoom", &Drone::CameraZoom);
    ClassRegistry::RegisterMethod<DroneManager>("SwitchCamera", &DroneManager::SwitchCamera);
    // The battle screen layout test presses the HUD's VisionButton and expects DroneManager's
    // GrayScale to have changed.
    ClassRegistry::RegisterMethod<DroneManager>("ToggleVision", &DroneManager::ToggleVision);
}

}  // namespace game
