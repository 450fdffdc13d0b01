/*
 * Decides when to press the battle's support buttons. Find pairs each support in the equipment
 * manager with an unused button of the same card; Think then walks those pairs at intervals, asks
 * Wanted whether the moment suits that kind of support, and presses the first that qualifies. The
 * target and the flags about it come from the caller, while the friend and the enemies are read
 * from the EntityManager at each look.
 */
#include "bot/SupportCaller.h"

#include "bot/TargetChooser.h"
#include "cards/ReinforcementSupports.h"
#include "cards/StrikeSupports.h"
#include "cards/SupportButton.h"
#include "cards/ThunderBolt.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/ui/Button.h"
#include "weapons/EquipmentManager.h"

namespace game {
namespace {

// Zero without a unit or a Health, so such a unit never counts as tough.
float HealthOf(const Entity* e) {
    const Health* h = e ? e->health.Get() : nullptr;
    return h ? h->HealthAmount() : 0.f;
}

bool Alive(const Entity* e) {
    return e && e->health && !e->health->isDead && !e->IsDestroyPending();
}

}  // namespace

void SupportCaller::Find() {
    // Set before the manager is checked, so Think searches only once even if nothing is found.
    // With a positive Interval, the thought that searches presses nothing: the first press waits
    // for `next_`.
    found_ = true;
    next_ = Time::time + Interval;
    entries_.clear();
    const EquipmentManager* manager = EquipmentManager::Instance.Get();
    if (!manager) return;
    const std::vector<SupportButton*> buttons = FindObjectsOfType<SupportButton>(true);
    for (const Ref<BattleSupport>& r : manager->currentSupports) {
        auto* s = dynamic_cast<SupportBehaviorBase*>(r.Get());
        if (!s || !s->cardData) continue;
        for (SupportButton* b : buttons)
            if (b->CardID == s->cardData->ID && !b->Used()) {
                // Two cards of one kind: each button once.
                bool taken = false;
                for (const Entry& e : entries_) taken |= e.button.Get() == b;
                if (taken) continue;
                entries_.push_back({b, s});
                ++left_;
                break;
            }
    }
}

// The unit standing at `at` counts too, so a ClusterSize of 3 means it and two others.
int SupportCaller::EnemiesNear(Vec3 at, float radius) {
    const EntityManager* registry = EntityManager::Instance.Get();
    if (!registry) return 0;
    int n = 0;
    for (const Ref<Entity>& r : registry->Enemies())
        if (const Entity* e = r.Get(); Alive(e) && glm::distance(e->transform().Position(), at) <= radius) ++n;
    return n;
}

// Each kind of support has its own test, and a kind not listed here is never pressed. Without a
// protected friend nothing is wanted, strikes included. `spent` loosens the tests for the
// attacking supports but not for the mechanic, which depends on the friend's health alone.
bool SupportCaller::Wanted(SupportBehaviorBase& s, Entity* target, bool onTarget, bool stopper, bool spent) const {
    const EntityManager* registry = EntityManager::Instance.Get();
    if (!registry) return false;
    const Entity* friendUnit = registry->MainObjectiveFriend();
    if (!friendUnit) return false;
    const Vec3 guarded = friendUnit->transform().Position();
    if (dynamic_cast<S_Mechanic*>(&s)) return HealthOf(friendUnit) <= RepairBelow;
    if (dynamic_cast<S_SpecialForces*>(&s)) {
        int soldiers = 0;
        for (const Ref<Entity>& r : registry->Enemies())
            if (const Entity* e = r.Get(); Alive(e) && e->TechnicalType == EntityTechnicalType::Soldier &&
                                           glm::distance(e->transform().Position(), guarded) <= InfantryRange)
                ++soldiers;
        // With the default of 3, two soldiers in range are not enough while ammunition remains;
        // once it is gone, one is.
        return soldiers >= InfantryPressing || (spent && soldiers > 0);
    }
    if (dynamic_cast<S_Jagm*>(&s)) {
        const Entity* vehicle = registry->GetNearestEnemyForceVehicle();
        // The vehicle is the registry's nearest, not necessarily the pilot's target, so `stopper`
        // counts only when the two are the same.
        return Alive(vehicle) && (spent || HealthOf(vehicle) >= ToughHealth || (vehicle == target && stopper));
    }
    if (dynamic_cast<S_ThunderBolt*>(&s)) {
        const Entity* nearest = registry->GetNearestEnemyForce();
        if (!Alive(nearest)) return false;
        return spent || HealthOf(nearest) >= ToughHealth ||
               EnemiesNear(nearest->transform().Position(), 12.f) >= ClusterSize;
    }
    if (auto* strike = dynamic_cast<MissileStrikeSupport*>(&s)) {
        // These fly to the point under the crosshair: only with the crosshair on a ground unit.
        if (!onTarget || !Alive(target) || KindOf(*target) == TargetKind::Missile ||
            target->TechnicalType == EntityTechnicalType::AirBorn)
            return false;
        // The cluster is counted within the MOAB's own Value2, and within 15 units for the other
        // strikes.
        const float radius = dynamic_cast<S_MOAB*>(strike) ? float(strike->Value2()) : 15.f;
        return spent || stopper || HealthOf(target) >= ToughHealth ||
               EnemiesNear(target->transform().Position(), radius) >= ClusterSize;
    }
    return false;
}

void SupportCaller::Think(Entity* target, bool onTarget, bool stopper, bool spent) {
    if (!found_) Find();
    if (left_ == 0 || Time::time < next_) return;
    next_ = Time::time + Interval;
    // Earlier entries win when several supports are wanted, in the order of the manager's list;
    // the others wait at least another Interval.
    for (Entry& e : entries_) {
        SupportButton* b = e.button.Get();
        SupportBehaviorBase* s = e.support.Get();
        if (!b || !s || b->Used() || s->isUsed) continue;
        if (!Wanted(*s, target, onTarget, stopper, spent)) continue;
        // Pressed as a player presses it; one call-in per thought.
        if (engine::Button* button = b->button.Get()) button->Press();
        ++presses_;
        // Counted down only if the button reports itself used after the press; otherwise the entry
        // stays open and may be tried again at a later look.
        if (b->Used()) --left_;
        return;
    }
}

}  // namespace game
