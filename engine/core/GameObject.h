#pragma once
// A named node of the scene with a tag, a layer, an active flag, a Transform and its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
namespace detail {
template <class T>
void NoteFrameMethods(T* component);  // Component.h
}

class GameObject final : public Object {
public:
    // New object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) {
        tag_ = std::move(t);
        ++tagsChanged_;
    }
    // Rises with every tag set, so that look-ups by tag can be kept until it moves.
    static uint64_t tagsChanged() { return tagsChanged_; }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        detail::NoteFrameMethods(c.get());
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // For components made by type name; MakeComponent<T>() lets them skip the frame calls
    // their class does not override, as AddComponent<T> does.
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    // Finds T or a class derived from it.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ObjectCast<T>(c.get()); t && IsUsable(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ObjectCast<T>(c.get()); t && IsUsable(c.get())) out.push_back(t);
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_.Children())
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component joins or leaves the list: what was found among them holds
    // until it changes.
    uint32_t ComponentsVersion() const { return componentsVersion_; }

    // Active object with this name in any loaded scene, or null.
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class ConstructionBatch;
    friend class Component;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c);
    static bool IsUsable(const Component* c);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    static inline uint64_t tagsChanged_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false;  // inside a ConstructionBatch: no lifecycle calls yet
    bool dead_ = false;          // destroyed, waiting to be freed
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
};

// Objects created while a batch is open get no lifecycle calls until it closes; then every
// component of the batch that is active gets Awake and OnEnable, in creation order. Scene
// loading and template instantiation build whole trees this way before any script runs. A
// batch opened inside another hands its objects to the outer one when it closes.
class ConstructionBatch {
public:
    ConstructionBatch();
    ~ConstructionBatch();
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;
    void Finish();
    static ConstructionBatch* Current();

private:
    friend class GameObject;
    std::vector<GameObject*> objects_;
    std::vector<ObjectHandle> handles_;  // of objects_: an object may die before the batch closes
    ConstructionBatch* outer_;
    bool finished_ = false;
};

// Destroy at the end of this frame (or after `delay` seconds of scaled time).
void Destroy(Object* object, float delay = 0.f);
// Keep a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// First live, active, enabled component of type T in loaded scenes, in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/World.h"
