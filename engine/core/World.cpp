#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

World::World() {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
}

Scene* World::PersistentScene() { return persistent_; }

void World::Adopt(std::unique_ptr<GameObject> go, Scene* scene) {
    if (!scene) scene = active_;
    go->scene_ = scene;
    scene->objects_.push_back(std::move(go));
}

void World::MoveSubtree(GameObject* go, Scene* to) {
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        Scene* from = g->scene_;
        if (from != to) {
            auto& v = from->objects_;
            auto it = std::find_if(v.begin(), v.end(), [g](const auto& p) { return p.get() == g; });
            if (it != v.end()) {
                to->objects_.push_back(std::move(*it));
                v.erase(it);
            }
            g->scene_ = to;
        }
        for (Transform* c : g->transform_.Children()) stack.push_back(c->gameObject());
    }
}

void World::MoveToPersistent(GameObject* root) { MoveSubtree(root, persistent_); }

Scene* World::ReplaceActiveScene(const std::string& name, int buildIndex) {
    if (active_) {
        // Roots first, in creation order; children go with their root.
        for (GameObject* root : active_->GetRootGameObjects()) DestroyGameObjectNow(root);
        active_->loaded_ = false;
        FreeDead();
        std::erase_if(scenes_, [this](const auto& s) { return s.get() == active_; });
    }
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
    active_ = scenes_.back().get();
    return active_;
}

void World::Register(Component* c) {
    c->worldIndex_ = int(components_.size());
    components_.push_back(c);
}

void World::AwakeAndEnable(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->destroyed_ || !c->enabled_ || c->enableDelivered_ || !go->activeInHierarchy_ || go->dead_) return;
    c->enableDelivered_ = true;
    c->OnEnable();
}

void World::Disable(Component* c) {
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    c->OnDisable();
}

void World::ActivateLifecycle(GameObject* go) {
    for (size_t k = 0; k < go->components_.size(); ++k) {
        if (!go->activeInHierarchy_) break;
        AwakeAndEnable(go->components_[k].get());
    }
}

void World::DeactivateLifecycle(GameObject* go) {
    for (size_t k = 0; k < go->components_.size(); ++k) {
        Component* c = go->components_[k].get();
        Routines::StopAll(c);
        Disable(c);
    }
}

void World::RunStarts() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->awoken_ || !c->enabled_ || c->destroyed_) continue;
        if (!c->gameObject_->activeInHierarchy_) continue;
        c->started_ = true;
        c->Start();
    }
}

#define OVERHAWK_RUN_PHASE(method)                                                        \
    const size_t n = components_.size();                                                  \
    for (size_t i = 0; i < n; ++i) {                                                      \
        Component* c = components_[i];                                                    \
        if (!c || !c->started_ || !c->enabled_ || c->destroyed_) continue;                \
        if (!c->gameObject_->activeInHierarchy_) continue;                                \
        c->method();                                                                      \
    }

void World::RunFixedUpdate() { OVERHAWK_RUN_PHASE(FixedUpdate) }
void World::RunUpdate() { OVERHAWK_RUN_PHASE(Update) }
void World::RunLateUpdate() { OVERHAWK_RUN_PHASE(LateUpdate) }
#undef OVERHAWK_RUN_PHASE

void World::BroadcastApplicationQuit() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

void World::QueueDestroy(Object* o, float delay) {
    if (!IsAlive(o)) return;
    if (delay > 0.f) {
        delayedDestroys_.push_back({o->Handle(), double(Time::time) + delay});
        return;
    }
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyQueue_.push_back({o->Handle(), 0});
}

void World::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        const double now = Time::time;
        for (auto& d : delayedDestroys_)
            if (d.due <= now) QueueDestroy(d.handle.Resolve(), 0.f);
        std::erase_if(delayedDestroys_, [now](const PendingDestroy& d) { return d.due <= now || !d.handle.Alive(); });
    }
    // OnDestroy handlers may destroy more: keep going until the queue is dry.
    while (!destroyQueue_.empty()) {
        std::vector<PendingDestroy> batch;
        batch.swap(destroyQueue_);
        for (const PendingDestroy& d : batch) {
            Object* o = d.handle.Resolve();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
            else
                Log::Warning("Destroy: object of unknown kind ignored");
        }
    }
    FreeDead();
}

void World::DestroyGameObjectNow(GameObject* root) {
    if (root->dead_) return;
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.Children()) subtree.push_back(c->gameObject());
    std::vector<ObjectHandle> handles;
    handles.reserve(subtree.size());
    for (GameObject* g : subtree) {
        g->dead_ = true;
        handles.push_back(g->Handle());
    }
    for (GameObject* g : subtree) {
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            Routines::StopAll(c);
            if (g->activeInHierarchy_) Disable(c);
        }
    }
    for (GameObject* g : subtree) {
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            if (c->destroyed_) continue;
            Routines::StopAll(c);
            CancelInvokes(c, MemberKey{});
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            if (c->worldIndex_ >= 0) {
                components_[size_t(c->worldIndex_)] = nullptr;
                c->worldIndex_ = -1;
                ++holes_;
            }
        }
    }
    if (Transform* p = root->transform_.parent_) {
        std::erase(p->children_, &root->transform_);
        root->transform_.parent_ = nullptr;
    }
    anyDead_ = true;
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    GameObject* go = c->gameObject_;
    Routines::StopAll(c);
    if (go->activeInHierarchy_) Disable(c);
    CancelInvokes(c, MemberKey{});
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    if (c->worldIndex_ >= 0) {
        components_[size_t(c->worldIndex_)] = nullptr;
        c->worldIndex_ = -1;
        ++holes_;
    }
    auto& v = go->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
    if (it != v.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        v.erase(it);
    }
}

void World::FreeDead() {
    if (anyDead_) {
        anyDead_ = false;
        for (auto& scene : scenes_)
            std::erase_if(scene->objects_, [](const std::unique_ptr<GameObject>& g) { return g->dead_; });
    }
    if (holes_ > 0) {
        size_t w = 0;
        for (size_t r = 0; r < components_.size(); ++r) {
            if (Component* c = components_[r]) {
                c->worldIndex_ = int(w);
                components_[w++] = c;
            }
        }
        components_.resize(w);
        holes_ = 0;
    }
}

void World::Reset() {
    Routines::Reset();
    invokes_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    for (auto& scene : scenes_)
        for (GameObject* root : scene->GetRootGameObjects()) DestroyGameObjectNow(root);
    FreeDead();
    scenes_.clear();
    components_.clear();
    holes_ = 0;
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
}

void World::ScheduleInvoke(Component* owner, const MemberKey& key, std::function<void()> fn, float delay, float rate) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner->Handle();
    e->ownerPtr = owner;
    e->key = key;
    e->fn = std::move(fn);
    e->due = double(Time::time) + std::max(0.f, delay);
    e->rate = rate;
    e->createdFrame = Time::frameCount;
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(const Component* owner, const MemberKey& key) {
    for (auto& e : invokes_)
        if (e->ownerPtr == owner && (!key.Valid() || e->key == key)) e->cancelled = true;
}

bool World::HasInvokes(const Component* owner, const MemberKey& key) const {
    for (const auto& e : invokes_)
        if (!e->cancelled && e->ownerPtr == owner && e->owner.Alive() && (!key.Valid() || e->key == key)) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    ++invokeDepth_;
    const double now = Time::time;
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        // A call waits at least until the frame after it was scheduled, like a routine.
        while (!e->cancelled && e->owner.Alive() && e->createdFrame < Time::frameCount && e->due <= now) {
            if (e->rate <= 0.f) e->cancelled = true;  // one-shot: done once it runs
            else e->due += e->rate;
            e->fn();
        }
        if (!e->owner.Alive()) e->cancelled = true;
    }
    if (--invokeDepth_ == 0)
        std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

}  // namespace engine
