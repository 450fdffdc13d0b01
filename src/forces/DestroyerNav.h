#pragma once
// A destroyer that sails to the end of its course and sinks the protected friend there,
// wrecking the bridges it runs into; destroyed, it sinks.

#include <string_view>

#include "forces/IDestroyerDifficulty.h"
#include "forces/MovableForce.h"

namespace game {

class DestroyerNav : public MovableForce, public IDestroyerDifficulty {
public:
    engine::SceneEventList events;  // run when it reaches its last point

    static constexpr float kSinkHeight = -30.f;  // world Y
    static constexpr float kSinkDuration = 8.f;  // seconds

    void Start() override;
    void ReachedLastPoint() override;
    void Die() override;
    // The hull's collider is on this object.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collider& other) override;

    std::string_view ClassName() const override { return "DestroyerNav"; }
    void Reflect(Fields& f) override;

private:
    void Contact(engine::Collider& other);
    bool sinking_ = false;
};

}  // namespace game
