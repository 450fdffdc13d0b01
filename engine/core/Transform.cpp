/*
 * Stores a pose relative to the parent and works out the world pose on each read by walking up the
 * parents. World setters convert the value into the parent's space first, so they depend on the
 * parent's pose at that moment. A pose change renews this object's stamp but not its children's,
 * so a reader of world poses must check the stamps of the whole chain.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so a rotated child of an unevenly scaled parent
// gets only an approximate value.
Vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

// Scale, then rotation, then offset: with position 10, scale 2 and no rotation, local x 1 becomes
// 12 in the parent, which carries it further up.
Vec3 Transform::TransformPoint(const Vec3& local) const {
    const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: in the same case 12 gives (12 - 10) / 2 = 1. A zero
// scale axis divides by 1, which avoids infinities but cannot recover the lost coordinate.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safe = [](float v) { return v != 0.f ? v : 1.f; };
    return unrotated / Vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const Quat& q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : q;
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& axis, float degrees, bool worldSpace) {
    const Quat r = math::AngleAxis(degrees, axis);
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        localRotation_ = glm::normalize(localRotation_ * r);
    Touch();
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before parent_ changes, because all three go through the parent chain.
    const Vec3 wp = Position();
    const Quat wr = Rotation();
    const Vec3 ws = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    Touch();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.f);
        auto safe = [](float v) { return v != 0.f ? v : 1.f; };
        // World scale 6 under a parent of scale 2 gives local scale 3.
        localScale_ = ws / Vec3(safe(ps.x), safe(ps.y), safe(ps.z));
        Touch();
    }
    owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    // Removed first, so the index counts the remaining siblings: moving A to 1 in A, B, C gives B,
    // A, C.
    std::erase(c, this);
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes the first child that matches each part and does not go back to try a namesake; an empty
// path returns this Transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->owner_->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// SetParent takes the child out of children_, which ends the loop; world positions are kept.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr);
}

}  // namespace engine
