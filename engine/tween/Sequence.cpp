/*
 * Builds a timeline by handing child tweens to the runner, each with a start time. Every call
 * first looks the sequence up by its handle; if it is gone or has started, the call changes
 * nothing and the chain goes on. Placement rests on two node fields: duration, the end of
 * everything so far, and lastInsert, the place Join reuses.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using tween_detail::Node;
using tween_detail::Runner;

namespace {

Node* Building(uint32_t index, uint32_t generation) {
    Node* n = Runner::Get().Find(index, generation);
    if (n && n->started) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return nullptr;
    }
    return n;
}

}  // namespace

Sequence& Sequence::Append(Tween t) {
    if (Node* s = Building(index_, generation_)) {
        // Read before Adopt, which grows duration. With duration 2, a 3 second tween goes in at 2,
        // lastInsert becomes 2 and duration 5.
        const float at = s->duration;
        if (Runner::Get().Adopt(*s, TweenAccess::Index(t), TweenAccess::Generation(t), at)) s->lastInsert = at;
    }
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    if (Node* s = Building(index_, generation_))
        Runner::Get().Adopt(*s, TweenAccess::Index(t), TweenAccess::Generation(t), s->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween t) {
    if (Node* s = Building(index_, generation_)) {
        time = std::max(0.f, time);
        if (Runner::Get().Adopt(*s, TweenAccess::Index(t), TweenAccess::Generation(t), time)) s->lastInsert = time;
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Node* s = Building(index_, generation_)) {
        // The gap's start is remembered, so a Join after an interval plays during the gap, not
        // after it.
        s->lastInsert = s->duration;
        s->duration += std::max(0.f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (Node* s = Building(index_, generation_)) {
        s->lastInsert = s->duration;
        Runner::Get().AddCallback(*s, s->duration, std::move(fn));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (Node* s = Building(index_, generation_)) {
        time = std::max(0.f, time);
        s->lastInsert = time;
        Runner::Get().AddCallback(*s, time, std::move(fn));
    }
    return *this;
}

}  // namespace engine
