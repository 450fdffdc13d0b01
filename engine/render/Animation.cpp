/*
 * Turns a named clip into a single tween on the object's own transform. Play restores the previous
 * pose, saves the current scale and position as the new rest, then starts the motion the clip
 * selects. Stop, disabling and the next Play share one restore path, which kills the tween and
 * writes the saved pose back.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

void AnimationClip::Reflect(Fields& f) {
    f("name", name);
    f("motion", motion);
    f("amount", amount);
    f("duration", duration);
    f("vibrato", vibrato);
}

const AnimationClip* Animation::FindClip(std::string_view clipName) const {
    for (const AnimationClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

void Animation::Play(std::string_view clipName) {
    // OnEnable passes `clip` itself, which compares equal here and so is not assigned onto itself.
    if (clip != clipName) clip.assign(clipName);
    ++playCount_;
    // Must come before the rest pose is read, or a punch cut off halfway would save its displaced
    // scale or position as the new rest.
    Restore();
    const AnimationClip* c = FindClip(clipName);
    if (!c) return;  // a clip with no motion in content: counted, nothing moves
    Transform& t = transform();
    restScale_ = t.LocalScale();
    restPosition_ = t.LocalPosition();
    saved_ = true;
    const float duration = c->duration > 0.f ? c->duration : 0.01f;
    switch (c->motion) {
        case ClipMotion::PunchScale:
            motion_ = Tween::PunchScale(t, c->amount, duration, c->vibrato);
            break;
        case ClipMotion::PunchPosition:
            // Out and back along the offset, each swing smaller: sin(π·n·k)·(1 − k).
            motion_ = Tween::Float(0.f, 1.f, duration,
                                   [this, amount = c->amount, n = float(std::max(1, c->vibrato))](float k) {
                                       // With vibrato 6, k = 0.25 gives sin(1.5π) · 0.75 = −0.75
                                       // of the amount; at k = 1 the factor (1 − k) is zero, so it
                                       // ends at rest.
                                       transform().SetLocalPosition(
                                           restPosition_ + amount * (std::sin(3.14159265f * n * k) * (1.f - k)));
                                   })
                          .SetEase(Ease::Linear);
            break;
        case ClipMotion::Turn:
            motion_ = Tween::LocalRotate(t, c->amount, duration, RotateMode::FastBeyond360).SetRelative();
            break;
        case ClipMotion::Spin:
            motion_ = Tween::LocalRotate(t, c->amount, duration, RotateMode::FastBeyond360)
                          .SetRelative()
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Incremental);
            break;
    }
    motion_.SetUpdate(true).SetLink(this);
}

void Animation::Stop() {
    Restore();
}

void Animation::Restore() {
    if (motion_.IsActive()) motion_.Kill();
    motion_ = {};
    // A second call in a row writes nothing, so a transform moved since then is left alone.
    // Rotation is not saved.
    if (!saved_) return;
    saved_ = false;
    transform().SetLocalScale(restScale_);
    transform().SetLocalPosition(restPosition_);
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    Restore();
}

void Animation::Reflect(Fields& f) {
    f("clip", clip);
    f("clips", clips);
    f("playAutomatically", playAutomatically);
}

}  // namespace engine
