/*
 * Listens to the shared ticker while enabled and releases parachutes one by one, in list order, as
 * the plane comes within range of each. The paratroopers join the factory's count at start, while
 * still aboard. Reaching the path's end takes the plane out of the entity manager, whereas being
 * shot down also kills the troopers not yet dropped.
 */
#include "forces/CargoPlane.h"

#include "core/BattleEvents.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "core/Ticker.h"
#include "engine/tween/Tweens.h"
#include "forces/ForceFactory.h"
#include "forces/Parachute.h"

namespace game {

void CargoPlane::OnEnable() {
    MovableForce::OnEnable();
    // The flag pairs each subscription with one removal, so a repeated enable cannot make the
    // check run twice per tick.
    if (ticking_) return;
    if (Ticker* ticker = Ticker::Instance.Get()) {
        ticker->OnTickAction.Add(this, &CargoPlane::DropCheck);
        ticking_ = true;
    }
}

void CargoPlane::OnDisable() {
    LeaveTick();
    MovableForce::OnDisable();
}

void CargoPlane::LeaveTick() {
    if (!ticking_) return;
    if (Ticker* ticker = Ticker::Instance.Get()) ticker->OnTickAction.Remove(this, &CargoPlane::DropCheck);
    ticking_ = false;
}

void CargoPlane::Start() {
    MovableForce::Start();
    ForceFactory* factory = ForceFactory::Instance.Get();
    if (!factory) return;
    for (const Ref<Parachute>& ref : Parachutes) {
        const Parachute* p = ref.Get();
        Force* trooper = p ? p->entity.Get() : nullptr;
        if (!trooper) continue;
        // Still asleep aboard: it has not looked up its health yet, and the count follows it.
        if (!trooper->health) trooper->health = trooper->GetComponent<Health>();
        factory->AddEntityToReamingEntities(trooper);
    }
}

void CargoPlane::DropCheck() {
    const int32_t count = int32_t(Parachutes.size());
    if (isDeploying || dropIndex >= count) return;
    Parachute* p = Parachutes[size_t(dropIndex)].Get();
    const GameObject* deploy = DeployPosition.Get();
    if (p) {
        const Vec3 from = deploy ? deploy->transform().Position() : transform().Position();
        // Out of range, the index stays put and the same parachute is tried again next tick: at a
        // threshold of 0.5, a distance of 0.7 waits and 0.4 drops.
        if (math::Distance(from, p->transform().Position()) > DeployTreshholdDistance) return;
        if (!announced_) {
            announced_ = true;
            if (MessageBoard* messages = MessageBoard::Current.Get())
                messages->OnMessage.Raise("نیروهای دشمن در حال فرود هستند", 2);
        }
        p->gameObject()->SetActive(true);
    }
    // With three places the index runs 0, 1, 2 and the plane leaves the ticker at 2. An empty
    // place moves the index on without a distance test.
    if (dropIndex == count - 1)
        LeaveTick();
    else
        ++dropIndex;
}

void CargoPlane::ReachedLastPoint() {
    isMoveing = false;
    UseDieObject = false;
    gameObject()->SetActive(false);
    engine::Tweens::Kill(this);
    // Without this, the target's later death would still call GetTarget on a plane that has left
    // the battle.
    if (Entity* target = Target(); target && target->health)
        target->health->onDie.Remove(static_cast<Force*>(this), &Force::GetTarget);
    if (EntityManager* manager = GetForceManager()) manager->RemoveEntity(this, false);
}

void CargoPlane::Die() {
    MovableForce::Die();
    // Guards against a repeated call: the troopers aboard are dealt with only in the call that
    // actually killed the plane.
    if (!DiedInThisCall()) return;
    for (const Ref<Parachute>& ref : Parachutes) {
        Parachute* p = ref.Get();
        // An active parachute has already been dropped, so its trooper outlives the plane.
        if (!p || p->gameObject()->activeSelf()) continue;
        // Activated first so that the trooper is awake when its death is raised; it was counted at
        // start, so it must die properly and not just be destroyed.
        p->gameObject()->SetActive(true);
        if (Force* trooper = p->entity.Get()) {
            trooper->UseDieObject = false;
            if (trooper->health) trooper->health->onDie.Raise();
        }
        Destroy(p->gameObject());
    }
}

void CargoPlane::CarriedUnits(std::vector<Entity*>& out) const {
    for (const Ref<Parachute>& ref : Parachutes) {
        const Parachute* p = ref.Get();
        // An empty place yields a null, which keeps the output in step with the parachute list;
        // callers must expect it.
        out.push_back(p ? p->entity.Get() : nullptr);
    }
}

void CargoPlane::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("Parachutes", Parachutes);
    f("DeployTreshholdDistance", DeployTreshholdDistance);
    f("DeployPosition", DeployPosition);
    f("dropIndex", dropIndex);
    f("isDeploying", isDeploying);
}

}  // namespace game
