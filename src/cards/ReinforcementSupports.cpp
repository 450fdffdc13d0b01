/*
 * Carries out the two reinforcement call-ins. The squad is placed around the spawn point and ended
 * later by a timed routine, whereas the repair sends its heal and lands within the same call. Both
 * run the base Use first and finish through Landed, whose onHit marks the support done.
 */
#include "cards/ReinforcementSupports.h"

#include "cards/CardEvents.h"
#include "core/Health.h"
#include "core/SupportSpawnPoint.h"
#include "engine/assets/Instantiate.h"
#include "forces/Force.h"
#include "weapons/EquipmentManager.h"

namespace game {

void S_SpecialForces::Use() {
    SupportBehaviorBase::Use();
    EquipmentManager* manager = EquipmentManager::Instance.Get();
    SupportSpawnPoint* point = manager ? manager->GetSupportSpawnPoint() : nullptr;
    spawnpoint = point;
    // The point stays flagged until Stay clears it at the end of the squad's time.
    if (point) point->isEquipied = true;
    const Vec3 at = point ? point->transform().Position() : transform().Position();
    for (const Vec3& offset : Offsets) {
        GameObject* go =
            specialForcePrefab ? engine::Instantiate(specialForcePrefab, at + offset, math::Identity()) : nullptr;
        if (Force* f = go ? go->GetComponent<Force>() : nullptr) SpecialForces.push_back(f);
    }
    // Value2 is in seconds here: a level 3 card gives 3 + 14 = 17.
    StartRoutine(Stay(float(Value2())));
}

Routine S_SpecialForces::Stay(float seconds) {
    co_await Wait(seconds);
    for (const Ref<Force>& r : SpecialForces) {
        // Soldiers killed meanwhile are gone or already dead.
        Force* f = r.Get();
        if (!f || !f->health || f->health->isDead) continue;
        // Survivors leave through onDie, so its listeners react as to a death; they run before
        // isDead is set.
        f->health->onDie.Raise();
        f->health->isDead = true;
    }
    Landed();
    if (SupportSpawnPoint* p = spawnpoint.Get()) p->isEquipied = false;
}

void S_SpecialForces::Reflect(Fields& f) {
    f("specialForcePrefab", specialForcePrefab);
    f("Offsets", Offsets);
}

void S_Mechanic::Use() {
    SupportBehaviorBase::Use();
    CardEvents::HealFriend(Value1());
    Landed();
}

}  // namespace game
