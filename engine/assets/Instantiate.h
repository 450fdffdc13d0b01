#pragma once
// Copies of templates and of live objects. The whole copy is built, with every field set,
// before any of its scripts runs; then Awake/OnEnable run synchronously inside the call (for
// an active copy), and Start waits for the next update as usual.
//
// References inside the copied tree point into the copy (a turret's muzzles, a unit's path
// points); references to anything outside it are kept. Only reflected fields are copied.
// The copy keeps the original's name. Failures are logged and give null.

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The template's own local pose, under `parent` (or as a root).
GameObject* Instantiate(const TemplateRef& tpl, Transform* parent = nullptr);
// At a world pose; under `parent` when given (e.g. `Instantiate(t, pos, math::Identity(), parent)`).
GameObject* Instantiate(const TemplateRef& tpl, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

// A copy of a live object and its children, with the original's local pose under `parent`.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

// Copies the component's object and returns the copy's matching component.
Component* InstantiateComponent(Component* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr) requires std::is_base_of_v<Component, T> {
    return static_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace engine
