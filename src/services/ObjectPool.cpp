#include "services/ObjectPool.h"

namespace game {

namespace {
bool IsFree(const Ref<GameObject>& ref) {
    const GameObject* go = ref.Get();
    return go && !go->activeSelf() && !go->IsDestroyPending();
}
}  // namespace

GameObject* ObjectPool::FirstFree() {
    for (const Ref<GameObject>& ref : AllPooledObjectsList)
        if (IsFree(ref)) return ref.Get();
    if (!warnedExhausted_ && !AllPooledObjectsList.empty()) {
        // Once per pool: enough for whoever sizes the pools, no spam while it stays dry.
        warnedExhausted_ = true;
        Log::Warning("Pool '{}' is exhausted ({} copies): requests are dropped", Name, AllPooledObjectsList.size());
    }
    return nullptr;
}

bool ObjectPool::GetPooledObject(const Vec3& position, bool useRandomRotate) {
    GameObject* go = FirstFree();
    if (!go) return false;
    // The pose is set before activation so that what wakes on enable sees where it is.
    go->transform().SetPosition(position);
    if (useRandomRotate) go->transform().Rotate(math::Up, float(Random::Range(0, 360)), true);
    go->SetActive(true);
    return true;
}

GameObject* ObjectPool::GetPooledObject(const Vec3& position, const Quat& rotation) {
    GameObject* go = FirstFree();
    if (!go) return nullptr;
    go->transform().SetPositionAndRotation(position, rotation);
    go->SetActive(true);
    return go;
}

int ObjectPool::FreeCount() const {
    int n = 0;
    for (const Ref<GameObject>& ref : AllPooledObjectsList) n += IsFree(ref) ? 1 : 0;
    return n;
}

void ObjectPool::Reflect(Fields& f) {
    f("Name", Name);
    f("StartUpInit", StartUpInit);
    f("isWater", isWater);
    f("ObjectPrefab", ObjectPrefab);
    f("amountToPool", amountToPool, engine::Within(1, 500));
}

}  // namespace game
