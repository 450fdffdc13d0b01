#pragma once
// A missile that flies a quadratic arc to a point or a moving object at constant speed, and
// explodes on arrival, on touching the drone or an aircraft, when shot down or when its
// lifetime runs out. Enemy missiles and the support missiles derive from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DamageInfo.h"
#include "core/Entity.h"
#include "core/ExplosionDTO.h"
#include "core/IDamager.h"
#include "engine/physics/LayerMask.h"
#include "services/AudioManager.h"

namespace engine {
class Collider;
}

namespace game {

class MissleBase : public Entity, public IDamager {
public:
    int32_t DamageAmount = 0;
    BlastShape blast{18.f, 3.f, 7.f, 7.f};  // stored flat: DamageArea, FalloffDamageArea, ...
    bool useDecal = true;
    bool DamageOnDie = true;
    engine::LayerMask DamagableLayer;
    engine::LayerMask IgnoreLayer;  // contacts on these layers do not count
    bool Destroyable = true;        // false: deactivated at the end, for pooled missiles
    float Speed = 25.f;             // along the arc
    TemplateRef VFX_Explosion;
    TemplateRef VFX_Air_Explosion;
    std::vector<AudioClipRef> ExplosionOnWaterClips;
    std::vector<AudioClipRef> DieSounds;
    float DieSoundVolume = 1.f;
    float DeactiveTime = 8.f;
    std::vector<AudioClipRef> ShootSounds;
    float ShootShoundVolume = 0.4f;

    Ref<GameObject> HitObject;
    DamageInfo damageResault;
    Ref<GameObject> Destination;
    Vec3 DestinationPoint{0.f};
    bool DynamicDestination = false;
    float height = 50.f;
    bool hasRandomHeight = false;
    Vec2 RandomHeight{0.f};
    float rotateSpeed = 10.f;
    float t = 0.f;
    Vec3 startPoint{0.f};
    Vec3 controlPoint{0.f};

    // The launcher calls one of these right after creating the missile, before it starts.
    virtual void Init(Transform* destination);
    virtual void Init(const Vec3& destination);

    void Start() override;
    void Update() override;
    virtual void OnReachDestination();
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void HitImpactFX(std::string_view tag, const Vec3& hitpoint, const Quat& rot);
    void Die() override;

    // The arc at `at` in 0..1 and its derivative.
    Vec3 CurvePoint(float at) const;
    Vec3 CurveDerivative(float at) const;

    std::string_view ClassName() const override { return "MissleBase"; }
    void Reflect(Fields& f) override;

protected:
    // Raises the death the way the arrival and the lifetime do.
    void RaiseDie();
    // True while a death is still to come (the health is not marked dead).
    bool IsAlive() const;
    // The end of the missile: destroyed, or deactivated when not Destroyable.
    void End();
    // Enemy missiles belong to neither side: they can be shot down and never count as kills.
    void MakeGameElement();

private:
    Routine LifeTime(float seconds);
    bool ownDeath_ = false;  // stands in for the mark when there is no health
};

}  // namespace game
