#pragma once
// Base of everything that can be destroyed, and the weak reference that outlives it.
//
// Every Object owns a slot in a process-wide table. A Ref<T> remembers the slot and its
// generation; once the object is destroyed the generation moves on and the Ref reads none.
// Destroy() is deferred to the end of the frame: until then the object still exists.

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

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

    // Small number of the object's most derived class, the same for every object of it.
    // Taken on the first ask, which must come after construction (components get theirs
    // when they are attached).
    uint32_t ClassId() const {
        if (classId_ == kNoClassId) classId_ = ClassIdOf(typeid(*this));
        return classId_;
    }
    static uint32_t ClassIdOf(const std::type_info& type);

private:
    friend class World;
    static constexpr uint32_t kNoClassId = UINT32_MAX;
    ObjectHandle handle_;
    mutable uint32_t classId_ = kNoClassId;
    bool destroyPending_ = false;
};

namespace detail {
// Per target type T: for each class id, where T sits inside an object of that class, or that
// it is no T. Filled by one dynamic_cast per class the first time it is asked.
template <class T>
struct CastTable {
    static constexpr int32_t kUnknown = INT32_MIN, kNone = INT32_MIN + 1;
    static inline std::vector<int32_t> offsets;
};
}  // namespace detail

// dynamic_cast<T*> for frame paths: a table look-up by class id, no type-name compares.
template <class T>
T* ObjectCast(const Object* o) {
    using Table = detail::CastTable<std::remove_cv_t<T>>;
    if (!o) return nullptr;
    const uint32_t id = o->ClassId();
    if (id >= Table::offsets.size()) Table::offsets.resize(size_t(id) + 1, Table::kUnknown);
    int32_t& offset = Table::offsets[id];
    if (offset == Table::kUnknown) {
        const auto* t = dynamic_cast<const std::remove_cv_t<T>*>(o);
        offset = t ? int32_t(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(o)) : Table::kNone;
    }
    if (offset == Table::kNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(o)) + offset);
}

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
