#pragma once
// The missile battery: raises its rack towards the protected friend, warns, then launches a
// missile from each tube in turn every `FireRate` seconds, without bursts or rests.

#include <cstdint>
#include <string_view>
#include <vector>

#include "forces/StaticShooterForce.h"

namespace engine {
class Animator;
}

namespace game {

class MissleLuncher : public StaticShooterForce {
public:
    static constexpr int32_t kContactDamage = 100;
    static constexpr float kTurretRaiseSeconds = 11.f;
    static constexpr float kTurretPitch = -44.f;

    Ref<GameObject> Turret;                    // the rack
    std::vector<Ref<GameObject>> LunchPoints;  // tubes, used in turn
    int32_t currentLunchPoint = 0;
    TemplateRef MisslePrefab;
    float TurretRotateDiuration = 2.f;
    Ref<engine::Animator> anim;
    AudioClipRef warning;
    engine::SceneEventList startEvent;
    std::vector<Ref<GameObject>> quads;

    void Start() override;
    void StartFiring() override;
    void Fire() override;
    void Die() override;
    // Called by its missiles on contact: the target loses kContactDamage hit points.
    void TakeDamage();

    std::string_view ClassName() const override { return "MissleLuncher"; }
    void Reflect(Fields& f) override;

private:
    Routine OpenFireAfter(float seconds);
};

}  // namespace game
