/*
 * Moves a ship along its path and breaks any bridge it touches. Reaching the end raises the main
 * friend's death and then the lost result, while being destroyed first starts a slow sinking that
 * removes the object when it finishes.
 */
#include "forces/DestroyerNav.h"

#include <vector>

#include "core/BattleEvents.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "forces/DestroyableBridge.h"

namespace game {

void DestroyerNav::Start() {
    MovableForce::Start();
    // It sinks instead.
    DestoyObjectOnDie = false;
}

void DestroyerNav::OnTriggerEnter(engine::Collider& other) {
    Contact(other);
}
void DestroyerNav::OnCollisionEnter(engine::Collider& other) {
    Contact(other);
}

void DestroyerNav::Contact(engine::Collider& other) {
    // The bridge component must sit on the same object as the collider that was touched.
    DestroyableBridge* bridge = other.gameObject()->GetComponent<DestroyableBridge>();
    if (!bridge) return;
    bridge->Destroy();
    Log::Info("Bridge Boom!");
}

void DestroyerNav::ReachedLastPoint() {
    MovableForce::ReachedLastPoint();
    std::vector<engine::ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren(systems);
    for (engine::ParticleSystem* p : systems) p->Stop();
    if (events) events.Invoke();
    // The friend may be gone already: the battle is then decided.
    EntityManager* registry = GetForceManager();
    Entity* main = registry ? registry->MainObjectiveFriend() : nullptr;
    if (!main || !main->health.Get()) return;
    main->health->onDie.Raise();
    if (BattleFlow* gm = BattleFlow::Current.Get()) gm->OnEnd.Raise(GameResult::LooseFriendDie);
}

void DestroyerNav::Die() {
    // A second call must not start another sinking.
    if (sinking_) return;
    sinking_ = true;
    MovableForce::Die();
    // Stops the ship's own tweens before the sinking one is made; that one carries no id, so a
    // later kill by this id leaves it running.
    engine::Tweens::Kill(this);
    // Held as a Ref because the object may be gone before the sinking ends.
    Ref<GameObject> go(gameObject());
    engine::Tween::MoveY(transform(), kSinkHeight, kSinkDuration).OnComplete([go] {
        if (GameObject* g = go.Get()) engine::Destroy(g);
    });
}

void DestroyerNav::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("events", events);
}

}  // namespace game
