#include "core/DamageContentRules.h"

#include <string>
#include <vector>

#include "Common.h"
#include "core/Entity.h"
#include "engine/assets/ContentCheck.h"
#include "engine/physics/Collider.h"

namespace game {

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

void AddDamageContentRules() {
    engine::AddSceneRule(CheckDamageScene);
}

}  // namespace game
