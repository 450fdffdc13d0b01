/*
 * Flies the missile in two states. While released, Update sets a gentle push every frame and
 * gravity is on; Ignite, called by the launcher's routine, turns gravity off and switches Update
 * to steering. Explosion hands the damage to the launcher and destroys the object.
 */
#include "weapons/HellFireMissle.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/Drone.h"
#include "weapons/HellFire.h"

namespace game {

void HellFireMissle::Start() {
    WeaponMissleBase::Start();
    if (engine::Rigidbody* b = Body()) b->SetUseGravity(true);
    if (Drone* d = Drone::instance.Get()) {
        engine::RaycastHit hit;
        // Saved once, so a missile without a laser keeps this destination however the drone looks
        // around later.
        destinationWhenLaserisOff = d->GetPointDroneLooking(hit);
    }
}

void HellFireMissle::Update() {
    WeaponMissleBase::Update();
    if (isDestoyed) return;
    if (state == kReleased) {
        // The push is set anew every frame; gravity pulls in between.
        const Transform& t = transform();
        // Mostly forward, slightly up and right. With a step of 0.02 s and the default force of
        // 150 the factor is 3, giving a velocity of 15 forward, 1.5 up and 0.6 right.
        const Vec3 push = t.Forward() * 5.f + t.Up() * 0.5f + t.Right() * 0.2f;
        if (engine::Rigidbody* b = Body()) b->SetVelocity(push * (Time::fixedDeltaTime * ReleaseForce));
        return;
    }
    const Drone* d = Drone::instance.Get();
    // The laser point is read again each frame, so the missile follows it as it moves; with no
    // drone left it falls back to the saved point.
    FollowLaser(hasLaser && d ? d->HitPoint : destinationWhenLaserisOff);
}

void HellFireMissle::Ignite() {
    if (engine::ParticleSystem* p = particle.Get()) {
        p->gameObject()->SetActive(true);
        p->Play();
    }
    if (engine::Rigidbody* b = Body()) b->SetUseGravity(false);
    state = kIgnited;
    if (!EngineSound.empty()) {
        const AudioClipRef& clip = EngineSound[size_t(Random::Range(0, int(EngineSound.size())))];
        if (engine::AudioSource* s = GetComponent<engine::AudioSource>())
            s->PlayOneShot(clip.Get());
        else
            AudioManager::PlaySFX(clip, 1.f, 1.f, 1.f, false);
    }
}

void HellFireMissle::Explosion() {
    // Lets a second call end here, so one missile cannot deal its damage twice.
    if (!ExplodeOnce()) return;
    if (HellFire* launcher = hellFire.Get()) launcher->Damage(transform().Position(), HitObject.Get());
    Destroy(gameObject());
}

void HellFireMissle::Reflect(Fields& f) {
    WeaponMissleBase::Reflect(f);
    f("particle", particle);
    f("ReleaseForce", ReleaseForce);
    f("EngineSound", EngineSound);
}

}  // namespace game
