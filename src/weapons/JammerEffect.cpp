/*
 * Switches the jamming effect on and off for overlapping jammers through one shared count. Show
 * and End must be called in pairs; only the first Show and the last End change the glitch, the
 * light and the enemies, and then raise their event. Start has to read the light before the first
 * Show, since End restores that intensity.
 */
#include "weapons/JammerEffect.h"

#include <vector>

#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/IJammable.h"
#include "engine/render/Light.h"
#include "weapons/DroneGlitch.h"

namespace game {

void JammerEffect::Awake() {
    Instance = this;
}

void JammerEffect::Start() {
    if (!MainLight) MainLight = FindObjectOfType<engine::Light>();
    if (const engine::Light* light = MainLight.Get()) lightStreghnth = light->intensity;
}

void JammerEffect::Show() {
    // Tests the count before the increment: a second Show finds 1, raises it to 2 and changes
    // nothing else.
    if (jammersCount++ != 0) return;
    if (DroneGlitch* glitch = DroneGlitch::instance.Get()) glitch->ChangeGlitchState(true);
    if (engine::Light* light = MainLight.Get()) {
        light->intensity = kJammedIntensity;
        light->color = OnColor;
    }
    // Set before the enemies and listeners are told, so they already see the new state.
    isActive = true;
    TellEnemies(true);
    ShowEvent.Raise();
}

void JammerEffect::End() {
    // With two jammers the first End finds 2 and returns; the second finds 1 and restores the
    // view.
    if (jammersCount-- != 1) return;
    if (DroneGlitch* glitch = DroneGlitch::instance.Get()) glitch->ChangeGlitchState(false);
    if (engine::Light* light = MainLight.Get()) {
        light->intensity = lightStreghnth;
        light->color = DefColor;
    }
    isActive = false;
    TellEnemies(false);
    EndEvent.Raise();
}

void JammerEffect::TellEnemies(bool isJamming) {
    const EntityManager* registry = EntityManager::Instance.Get();
    if (!registry) return;
    // A unit's reaction may change the registry; walk a copy.
    const std::vector<Ref<Entity>> enemies = registry->Enemies();
    // The cast gives null for an entity that is gone or cannot be jammed, so both are skipped.
    for (const Ref<Entity>& e : enemies)
        if (auto* force = dynamic_cast<IJammable*>(e.Get())) force->JammingInterference(isJamming);
}

void JammerEffect::Reflect(Fields& f) {
    f("DefColor", DefColor);
    f("OnColor", OnColor);
    f("MainLight", MainLight);
    f("lightStreghnth", lightStreghnth);
}

}  // namespace game
