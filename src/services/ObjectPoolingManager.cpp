/*
 * Fills the scene's pools with inactive copies and hands them out by name. Start fills the
 * start-up pools and CreatePoolByName a single one on request, both through MakePool. The static
 * Take and Show go through `Instance`, find the pool by name and let it activate a free copy; a
 * missing manager or pool gives null or false, just as an exhausted pool does.
 */
#include "services/ObjectPoolingManager.h"

#include <algorithm>
#include <string>

#include "core/BattleEvents.h"
#include "core/LevelData.h"
#include "engine/assets/Instantiate.h"

namespace game {

void ObjectPoolingManager::Awake() {
    if (!Instance) Instance = this;
}

void ObjectPoolingManager::Start() {
    const LevelRoster* roster = LevelRoster::Current.Get();
    const LevelData* level = roster ? roster->levelData.Get() : nullptr;
    // Without a roster or level data this is false, and water pools stay unfilled.
    const bool levelHasWater = level && level->LevelHasWater();
    for (ObjectPool& pool : Pools)
        if (pool.StartUpInit && (!pool.isWater || levelHasWater)) MakePool(pool);
}

// The pointer leads into `Pools`, so it must not be kept across a change to that vector's size.
ObjectPool* ObjectPoolingManager::GetPoolObject(std::string_view poolName) {
    for (ObjectPool& pool : Pools)
        if (pool.Name == poolName) return &pool;
    return nullptr;
}

void ObjectPoolingManager::CreatePoolByName(std::string_view poolName) {
    ObjectPool* found = nullptr;
    int matches = 0;
    // Runs through the whole list rather than stopping at the first match, so that a duplicated
    // name is noticed and refused.
    for (ObjectPool& pool : Pools)
        if (pool.Name == poolName) {
            found = &pool;
            ++matches;
        }
    if (matches != 1) {
        Log::Error("pool not found!");
        return;
    }
    MakePool(*found);
}

// Calling it again for a filled pool adds a further `amountToPool` copies under another container.
void ObjectPoolingManager::MakePool(ObjectPool& pool) {
    if (!pool.ObjectPrefab) {
        Log::Error("Pool '{}' has no template to copy", pool.Name);
        return;
    }
    GameObject* container = GameObject::Create(pool.Name + " Pool", &transform());
    // Filled while inactive: the copies wake only when first handed out, so nothing pooled
    // (a sound, a timer) runs while the battle is being set up.
    container->SetActive(false);
    // The clamp keeps a negative amount from becoming a huge unsigned size; the loop below then
    // makes no copies.
    pool.AllPooledObjectsList.reserve(pool.AllPooledObjectsList.size() + size_t(std::max(0, pool.amountToPool)));
    for (int i = 0; i < pool.amountToPool; ++i) {
        GameObject* copy = engine::Instantiate(pool.ObjectPrefab, &container->transform());
        if (!copy) break;  // Instantiate has said why; one line is enough
        // Each copy needs its own inactive flag: the pool tells free copies by it, and without it
        // they would all wake when the container is activated below.
        copy->SetActive(false);
        pool.AllPooledObjectsList.emplace_back(copy);
    }
    container->SetActive(true);
}

GameObject* ObjectPoolingManager::Take(std::string_view poolName, const Vec3& position, const Quat& rotation) {
    ObjectPoolingManager* manager = Instance.Get();
    ObjectPool* pool = manager ? manager->GetPoolObject(poolName) : nullptr;
    return pool ? pool->GetPooledObject(position, rotation) : nullptr;
}

bool ObjectPoolingManager::Show(std::string_view poolName, const Vec3& position, bool useRandomRotate) {
    ObjectPoolingManager* manager = Instance.Get();
    ObjectPool* pool = manager ? manager->GetPoolObject(poolName) : nullptr;
    return pool && pool->GetPooledObject(position, useRandomRotate);
}

// The copy was already activated by Take, so switching it off is what makes it free again.
void ObjectPoolingManager::Refuse(GameObject* copy, std::string_view poolName) {
    copy->SetActive(false);
    Log::Error("Pool '{}' holds copies without the component its caller needs", poolName);
}

void ObjectPoolingManager::Reflect(Fields& f) {
    f("Pools", Pools, engine::Count(1, 100));
}

}  // namespace game
