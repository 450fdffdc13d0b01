#pragma once
// Tweens: values animated over time by the frame loop's Tweens phase (after routines and
// invokes, before LateUpdate).
//
//   DEFAULT EASE: a tween whose ease was never set runs OutQuad (Ease::Unset). Game timings
//   and feel were tuned against it. Sequences themselves run a linear timeline; each child
//   keeps its own ease.
//
//   Tween::Move(transform, point, 5.f).SetSpeedBased().SetEase(Ease::Linear).SetId(this)
//       .OnComplete([this] { NextPoint(); });
//   Sequence s = Tween::Sequence();
//   s.Append(a).Join(b).AppendInterval(3.f).Append(c).OnComplete([] { ... });
//
// Rules everyone relies on:
// - A tween starts on the first Tweens phase after the frame it was created in, so it ends
//   once `duration` seconds of its clock have passed since creation (like Invoke and Wait).
//   Start values (and, for speed-based tweens, the duration) are captured then, after any
//   delay; for a tween inside a sequence, when the sequence reaches it.
// - Speed-based: the duration argument is units (or degrees) per second; the duration is
//   fixed at start as distance / speed (angle / speed for rotations). A speed <= 0 finishes
//   at once with a warning.
// - Clock: scaled Time::deltaTime, or Time::unscaledDeltaTime after SetUpdate(true).
// - Liveness: a tween ends quietly (no callbacks) once its target object, its owner (an
//   Object given to SetId) or its link is destroyed. In a sequence, a destroyed target of any
//   child ends the whole sequence quietly: its callbacks usually touch the same objects.
// - Handles are generation-checked: a stored handle to a finished or killed tween reads
//   inactive and every call on it does nothing. Killing (even from inside the tween's own
//   callback) is always safe. Settings are meant to be made before the tween starts.
// - A tween inside a sequence belongs to it: kill, complete or pause the sequence.
//   Tweens::Kill by id or target only looks at top-level tweens and sequences.
// - Completion order: OnUpdate, then OnStepComplete (each loop but the last), then
//   OnComplete; children of a sequence complete before the sequence; tweens finishing in the
//   same frame complete in creation order.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class Sequence;

enum class LoopType : uint8_t {
    Restart,      // each loop replays from the start values
    Yoyo,         // odd loops play backwards
    Incremental,  // each loop starts where the last ended (rotations: +360 per loop for a full turn)
};

enum class RotateMode : uint8_t {
    Fast,           // each Euler axis takes the shortest way (at most 180 degrees)
    FastBeyond360,  // the raw difference of Euler values, full turns included
};

// Identifies tweens for Tweens::Kill: an owner object, a number or a name. An object key
// also makes the object the tween's owner: the tween ends quietly when it is destroyed.
class TweenKey {
public:
    TweenKey() = default;
    TweenKey(const Object* owner);
    TweenKey(const Transform& transform);  // its GameObject
    template <class I>
    requires(std::is_integral_v<I> || std::is_enum_v<I>) TweenKey(I value)
        : type_(Type::Number), number_(int64_t(value)) {}
    TweenKey(std::string_view name) : type_(Type::Name), name_(name) {}
    TweenKey(const char* name) : TweenKey(std::string_view(name)) {}

    bool IsSet() const { return type_ != Type::None; }
    // The owner's handle for object keys (slot 0 otherwise).
    ObjectHandle Owner() const { return type_ == Type::Object ? object_ : ObjectHandle{}; }
    bool operator==(const TweenKey& o) const;

private:
    enum class Type : uint8_t { None, Object, Number, Name };
    Type type_ = Type::None;
    ObjectHandle object_;
    int64_t number_ = 0;
    std::string name_;
};

// Handle to a tween. Cheap to copy and store; reads inactive once the tween is gone.
class Tween {
public:
    Tween() = default;

    // ---- settings (chainable; ignored on an inactive handle) ----
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);  // Back eases' overshoot
    Tween& SetEase(EaseFunction curve);          // custom curve, t in [0, 1]
    Tween& SetDelay(float seconds);
    // loops < 0: endless. Endless loops are not allowed inside sequences (they run once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetSpeedBased(bool on = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool on = true);
    // true: run on unscaled time (keeps going while timeScale is 0).
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(const TweenKey& key);
    // Ends quietly when this object is destroyed (without making it the id).
    Tween& SetLink(const Object* object);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);        // after every step's new value is applied
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of each loop

    // ---- control ----
    // complete = true jumps to the end first (an endless loop ends its current loop) and
    // runs the completion callbacks.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;   // exists: not finished, not killed
    bool IsPlaying() const;  // active and not paused (delays count as playing)
    float Duration() const;  // one loop, seconds; a speed-based tween knows it once started
    float Elapsed() const;   // seconds into the current loop
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;
    explicit operator bool() const { return IsActive(); }

    // ---- transform tweens (target: the transform's GameObject) ----
    static Tween Move(Transform& t, const Vec3& worldPoint, float duration);
    static Tween MoveY(Transform& t, float worldY, float duration);
    static Tween Rotate(Transform& t, const Quat& worldRotation, float duration);
    // Turn to face a world point (captured at start); yawOnly keeps the turn horizontal.
    static Tween LookAt(Transform& t, const Vec3& worldPoint, float duration, bool yawOnly = false,
                        const Vec3& up = math::Up);
    // Turn to face a world direction plus yawOffset degrees of extra yaw.
    static Tween RotateToFace(Transform& t, const Vec3& direction, float yawOffset, float duration);
    static Tween LocalRotate(Transform& t, const Vec3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform& t, const Vec3& localScale, float duration);
    static Tween Scale(Transform& t, float uniformScale, float duration);
    static Tween ScaleY(Transform& t, float localScaleY, float duration);
    // Shakes the local scale away from its start and back to it. The offset passes through
    // n = max(2, floor(vibrato * duration)) extremes at equal steps of the eased time, then
    // returns to zero: extreme k (0..n-1) is punch * (1 - k/n), forward on even k and
    // backward on odd k scaled by elasticity (clamped to 0..1: 0 never swings behind the
    // start, 1 swings as far back as forward). Between extremes it moves in-out-sine.
    static Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);

    // ---- values behind a getter and setter (target: owner; ends when it is destroyed) ----
    static Tween To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    static Tween To(const Object* owner, std::function<Vec2()> get, std::function<void(const Vec2&)> set,
                    const Vec2& to, float duration);
    static Tween To(const Object* owner, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                    const Vec3& to, float duration);
    static Tween To(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                    const Color& to, float duration);
    // Alpha only; the colour's other channels are read afresh every step.
    static Tween Fade(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                      float alpha, float duration);
    // A fill amount, kept within [0, 1] even when the ease overshoots.
    static Tween Fill(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration);
    static Tween FieldOfView(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                             float duration);

    // ---- free values (no target; give an owner with SetId/SetLink when one exists) ----
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Rounded half to even, reported every step.
    static Tween Int(int from, int to, float duration, std::function<void(int)> onValue);

    static engine::Sequence Sequence();

protected:
    friend class Tweens;
    friend struct TweenAccess;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

#include "engine/tween/Sequence.h"
