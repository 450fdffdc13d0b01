#pragma once
// The engine's object world: every live component in creation order (the update list), the
// loaded scenes, the deferred-destroy queue and the delayed calls. One per process; the frame
// loop (Engine) drives it. Game code uses the free functions and GameObject/Component instead.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MemberKey.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;

class World {
public:
    static World& Get();

    Scene* ActiveScene() const { return active_; }
    Scene* PersistentScene();  // the DontDestroyOnLoad scene
    // Replaces the active scene with an empty one (destroying all but persistent objects).
    Scene* ReplaceActiveScene(const std::string& name, int buildIndex);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

    const std::vector<Component*>& Components() const { return components_; }
    size_t LiveComponentCount() const { return components_.size() - holes_; }

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunInvokes();
    void ProcessDestroys();  // end of frame
    void BroadcastApplicationQuit();

    void QueueDestroy(Object* o, float delay);
    void MoveToPersistent(GameObject* root);
    void Reset();  // destroys everything (tests, shutdown)

    // Lifecycle plumbing for GameObject/Component.
    void Register(Component* c);
    void ActivateLifecycle(GameObject* go);    // object became active in hierarchy
    void DeactivateLifecycle(GameObject* go);  // object stopped being active in hierarchy
    void AwakeAndEnable(Component* c);
    void Disable(Component* c);
    void Adopt(std::unique_ptr<GameObject> go, Scene* scene);
    void MoveSubtree(GameObject* go, Scene* to);

    void ScheduleInvoke(Component* owner, const MemberKey& key, std::function<void()> fn, float delay, float rate);
    void CancelInvokes(const Component* owner, const MemberKey& key);
    bool HasInvokes(const Component* owner, const MemberKey& key) const;

private:
    World();
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DestroySceneObjects(Scene* scene);
    void FreeDead();
    void Unlist(Component* c);

    struct PendingDestroy {
        ObjectHandle handle;
        double due;  // scaled time; 0 = end of this frame
    };
    struct InvokeEntry {
        ObjectHandle owner;
        const Component* ownerPtr;
        MemberKey key;
        std::function<void()> fn;
        double due;
        float rate;  // < 0: once
        int createdFrame;
        bool cancelled = false;
    };

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<Component*> components_;
    size_t holes_ = 0;
    // The components that override FixedUpdate, Update and LateUpdate, each in registration
    // order: a phase walks only its own.
    std::vector<Component*> phases_[3];
    size_t phaseHoles_ = 0;
    struct PendingStart {
        Component* component;
        ObjectHandle handle;
    };
    std::vector<PendingStart> pendingStarts_;  // registered, Start not yet delivered
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyBatch_;
    std::vector<PendingDestroy> delayedDestroys_;
    std::vector<GameObject*> subtree_;  // scratch of DestroyGameObjectNow
    std::vector<GameObject*> dying_;    // marked dead since the last FreeDead
    std::vector<GameObject*> freeing_;  // scratch of FreeDead
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    bool anyDead_ = false;
    int invokeDepth_ = 0;
    int destroyDepth_ = 0;
};

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : World::Get().Components()) {
        if (!c) continue;
        if (auto* t = ObjectCast<T>(c)) {
            if (!IsAlive(c)) continue;
            if (includeInactive || c->isActiveAndEnabled()) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : World::Get().Components())
        if (auto* t = ObjectCast<T>(c); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
    return out;
}

}  // namespace engine
