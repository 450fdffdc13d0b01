#include "weapons/DroneCameraEffect.h"

namespace game {

void DroneCameraEffect::Reflect(Fields& f) { f("droneMaterial", droneMaterial); }

}  // namespace game
