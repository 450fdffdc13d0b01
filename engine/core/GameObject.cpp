#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
ConstructionBatch* g_batch = nullptr;

// Child lists copied per nesting depth of RefreshActiveInHierarchy: handlers may reparent while
// we walk, and reusing the copies keeps SetActive (pools do it every frame) free of allocation.
std::vector<std::unique_ptr<std::vector<Transform*>>> g_childScratch;
size_t g_refreshDepth = 0;

bool ActiveFromAncestors(const GameObject* go) {
    for (const Transform* t = &go->transform(); t; t = t->Parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (g_batch) {
        raw->constructing_ = true;
        g_batch->objects_.push_back(raw);
        g_batch->handles_.push_back(raw->Handle());
    }
    Scene* scene = parent ? parent->gameObject()->scene_ : w.ActiveScene();
    w.Adopt(std::move(go), scene);
    if (parent) {
        raw->transform_.parent_ = parent;
        raw->transform_.Touch();
        parent->children_.push_back(&raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return raw;
}

bool GameObject::IsUsable(const Component* c) {
    return !c->destroyed_;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->ClassId();
    components_.push_back(std::move(c));
    ++componentsVersion_;
    World& w = World::Get();
    w.Register(raw);
    if (!constructing_ && activeInHierarchy_) w.AwakeAndEnable(raw);
    return raw;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Scene* parentScene = transform_.parent_ ? transform_.parent_->gameObject()->scene_ : nullptr;
    if (parentScene && parentScene != scene_) World::Get().MoveSubtree(this, parentScene);
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = !transform_.parent_ || transform_.parent_->gameObject()->activeInHierarchy_;
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& w = World::Get();
    if (!constructing_ && !dead_) {
        if (now)
            w.ActivateLifecycle(this);
        else
            w.DeactivateLifecycle(this);
    }
    if (transform_.children_.empty()) return;
    // The lifecycle calls above may have reparented or deactivated things: walk a copy.
    const size_t depth = g_refreshDepth++;
    if (g_childScratch.size() <= depth) g_childScratch.push_back(std::make_unique<std::vector<Transform*>>());
    std::vector<Transform*>& children = *g_childScratch[depth];
    children.assign(transform_.children_.begin(), transform_.children_.end());
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject()->RefreshActiveInHierarchy();
    children.clear();
    --g_refreshDepth;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& scene : World::Get().Scenes())
        for (const auto& go : scene->Objects())
            if (!go->dead_ && go->activeInHierarchy_ && go->name_ == name) return go.get();
    return nullptr;
}

ConstructionBatch::ConstructionBatch() : outer_(g_batch) {
    g_batch = this;
}

ConstructionBatch::~ConstructionBatch() {
    Finish();
}

ConstructionBatch* ConstructionBatch::Current() {
    return g_batch;
}

void ConstructionBatch::Finish() {
    if (finished_) return;
    finished_ = true;
    g_batch = outer_;
    if (outer_) {
        // A batch inside a batch (a template placed by a scene file): its objects wake with
        // the outer batch, in creation order, not before the objects around them exist.
        outer_->objects_.insert(outer_->objects_.end(), objects_.begin(), objects_.end());
        outer_->handles_.insert(outer_->handles_.end(), handles_.begin(), handles_.end());
        objects_.clear();
        handles_.clear();
        return;
    }
    const std::vector<ObjectHandle>& handles = handles_;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (handles[i].Alive()) objects_[i]->constructing_ = false;
    // Objects may have been reparented in any order while the batch was open: settle each
    // one's state from its ancestors.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i];
        if (!handles[i].Alive() || go->dead_) continue;
        go->activeInHierarchy_ = ActiveFromAncestors(go);
    }
    World& w = World::Get();
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!handles[i].Alive()) continue;
        GameObject* go = objects_[i];
        if (go->dead_ || !go->activeInHierarchy_) continue;
        // Index loop: an Awake may add components to its own object.
        for (size_t k = 0; k < go->components_.size(); ++k) {
            Component* c = go->components_[k].get();
            if (!go->activeInHierarchy_) break;
            if (!c->awoken_ || (c->enabled_ && !c->enableDelivered_)) w.AwakeAndEnable(c);
        }
    }
}

void Destroy(Object* object, float delay) {
    if (object) World::Get().QueueDestroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform().Parent()) {
        object = object->transform().Root()->gameObject();
    }
    World::Get().MoveToPersistent(object);
}

}  // namespace engine
