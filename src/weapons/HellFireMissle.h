#pragma once
// The Hellfire missile: dropped with a push, its motor lights 800 ms later, then it steers at
// the laser point, or without the laser at the point the drone looked at when it started.

#include <string_view>
#include <vector>

#include "services/AudioManager.h"
#include "weapons/WeaponMissleBase.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class HellFire;

class HellFireMissle : public WeaponMissleBase {
public:
    static constexpr int kReleased = 0;
    static constexpr int kIgnited = 1;

    Ref<HellFire> hellFire;
    Ref<engine::ParticleSystem> particle;  // motor flame
    int state = kReleased;
    float ReleaseForce = 150.f;
    std::vector<AudioClipRef> EngineSound;
    Vec3 destinationWhenLaserisOff{0.f};

    // The motor lights: flame on, gravity off, steering from now on.
    void Ignite();
    void Explosion() override;

    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "HellFireMissle"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
