#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, with ordered children.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner), stamp_(++lastStamp_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        Touch();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Touch();
    }
    Vec3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) {
        localRotation_ = math::Euler(e);
        Touch();
    }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }

    Vec3 Forward() const { return Rotation() * math::Forward; }
    Vec3 Right() const { return Rotation() * math::Right; }
    Vec3 Up() const { return Rotation() * math::Up; }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Rotates only, so unlike TransformPoint it ignores position and scale and keeps the vector's
    // length.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const;

    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = math::Up);
    void Rotate(const Vec3& axis, float degrees, bool worldSpace = false);
    void Translate(const Vec3& delta, bool worldSpace = false);

    Transform* Parent() const { return parent_; }
    Transform* Root();
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int ChildCount() const { return int(children_.size()); }
    // Not range-checked: i must lie between 0 and ChildCount() - 1.
    Transform* GetChild(int i) const { return children_[size_t(i)]; }
    // This is the live list. Reparenting or reordering children while iterating over it
    // invalidates iterators, so loop over a copy for that.
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name; a path "a/b" walks down.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Changes whenever this Transform's own pose or parent changes, and is never the same for
    // two Transforms: a world pose read from a chain of unchanged stamps is unchanged.
    uint64_t Stamp() const { return stamp_; }

private:
    void Touch() { stamp_ = ++lastStamp_; }
    static inline uint64_t lastStamp_ = 0;
    friend class GameObject;
    friend class World;
    friend class ConstructionBatch;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.f};
    uint64_t stamp_;
};

}  // namespace engine
