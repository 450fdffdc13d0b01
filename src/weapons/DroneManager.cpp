/*
 * Places the drone at one of several vantage points and switches the camera between its gray-scale
 * and night-vision effects. Start finds the references that were not set, builds the point list
 * from the children and takes the first point. Vision changes, whether from the player's toggle or
 * the jammer's events, only set a flag and then go through UpdateVision, which works out the whole
 * state from GrayScale and JammerActive.
 */
#include "weapons/DroneManager.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "weapons/Drone.h"
#include "weapons/DroneCharacter.h"
#include "weapons/JammerEffect.h"

namespace game {

void DroneManager::Start() {
    Instance = this;
    if (!Drone) Drone = game::Drone::instance ? game::Drone::instance.Get() : FindObjectOfType<game::Drone>();
    if (!JammerEffect)
        JammerEffect =
            game::JammerEffect::Instance ? game::JammerEffect::Instance.Get() : FindObjectOfType<game::JammerEffect>();
    if (game::JammerEffect* jammer = JammerEffect.Get()) {
        jammer->ShowEvent.Add(this, &DroneManager::OnJammerActive);
        jammer->EndEvent.Add(this, &DroneManager::OnJammerDeactive);
    }
    // Resolved after Drone, because the drone's own camera is preferred to the main one.
    if (!Camera) Camera = Drone && Drone->cam ? Drone->cam.Get() : engine::Camera::main();
    if (const engine::Camera* c = Camera.Get()) {
        if (!GrayScaleEffect) GrayScaleEffect = engine::ImageEffect::Find(c->gameObject(), kGrayScaleEffect);
        if (!NightVisionEffect) NightVisionEffect = engine::ImageEffect::Find(c->gameObject(), kNightVisionEffect);
    }

    Points.clear();
    characters_.clear();
    // Points and characters_ share one index, so a child without a DroneCharacter still adds an
    // empty entry; skipping it would make SwitchCamera hide the wrong drone.
    for (Transform* child : transform().Children()) {
        DroneCharacter* character = child->gameObject()->GetComponent<DroneCharacter>();
        GameObject* location = character ? character->CameraLocation.Get() : nullptr;
        Points.push_back(location ? location : child->gameObject());
        characters_.push_back(character);
    }
    SwitchCamera(0);
}

void DroneManager::SwitchCamera(int index) {
    if (Points.empty()) return;
    // Out-of-range requests go to the nearest end: with four points, -1 gives 0 and 9 gives 3.
    index = index < 0 ? 0 : index >= int(Points.size()) ? int(Points.size()) - 1 : index;
    if (const GameObject* point = Points[size_t(index)].Get()) {
        if (game::Drone* drone = Drone.Get()) {
            drone->transform().SetPosition(point->transform().Position());
            // Read back as 0..360: a point looking 10 degrees up gives pitch 350, which the next
            // look step clamps to the range's end. Content keeps point angles inside the ranges.
            const Vec3 angles = point->transform().EulerAngles();
            drone->pitch = angles.x;
            drone->yaw = angles.y;
        }
    }
    // Showing all before hiding one brings back the drone of the point just left, without having
    // to remember which it was.
    for (const Ref<DroneCharacter>& c : characters_)
        if (c) c->SetVisible(true);
    if (index < int(characters_.size()))
        if (DroneCharacter* current = characters_[size_t(index)].Get()) current->SetVisible(false);
}

void DroneManager::ToggleVision() {
    // Also works while jammed: the flag flips unseen and the new view appears once the jammer
    // ends.
    GrayScale = !GrayScale;
    UpdateVision();
}

void DroneManager::OnJammerActive() {
    JammerActive = true;
    UpdateVision();
}

void DroneManager::OnJammerDeactive() {
    JammerActive = false;
    UpdateVision();
}

void DroneManager::UpdateVision() {
    engine::ImageEffect* gray = GrayScaleEffect.Get();
    engine::ImageEffect* night = NightVisionEffect.Get();
    // Both go off before the jammer test, so the early return leaves neither on. The two scope
    // frames come after it and keep their last state during jamming.
    if (gray) gray->SetEnabled(false);
    if (night) night->SetEnabled(false);
    if (JammerActive) return;
    if (gray && GrayScale) gray->SetEnabled(true);
    if (night && !GrayScale) night->SetEnabled(true);
    if (GameObject* scope = Scope.Get()) scope->SetActive(!GrayScale);
    if (GameObject* rect = ScopeRect.Get()) rect->SetActive(GrayScale);
}

void DroneManager::Reflect(Fields& f) {
    f("Drone", Drone);
    f("JammerEffect", JammerEffect);
    f("Camera", Camera);
    f("GrayScale", GrayScale);
    f("GrayScaleEffect", GrayScaleEffect);
    f("NightVisionEffect", NightVisionEffect);
    f("Scope", Scope);
    f("ScopeRect", ScopeRect);
}

}  // namespace game
