#pragma once
// Base of everything that can be destroyed, and the weak reference that outlives it.
//
// Every Object owns a slot in a process-wide table. A Ref<T> remembers the slot and its
// generation; once the object is destroyed the generation moves on and the Ref reads none.
// Destroy() is deferred to the end of the frame: until then the object still exists.

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object;

struct ObjectHandle {
    uint32_t slot = 0;  // 0 is never a live slot
    uint32_t generation = 0;

    bool operator==(const ObjectHandle&) const = default;
    Object* Resolve() const;
    bool Alive() const { return Resolve() != nullptr; }
};

namespace detail {
struct ObjectSlot {
    Object* object;
    uint32_t generation;
};
// View of the process-wide slot table, read inline by every liveness test. Plain data, so it
// is valid (empty) before any constructor of any translation unit has run.
struct ObjectSlots {
    const ObjectSlot* data;
    uint32_t size;
};
extern ObjectSlots g_objectSlots;
}  // namespace detail

inline Object* ObjectHandle::Resolve() const {
    const detail::ObjectSlots& t = detail::g_objectSlots;
    if (slot == 0 || slot >= t.size) return nullptr;
    const detail::ObjectSlot& s = t.data[slot];
    return s.generation == generation ? s.object : nullptr;
}

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // Unique for the life of the process (slot and generation).
    uint64_t InstanceId() const { return (uint64_t(handle_.slot) << 32) | handle_.generation; }

    // True once Destroy() was asked for; the object still exists until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    virtual const std::string& Name() const;

private:
    friend class World;
    ObjectHandle handle_;
    bool destroyPending_ = false;
};

// Weak reference: reads none once its target is destroyed. Cheap to copy, no allocation.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        handle_ = p ? static_cast<const Object*>(p)->Handle() : ObjectHandle{};
    }

    T* Get() const { return (ptr_ && handle_.Alive()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity comparison; a destroyed target compares equal only to refs of the same target.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return handle_ == o.handle_;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p && (p != nullptr || !handle_.Alive()); }

    ObjectHandle Handle() const { return handle_; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

// True when p points at a live object (the "still exists" test for raw pointers handed in
// this frame).
bool IsAlive(const Object* p);

}  // namespace engine
