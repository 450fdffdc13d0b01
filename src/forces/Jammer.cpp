/*
 * Drives a jammer along its path and switches the shared jamming effect on at its firing point and
 * off at its death. PointReached raises the firing event, whose handler StartJamming sets
 * jamming_; Die reads that flag to decide whether there is an effect to end.
 */
#include "forces/Jammer.h"

#include "weapons/JammerEffect.h"

namespace game {

void Jammer::Start() {
    // -1 means the point before the last: a path of 6 points gives index 4.
    if (StartShootingPointIndex == -1) StartShootingPointIndex = PathCount() - 2;
    onReachFiringPoint.Add(this, &Jammer::StartJamming);
    MovableForce::Start();
}

void Jammer::StartJamming() {
    // Drops every listener, so the firing event has no further effect after this.
    onReachFiringPoint.Clear();
    if (jamming_) return;
    Log::Info("Start Jammer");
    jamming_ = true;
    if (JammerEffect* effect = JammerEffect::Instance.Get()) effect->Show();
    AudioManager::PlaySFX(JammerSound, 1.f, 1.f, 1.f, false);
}

void Jammer::PointReached() {
    const int32_t count = PathCount();
    if (CurrentPathIndex < count - 2) {
        if (CurrentPathIndex == StartShootingPointIndex) onReachFiringPoint.Raise();
        ++CurrentPathIndex;
        DriveTo(PathPointPosition(CurrentPathIndex), false);
        return;
    }
    // The branch above stops short of index count - 2, so a firing point there is raised here: 6
    // points, index 4.
    if (count == StartShootingPointIndex + 2) onReachFiringPoint.Raise();
    DriveTo(LastPoint(), true);
    if (CurrentState != ForceState::Idle) CurrentState = ForceState::MovingToAttackPos;
}

void Jammer::LastPointReached() {
    if (CurrentState != ForceState::Idle) onReachLastPoint.Raise();
}

void Jammer::Die() {
    MovableForce::Die();
    if (!DiedInThisCall()) return;
    Log::Info("End Jammer");
    // Only a jammer that started jamming releases it, so every Show has exactly one End.
    if (!jamming_) return;
    jamming_ = false;
    if (JammerEffect* effect = JammerEffect::Instance.Get()) effect->End();
}

void Jammer::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("StartShootingPointIndex", StartShootingPointIndex);
    f("JammerSound", JammerSound);
}

}  // namespace game
