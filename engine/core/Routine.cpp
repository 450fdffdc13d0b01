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
namespace {

struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    ObjectHandle owner;
    const Component* ownerPtr = nullptr;
    uint64_t parent = 0;  // routine waiting for this one, 0 if none
    bool running = false;  // on the call stack right now
    bool cancelled = false;
    bool finished = false;
};

struct Scheduler {
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 0;
    uint64_t fixedSteps = 0;
    int depth = 0;  // nested RunPhase / resume calls

    Entry* Find(uint64_t id) {
        for (auto& e : entries)
            if (e->id == id) return e.get();
        return nullptr;
    }

    Entry* Add(Routine::Handle h, const Component* owner, uint64_t parent) {
        auto e = std::make_unique<Entry>();
        e->id = ++nextId;
        e->handle = h;
        e->owner = owner->Handle();
        e->ownerPtr = owner;
        e->parent = parent;
        h.promise().id = e->id;
        entries.push_back(std::move(e));
        return entries.back().get();
    }

    void DestroyFrame(Entry* e) {
        if (e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }

    void Cancel(Entry* e) {
        if (e->cancelled || e->finished) return;
        e->cancelled = true;
        // A child dies with the routine waiting for it.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->parent == e->id) Cancel(entries[i].get());
        if (!e->running) DestroyFrame(e);
    }

    // Resumes e; when it finishes, resumes the routine that waited for it.
    void Resume(Entry* e) {
        const uint64_t id = e->id;
        e->running = true;
        ++depth;
        e->handle.resume();
        --depth;
        (void)id;
        e->running = false;  // entries are heap nodes: e survives the list growing meanwhile
        if (e->cancelled) {
            DestroyFrame(e);
            return;
        }
        if (e->handle.done()) Finish(e);
    }

    void Finish(Entry* e) {
        e->finished = true;
        DestroyFrame(e);
        if (e->parent == 0) return;
        Entry* p = Find(e->parent);
        if (p && !p->cancelled && !p->finished && !p->running && p->handle.promise().wait.kind == WaitKind::Child &&
            p->handle.promise().wait.child == e->id) {
            p->handle.promise().wait.kind = WaitKind::None;
            Resume(p);
        }
    }

    bool OwnerUsable(const Entry* e) const {
        if (!e->owner.Alive()) return false;
        const GameObject* go = e->ownerPtr->gameObject();
        return go && go->activeInHierarchy();
    }

    static bool Ready(const WaitState& w, Routines::Phase phase, uint64_t fixedSteps) {
        using P = Routines::Phase;
        switch (w.kind) {
            case WaitKind::EndOfFrame: return phase == P::EndOfFrame;
            case WaitKind::FixedStep: return phase == P::FixedStep && fixedSteps > w.fixedStep;
            case WaitKind::Child: return false;
            case WaitKind::None: return phase == P::Update && Time::frameCount > w.frame;
            default: break;
        }
        if (phase != P::Update || Time::frameCount <= w.frame) return false;
        switch (w.kind) {
            case WaitKind::Seconds: return double(Time::time) >= w.until;
            case WaitKind::Realtime: return double(Time::realtimeSinceStartup) >= w.until;
            case WaitKind::NextFrame: return true;
            case WaitKind::Until: return w.predicate();
            case WaitKind::While: return !w.predicate();
            default: return false;
        }
    }

    void Compact() {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) {
            return !e->running && (e->finished || e->cancelled);
        });
    }
};

Scheduler& S() {
    static Scheduler s;
    return s;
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
    WaitState& w = h.promise().wait;
    w = std::move(state);
    w.frame = Time::frameCount;
    w.fixedStep = S().fixedSteps;
    if (w.kind == WaitKind::Seconds) w.until += Time::time;
    if (w.kind == WaitKind::Realtime) w.until += Time::realtimeSinceStartup;
}

WaitAwaiter Wait(float seconds) { return Make(WaitKind::Seconds, seconds); }
WaitAwaiter WaitRealtime(float seconds) { return Make(WaitKind::Realtime, seconds); }
WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
WaitAwaiter EndOfFrame() { return Make(WaitKind::EndOfFrame); }
WaitAwaiter NextFixedStep() { return Make(WaitKind::FixedStep); }
WaitAwaiter Until(std::function<bool()> predicate) { return Make(WaitKind::Until, 0, std::move(predicate)); }
WaitAwaiter While(std::function<bool()> predicate) { return Make(WaitKind::While, 0, std::move(predicate)); }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Scheduler& s = S();
    Entry* p = s.Find(parent.promise().id);
    if (!p) {
        child.destroy();
        return false;
    }
    const uint64_t parentId = p->id;
    Entry* c = s.Add(child, p->ownerPtr, parentId);
    const uint64_t childId = c->id;
    WaitState& w = parent.promise().wait;
    w = WaitState{};
    w.kind = WaitKind::Child;
    w.child = childId;
    // The child runs right away, up to its first wait.
    c->running = true;
    child.resume();
    c->running = false;
    if (c->cancelled) {
        s.DestroyFrame(c);
        return true;  // the parent was cancelled with it and must not continue
    }
    if (c->handle.done()) {
        c->finished = true;
        s.DestroyFrame(c);
        w.kind = WaitKind::None;
        return false;  // finished synchronously: the parent goes on at once
    }
    return true;
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Scheduler& s = S();
    Entry* e = s.Add(h, owner, 0);
    const uint64_t id = e->id;
    s.Resume(e);
    Entry* after = s.Find(id);
    if (!after || after->finished || after->cancelled) return {};
    return {id};
}

void Routines::Stop(RoutineHandle h) {
    if (Entry* e = S().Find(h.id)) S().Cancel(e);
}

void Routines::StopAll(const Component* owner) {
    Scheduler& s = S();
    for (size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i]->ownerPtr == owner) s.Cancel(s.entries[i].get());
}

bool Routines::IsRunning(RoutineHandle h) {
    Entry* e = S().Find(h.id);
    return e && !e->finished && !e->cancelled;
}

size_t Routines::RunningCount() {
    size_t n = 0;
    for (const auto& e : S().entries)
        if (!e->finished && !e->cancelled) ++n;
    return n;
}

void Routines::RunPhase(Phase phase) {
    Scheduler& s = S();
    const size_t n = s.entries.size();
    ++s.depth;
    for (size_t i = 0; i < n; ++i) {
        Entry* e = s.entries[i].get();
        if (e->finished || e->cancelled || e->running) continue;
        if (!s.OwnerUsable(e)) {
            s.Cancel(e);
            continue;
        }
        if (Scheduler::Ready(e->handle.promise().wait, phase, s.fixedSteps)) s.Resume(e);
    }
    if (--s.depth == 0) s.Compact();
}

void Routines::BeginFixedStep() { ++S().fixedSteps; }

void Routines::Reset() {
    Scheduler& s = S();
    for (auto& e : s.entries) {
        e->cancelled = true;
        if (!e->running) s.DestroyFrame(e.get());
    }
    if (s.depth == 0) s.entries.clear();
}

}  // namespace engine
