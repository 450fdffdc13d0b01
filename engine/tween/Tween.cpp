/*
 * Turns the public tween calls into writes on nodes in the runner's pool. A handle is just an
 * index and a generation, and each call looks its node up again, so nothing here keeps a node
 * pointer between calls. The factories create a node and record which property it drives, how many
 * components count and the end value. Start values are read later by the runner when the tween
 * starts, except for Float and Int, which are given theirs. Settings are then written straight to
 * the node, or through the runner where it keeps an index of owners.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::Node;
using tween_detail::Prop;
using tween_detail::Runner;

// ---- keys ----

TweenKey::TweenKey(const Object* owner) {
    // A null owner leaves the key unset, and the runner's kill and query calls match nothing for
    // an unset key.
    if (!owner) return;
    type_ = Type::Object;
    object_ = owner->Handle();
}

TweenKey::TweenKey(const Transform& transform) : TweenKey(static_cast<const Object*>(transform.gameObject())) {}

bool TweenKey::operator==(const TweenKey& o) const {
    // Keys of different kinds never match, so the number 1 and the name "1" are two keys. Past
    // this point only the field that the kind selects is compared.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::None:
            return true;
        case Type::Object:
            return object_ == o.object_;
        case Type::Number:
            return number_ == o.number_;
        case Type::Name:
            return name_ == o.name_;
    }
    return false;
}

// ---- handle ----

namespace {

Node* Live(uint32_t index, uint32_t generation) {
    return Runner::Get().Find(index, generation);
}

// Settings that only mean something before the tween starts.
Node* Unstarted(uint32_t index, uint32_t generation, const char* what) {
    Node* n = Live(index, generation);
    // A nested tween is refused as well: Adopt has already worked its delay and loops into the
    // sequence's timeline, and a later change would no longer fit the length computed there.
    if (n && (n->started || n->nested)) {
        Log::Warning("Tween: {} has no effect once the tween has started or joined a sequence", what);
        return nullptr;
    }
    return n;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (Node* n = Live(index_, generation_)) {
        n->ease = ease;
        // Render prefers a curve over the ease, so an old curve has to go or the new ease would
        // not show.
        n->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (Node* n = Live(index_, generation_)) {
        n->ease = ease;
        n->overshoot = overshoot;
        n->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    // The ease stays as it was underneath; a null curve brings it back.
    if (Node* n = Live(index_, generation_)) n->curve = curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Node* n = Unstarted(index_, generation_, "SetDelay")) {
        n->delay = std::max(0.f, seconds);
        // A delay of zero or less counts as done, which also cancels one set earlier. Time already
        // waited is dropped, so a new delay counts from now.
        n->delayDone = n->delay <= 0.f;
        n->delayElapsed = 0.f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Node* n = Unstarted(index_, generation_, "SetLoops")) {
        // Every negative count is stored as -1 and zero becomes one: -5 gives -1, 0 gives 1, 3
        // stays 3.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
    if (Node* n = Unstarted(index_, generation_, "SetSpeedBased")) n->speedBased = on;
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    if (Node* n = Unstarted(index_, generation_, "SetRelative")) n->relative = on;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    // Allowed on a running tween, because Update reads the flag anew each frame. It reads the
    // top-level node's flag, so a child follows its sequence's clock.
    if (Node* n = Live(index_, generation_)) n->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetId(const TweenKey& key) {
    // Goes through the runner because an object key must also be entered in its owner index, which
    // the kill by object relies on.
    if (Live(index_, generation_)) Runner::Get().SetId(index_, key);
    return *this;
}

Tween& Tween::SetLink(const Object* object) {
    // The link sits on the node alone and not in the owner index: it ends the tween with the
    // object, but a kill by that object does not find the tween through it. Null removes the link.
    if (Node* n = Live(index_, generation_)) n->link = object ? object->Handle() : ObjectHandle{};
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Node* n = Live(index_, generation_)) n->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Node* n = Live(index_, generation_)) n->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (Node* n = Live(index_, generation_)) n->onStepComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (Live(index_, generation_)) Runner::Get().Kill(index_, complete);
}

void Tween::Pause() {
    // Stepping checks this flag in Update, on top-level nodes. Kill does not look at it, so a
    // paused tween can still be completed.
    if (Node* n = Live(index_, generation_)) n->paused = true;
}

void Tween::Play() {
    if (Node* n = Live(index_, generation_)) n->paused = false;
}

bool Tween::IsActive() const {
    return Live(index_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    const Node* n = Live(index_, generation_);
    return n && !n->paused;
}

float Tween::Duration() const {
    const Node* n = Live(index_, generation_);
    if (!n) return 0.f;
    // A sequence's length is known while it is being built. For other tweens the argument counts
    // until the start, and for a speed-based one that is a speed, so 0 is returned.
    if (n->kind == Kind::Sequence || n->started) return n->duration;
    return n->speedBased ? 0.f : n->given;
}

float Tween::Elapsed() const {
    const Node* n = Live(index_, generation_);
    return n ? n->position : 0.f;
}

int Tween::CompletedLoops() const {
    const Node* n = Live(index_, generation_);
    return n ? n->completedLoops : 0;
}

// ---- factories ----

namespace {

Tween Make(Kind kind, Prop prop, int dims, float duration, Node*& n) {
    const uint32_t index = Runner::Get().Create(kind, n);
    // The node is handed back by pointer so the factory can fill in the rest; pool nodes do not
    // move, so it stays valid. `given` keeps the raw argument, from which Startup sets the
    // duration.
    n->prop = prop;
    n->dims = uint8_t(dims);
    n->given = n->duration = duration;
    return TweenAccess::Make(index, n->generation);
}

Tween OnTransform(Transform& t, Kind kind, Prop prop, int dims, float duration, Node*& n) {
    Tween h = Make(kind, prop, dims, duration, n);
    n->transform = &t;
    // Set through the runner and not on the node directly, so that the owner index learns of the
    // target.
    Runner::Get().SetTarget(TweenAccess::Index(h), t.gameObject()->Handle());
    return h;
}

Tween Custom(const Object* owner, std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
             int dims, float duration, bool valid) {
    // The caller has to judge validity, as the wrapping lambdas make `get` and `set` non-empty
    // even around empty functions. The default handle returned has index 0, which Find rejects, so
    // chained settings do nothing.
    if (!valid) {
        Log::Warning("Tween: a getter and a setter are both needed");
        return {};
    }
    Node* n = nullptr;
    Tween h = Make(Kind::Value, Prop::Custom, dims, duration, n);
    Runner::Get().SetTarget(TweenAccess::Index(h), owner ? owner->Handle() : ObjectHandle{});
    n->get = std::move(get);
    n->set = std::move(set);
    n->end = to;
    return h;
}

Vec4 FromColor(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

Tween Tween::Move(Transform& t, const Vec3& worldPoint, float duration) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Value, Prop::Position, 3, duration, n);
    n->end = Vec4(worldPoint, 0.f);
    return h;
}

Tween Tween::MoveY(Transform& t, float worldY, float duration) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Value, Prop::PositionY, 1, duration, n);
    // Single-axis tweens keep their value in x, whichever axis they drive.
    n->end.x = worldY;
    return h;
}

Tween Tween::Rotate(Transform& t, const Quat& worldRotation, float duration) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Rotation, Prop::RotateTo, 4, duration, n);
    // The slerp and the angle measurement at start expect unit quaternions.
    n->qTo = glm::normalize(worldRotation);
    return h;
}

Tween Tween::LookAt(Transform& t, const Vec3& worldPoint, float duration, bool yawOnly, const Vec3& up) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Rotation, Prop::LookAt, 4, duration, n);
    // Holds the point, not a rotation: the target rotation depends on where the transform stands
    // when the tween starts.
    n->end = Vec4(worldPoint, 0.f);
    n->yawOnly = yawOnly;
    n->up = up;
    return h;
}

Tween Tween::RotateToFace(Transform& t, const Vec3& direction, float yawOffset, float duration) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Rotation, Prop::Face, 4, duration, n);
    // The spare w component carries the yaw offset through to Startup.
    n->end = Vec4(direction, yawOffset);
    return h;
}

Tween Tween::LocalRotate(Transform& t, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Value, Prop::LocalEuler, 3, duration, n);
    n->end = Vec4(eulerDegrees, 0.f);
    n->rotateMode = mode;
    return h;
}

Tween Tween::Scale(Transform& t, const Vec3& localScale, float duration) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Value, Prop::LocalScale, 3, duration, n);
    n->end = Vec4(localScale, 0.f);
    return h;
}

Tween Tween::Scale(Transform& t, float uniformScale, float duration) {
    return Scale(t, Vec3(uniformScale), duration);
}

Tween Tween::ScaleY(Transform& t, float localScaleY, float duration) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Value, Prop::LocalScaleY, 1, duration, n);
    n->end.x = localScaleY;
    return h;
}

Tween Tween::PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Node* n = nullptr;
    Tween h = OnTransform(t, Kind::Punch, Prop::LocalScale, 3, duration, n);
    // For a punch this is the largest offset from the start scale, not a scale to reach.
    n->end = Vec4(punch, 0.f);
    // A count of zero still swings, since PunchOffset uses at least two extremes.
    n->vibrato = std::max(0, vibrato);
    n->elasticity = math::Clamp01(elasticity);
    return h;
}

Tween Tween::To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                float duration) {
    // Tested before the moves below, which leave both functions unspecified.
    const bool ok = get && set;
    return Custom(
        owner, [get = std::move(get)] { return Vec4(get(), 0.f, 0.f, 0.f); },
        [set = std::move(set)](const Vec4& v) { set(v.x); }, Vec4(to, 0.f, 0.f, 0.f), 1, duration, ok);
}

Tween Tween::To(const Object* owner, std::function<Vec2()> get, std::function<void(const Vec2&)> set, const Vec2& to,
                float duration) {
    const bool ok = get && set;
    return Custom(
        owner, [get = std::move(get)] { return Vec4(get(), 0.f, 0.f); },
        [set = std::move(set)](const Vec4& v) { set(Vec2(v)); }, Vec4(to, 0.f, 0.f), 2, duration, ok);
}

Tween Tween::To(const Object* owner, std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& to,
                float duration) {
    const bool ok = get && set;
    return Custom(
        owner, [get = std::move(get)] { return Vec4(get(), 0.f); },
        [set = std::move(set)](const Vec4& v) { set(Vec3(v)); }, Vec4(to, 0.f), 3, duration, ok);
}

Tween Tween::To(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, const Color& to,
                float duration) {
    const bool ok = get && set;
    return Custom(
        owner, [get = std::move(get)] { return FromColor(get()); },
        [set = std::move(set)](const Vec4& v) { set(ToColor(v)); }, FromColor(to), 4, duration, ok);
}

Tween Tween::Fade(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, float alpha,
                  float duration) {
    const bool ok = get && set;
    // The getter is copied, not moved, because the writer needs it too: it reads the whole colour
    // and replaces just the alpha.
    auto read = [get] { return Vec4(get().a, 0.f, 0.f, 0.f); };
    auto write = [get, set = std::move(set)](const Vec4& v) {
        Color c = get();
        c.a = v.x;
        set(c);
    };
    return Custom(owner, std::move(read), std::move(write), Vec4(alpha, 0.f, 0.f, 0.f), 1, duration, ok);
}

Tween Tween::Fill(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration) {
    Tween h = To(owner, std::move(get), std::move(set), math::Clamp01(to), duration);
    // Clamping the end value alone is not enough: with a target of 1 an overshooting ease may
    // reach 1.1 on the way, and the flag makes Apply write 1.
    if (Node* n = Live(h.index_, h.generation_)) n->clamp01 = true;
    return h;
}

Tween Tween::FieldOfView(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
    return To(owner, std::move(get), std::move(set), to, duration);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    Node* n = nullptr;
    Tween h = Make(Kind::Value, Prop::Free, 1, duration, n);
    n->from.x = from;
    n->end.x = to;
    // Without a callback the setter stays empty and Apply skips it, so the tween serves as a plain
    // timer for its other callbacks.
    if (onValue) n->set = [cb = std::move(onValue)](const Vec4& v) { cb(v.x); };
    return h;
}

Tween Tween::Int(int from, int to, float duration, std::function<void(int)> onValue) {
    Node* n = nullptr;
    Tween h = Make(Kind::Value, Prop::Free, 1, duration, n);
    // The ends travel as floats, which hold every whole number exactly only up to 16777216.
    n->from.x = float(from);
    n->end.x = float(to);
    if (onValue) n->set = [cb = std::move(onValue)](const Vec4& v) { cb(math::RoundToInt(v.x)); };
    return h;
}

// The return type is qualified because inside Tween the plain name means this function, not the
// class.
engine::Sequence Tween::Sequence() {
    Node* n = nullptr;
    const uint32_t index = Runner::Get().Create(Kind::Sequence, n);
    n->ease = Ease::Linear;
    return engine::Sequence(index, n->generation);
}

}  // namespace engine
