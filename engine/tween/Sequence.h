#pragma once
// A timeline of tweens and callbacks played as one tween. Build it before it starts (in the
// frame it was made); tweens put in it must not have started and are then owned by it.
//
//   Append(t)          at the end of everything so far
//   Join(t)            at the start of the last tween, callback or interval added
//   Insert(time, t)    at an absolute time; Insert(0, t) joins the start
//   AppendInterval(s)  an empty stretch at the end
//   AppendCallback(f)  a call at the end; InsertCallback(time, f) at any time
//
// A child's delay shifts its place. Children render in the order they were added, so a later
// child wins when two animate the same value at once. Restart loops rewind every child to its
// start values; Incremental loops let each child capture fresh start values (so relative
// children carry on); Yoyo loops play as Restart.

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween t);
    Sequence& Join(Tween t);
    Sequence& Insert(float time, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

    // The settings that make sense on a timeline, returning the sequence for chaining.
    Sequence& SetDelay(float s) { return Self(Tween::SetDelay(s)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(loops, type)); }
    Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetId(const TweenKey& key) { return Self(Tween::SetId(key)); }
    Sequence& SetLink(const Object* o) { return Self(Tween::SetLink(o)); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnStepComplete(std::function<void()> fn) { return Self(Tween::OnStepComplete(std::move(fn))); }

    // A timeline is linear and timed; ease and speed its children instead.
    Sequence& SetEase(Ease) = delete;
    Sequence& SetSpeedBased(bool) = delete;
    Sequence& SetRelative(bool) = delete;

private:
    friend class Tween;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
    Sequence& Self(Tween&) { return *this; }
};

}  // namespace engine
