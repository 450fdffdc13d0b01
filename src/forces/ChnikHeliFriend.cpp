/*
 * Stays put until a scene event calls, then flies the next path in its list on each Move. The
 * shared flight code climbs to point 0, passes the middle points and calls GoToLastPoint, which
 * here descends straight down; touching down raises the arrival event and halves the sound.
 */
#include "forces/ChnikHeliFriend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "forces/PathPointMarker.h"

namespace game {

void PathList::Reflect(Fields& f) {
    f("PathPoints", PathPoints);
}

void ChnikHeliFriend::Awake() {
    MovableForce::Awake();
    CanMove = false;  // scene events start it
}

void ChnikHeliFriend::Move(int32_t n) {
    (void)n;
    // A scene may call once more than there are paths.
    if (currentpathIndexList < 0 || currentpathIndexList >= int32_t(paths.size())) return;
    // A climb or landing still running would fight the new take-off over the height.
    engine::Tweens::Kill(this);
    PathPoints = paths[size_t(currentpathIndexList++)].PathPoints;
    // Index 0 is what makes MoveOnPath begin with a take-off.
    CurrentPathIndex = 0;
    MoveOnPath();
    if (engine::AudioSource* source = OwnAudioSource()) {
        source->SetClip(moveAudio.Get());
        source->SetVolume(volume);
        source->Play();
    }
}

void ChnikHeliFriend::Fly() {
    engine::Tween::MoveY(transform(), transform().Position().y + 20.f, 8.f).SetEase(engine::Ease::OutCubic).SetId(this);
}

void ChnikHeliFriend::GoToLastPoint() {
    // Only the height changes, so the flight must already be over the landing place. At Speed 9 it
    // sinks 3 units per second.
    engine::Tween::MoveY(transform(), LastPoint().y, Speed / 3.f)
        .SetSpeedBased()
        .SetEase(engine::Ease::OutSine)
        .SetId(this)
        .OnComplete([this] { Landed(); });
}

void ChnikHeliFriend::Landed() {
    if (CurrentState == ForceState::Idle) return;
    onReachLastPoint.Raise();
    if (engine::AudioSource* source = OwnAudioSource()) source->SetVolume(volume * 0.5f);
}

void ChnikHeliFriend::Die() {
    MovableForce::Die();
    if (DiedInThisCall()) Destroy(gameObject());
}

void ChnikHeliFriend::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    ReflectFlight(f);
    f("moveAudio", moveAudio);
    f("paths", paths);
    f("currentpathIndexList", currentpathIndexList);
    f("volume", volume);
}

}  // namespace game
