#pragma once
// The four missile strikes: launched from the drone toward the point it looks at (the guided
// one homes on the enemy vehicle nearest the protected friend), each exploding as a battle
// missile whose kills count for the goals as support kills.

#include <string_view>
#include <vector>

#include "cards/ISupport.h"
#include "cards/SupportBehaviorBase.h"
#include "forces/MissleBase.h"

namespace game {

class SupportMissle : public MissleBase, public ISupport {
public:
    Ref<SupportBehaviorBase> Behavior;
    std::vector<AudioClipRef> ShootSounds2;

    SupportBehaviorBase* GetSupportBehavior() const override { return Behavior.Get(); }
    WeaponType DamagerWeaponType() const override { return WeaponType::DontUse_Support; }

    void Awake() override;
    void Start() override;
    void Die() override;

    void Reflect(Fields& f) override;

protected:
    // Its own blast values, set when it is created.
    virtual void SetBlast() = 0;
    virtual float SecondSoundDelay() const = 0;
    virtual void PlaySecondSounds();

private:
    Routine SecondSounds(float delay);
};

class S_CruiseMissle_Missle : public SupportMissle {
public:
    AudioClipRef ignite;
    AudioClipRef fly;

    std::string_view ClassName() const override { return "S_CruiseMissle_Missle"; }
    void Reflect(Fields& f) override;

protected:
    void SetBlast() override;
    float SecondSoundDelay() const override { return 0.3f; }
    void PlaySecondSounds() override;
};

class S_HypersonicMissle_Missle : public SupportMissle {
public:
    std::string_view ClassName() const override { return "S_HypersonicMissle_Missle"; }

protected:
    void SetBlast() override;
    float SecondSoundDelay() const override { return 0.2f; }
};

class S_Jagm_Missle : public SupportMissle {
public:
    std::string_view ClassName() const override { return "S_Jagm_Missle"; }

protected:
    void SetBlast() override;
    float SecondSoundDelay() const override { return 0.2f; }
};

class S_MOAB_Missle : public SupportMissle {
public:
    std::string_view ClassName() const override { return "S_MOAB_Missle"; }

protected:
    void SetBlast() override;
    float SecondSoundDelay() const override { return 0.5f; }
};

// A strike that launches one missile from the drone.
class MissileStrikeSupport : public SupportBehaviorBase {
public:
    TemplateRef missle;

    void Use() override;
    bool IsEmpty() override { return isUsed && isDone; }
    std::vector<std::string> GetValue() override { return {std::to_string(Value1())}; }

    void Reflect(Fields& f) override;

protected:
    // Where it flies: a moving target, or none for the drone's look point.
    virtual Entity* PickTarget() { return nullptr; }
    virtual void Launched(SupportMissle& m) { (void)m; }
};

class S_CruiseMissle : public MissileStrikeSupport {
public:
    int Value1() override { return 1000 * L() + 500; }
    std::string_view ClassName() const override { return "S_CruiseMissle"; }
};

class S_HypersonicMissle : public MissileStrikeSupport {
public:
    int Value1() override { return 500 * L() + 4500; }
    std::string_view ClassName() const override { return "S_HypersonicMissle"; }
};

class S_MOAB : public MissileStrikeSupport {
public:
    int Value1() override { return 1000 * L() + 500; }
    int Value2() override { return 2 * L() + 6; }
    std::vector<std::string> GetValue() override { return {std::to_string(Value1()), std::to_string(Value2())}; }
    std::string_view ClassName() const override { return "S_MOAB"; }

protected:
    void Launched(SupportMissle& m) override { m.blast.damageArea = float(Value2()); }
};

class S_Jagm : public MissileStrikeSupport, public IMarker {
public:
    Ref<GameObject> entityMarkerUi;
    Vec3 healthUiOffset{0.f, 1.f, 0.f};
    float healthUiScale = 1.3f;

    int Value1() override { return 50 * L() + 550; }
    void Hit(const DamageInfo& resault) override;
    void InstanceMarker(Transform* Target) override;
    void DeleteMarker() override;

    std::string_view ClassName() const override { return "S_Jagm"; }
    void Reflect(Fields& f) override;

protected:
    Entity* PickTarget() override;
};

}  // namespace game
