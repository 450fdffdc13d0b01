#pragma once
// The fire cycle every shooting unit shares, moving or standing: once started, `ShootCount`
// shots `FireRate` seconds apart, `RestDuration` seconds between bursts, until told to stop.
// A unit says how its first burst comes (InitialFiring) and what one shot does (Fire, which
// counts the shot with CountShot first).

#include <vector>

#include "core/EntityForceData.h"
#include "engine/audio/AudioSource.h"
#include "forces/FireEffects.h"

namespace engine {
class ParticleSystem;
}

namespace game {

template <class Base>
class BurstFire : public Base {
public:
    Event<> onStartFiring;
    Event<> onStopFiring;
    bool hasStartedFiring = false;
    int32_t FireDamageAmount = 5;
    float FireRate = 0.1f;  // seconds between the shots of a burst; 0: one shot
    float ShootCount = 3.f;
    int32_t CurrentShootCount = 0;
    float RestDuration = 3.f;
    Ref<engine::ParticleSystem> MuzzleFlash;
    bool isShootSoundLoop = false;  // one looping clip on the unit's own source per burst
    std::vector<AudioClipRef> ShootSounds;
    float ShootShoundVolume = 0.4f;

    virtual void InitialFiring() = 0;
    virtual void Fire() = 0;

    virtual void StartFiring() {
        if (isShootSoundLoop) fire::StartLoopSound(this->OwnAudioSource(), ShootSounds);
        // The repeat is scheduled first, so a shot that ends the burst cancels it.
        if (FireRate != 0.f) this->InvokeRepeating(&BurstFire::Fire, FireRate, FireRate);
        Fire();
    }

    virtual void RestFiring() {
        this->CancelInvoke(&BurstFire::Fire);
        this->Invoke(&BurstFire::StartFiring, RestDuration);
        if (isShootSoundLoop) fire::StopLoopSound(this->OwnAudioSource());
    }

    virtual void StopFiring() {
        hasStartedFiring = false;
        this->CancelInvoke(&BurstFire::Fire);
        this->CancelInvoke(&BurstFire::StartFiring);
        this->CancelInvoke(&BurstFire::RestFiring);
        if (isShootSoundLoop) fire::StopLoopSound(this->OwnAudioSource());
    }

protected:
    // Counts a shot; the one that ends the burst starts the rest.
    void CountShot() {
        ++CurrentShootCount;
        fire::WarmBarrels(*this);
        if (fire::EndsBurst(ShootCount, CurrentShootCount)) {
            RestFiring();
            this->CancelInvoke(&BurstFire::Fire);
            CurrentShootCount = 0;
        }
    }

    // The looping shot sound plays at the unit's shot volume.
    void SetShotVolume() {
        if (isShootSoundLoop)
            if (engine::AudioSource* source = this->OwnAudioSource()) source->SetVolume(ShootShoundVolume);
    }

    // The cycle's figures from the unit's kind.
    void ReadFireFigures(const EntityForceData& kind) {
        FireDamageAmount = kind.FireDamageAmount();
        FireRate = kind.FireRate();
        ShootCount = kind.ShootCount();
        RestDuration = kind.RestDuration();
    }

    // The shot's look and sound fields, as content names them.
    void ReflectShot(Fields& f) {
        f("MuzzleFlash", MuzzleFlash);
        f("isShootSoundLoop", isShootSoundLoop);
        f("ShootSounds", ShootSounds);
        f("ShootShoundVolume", ShootShoundVolume);
    }
};

}  // namespace game
