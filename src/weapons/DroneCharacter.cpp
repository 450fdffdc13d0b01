/*
 * Switches the mesh and the indicator on or off together, skipping whichever is unset, so a point
 * may have just one of them.
 */
#include "weapons/DroneCharacter.h"

namespace game {

void DroneCharacter::SetVisible(bool visible) {
    if (GameObject* mesh = CharacterMesh.Get()) mesh->SetActive(visible);
    if (GameObject* indicator = CharacterIndicator.Get()) indicator->SetActive(visible);
}

void DroneCharacter::Reflect(Fields& f) {
    f("CameraLocation", CameraLocation);
    f("CharacterMesh", CharacterMesh);
    f("CharacterIndicator", CharacterIndicator);
}

}  // namespace game
