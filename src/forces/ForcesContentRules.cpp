/*
 * Walks a scene's object trees, gathers its entities and force factories, then reports where the
 * protected friend or the enemy unit kinds break what the battle code expects. Gathering runs to
 * the end first, because the first-friend check depends on the order of the whole list. The kind
 * check works on the roster each factory builds from its waves. Findings are only added to the
 * report, so one pass can list several problems.
 */
#include "forces/ForcesContentRules.h"

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Common.h"
#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/assets/ContentCheck.h"
#include "forces/ForceFactory.h"
#include "forces/TargetEntity.h"

namespace game {
namespace {

// Scene order, depth first: the order in which the scene's entities wake up.
void Collect(GameObject* go, std::vector<Entity*>& entities, std::vector<ForceFactory*>& factories, bool& hasRegistry) {
    // The same lists go through the whole recursion, so these calls have to append to them. A
    // parent's entities come before those of its children.
    go->GetComponents(entities);
    go->GetComponents(factories);
    if (go->GetComponent<EntityManager>()) hasRegistry = true;
    for (Transform* child : go->transform().Children()) Collect(child->gameObject(), entities, factories, hasRegistry);
}

std::string Describe(const Entity* e) {
    return "object '" + e->gameObject()->Name() + "'";
}

// The hit points the entity will have once it has started.
float StartingHitPoints(const Entity* e) {
    // A unit with force data starts with the kind's amount, whatever its Health component says.
    // Target entities keep the component's own value. With neither source the result is 0, which
    // fails the check for 100.
    const EntityForceData* kind = e->entityForceData.Get();
    if (kind && !dynamic_cast<const TargetEntity*>(e)) return float(kind->HealthAmount());
    const Health* h = e->GetComponent<Health>();
    return h ? h->health : 0.f;
}

}  // namespace

void CheckBattleScene(const engine::CheckedScene& scene, engine::ContentReport& report) {
    std::vector<Entity*> entities;
    std::vector<ForceFactory*> factories;
    bool hasRegistry = false;
    for (GameObject* root : scene.roots) Collect(root, entities, factories, hasRegistry);
    if (!hasRegistry && factories.empty()) return;  // not a battle scene

    std::vector<const Entity*> protectedFriends;
    const Entity* firstFriend = nullptr;
    for (const Entity* e : entities) {
        if (e->Type != EntityType::Freind) continue;
        if (e->isMainObjective) protectedFriends.push_back(e);
        // An inactive friend still counts as protected above but cannot be the first one, since it
        // does not wake with the scene.
        if (!firstFriend && e->gameObject()->activeInHierarchy()) firstFriend = e;
    }
    if (protectedFriends.size() != 1) {
        report.Add(
            scene.file, "scene '" + scene.name + "'", {},
            "a battle needs exactly one friend with isMainObjective, found " + std::to_string(protectedFriends.size()));
    }
    for (const Entity* main : protectedFriends) {
        if (StartingHitPoints(main) != 100.f)
            report.Add(scene.file, Describe(main), "health",
                       "the protected friend must have exactly 100 hit points, has " +
                           std::to_string(StartingHitPoints(main)));
    }
    // Skipped when there is no protected friend, as the count check has already reported that.
    if (firstFriend && !firstFriend->isMainObjective && !protectedFriends.empty())
        report.Add(scene.file, Describe(firstFriend), "isMainObjective",
                   "the protected friend must be the first friend in the scene, but '" +
                       firstFriend->gameObject()->Name() + "' comes before it");

    for (const ForceFactory* factory : factories) {
        std::vector<Entity*> roster;
        ForceFactory::CollectRoster(factory->ForceWaves, roster);
        // The first kind seen for each run-time class, started afresh for each factory. If one
        // class appears with kinds K1, K2, K2, both later units are reported against K1.
        std::vector<std::pair<std::type_index, const EntityForceData*>> kinds;
        for (const Entity* e : roster) {
            const EntityForceData* kind = e->entityForceData.Get();
            if (!kind) continue;
            const std::type_index type(typeid(*e));
            bool known = false;
            for (const auto& [t, k] : kinds) {
                if (t != type) continue;
                known = true;
                if (k != kind)
                    report.Add(scene.file, Describe(e), "_EntityForceData",
                               "a second unit kind ('" + kind->Name() + "') for a class that already uses '" +
                                   k->Name() + "'; a level lists and pays one kind per class");
                // A class is stored once, so the first match settles it.
                break;
            }
            if (!known) kinds.emplace_back(type, kind);
        }
    }
}

void AddForcesContentRules() {
    engine::AddSceneRule(CheckBattleScene);
}

}  // namespace game
