/*
 * Ties a collider to the physics world: enabling registers it, disabling or destruction
 * unregisters it. Changes in between pass through ShapeChanged, which marks a registered collider
 * dirty and does nothing for the others.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Creation order restarts once no collider exists, so each fresh world numbers alike.
uint32_t g_nextOrder = 0;
int g_liveColliders = 0;
}  // namespace

Collider::Collider() : order_(++g_nextOrder) {
    ++g_liveColliders;
}

Collider::~Collider() {
    // Has to run before slot_ is released, as the registration state lives in the slot.
    if (slot_ && slot_->registered) physics_detail::PhysicsWorld::Get().Unregister(this);
    slot_.reset();
    if (--g_liveColliders == 0) g_nextOrder = 0;
}

void Collider::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
    if (center_ == c) return;
    center_ = c;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the physics world's own record decides, and it may be null; otherwise the
    // hierarchy is searched.
    if (slot_ && slot_->registered) return slot_->body ? slot_->body->rb : nullptr;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::Reflect(Fields& f) {
    f("center", center_);
    f("isTrigger", isTrigger_);
    if (f.Reading()) ShapeChanged();
}

void Collider::OnEnable() {
    physics_detail::PhysicsWorld::Get().Register(this);
}

void Collider::OnDisable() {
    physics_detail::PhysicsWorld::Get().Unregister(this);
}

void Collider::ShapeChanged() {
    if (slot_ && slot_->registered) physics_detail::PhysicsWorld::Get().MarkDirty(this);
}

}  // namespace engine
