#pragma once
// Behaviour attached to a GameObject, with the lifecycle the frame loop drives:
//
//   Awake       once, when the component exists on an active object (for an object placed
//               inactive: when it is first activated); synchronous inside AddComponent,
//               Instantiate and SetActive(true)
//   OnEnable    every time it becomes enabled and active (right after Awake the first time)
//   Start       once, before its first FixedUpdate/Update, never inside the call that made it
//   FixedUpdate / Update / LateUpdate   while enabled and active
//   OnDisable   every time it stops being enabled and active (also before OnDestroy)
//   OnDestroy   once, at the end of the frame Destroy was asked in (only if it was awoken)
//
// Routines stop when the object is deactivated or destroyed; delayed calls (Invoke) survive
// deactivation and die with the component. A Start, frame handler or delayed call that throws
// is logged and the frame goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/MemberKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Fields;
class Component;

namespace detail {
template <class T>
void NoteFrameMethods(T* component);
// Frame calls a class overrides; a component whose class is unknown gets all of them.
enum FrameMethod : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameMethods = 7 };
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& Name() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle& h);
    void StopAllRoutines();

    // Delayed and repeated calls of a member of this component, keyed by the member.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        ScheduleInvoke(
            MemberKey::Of(this, method), [self = static_cast<T*>(this), method] { (self->*method)(); }, delay, -1.f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        ScheduleInvoke(
            MemberKey::Of(this, method), [self = static_cast<T*>(this), method] { (self->*method)(); }, delay, rate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokes(MemberKey::Of(this, method));
    }
    void CancelInvoke() { CancelInvokes(MemberKey{}); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasInvokes(MemberKey::Of(this, method));
    }
    bool IsInvoking() const { return HasInvokes(MemberKey{}); }

    // Class name as registered for content files and scene events ("" when unregistered).
    virtual std::string_view ClassName() const { return {}; }
    // Stored fields, declared once per class (content loading, template copies, saves).
    virtual void Reflect(Fields& fields) { (void)fields; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collider& other) { (void)other; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class ConstructionBatch;
    void ScheduleInvoke(const MemberKey& key, std::function<void()> fn, float delay, float rate);
    void CancelInvokes(const MemberKey& key);  // an invalid key cancels all
    bool HasInvokes(const MemberKey& key) const;

    friend struct detail::RoutineCount;
    template <class T>
    friend void detail::NoteFrameMethods(T* component);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable sent without its OnDisable
    bool startQueued_ = false;      // waiting in the world's list for its Start
    bool destroyed_ = false;
    bool hasInvokes_ = false;  // ever scheduled one: lets most components skip the invoke scans
    uint8_t frameMethods_ = detail::kAllFrameMethods;
    int worldIndex_ = -1;               // place in the world's update list
    int phaseIndex_[3] = {-1, -1, -1};  // places in the lists of FixedUpdate, Update and LateUpdate
    mutable int routineCount_ = 0;      // live routines: lets most components skip the routine scans
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// True unless T is known not to declare its own `name` (then it is the empty base one). Names
// that are hidden, overloaded or inaccessible count as overridden: the check only ever errs
// towards calling.
#define OVERHAWK_OVERRIDES(T, name)                                            \
    [] {                                                                       \
        if constexpr (requires { &T::name; })                                  \
            return !std::is_same_v<decltype(&T::name), void (Component::*)()>; \
        else                                                                   \
            return true;                                                       \
    }()

template <class T>
void NoteFrameMethods(T* component) {
    static_assert(std::is_base_of_v<Component, T>);
    constexpr uint8_t mask = (OVERHAWK_OVERRIDES(T, FixedUpdate) ? kFixedUpdate : 0) |
                             (OVERHAWK_OVERRIDES(T, Update) ? kUpdate : 0) |
                             (OVERHAWK_OVERRIDES(T, LateUpdate) ? kLateUpdate : 0);
    component->frameMethods_ = mask;
}
#undef OVERHAWK_OVERRIDES
}  // namespace detail

// A component of type T for AddComponent(std::unique_ptr<Component>) (content loading).
template <class T, class... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    detail::NoteFrameMethods(c.get());
    return c;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
}  // namespace engine
