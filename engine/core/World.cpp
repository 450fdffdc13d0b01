#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Game code called by the frame loop: a throwing handler is logged and the frame goes on,
// as it does for routines and main-thread tasks.
template <class F>
void Guarded(const Component* c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{} of '{}' failed: {}", what, c->Name(), e.what());
    } catch (...) {
        Log::Error("{} of '{}' failed with an unknown exception", what, c->Name());
    }
}

}  // namespace

World& World::Get() {
    // Never destroyed: at exit nothing may run lifecycle handlers against half-torn-down statics.
    static World* w = new World;
    return *w;
}

World::World() {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
}

Scene* World::PersistentScene() {
    return persistent_;
}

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

void World::MoveToPersistent(GameObject* root) {
    MoveSubtree(root, persistent_);
}

Scene* World::ReplaceActiveScene(const std::string& name, int buildIndex) {
    if (active_) {
        // Handlers of the dying scene may create objects in it: repeat until it is empty.
        while (!active_->objects_.empty()) {
            DestroySceneObjects(active_);
            FreeDead();
        }
        active_->loaded_ = false;
        std::erase_if(scenes_, [this](const auto& s) { return s.get() == active_; });
    }
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
    active_ = scenes_.back().get();
    return active_;
}

void World::DestroySceneObjects(Scene* scene) {
    // Roots first, in creation order; children go with their root. An object whose parent is
    // already dead counts as a root.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < scene->objects_.size(); ++i) {
            GameObject* g = scene->objects_[i].get();
            const Transform* p = g->transform_.parent_;
            if (g->dead_ || (p && !p->owner_->dead_)) continue;
            DestroyGameObjectNow(g);
            again = true;
        }
    }
}

namespace {
constexpr uint8_t kPhaseBits[3] = {detail::kFixedUpdate, detail::kUpdate, detail::kLateUpdate};
}

void World::Register(Component* c) {
    c->worldIndex_ = int(components_.size());
    components_.push_back(c);
    for (int p = 0; p < 3; ++p)
        if (c->frameMethods_ & kPhaseBits[p]) {
            c->phaseIndex_[p] = int(phases_[p].size());
            phases_[p].push_back(c);
        }
}

void World::Unlist(Component* c) {
    if (c->worldIndex_ < 0) return;
    components_[size_t(c->worldIndex_)] = nullptr;
    c->worldIndex_ = -1;
    ++holes_;
    for (int p = 0; p < 3; ++p)
        if (c->phaseIndex_[p] >= 0) {
            phases_[p][size_t(c->phaseIndex_[p])] = nullptr;
            c->phaseIndex_[p] = -1;
            ++phaseHoles_;
        }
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
    // Start waits for the first frame the component is enabled on an active object: only those
    // are listed, so inactive objects (pooled copies, units waiting for their wave) cost no frame.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts_.push_back({c, c->Handle()});
    }
    c->OnEnable();
}

void World::Disable(Component* c) {
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    c->OnDisable();
}

void World::ActivateLifecycle(GameObject* go) {
    // Index loop: a handler may add components to its own object.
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
    if (pendingStarts_.empty()) return;
    // Components registered by a Start wait for the next call, as they would for the next frame.
    const size_t n = pendingStarts_.size();
    // A Start may reset the world (tests, boot): the list is then empty and the loop ends.
    for (size_t i = 0; i < n && i < pendingStarts_.size(); ++i) {
        const PendingStart p = pendingStarts_[i];
        if (!p.handle.Alive()) continue;
        Component* c = p.component;
        c->startQueued_ = false;
        // Disabled or deactivated since: listed again with its next OnEnable.
        if (c->started_ || c->destroyed_ || !c->enableDelivered_ || !c->gameObject_->activeInHierarchy_) continue;
        c->started_ = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    pendingStarts_.erase(pendingStarts_.begin(),
                         pendingStarts_.begin() + std::ptrdiff_t(std::min(n, pendingStarts_.size())));
}

#define OVERHAWK_RUN_PHASE(method, bit)                              \
    const std::vector<Component*>& list = phases_[bit];              \
    const size_t n = list.size();                                    \
    for (size_t i = 0; i < n && i < list.size(); ++i) {              \
        Component* c = list[i];                                      \
        if (!c) continue;                                            \
        if (!c->started_ || !c->enabled_ || c->destroyed_) continue; \
        if (!c->gameObject_->activeInHierarchy_) continue;           \
        Guarded(c, #method, [c] { c->method(); });                   \
    }

void World::RunFixedUpdate() {
    OVERHAWK_RUN_PHASE(FixedUpdate, 0)
}
void World::RunUpdate() {
    OVERHAWK_RUN_PHASE(Update, 1)
}
void World::RunLateUpdate() {
    OVERHAWK_RUN_PHASE(LateUpdate, 2)
}
#undef OVERHAWK_RUN_PHASE

void World::BroadcastApplicationQuit() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

void World::QueueDestroy(Object* o, float delay) {
    if (!IsAlive(o)) return;
    if (delay > 0.f) {
        delayedDestroys_.push_back({o->Handle(), Time::timeAsDouble + double(delay)});
        return;
    }
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyQueue_.push_back({o->Handle(), 0});
}

void World::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        const double now = Time::timeAsDouble;
        for (size_t i = 0; i < delayedDestroys_.size(); ++i)
            if (delayedDestroys_[i].due <= now) QueueDestroy(delayedDestroys_[i].handle.Resolve(), 0.f);
        std::erase_if(delayedDestroys_, [now](const PendingDestroy& d) { return d.due <= now || !d.handle.Alive(); });
    }
    // OnDestroy handlers may destroy more: keep going until the queue is dry.
    while (!destroyQueue_.empty()) {
        destroyBatch_.clear();
        destroyBatch_.swap(destroyQueue_);
        for (const PendingDestroy& d : destroyBatch_) {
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
    destroyBatch_.clear();
    FreeDead();
}

void World::DestroyGameObjectNow(GameObject* root) {
    if (root->dead_) return;
    // Handlers cannot re-enter here (Destroy is deferred), but a nested call must not share the list.
    std::vector<GameObject*> local;
    std::vector<GameObject*>& subtree = destroyDepth_++ == 0 ? subtree_ : local;
    subtree.clear();
    subtree.push_back(root);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.Children()) subtree.push_back(c->gameObject());
    for (GameObject* g : subtree) g->dead_ = true;
    dying_.insert(dying_.end(), subtree.begin(), subtree.end());
    for (GameObject* g : subtree) {
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            Routines::StopAll(c);
            Disable(c);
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
            // What the handler itself scheduled dies with it too.
            Routines::StopAll(c);
            CancelInvokes(c, MemberKey{});
            Unlist(c);
        }
    }
    if (Transform* p = root->transform_.parent_) {
        std::erase(p->children_, &root->transform_);
        root->transform_.parent_ = nullptr;
        root->transform_.Touch();
    }
    subtree.clear();
    --destroyDepth_;
    anyDead_ = true;
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    GameObject* go = c->gameObject_;
    Routines::StopAll(c);
    Disable(c);
    CancelInvokes(c, MemberKey{});
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    Routines::StopAll(c);
    CancelInvokes(c, MemberKey{});
    Unlist(c);
    auto& v = go->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
    if (it != v.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        v.erase(it);
        ++go->componentsVersion_;
    }
}

void World::FreeDead() {
    if (anyDead_) {
        // An object attached to a dying parent while its handlers ran goes with the parent. Such
        // an object is a live child of one of the dying, which are few: the whole scene is
        // walked (in its order, as the handlers expect) only when there is one.
        bool adopted = false;
        for (const GameObject* g : dying_)
            for (const Transform* c : g->transform_.children_) adopted = adopted || !c->owner_->dead_;
        for (bool again = adopted; again;) {
            again = false;
            for (auto& scene : scenes_) {
                for (size_t i = 0; i < scene->objects_.size(); ++i) {
                    GameObject* g = scene->objects_[i].get();
                    const Transform* p = g->transform_.parent_;
                    if (g->dead_ || !p || !p->owner_->dead_) continue;
                    DestroyGameObjectNow(g);
                    again = true;
                }
            }
        }
        anyDead_ = false;
        // The scene lists are searched for the dying by address, without reading every object
        // (in a big battle most of them are out of the cache).
        // Whatever dies while they are freed waits for the next call.
        freeing_.swap(dying_);
        std::sort(freeing_.begin(), freeing_.end(), std::less<>());
        const GameObject* lo = freeing_.front();
        const GameObject* hi = freeing_.back();
        for (auto& scene : scenes_)
            std::erase_if(scene->objects_, [&](const std::unique_ptr<GameObject>& g) {
                const GameObject* p = g.get();
                return !std::less<>()(p, lo) && !std::less<>()(hi, p) &&
                       std::binary_search(freeing_.begin(), freeing_.end(), p, std::less<>());
            });
        freeing_.clear();
    }
    // The lists close their holes once a good share of them is empty, not on every death: a
    // battle frees a few objects most frames, and walking thousands of components each time
    // cost more than skipping the holes.
    if (holes_ > 0 && holes_ * 8 >= components_.size()) {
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
    size_t phased = 0;
    for (const auto& list : phases_) phased += list.size();
    if (phaseHoles_ > 0 && phaseHoles_ * 8 >= phased) {
        for (int p = 0; p < 3; ++p) {
            std::vector<Component*>& list = phases_[p];
            size_t w = 0;
            for (size_t r = 0; r < list.size(); ++r)
                if (Component* c = list[r]) {
                    c->phaseIndex_[p] = int(w);
                    list[w++] = c;
                }
            list.resize(w);
        }
        phaseHoles_ = 0;
    }
}

void World::Reset() {
    // Lifecycle handlers run as usual; whatever they create is destroyed in turn.
    for (bool again = true; again;) {
        again = false;
        for (auto& scene : scenes_) {
            if (scene->objects_.empty()) continue;
            again = true;
            DestroySceneObjects(scene.get());
            FreeDead();
        }
    }
    Routines::Reset();
    invokes_.clear();
    destroyQueue_.clear();
    destroyBatch_.clear();
    delayedDestroys_.clear();
    pendingStarts_.clear();
    dying_.clear();
    scenes_.clear();
    components_.clear();
    holes_ = 0;
    for (auto& list : phases_) list.clear();
    phaseHoles_ = 0;
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
}

void World::ScheduleInvoke(Component* owner, const MemberKey& key, std::function<void()> fn, float delay, float rate) {
    constexpr float kMinRate = 0.00001f;  // a faster repeat would stall the frame catching up
    if (rate > 0.f && rate < kMinRate) {
        Log::Error("InvokeRepeating on '{}': repeat rate {} s is below {} s; using {} s", owner->Name(), rate, kMinRate,
                   kMinRate);
        rate = kMinRate;
    }
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner->Handle();
    e->ownerPtr = owner;
    e->key = key;
    e->fn = std::move(fn);
    e->due = Time::timeAsDouble + double(std::max(0.f, delay));
    e->rate = rate;
    e->createdFrame = Time::frameCount;
    owner->hasInvokes_ = true;
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(const Component* owner, const MemberKey& key) {
    if (!owner->hasInvokes_) return;
    for (auto& e : invokes_)
        if (e->ownerPtr == owner && (!key.Valid() || e->key == key)) e->cancelled = true;
}

bool World::HasInvokes(const Component* owner, const MemberKey& key) const {
    if (!owner->hasInvokes_) return false;
    for (const auto& e : invokes_)
        if (!e->cancelled && e->ownerPtr == owner && e->owner.Alive() && (!key.Valid() || e->key == key)) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    ++invokeDepth_;
    const double now = Time::timeAsDouble;
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();  // heap node: stays put while calls schedule more
        // A call waits at least until the frame after it was scheduled, like a routine. A
        // repeating call that fell behind catches up, so its count over time stays exact.
        while (!e->cancelled && e->owner.Alive() && e->createdFrame < Time::frameCount && e->due <= now) {
            if (e->rate <= 0.f)
                e->cancelled = true;  // one-shot: done once it runs
            else
                e->due += e->rate;
            Guarded(e->ownerPtr, "Invoked call", e->fn);
        }
        if (!e->owner.Alive()) e->cancelled = true;
    }
    if (--invokeDepth_ == 0)
        std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

}  // namespace engine
