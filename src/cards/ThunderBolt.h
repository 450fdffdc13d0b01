#pragma once
// The bombing run: an aircraft that flies in low over the target (the enemy nearest the
// protected friend, else the drone's look point), drops a line of bombs along its track and
// climbs away. The bombs' kills stay out of the goals: the bomb line is no support projectile.

#include <string_view>
#include <vector>

#include "cards/ISupport.h"
#include "cards/SupportBehaviorBase.h"
#include "core/ExplosionDTO.h"
#include "core/IDamager.h"
#include "engine/physics/LayerMask.h"
#include "services/AudioManager.h"

namespace game {

class Entity;

class S_ThunderBolt : public SupportBehaviorBase, public IMarker {
public:
    TemplateRef missle;  // the aircraft
    Ref<GameObject> entityMarkerUi;
    Vec3 healthUiOffset{0.f, 1.5f, 0.f};
    float healthUiScale = 1.3f;

    int Value1() override { return 100 * L() + 700; }
    std::vector<std::string> GetValue() override { return {std::to_string(Value1())}; }
    bool IsEmpty() override { return isUsed && isDone; }
    void Use() override;
    void Hit(const DamageInfo& resault) override;
    void InstanceMarker(Transform* Target) override;
    void DeleteMarker() override;

    std::string_view ClassName() const override { return "S_ThunderBolt"; }
    void Reflect(Fields& f) override;
};

class S_ThunderBolt_Missle : public Component {
public:
    Ref<Entity> EntityTarget;
    Vec3 TargetPointNormal{0.f};
    float DamageAmount = 0.f;
    bool isDynamic = true;
    Vec3 Target{0.f};
    Vec3 StartPoint{0.f};
    Vec3 Destination{0.f};
    float Speed = 48.f;
    float RotateSpeed = 48.f;  // degrees per second
    int HorizontalAxisAmount = 150;
    int YAmount = 40;
    int state = 0;  // 0 on the attack run, 1 after the drop
    AudioClipRef StartSound;
    TemplateRef ExplosionVFX;  // the bomb line
    Ref<SupportBehaviorBase> Behavior;

    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "S_ThunderBolt_Missle"; }
    void Reflect(Fields& f) override;

private:
    void Drop();
};

class S_ThinderBolt_Explosion : public Component, public IDamager {
public:
    Ref<SupportBehaviorBase> Behavior;
    std::vector<Ref<GameObject>> Points;  // bomb impact points, in order
    float TimeInterval = 0.18f;
    TemplateRef VFX;
    std::vector<AudioClipRef> sound;
    engine::LayerMask DamagableLayer;
    BlastShape blast{8.f, 5.f, 4.f, 4.f};  // each bomb's; stored flat: DamageArea, FalloffDamageArea, ...
    float DamageAmount = 0.f;

    void Start() override;

    std::string_view ClassName() const override { return "S_ThinderBolt_Explosion"; }
    void Reflect(Fields& f) override;

private:
    Routine Bomb();
    void Explode(Vec3 at);
};

}  // namespace game
