/*
 * Keeps all tweens in a pool of nodes and steps them once per frame. Update walks the top-level
 * nodes in creation order and gives each its time step through Advance, which waits out the delay,
 * captures start values and then steps a single tween or a sequence's children. The resulting Step
 * travels back up, and Update finishes or kills the root by it. Callbacks and setters may kill or
 * create tweens at any moment, so while busy_ is raised a kill just marks the node and Flush frees
 * it later. Freeing raises the generation, which turns old handles stale.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::tween_detail {
namespace {

// The step Kill uses to complete a tween: taking any finite delay or loop length from infinity
// leaves infinity, so the stepping loops run on until the last round.
constexpr float kForever = std::numeric_limits<float>::infinity();

float Length(const Vec4& v, int dims) {
    float sum = 0.f;
    for (int i = 0; i < dims; ++i) sum += v[i] * v[i];
    return std::sqrt(sum);
}

// See Tween::PunchScale for the shape.
Vec3 PunchOffset(const Node& n, float p) {
    // An overshooting ease may pass a value outside 0 to 1. Example: vibrato 10 over 0.5 seconds
    // gives 5 extremes and 6 segments. At p = 0.25, x is 1.5, halfway between the first extreme,
    // 1, and the second, -0.8 at full elasticity, so the factor is 0.1.
    p = math::Clamp01(p);
    const int extremes = std::max(2, int(std::floor(float(n.vibrato) * n.duration)));
    const int segments = extremes + 1;
    const float x = p * float(segments);
    // At p = 1, x equals the segment count. Staying in the last segment with a fraction of 1 lands
    // exactly on the closing zero.
    const int s = std::min(segments - 1, int(x));
    auto point = [&](int k) {
        if (k <= 0 || k > extremes) return 0.f;
        const int e = k - 1;
        const float amplitude = 1.f - float(e) / float(extremes);
        return e % 2 == 0 ? amplitude : -amplitude * n.elasticity;
    };
    const float a = point(s), b = point(s + 1);
    return Vec3(n.end) * (a + (b - a) * EaseValue(Ease::InOutSine, x - float(s)));
}

}  // namespace

Runner& Runner::Get() {
    static Runner r;
    return r;
}

bool Runner::Alive(const Node& n) {
    // Slot 0 means no object was set, and that never ends a tween.
    auto ok = [](const ObjectHandle& h) { return h.slot == 0 || h.Alive(); };
    return ok(n.target) && ok(n.link) && ok(n.id.Owner());
}

void Runner::CheckReset() {
    // A frame count that went backwards means time was restarted, and the tweens of the earlier
    // run are dropped without callbacks. Leaving early while busy keeps a lookup inside a callback
    // from starting that sweep in the middle of a walk.
    if (busy_ > 0) return;
    if (Time::frameCount < lastFrame_) KillAll(false);
    lastFrame_ = Time::frameCount;
}

uint32_t Runner::Allocate() {
    if (!free_.empty()) {
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    if ((count_ >> kChunkShift) >= chunks_.size()) {
        // Each chunk is an allocation of its own, so growing the pool leaves existing nodes in
        // place. References held across callbacks and Create depend on this.
        chunks_.push_back(std::make_unique<Node[]>(kChunkMask + 1));
        // The lists never hold more than every node, so killing and freeing never grow them.
        const size_t capacity = chunks_.size() << kChunkShift;
        free_.reserve(capacity);
        unlisting_.reserve(capacity);
        pendingFree_.reserve(capacity);
        roots_.reserve(capacity);
    }
    return count_++;
}

uint32_t Runner::Create(Kind kind, Node*& out) {
    CheckReset();
    const uint32_t index = Allocate();
    // Only what differs from a default node is set: Free has already reset a reused slot, apart
    // from its generation.
    Node& n = At(index);
    n.inUse = true;
    n.listed = true;
    n.kind = kind;
    // Update skips nodes made in the current frame, including those a callback appends while it is
    // walking.
    n.createdFrame = Time::frameCount;
    roots_.push_back(index);
    ++liveNodes_;
    out = &n;
    return index;
}

Node* Runner::Find(uint32_t index, uint32_t generation) {
    CheckReset();
    if (index == 0 || index >= count_) return nullptr;
    Node& n = At(index);
    // A killed node is hidden from handles at once, although its slot stays in use until it is
    // freed.
    return (n.inUse && !n.killed && n.generation == generation) ? &n : nullptr;
}

void Runner::MarkKilled(uint32_t index) {
    Node& n = At(index);
    // Keeps an index from being queued twice. Children are not marked here; Free follows them from
    // the sequence.
    if (!n.inUse || n.killed) return;
    n.killed = true;
    pendingFree_.push_back(index);
    if (busy_ == 0) Flush();
}

namespace {
uint64_t KeyOf(ObjectHandle h) {
    // Slot 3 with generation 2 gives 0x300000002. A new object in the same slot has another
    // generation and so another key.
    return (uint64_t(h.slot) << 32) | h.generation;
}
}  // namespace

void Runner::AddUser(ObjectHandle h, uint32_t index) {
    // An index appears twice in a list when one object is both target and id owner. RemoveUser
    // takes out one entry per call, so the two stay balanced.
    if (h.slot != 0) users_[KeyOf(h)].push_back(index);
}

void Runner::RemoveUser(ObjectHandle h, uint32_t index) {
    if (h.slot == 0) return;
    const auto it = users_.find(KeyOf(h));
    if (it == users_.end()) return;
    std::vector<uint32_t>& v = it->second;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == index) {
            // Fills the hole with the last entry. The order in these lists carries no meaning.
            v[i] = v.back();
            v.pop_back();
            break;
        }
    if (v.empty()) users_.erase(it);
}

void Runner::SetTarget(uint32_t index, ObjectHandle target) {
    Node& n = At(index);
    RemoveUser(n.target, index);
    n.target = target;
    AddUser(target, index);
}

void Runner::SetId(uint32_t index, const TweenKey& id) {
    Node& n = At(index);
    // The old owner has to be read before the id is overwritten, or its entry would stay in the
    // index.
    RemoveUser(n.id.Owner(), index);
    n.id = id;
    AddUser(id.Owner(), index);
}

void Runner::Free(uint32_t index) {
    Node& n = At(index);
    if (!n.inUse) return;
    RemoveUser(n.target, index);
    RemoveUser(n.id.Owner(), index);
    // Taken out before the reset below, which would otherwise destroy the list that the last loop
    // walks.
    std::vector<Child> children = std::move(n.children);
    const uint32_t next = n.generation + 1;
    // A listed slot still has an entry in roots_. Reusing it now would give the new tween two
    // entries and step it twice a frame, so it waits in unlisting_ for CompactRoots.
    const bool listed = n.listed;
    if (listed && !n.nested) ++staleRoots_;  // a nested node's entry was counted when it joined
    n = Node{};
    n.generation = next;
    (listed ? unlisting_ : free_).push_back(index);
    --liveNodes_;
    for (const Child& c : children) Free(c.node);
}

void Runner::Flush() {
    // Joining a sequence makes a roots_ entry stale without freeing a node, hence the separate
    // flag.
    if (pendingFree_.empty() && !rootsDirty_) return;
    for (size_t i = 0; i < pendingFree_.size(); ++i) Free(pendingFree_[i]);
    pendingFree_.clear();
    rootsDirty_ = false;
    // Compacting passes over the whole list, so it waits until half is stale: with 10 entries, 4
    // stale ones stay and 5 trigger it.
    if (staleRoots_ * 2 >= roots_.size()) CompactRoots();
}

void Runner::CompactRoots() {
    std::erase_if(roots_, [this](uint32_t i) {
        Node& n = At(i);
        // Nested nodes lose their entry while they live on. With `listed` cleared, their slot goes
        // straight to free_ later. This shifts positions, so it must not run during a walk over
        // roots_.
        if (n.inUse && !n.nested) return false;
        n.listed = false;
        return true;
    });
    staleRoots_ = 0;
    // Their entries gone, the freed slots may be reused.
    free_.insert(free_.end(), unlisting_.begin(), unlisting_.end());
    unlisting_.clear();
}

bool Runner::Fire(Node& root, std::function<void()>& fn) {
    if (fn) {
        // Moved out first, so a callback may replace itself without destroying the function that
        // is running. It is put back only if nothing new was set, since looping tweens call it
        // again. The result tells the caller whether the root survived.
        std::function<void()> call = std::move(fn);
        fn = nullptr;
        call();
        if (!fn) fn = std::move(call);
    }
    return !root.killed;
}

void Runner::Finish(uint32_t index, Node& n) {
    // The node is still active during its own completion callback. If the callback kills it, the
    // mark below does nothing.
    Fire(n, n.onComplete);
    MarkKilled(index);
}

// ---- stepping ----

void Runner::Update() {
    // Must come before the Busy guard, because CheckReset does nothing while busy_ is raised.
    CheckReset();
    Busy busy(*this);
    const int frame = Time::frameCount;
    const float scaled = Time::deltaTime, unscaled = Time::unscaledDeltaTime;
    for (size_t i = 0; i < roots_.size(); ++i) {
        // Copied by value, and the size is read anew each round, because a callback that creates a
        // tween may reallocate roots_.
        const uint32_t index = roots_[i];
        Node& n = At(index);
        if (!n.inUse || n.killed || n.nested || n.paused || n.createdFrame == frame) continue;
        // Checked before the time step, so tweens of destroyed objects end even while the clock
        // stands still.
        if (!Alive(n)) {
            MarkKilled(index);
            continue;
        }
        const float dt = n.unscaled ? unscaled : scaled;
        if (dt <= 0.f) continue;
        switch (Advance(n, n, dt)) {
            case Step::Running:
                break;
            case Step::Finished:
                Finish(index, n);
                break;
            case Step::Dead:
                MarkKilled(index);
                break;
            case Step::Killed:
                break;
        }
    }
}

Step Runner::Advance(Node& root, Node& n, float dt) {
    if (!n.delayDone) {
        n.delayElapsed += dt;
        if (n.delayElapsed < n.delay) return Step::Running;
        // Time beyond the delay goes to the tween: with a delay of 0.5 and 0.6 elapsed, it starts
        // with a step of 0.1.
        dt = n.delayElapsed - n.delay;
        n.delayDone = true;
    }
    if (!n.started) Startup(n);
    return n.kind == Kind::Sequence ? AdvanceSequence(root, n, dt) : AdvanceTweener(root, n, dt);
}

void Runner::Startup(Node& n) {
    n.started = true;
    if (n.kind == Kind::Sequence || n.kind == Kind::Callback) return;  // timed when built
    // Set again on every start, as an Incremental sequence sends its children through here once
    // per round.
    n.duration = n.given;
    float length = 0.f;
    Transform* t = n.transform;
    switch (n.kind) {
        case Kind::Sequence:
        case Kind::Callback:
            break;
        case Kind::Punch:
            // `from0` is the copy that Rewind restores.
            n.from = n.from0 = Vec4(t->LocalScale(), 0.f);
            if (n.speedBased) Log::Warning("Tween: a punch cannot be speed-based; {} is taken as seconds", n.given);
            return;
        case Kind::Rotation: {
            n.qFrom = t->Rotation();
            if (n.prop == Prop::LookAt || n.prop == Prop::Face) {
                Vec3 dir = Vec3(n.end) - (n.prop == Prop::LookAt ? t->Position() : Vec3(0.f));
                if (n.yawOnly) dir.y = 0.f;
                // With no usable direction, such as a target at the transform's own position, the
                // rotation stays as it is instead of passing a zero vector to LookRotation.
                if (glm::length(dir) < 1e-6f)
                    n.qTo = n.qFrom;
                else if (n.prop == Prop::LookAt)
                    n.qTo = math::LookRotation(dir, n.up);
                else
                    n.qTo = math::LookRotation(dir) * math::Euler(0.f, n.end.w, 0.f);
            } else if (n.relative) {
                n.qTo = n.qFrom * n.qTo;
            }
            if (glm::dot(n.qFrom, n.qTo) < 0.f) n.qTo = -n.qTo;  // the short way round
            n.qFrom0 = n.qFrom;
            n.qTo0 = n.qTo;
            length = math::Angle(n.qFrom, n.qTo);
            break;
        }
        case Kind::Value: {
            Vec4 cur(0.f);
            switch (n.prop) {
                case Prop::Custom:
                    cur = n.get();
                    break;
                case Prop::Free:
                    cur = n.from;
                    break;
                case Prop::Position:
                    cur = Vec4(t->Position(), 0.f);
                    break;
                case Prop::PositionY:
                    cur.x = t->Position().y;
                    break;
                case Prop::LocalEuler:
                    cur = Vec4(t->LocalEulerAngles(), 0.f);
                    break;
                case Prop::LocalScale:
                    cur = Vec4(t->LocalScale(), 0.f);
                    break;
                case Prop::LocalScaleY:
                    cur.x = t->LocalScale().y;
                    break;
                default:
                    break;
            }
            // Incremental loops move `from` along, while `from0` keeps the first start value for
            // Rewind.
            n.from = n.from0 = cur;
            // Relative tweens take the end value as the change itself. For Euler angles from 350
            // to 10, Fast gives +20, while the plain difference gives -340.
            if (n.relative)
                n.change = n.end;
            else if (n.prop == Prop::LocalEuler && n.rotateMode == RotateMode::Fast)
                n.change = Vec4(math::DeltaAngle(cur.x, n.end.x), math::DeltaAngle(cur.y, n.end.y),
                                math::DeltaAngle(cur.z, n.end.z), 0.f);
            else
                n.change = n.end - cur;
            // Unused components get no change, so they neither drift nor count as distance.
            for (int i = n.dims; i < 4; ++i) n.change[i] = 0.f;
            length = Length(n.change, n.dims);
            break;
        }
    }
    if (n.speedBased) {
        if (n.given > 0.f) {
            // A distance of 10 at speed 5 takes 2 seconds. No distance gives a duration of 0,
            // which finishes on the first step.
            n.duration = length / n.given;
        } else {
            Log::Warning("Tween: speed {} is not positive; the tween finishes at once", n.given);
            n.duration = 0.f;
        }
    }
}

void Runner::Apply(Node& n, const Vec4& v) {
    Transform* t = n.transform;
    switch (n.prop) {
        case Prop::Custom:
        case Prop::Free:
            if (!n.set) return;
            if (n.clamp01)
                n.set(Vec4(math::Clamp01(v.x), v.y, v.z, v.w));
            else
                n.set(v);
            return;
        case Prop::Position:
            t->SetPosition(Vec3(v));
            return;
        case Prop::PositionY: {
            // The position is read afresh each step, so x and z stay free for other tweens or game
            // code.
            Vec3 p = t->Position();
            p.y = v.x;
            t->SetPosition(p);
            return;
        }
        case Prop::LocalEuler:
            t->SetLocalRotation(math::Euler(Vec3(v)));
            return;
        case Prop::LocalScale:
            t->SetLocalScale(Vec3(v));
            return;
        case Prop::LocalScaleY: {
            Vec3 s = t->LocalScale();
            s.y = v.x;
            t->SetLocalScale(s);
            return;
        }
        default:
            return;
    }
}

void Runner::Render(Node& n, float normalized) {
    // Reversed before the ease is applied, so the way back retraces the same curve. An odd loop's
    // end, 1, becomes 0 and lands on the start value.
    if (n.loopType == LoopType::Yoyo && (n.completedLoops & 1)) normalized = 1.f - normalized;
    const float e = n.curve ? n.curve(math::Clamp01(normalized)) : EaseValue(n.ease, normalized, n.overshoot);
    switch (n.kind) {
        case Kind::Value:
            Apply(n, n.from + n.change * e);
            break;
        case Kind::Rotation:
            n.transform->SetRotation(glm::normalize(glm::slerp(n.qFrom, n.qTo, e)));
            break;
        case Kind::Punch:
            n.transform->SetLocalScale(Vec3(n.from) + PunchOffset(n, e));
            break;
        default:
            break;
    }
}

Step Runner::AdvanceTweener(Node& root, Node& n, float dt) {
    n.position += dt;
    // One large step may cover several loops. With duration 1, three loops and a step of 2.5, two
    // loops end here and the third is drawn at 0.5.
    while (n.position >= n.duration) {
        Render(n, 1.f);
        // The setter called by Render may have killed the root, and then no further callback may
        // run.
        if (root.killed) return Step::Killed;
        // A duration of zero ends the tween whatever its loop count, or this loop would never
        // exit.
        const bool last = n.duration <= 0.f || (n.loops >= 0 && n.completedLoops + 1 >= n.loops);
        ++n.completedLoops;
        if (last) {
            n.position = n.duration;
            return Fire(root, n.onUpdate) ? Step::Finished : Step::Killed;
        }
        n.position -= n.duration;
        if (n.loopType == LoopType::Incremental) {
            if (n.kind == Kind::Rotation) {
                // The loop's turn is applied again on top of its end: 0 to 90 degrees is followed
                // by 90 to 180.
                const Quat turn = n.qTo * glm::inverse(n.qFrom);
                n.qFrom = n.qTo;
                n.qTo = glm::normalize(turn * n.qTo);
            } else {
                n.from += n.change;
                // Whole turns change nothing but precision.
                if (n.prop == Prop::LocalEuler)
                    for (int i = 0; i < 3; ++i) n.from[i] = std::fmod(n.from[i], 360.f);
            }
        }
        if (!Fire(root, n.onStepComplete)) return Step::Killed;
    }
    // Only reached with position below duration, so the divisor is above zero.
    Render(n, n.position / n.duration);
    if (root.killed) return Step::Killed;
    return Fire(root, n.onUpdate) ? Step::Running : Step::Killed;
}

Step Runner::PlayChildren(Node& root, Node& s, float t) {
    for (size_t i = 0; i < s.children.size(); ++i) {
        const Child c = s.children[i];
        Node& ch = At(c.node);
        if (ch.completed || t < c.start) continue;
        if (ch.kind == Kind::Callback) {
            // Set before the call, so that a callback entry runs once per round.
            ch.completed = true;
            if (!Fire(root, ch.onComplete)) return Step::Killed;
            continue;
        }
        if (!Alive(ch)) return Step::Dead;
        const float local = t - c.start;
        // Children are given the time since they were last stepped. One that starts at 1 gets 0.5
        // when the sequence reaches 1.5, then 0.2 at 1.7.
        const float delta = local - ch.localTotal;
        ch.localTotal = local;
        const Step r = Advance(root, ch, delta);
        if (r == Step::Running) continue;
        // Dead or Killed from a child is passed up and stops the whole root.
        if (r != Step::Finished) return r;
        ch.completed = true;
        if (!Fire(root, ch.onComplete)) return Step::Killed;
    }
    return Step::Running;
}

Step Runner::AdvanceSequence(Node& root, Node& s, float dt) {
    s.position += dt;
    for (;;) {
        // Capped at the end so each round plays out before the rewind. With duration 2, going from
        // 1.9 to 2.2 plays the children up to 2, rewinds, then plays them to 0.2.
        const Step r = PlayChildren(root, s, std::min(s.position, s.duration));
        if (r != Step::Running) return r;
        if (s.position < s.duration) break;
        const bool last = s.duration <= 0.f || (s.loops >= 0 && s.completedLoops + 1 >= s.loops);
        ++s.completedLoops;
        if (last) {
            s.position = s.duration;
            return Fire(root, s.onUpdate) ? Step::Finished : Step::Killed;
        }
        s.position -= s.duration;
        Rewind(s, s.loopType != LoopType::Incremental);
        if (root.killed) return Step::Killed;
        if (!Fire(root, s.onStepComplete)) return Step::Killed;
    }
    return Fire(root, s.onUpdate) ? Step::Running : Step::Killed;
}

void Runner::Rewind(Node& s, bool render) {
    // Last child first, so the values end up as the first child found them.
    for (size_t i = s.children.size(); i-- > 0;) {
        Node& ch = At(s.children[i].node);
        const bool wasStarted = ch.started;
        ch.completed = false;
        // Without this reset the next round's first step would be negative.
        ch.localTotal = 0.f;
        ch.position = 0.f;
        ch.completedLoops = 0;
        if (ch.kind == Kind::Sequence) {
            Rewind(ch, render);
            continue;
        }
        if (!render) {
            ch.started = false;  // captures fresh start values when reached again
            continue;
        }
        // A child that never started has captured nothing to restore.
        if (!wasStarted || ch.kind == Kind::Callback || !Alive(ch)) continue;
        ch.from = ch.from0;
        ch.qFrom = ch.qFrom0;
        ch.qTo = ch.qTo0;
        // completedLoops is already 0, so a Yoyo child draws its start value and not its end.
        Render(ch, 0.f);
    }
}

// ---- control ----

void Runner::Kill(uint32_t index, bool complete) {
    Node& n = At(index);
    // A child is not killed by itself: its sequence still refers to the node and frees it.
    if (!n.inUse || n.killed || n.nested) return;
    Busy busy(*this);
    if (complete && Alive(n)) {
        // With 4 loops done the count becomes 5, making the current loop the last. Otherwise the
        // infinite step below would never end.
        if (n.loops < 0) n.loops = n.completedLoops + 1;  // an endless loop ends this round
        if (Advance(n, n, kForever) == Step::Finished) {
            Finish(index, n);
            return;
        }
    }
    MarkKilled(index);
}

int Runner::KillMatching(const TweenKey& key, bool complete) {
    // Tweens without an id hold an unset key too, and an unset key would match them all.
    if (!key.IsSet()) return 0;
    Busy busy(*this);
    const ObjectHandle owner = key.Owner();
    int count = 0;
    if (owner.slot != 0 && !complete) {
        // Killed without completing, the order of the kills changes nothing: the object's own
        // tweens are enough.
        const auto it = users_.find(KeyOf(owner));
        if (it == users_.end()) return 0;
        // Works on a copy, so the walk does not depend on users_ staying unchanged. An index
        // listed twice is caught by the killed test and counted once.
        matched_.assign(it->second.begin(), it->second.end());
        for (const uint32_t index : matched_) {
            const Node& n = At(index);
            if (!n.inUse || n.killed || n.nested || !(n.target == owner || n.id.Owner() == owner)) continue;
            ++count;
            Kill(index, false);
        }
        return count;
    }
    // Completing runs callbacks, whose order matters, so this walks the roots in creation order
    // instead of the owner's unordered list.
    for (size_t i = 0; i < roots_.size(); ++i) {
        const uint32_t index = roots_[i];
        const Node& n = At(index);
        if (!n.inUse || n.killed || n.nested) continue;
        // An object key is matched by handles alone: no key compare per tween.
        if (owner.slot != 0 ? (n.target == owner || n.id.Owner() == owner) : n.id == key) {
            ++count;
            Kill(index, complete);
        }
    }
    return count;
}

void Runner::KillAll(bool complete) {
    Busy busy(*this);
    for (size_t i = 0; i < roots_.size(); ++i) {
        const uint32_t index = roots_[i];
        const Node& n = At(index);
        if (n.inUse && !n.killed && !n.nested) Kill(index, complete);
    }
}

bool Runner::IsTweening(const TweenKey& key) {
    CheckReset();
    if (!key.IsSet()) return false;
    const ObjectHandle owner = key.Owner();
    if (owner.slot != 0) {
        const auto it = users_.find(KeyOf(owner));
        if (it == users_.end()) return false;
        for (const uint32_t index : it->second) {
            const Node& n = At(index);
            // Paused and still delayed tweens count as well; children of sequences do not.
            if (n.inUse && !n.killed && !n.nested && (n.target == owner || n.id.Owner() == owner)) return true;
        }
        return false;
    }
    for (uint32_t index : roots_) {
        const Node& n = At(index);
        if (n.inUse && !n.killed && !n.nested && n.id == key) return true;
    }
    return false;
}

int Runner::ActiveCount() {
    CheckReset();
    int count = 0;
    for (uint32_t index : roots_) {
        const Node& n = At(index);
        if (n.inUse && !n.killed && !n.nested) ++count;
    }
    return count;
}

// ---- building sequences ----

bool Runner::Adopt(Node& s, uint32_t index, uint32_t generation, float at) {
    Node* ch = Find(index, generation);
    if (s.started) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return false;
    }
    // A tween that has begun to wait out its delay is refused too, since the whole delay is about
    // to become part of its start time.
    if (!ch || ch == &s || ch->nested || ch->started || ch->delayElapsed > 0.f) {
        Log::Warning("Tween: only a tween that has not started can join a sequence");
        return false;
    }
    // A count of -1 would make the span below negative.
    if (ch->loops < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        ch->loops = 1;
    }
    if (ch->speedBased) {
        Log::Warning("Tween: a speed-based tween inside a sequence takes {} as seconds", ch->given);
        ch->speedBased = false;
    }
    ch->nested = true;
    // The child's roots_ entry is stale from here on. Update passes over it because of `nested`
    // until it is compacted away.
    ++staleRoots_;
    rootsDirty_ = true;
    // At 2 with a delay of 0.5, a 3 second tween with two loops starts at 2.5, spans 6 and
    // stretches the sequence to 8.5. The delay is then cleared, or Advance would wait it out a
    // second time.
    const float start = at + (ch->delayDone ? 0.f : ch->delay);
    ch->delay = 0.f;
    ch->delayDone = true;
    const float span = (ch->kind == Kind::Sequence ? ch->duration : ch->given) * float(ch->loops);
    s.children.push_back({index, start});
    s.duration = std::max(s.duration, start + span);
    return true;
}

void Runner::AddCallback(Node& s, float at, std::function<void()> fn) {
    if (s.started) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return;
    }
    // Create may grow the pool but never moves nodes, so `s` stays valid.
    Node* cb = nullptr;
    const uint32_t index = Create(Kind::Callback, cb);
    // Create lists every node as a root, so it is marked nested at once to keep Update from
    // stepping it by itself.
    cb->nested = true;
    ++staleRoots_;
    cb->onComplete = std::move(fn);
    rootsDirty_ = true;
    s.children.push_back({index, at});
    // A callback beyond the end lengthens the timeline, so that playback reaches it.
    s.duration = std::max(s.duration, at);
}

}  // namespace engine::tween_detail
