#include "forces/TroopTruck.h"

#include "core/Health.h"
#include "forces/ForceFactory.h"

namespace game {

void TroopTruck::ReachedLastPoint() {
    // It neither turns nor fires: it only unloads.
    isMoveing = false;
    StartRoutine(Deploy(DeployDelay, DeployWaveDelay));
}

Routine TroopTruck::Deploy(float delay, float waveDelay) {
    co_await Wait(delay);
    int released = 0;
    for (size_t i = 0; i < Soldiers.size(); ++i) {
        Force* s = Soldiers[i].Get();
        // Empty places do not count towards the groups of five.
        if (!s || s->gameObject()->activeSelf()) continue;
        // Active first: a soldier finds its health when it wakes, and the count needs it.
        s->gameObject()->SetActive(true);
        if (ForceFactory* factory = ForceFactory::Instance.Get()) factory->AddEntityToReamingEntities(s);
        s->AddToAllEnemiesInLevel();
        ++released;
        const float wait = released % 5 == 0 ? waveDelay : delay;
        co_await Wait(wait);
    }
}

void TroopTruck::Die() {
    MovableForce::Die();
    for (const Ref<Force>& ref : Soldiers) {
        Force* s = ref.Get();
        if (!s || s->gameObject()->activeSelf()) continue;
        s->gameObject()->SetActive(true);
        s->UseDieObject = false;
        if (Health* h = s->health.Get()) h->onDie.Raise();
    }
}

void TroopTruck::CarriedUnits(std::vector<Entity*>& out) const {
    for (const Ref<Force>& s : Soldiers) out.push_back(s.Get());
}

void TroopTruck::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("Soldiers", Soldiers);
    f("DeployDelay", DeployDelay);
    f("DeployWaveDelay", DeployWaveDelay);
}

}  // namespace game
