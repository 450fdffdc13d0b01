/*
 * Adds two scene checks that report content mistakes about damage and weapon pools. Both walk the
 * scene's object trees from the roots, and both only add to the report and change nothing in the
 * scene. One looks for entities whose colliders sit only on child objects, the other for weapon
 * pool names that the scene's pool manager does not know.
 */
#include "weapons/DamageContentRules.h"

#include <string>
#include <vector>

#include "Common.h"
#include "engine/assets/ContentCheck.h"
#include "engine/physics/Collider.h"
#include "forces/Entity.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Weapon.h"

namespace game {

// Checks one object, then recurses into its children whatever the result, so an entity nested
// under another is judged on its own.
void CheckDamageShapes(GameObject* root, const std::string& file, engine::ContentReport& report) {
    if (!root) return;
    if (root->GetComponent<Entity>() && !root->GetComponent<engine::Collider>()) {
        // Colliders only below it: struck there, the entity takes no direct damage. No collider
        // at all is another matter (nothing can hit it) and not this rule's business.
        std::vector<engine::Collider*> below;
        root->GetComponentsInChildren(below, true);
        if (!below.empty())
            report.Add(file, "object '" + root->Name() + "'", "Collider",
                       "an entity's main collider must sit on the object that carries its Health (found one only on '" +
                           below.front()->gameObject()->Name() + "'); direct hits on child colliders do no damage");
    }
    for (Transform* child : root->transform().Children()) CheckDamageShapes(child->gameObject(), file, report);
}

void CheckDamageScene(const engine::CheckedScene& scene, engine::ContentReport& report) {
    for (GameObject* root : scene.roots) CheckDamageShapes(root, scene.file, report);
}

namespace {
// Appends the object's own components before those of its children, in child order.
// CheckWeaponPools relies on this order, since it takes the front of the manager list.
template <class T>
void CollectAll(GameObject* go, std::vector<T*>& out) {
    go->GetComponents(out);
    for (Transform* child : go->transform().Children()) CollectAll(child->gameObject(), out);
}
}  // namespace

void CheckWeaponPools(const engine::CheckedScene& scene, engine::ContentReport& report) {
    std::vector<Weapon*> weapons;
    std::vector<ObjectPoolingManager*> managers;
    for (GameObject* root : scene.roots) {
        CollectAll(root, weapons);
        CollectAll(root, managers);
    }
    // The first manager is the one the game fills pools from when a weapon is equipped.
    ObjectPoolingManager* used = managers.empty() ? nullptr : managers.front();
    for (Weapon* w : weapons)
        for (size_t i = 0; i < w->PoolName.size(); ++i) {
            const std::string& name = w->PoolName[i];
            // Without a manager no name can be found, so every pool name of every weapon is
            // reported. The index in the message tells apart repeated names on one weapon.
            if (used && used->GetPoolObject(name)) continue;
            report.Add(scene.file, "object '" + w->gameObject()->Name() + "'", "PoolName[" + std::to_string(i) + "]",
                       "the pool '" + name + "' is not declared by the scene's ObjectPoolingManager");
        }
}

void AddDamageContentRules() {
    engine::AddSceneRule(CheckDamageScene);
    engine::AddSceneRule(CheckWeaponPools);
}

}  // namespace game
