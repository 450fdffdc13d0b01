/*
 * Throws a wreck and its loose parts into the air with random impulses, then replaces it with its
 * pieces once the delay in BlowUp has run out.
 */
#include "forces/ExplodeUpAndBlowUp.h"

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ExplodeUpAndBlowUp::Start() {
    if (VFX) engine::Instantiate(VFX, transform().Position(), math::Identity());
    if (auto* own = GetComponent<engine::Rigidbody>()) Throw(*own, 20.f);
    for (Transform* child : transform().Children())
        if (auto* body = child->gameObject()->GetComponent<engine::Rigidbody>()) Throw(*body, 10.f);
    StartRoutine(BlowUp(destroyTime));
}

void ExplodeUpAndBlowUp::Throw(engine::Rigidbody& body, float forwardPush) {
    Vec3 side = Random::onUnitSphere();
    // Folding the direction upwards keeps this push from working against upForce. With the default
    // values the lift is 11.2 to 16.8 and the added side push 4 to 6.
    side.y = std::fabs(side.y);
    const Vec3 push =
        math::Up * (Random::Range(0.8f, 1.2f) * upForce) + side * (Random::Range(0.8f, 1.2f) * explosionForce);
    body.AddForce(push, engine::ForceMode::Impulse);
    body.AddTorque(Random::onUnitSphere() * (Random::Range(0.7f, 1.3f) * torqueForce), engine::ForceMode::Impulse);
    // The direction is the wreck's own forward for its parts too, so they keep to its course.
    if (isAirplane) body.AddForce(transform().Forward() * forwardPush, engine::ForceMode::Impulse);
}

Routine ExplodeUpAndBlowUp::BlowUp(float seconds) {
    co_await Wait(seconds);
    const Vec3 position = transform().Position();
    // The object goes at the end of the frame, so its rotation can still be read below.
    Destroy(gameObject());
    if (DestroyPeaces) engine::Instantiate(DestroyPeaces, position, transform().Rotation());
    if (VFX) engine::Instantiate(VFX, position, math::Identity());
}

void ExplodeUpAndBlowUp::Reflect(Fields& f) {
    f("isAirplane", isAirplane);
    f("destroyTime", destroyTime);
    f("upForce", upForce);
    f("explosionForce", explosionForce);
    f("torqueForce", torqueForce);
    f("DestroyPeaces", DestroyPeaces);
    f("VFX", VFX);
}

}  // namespace game
