#pragma once
// The battle scene's named pools of bullets, rockets, tracers and effects. Pools are filled
// when the manager starts (water pools only in levels with water) or when a weapon that needs
// one is equipped; requests then hand out inactive copies without allocating.
//
//     if (auto* bullet = ObjectPoolingManager::Take<GunBullet>("GunBullet", muzzle, rot))
//         bullet->Init(...);            // null when the pool is exhausted or missing
//     ObjectPoolingManager::Show("impact_2", hitPoint, true);

#include <string_view>
#include <vector>

#include "Common.h"
#include "services/ObjectPool.h"

namespace game {

class ObjectPoolingManager : public Component {
public:
    // Set by the first manager created; reads none once its scene is gone.
    static inline Ref<ObjectPoolingManager> Instance;

    std::vector<ObjectPool> Pools;

    // The first pool of that exact name, or null.
    ObjectPool* GetPoolObject(std::string_view poolName);
    // Fills the one pool of that name; none or several write "pool not found!" and change nothing.
    void CreatePoolByName(std::string_view poolName);
    // Adds `amountToPool` inactive copies under a new container "<Name> Pool".
    void MakePool(ObjectPool& pool);

    // Through the current manager. Null when there is no manager, no pool of that name or no
    // free copy; a caller must test the result before using it.
    [[nodiscard]] static GameObject* Take(std::string_view poolName, const Vec3& position, const Quat& rotation);
    // As Take, for a copy that carries T. A copy without T goes straight back (and logs).
    template <class T>
    [[nodiscard]] static T* Take(std::string_view poolName, const Vec3& position, const Quat& rotation) {
        GameObject* go = Take(poolName, position, rotation);
        if (!go) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        Refuse(go, poolName);
        return nullptr;
    }
    // The first copy of the current manager's pool `poolName` that carries T, whether free or
    // not; null without one (a weapon learns its rounds from it).
    template <class T>
    static const T* FirstPooled(std::string_view poolName) {
        ObjectPoolingManager* pools = Instance.Get();
        ObjectPool* pool = pools ? pools->GetPoolObject(poolName) : nullptr;
        if (!pool) return nullptr;
        for (const Ref<GameObject>& go : pool->AllPooledObjectsList)
            if (const T* t = go ? go->GetComponent<T>() : nullptr) return t;
        return nullptr;
    }
    // An effect placed and left alone; false when it was dropped.
    static bool Show(std::string_view poolName, const Vec3& position, bool useRandomRotate);

    void Awake() override;
    void Start() override;

    std::string_view ClassName() const override { return "ObjectPoolingManager"; }
    void Reflect(Fields& f) override;

private:
    static void Refuse(GameObject* copy, std::string_view poolName);
};

}  // namespace game
