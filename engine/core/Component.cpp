/*
 * Forwards a component's enabling, routines and timed calls to World and Routines, which do the
 * actual work. What is decided here rests on the enabled and destroyed flags and the pointer to
 * the owning object. transform and Name follow that pointer unchecked, so they need an attached
 * object, while the enable and routine-start paths test it first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::Name() const {
    return gameObject_->Name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, so on an inactive or still constructing object just the value
    // changes and World is not called.
    if (!gameObject_ || gameObject_->constructing_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    World& w = World::Get();
    if (on)
        w.AwakeAndEnable(this);
    else
        w.Disable(this);
}

RoutineHandle Component::StartRoutine(Routine r) {
    // Inactive or dying objects run none (the frame is destroyed with `r`).
    if (!gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->dead_ || destroyed_) return {};
    return Routines::Start(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle& h) {
    Routines::Stop(h);
    h = {};
}

void Component::StopAllRoutines() {
    Routines::StopAll(this);
}

void Component::ScheduleInvoke(const MemberKey& key, std::function<void()> fn, float delay, float rate) {
    World::Get().ScheduleInvoke(this, key, std::move(fn), delay, rate);
}

void Component::CancelInvokes(const MemberKey& key) {
    World::Get().CancelInvokes(this, key);
}

bool Component::HasInvokes(const MemberKey& key) const {
    return World::Get().HasInvokes(this, key);
}

}  // namespace engine
