/*
 * Heals the friendly side through the registry and tells the HUD about it, doing nothing without a
 * protected friend or a first friend with health.
 */
#include "cards/CardEvents.h"

#include <algorithm>

#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"

namespace game {

Event<int, bool>& CardEvents::onHealShown() {
    static Event<int, bool> e;
    return e;
}

void CardEvents::HealFriend(int amount) {
    EntityManager* registry = EntityManager::Instance.Get();
    if (!registry || !registry->MainObjectiveFriend()) return;
    const auto& friends = registry->Friends();
    Entity* first = friends.empty() ? nullptr : friends.front().Get();
    if (!first || !first->health) return;
    // Raised before the heal, so the flag tells whether health was already full.
    onHealShown().Raise(amount, first->health->isHealthFull());
    registry->HealFriend(amount);
    registry->FriendDamage(std::max(0.f, first->health->HealthAmount()), -float(amount));
}

}  // namespace game
