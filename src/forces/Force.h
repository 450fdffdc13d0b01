#pragma once
// Base of every battle unit: starts from its kind's EntityForceData, carries a floating health
// bar, chooses a target (enemies the protected friend, friends the enemy nearest to it), goes
// idle when told, and dies with a sound, an explosion and a wreck.

#include <memory>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/Entity.h"
#include "core/IJammable.h"
#include "engine/assets/AssetDatabase.h"
#include "forces/IGetTarget.h"
#include "services/AudioManager.h"

namespace game {

class HealthUi;

class Force : public Entity, public IGetTarget, public IJammable {
public:
    bool UseDieObject = true;       // death sound and effects
    bool DestoyObjectOnDie = true;  // the object goes at the end of the frame, tweens stop
    ForceState CurrentState = ForceState::MoveOnPath;
    Ref<HealthUi> healthUi;
    Vec3 healthUiOffset{0.f, 1.3f, 0.f};
    float healthUiScale = 1.f;
    bool UseCustomVFX = false;  // VFX_Explosion instead of the pooled "LandExplosion1"
    TemplateRef VFX_Explosion;
    TemplateRef DestroydVehicle;  // wreck placed where the unit died
    std::vector<AudioClipRef> DieSounds;
    float DieSoundVolume = 1.f;
    bool hasHealthBar = true;

    Entity* Target() const override { return Target_.Get(); }
    void SetTarget(Entity* target) override;
    virtual bool UseVfxOnExplosion() const { return true; }

    void Start() override;
    void GetTarget() override;
    // Called when the unit has arrived (or, for static shooters, is told to open fire).
    virtual void ReachedLastPoint() {}
    void JammingInterference(bool isJamming) override { (void)isJamming; }

    void InitializeData() override;
    void Idle() override;
    void Damage(float Health, float DamageAmount) override;
    void Die() override;

    // Transports hand the soldiers they put down to the level's roster.
    void AddToAllEnemiesInLevel();

    void Reflect(Fields& f) override;

protected:
    // The target by side, without the Idle test (moving units choose even while idle).
    void ChooseTarget();
    // False when the call that just ran found the unit already dead and did nothing.
    bool DiedInThisCall() const { return diedInThisCall_; }
    // The level's friendly units move about (enemy shooters keep re-aiming while firing).
    static bool LevelHasDynamicFriends();
    // Own unit's sound source, for looping shot sounds.
    engine::AudioSource* OwnAudioSource() const;

private:
    void OnHealthBarLoaded(engine::AssetLoad<TemplateRef>& load);
    void FixEmissiveShaders();
    void Unfollow();

    Ref<Entity> Target_;
    // The target whose death this unit listens to (so the listener is never added twice).
    Ref<Entity> followed_;
    bool diedInThisCall_ = false;
};

}  // namespace game
