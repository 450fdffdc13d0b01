/*
 * Brings a helicopter straight down, then releases its soldiers from a timed routine. A soldier's
 * active state is the record of where it is: inactive means still aboard, active means already
 * out. Deploy and Die both read that state, so neither needs a list of its own.
 */
#include "forces/TransportCopter.h"

#include "core/Health.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "forces/ForceFactory.h"
#include "forces/Soldier.h"

namespace game {

// The tween is speed based, so its last number is a rate: Speed 9 descends at 3 units per second.
void TransportCopter::GoToLastPoint() {
    // It comes down where it is: only the last point's height matters.
    engine::Tween::MoveY(transform(), LastPoint().y, Speed / 3.f)
        .SetSpeedBased()
        .SetEase(engine::Ease::OutSine)
        .SetId(this)
        .OnComplete([this] { LastPointReached(); });
    if (CurrentState != ForceState::Idle) CurrentState = ForceState::MovingToAttackPos;
}

void TransportCopter::ReachedLastPoint() {
    isMoveing = false;
    OpenDoor();
    if (engine::AudioSource* source = OwnAudioSource()) {
        source->SetClip(IdleAudio.Get());
        source->Play();
    }
    StartRoutine(Deploy(DeployDelay));
}

Routine TransportCopter::Deploy(float delay) {
    // With a delay of 0.5 s and five soldiers aboard, they appear at 0.5, 1.0 and so on up to 2.5
    // s; skipped places cost no wait.
    co_await Wait(delay);
    for (size_t i = 0; i < Soldiers.size(); ++i) {
        Soldier* s = Soldiers[i].Get();
        if (!s || s->gameObject()->activeSelf()) continue;
        // Active first: a soldier finds its health when it wakes, and the count needs it.
        s->gameObject()->SetActive(true);
        if (ForceFactory* factory = ForceFactory::Instance.Get()) factory->AddEntityToReamingEntities(s);
        s->AddToAllEnemiesInLevel();
        co_await Wait(delay);
    }
}

void TransportCopter::Die() {
    CopterBase::Die();
    // Passengers are killed just in the call in which the helicopter itself died.
    if (!DiedInThisCall()) return;
    for (const Ref<Soldier>& ref : Soldiers) {
        Soldier* s = ref.Get();
        if (!s || s->gameObject()->activeSelf()) continue;
        s->gameObject()->SetActive(true);
        // Set before onDie is raised, so that its handlers see the new value.
        s->UseDieObject = false;
        if (Health* h = s->health.Get()) h->onDie.Raise();
    }
}

void TransportCopter::CarriedUnits(std::vector<Entity*>& out) const {
    // Reports each place, with null for an empty one, and includes soldiers already put down.
    for (const Ref<Soldier>& s : Soldiers) out.push_back(s.Get());
}

void TransportCopter::Reflect(Fields& f) {
    CopterBase::Reflect(f);
    f("Soldiers", Soldiers, engine::Count(0, 32));
    f("DeployDelay", DeployDelay, engine::Within(0, 600));
    f("IdleAudio", IdleAudio);
}

void ChinookHeli::OpenDoor() {
    if (GameObject* door = Door.Get())
        engine::Tween::LocalRotate(door->transform(), Vec3(dooropenvalue, 0.f, 0.f), 1.f).SetId(this);
}

void ChinookHeli::Reflect(Fields& f) {
    TransportCopter::Reflect(f);
    f("Door", Door);
    f("dooropenvalue", dooropenvalue);
}

}  // namespace game
