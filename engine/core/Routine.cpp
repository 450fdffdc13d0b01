#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
struct RoutineCount {
    static void Add(const Component* c, int delta) { c->routineCount_ += delta; }
    static bool Any(const Component* c) { return c->routineCount_ > 0; }
};
}  // namespace detail

namespace {

using detail::RoutineCount;

struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    ObjectHandle owner;
    const Component* ownerPtr = nullptr;
    uint64_t parent = 0;   // routine waiting for this one, 0 if none
    uint64_t child = 0;    // routine this one waits for, 0 if none
    WaitState wait;        // kept here, not in the frame, so the per-frame pass stays in one place
    bool running = false;  // on the call stack right now: its frame must not be destroyed
    bool cancelled = false;
    bool finished = false;
    bool Live() const { return !cancelled && !finished; }
};

// Entries stay sorted by id (ids only grow, compaction keeps the order), so a lookup is a
// binary search and the per-frame pass is a plain walk with no allocation.
struct Scheduler {
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 0;
    uint64_t fixedSteps = 0;
    int depth = 0;  // routine code on the stack or a phase running: no compaction
    // Routines parked on the two rare waits: their phases are skipped while these are 0.
    size_t fixedStepWaiters = 0;
    size_t endOfFrameWaiters = 0;

    void EnterWait(Entry* e, WaitState&& w) {
        LeaveWait(e);
        e->wait = std::move(w);
        if (e->wait.kind == WaitKind::FixedStep) ++fixedStepWaiters;
        if (e->wait.kind == WaitKind::EndOfFrame) ++endOfFrameWaiters;
    }
    void LeaveWait(Entry* e) {
        if (e->wait.kind == WaitKind::FixedStep) --fixedStepWaiters;
        if (e->wait.kind == WaitKind::EndOfFrame) --endOfFrameWaiters;
        e->wait.kind = WaitKind::None;
        e->wait.predicate = nullptr;
    }

    Entry* Find(uint64_t id) {
        if (id == 0) return nullptr;
        auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                   [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
        return it != entries.end() && (*it)->id == id ? it->get() : nullptr;
    }

    Entry* Add(Routine::Handle h, const Component* owner, ObjectHandle ownerHandle, uint64_t parent) {
        auto e = std::make_unique<Entry>();
        e->id = ++nextId;
        e->handle = h;
        e->owner = ownerHandle;
        e->ownerPtr = owner;
        e->parent = parent;
        h.promise().id = e->id;
        h.promise().entry = e.get();
        RoutineCount::Add(owner, +1);
        entries.push_back(std::move(e));
        return entries.back().get();
    }

    void DestroyFrame(Entry* e) {
        if (e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }

    // First step out of the live state.
    void Retire(Entry* e) {
        if (e->owner.Alive()) RoutineCount::Add(e->ownerPtr, -1);
    }

    void Cancel(Entry* e) {
        if (!e->Live()) return;
        e->cancelled = true;
        Retire(e);
        if (!e->running) LeaveWait(e);  // a running routine's predicate may be on the stack
        // A child dies with the routine waiting for it.
        if (Entry* c = Find(e->child)) Cancel(c);
        if (!e->running) DestroyFrame(e);
    }

    void Resume(Entry* e) {
        LeaveWait(e);
        e->running = true;
        ++depth;
        e->handle.resume();
        --depth;
        e->running = false;  // entries are heap nodes: e survives the list growing meanwhile
        if (e->cancelled) {
            LeaveWait(e);
            DestroyFrame(e);
            return;
        }
        if (e->handle.done()) Finish(e);
    }

    void Finish(Entry* e) {
        e->finished = true;
        Retire(e);
        DestroyFrame(e);
        Entry* p = Find(e->parent);
        if (p && p->Live() && !p->running && p->child == e->id) {
            p->child = 0;
            Resume(p);
        }
    }

    bool OwnerUsable(const Entry* e) const {
        if (!e->owner.Alive()) return false;
        const GameObject* go = e->ownerPtr->gameObject();
        return go && go->activeInHierarchy();
    }

    // Runs a routine's condition. The condition may stop the routine (or deactivate its owner):
    // the routine is marked running meanwhile, so neither its frame nor the predicate itself
    // is destroyed under the call.
    bool Poll(Entry* e, bool wantTrue) {
        bool value = false;
        e->running = true;
        ++depth;
        try {
            value = e->wait.predicate();
        } catch (const std::exception& ex) {
            Log::Error("Routine stopped by an exception in its wait condition: {}", ex.what());
            Cancel(e);
        } catch (...) {
            Log::Error("Routine stopped by an unknown exception in its wait condition");
            Cancel(e);
        }
        --depth;
        e->running = false;
        if (e->cancelled) {
            LeaveWait(e);
            DestroyFrame(e);
            return false;
        }
        return value == wantTrue;
    }

    // Cheap tests first: most routines are waiting on time and are skipped without touching
    // their owner or their frame.
    bool Ready(Entry* e, Routines::Phase phase) {
        using P = Routines::Phase;
        const WaitState& w = e->wait;
        switch (w.kind) {
            case WaitKind::EndOfFrame:
                if (phase != P::EndOfFrame) return false;
                break;
            case WaitKind::FixedStep:
                if (phase != P::FixedStep || fixedSteps <= w.fixedStep) return false;
                break;
            case WaitKind::Child:
                return false;
            case WaitKind::Seconds:
                if (phase != P::Update || Time::frameCount <= w.frame || Time::timeAsDouble < w.until) return false;
                break;
            case WaitKind::Realtime:
                if (phase != P::Update || Time::frameCount <= w.frame || Time::realtimeSinceStartupAsDouble < w.until)
                    return false;
                break;
            default:
                if (phase != P::Update || Time::frameCount <= w.frame) return false;
                break;
        }
        if (!OwnerUsable(e)) {
            Cancel(e);
            return false;
        }
        if (w.kind == WaitKind::Until) return Poll(e, true);
        if (w.kind == WaitKind::While) return Poll(e, false);
        return true;
    }

    void Compact() {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->running && !e->Live(); });
    }
};

Scheduler& S() {
    // Never destroyed: suspended frames may outlive the statics torn down at exit.
    static Scheduler* s = new Scheduler;
    return *s;
}

WaitAwaiter Make(WaitKind kind, double value = 0, std::function<bool()> pred = {}) {
    WaitAwaiter a;
    a.state.kind = kind;
    a.state.until = value;
    a.state.predicate = std::move(pred);
    return a;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto* e = static_cast<Entry*>(h.promise().entry);
    if (!e) return;  // not run by the scheduler: stays parked
    state.frame = Time::frameCount;
    state.fixedStep = S().fixedSteps;
    if (state.kind == WaitKind::Seconds) state.until += Time::timeAsDouble;
    if (state.kind == WaitKind::Realtime) state.until += Time::realtimeSinceStartupAsDouble;
    S().EnterWait(e, std::move(state));
}

WaitAwaiter Wait(float seconds) {
    return Make(WaitKind::Seconds, seconds);
}
WaitAwaiter WaitRealtime(float seconds) {
    return Make(WaitKind::Realtime, seconds);
}
WaitAwaiter NextFrame() {
    return Make(WaitKind::NextFrame);
}
WaitAwaiter EndOfFrame() {
    return Make(WaitKind::EndOfFrame);
}
WaitAwaiter NextFixedStep() {
    return Make(WaitKind::FixedStep);
}
WaitAwaiter Until(std::function<bool()> predicate) {
    return Make(WaitKind::Until, 0, std::move(predicate));
}
WaitAwaiter While(std::function<bool()> predicate) {
    return Make(WaitKind::While, 0, std::move(predicate));
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Scheduler& s = S();
    Entry* p = s.Find(parent.promise().id);
    if (!p || !p->Live()) {
        // Stopped earlier in this resume: the child never starts and the parent goes no further.
        child.destroy();
        return p != nullptr;
    }
    Entry* c = s.Add(child, p->ownerPtr, p->owner, p->id);
    p->child = c->id;
    WaitState w;
    w.kind = WaitKind::Child;
    w.child = c->id;
    w.frame = Time::frameCount;
    s.EnterWait(p, std::move(w));
    // The child runs right away, up to its first wait.
    c->running = true;
    child.resume();
    c->running = false;
    if (c->cancelled) {
        s.LeaveWait(c);
        s.DestroyFrame(c);
        return true;  // cancelled together with the parent, which must not go on
    }
    if (c->handle.done()) {
        c->finished = true;
        s.Retire(c);
        s.DestroyFrame(c);
        p->child = 0;
        s.LeaveWait(p);
        return false;  // finished synchronously: the parent goes on at once
    }
    return true;
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Scheduler& s = S();
    Entry* e = s.Add(h, owner, owner->Handle(), 0);
    s.Resume(e);  // no compaction while a routine or phase is on the stack: e stays valid
    if (!e->Live()) return {};
    return {e->id};
}

void Routines::Stop(RoutineHandle h) {
    if (Entry* e = S().Find(h.id)) S().Cancel(e);
}

void Routines::StopAll(const Component* owner) {
    if (!owner || !RoutineCount::Any(owner)) return;
    Scheduler& s = S();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry* e = s.entries[i].get();
        if (e->ownerPtr == owner && e->Live()) s.Cancel(e);
    }
}

bool Routines::IsRunning(RoutineHandle h) {
    Entry* e = S().Find(h.id);
    return e && e->Live();
}

size_t Routines::RunningCount() {
    size_t n = 0;
    for (const auto& e : S().entries)
        if (e->Live()) ++n;
    return n;
}

void Routines::RunPhase(Phase phase) {
    Scheduler& s = S();
    if (phase == Phase::FixedStep && s.fixedStepWaiters == 0) return;
    if (phase == Phase::EndOfFrame && s.endOfFrameWaiters == 0) return;
    const size_t n = s.entries.size();
    ++s.depth;
    for (size_t i = 0; i < n; ++i) {
        Entry* e = s.entries[i].get();
        if (!e->Live() || e->running) continue;
        if (s.Ready(e, phase)) s.Resume(e);
    }
    if (--s.depth == 0) s.Compact();
}

void Routines::BeginFixedStep() {
    ++S().fixedSteps;
}

void Routines::Reset() {
    Scheduler& s = S();
    for (size_t i = 0; i < s.entries.size(); ++i) s.Cancel(s.entries[i].get());
    if (s.depth == 0) {
        s.entries.clear();
        s.fixedStepWaiters = s.endOfFrameWaiters = 0;
    }
}

}  // namespace engine
