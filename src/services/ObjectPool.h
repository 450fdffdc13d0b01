#pragma once
// One named pool of copies of a template, made in advance. A copy is free exactly while it is
// inactive; it goes back to the pool by deactivating itself. Pools never grow on demand.

#include <string>
#include <vector>

#include "Common.h"

namespace game {

struct ObjectPool {
    std::string Name;  // exact, case-sensitive
    bool StartUpInit = true;
    bool isWater = false;  // start-up fill only when the level has water
    TemplateRef ObjectPrefab;
    int amountToPool = 20;
    // Every copy made for this pool, in creation order (run time only).
    std::vector<Ref<GameObject>> AllPooledObjectsList;

    // Activates the first free copy at `position` (turned about the vertical axis by a random
    // whole number of degrees when asked). False when every copy is in use: the request is
    // dropped.
    bool GetPooledObject(const Vec3& position, bool useRandomRotate);
    // The first free copy, activated at this pose; null when every copy is in use, which
    // callers must test before using it.
    [[nodiscard]] GameObject* GetPooledObject(const Vec3& position, const Quat& rotation);

    int FreeCount() const;

    void Reflect(Fields& f);

private:
    GameObject* FirstFree();
    bool warnedExhausted_ = false;
};

}  // namespace game
