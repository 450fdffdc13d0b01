/*
 * Keeps an image effect pass on this object in step with the component's enabled state and its
 * material, with every change going through Apply.
 */
#include "weapons/DroneCameraEffect.h"

#include "engine/render/ImageEffect.h"

namespace game {

void DroneCameraEffect::SetMaterial(std::string material) {
    droneMaterial = std::move(material);
    Apply(isActiveAndEnabled());
}

void DroneCameraEffect::OnEnable() {
    Apply(true);
}

void DroneCameraEffect::OnDisable() {
    Apply(false);
}

void DroneCameraEffect::Apply(bool on) {
    GameObject* object = gameObject();
    engine::ImageEffect* pass = engine::ImageEffect::Find(object, kEffectName);
    if (!pass) {
        // The pass is created only when it would draw; once it exists it is switched on and off,
        // never removed here.
        if (!on || !DrawsThroughMaterial()) return;
        pass = object->AddComponent<engine::ImageEffect>();
        pass->SetEffect(kEffectName);
    }
    pass->SetMaterial(droneMaterial);
    pass->SetEnabled(on && DrawsThroughMaterial());
}

void DroneCameraEffect::Reflect(Fields& f) {
    f("droneMaterial", droneMaterial);
}

}  // namespace game
