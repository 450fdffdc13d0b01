/*
 * Gathers the units in a template's or scene's object tree and reports each one whose data breaks
 * what the game code relies on. Both rules run the same routine and differ by a flag, since paths
 * are checked only for units placed in a scene. A finding does not stop the walk, so one run
 * covers the whole tree.
 */
#include "forces/BehaviourContentRules.h"

#include <vector>

#include "Common.h"
#include "core/Health.h"
#include "engine/assets/ContentCheck.h"
#include "engine/physics/Collider.h"
#include "forces/Force.h"
#include "forces/MovableForce.h"
#include "forces/ShooterForceTurret.h"

namespace game {
namespace {

std::string Describe(const Force* unit) {
    return "object '" + unit->gameObject()->Name() + "'";
}

// Looks at this object's own components and not at its children; a trigger does not count as
// solid.
bool HasSolidCollider(const GameObject* go) {
    for (const auto& c : go->Components())
        if (const auto* collider = dynamic_cast<const engine::Collider*>(c.get()); collider && !collider->isTrigger())
            return true;
    return false;
}

}  // namespace

void CheckUnits(GameObject* root, const std::string& file, bool placedInScene, engine::ContentReport& report) {
    std::vector<Force*> units;
    root->GetComponentsInChildren(units, true);
    for (const Force* unit : units) {
        if (!unit->entityForceData)
            report.Add(file, Describe(unit), "_EntityForceData", "a unit needs its EntityForceData");
        const Health* health = unit->GetComponent<Health>();
        if (!health)
            report.Add(file, Describe(unit), {}, "a unit needs a Health on its own object");
        else if (!HasSolidCollider(health->gameObject()))
            report.Add(file, Describe(unit), {},
                       "the unit's main collider must sit on the object that has its Health: a direct hit takes "
                       "the health of the object it struck");

        const auto* movable = dynamic_cast<const MovableForce*>(unit);
        // Templates are let through with no path or with empty points; the two checks below are
        // for placed, moving units.
        if (!placedInScene || !movable) continue;
        // The index goes into the field name: if the second of three points is empty, the report
        // says PathPoints[1].
        for (size_t i = 0; i < movable->PathPoints.size(); ++i)
            if (!movable->PathPoints[i])
                report.Add(file, Describe(unit), "PathPoints[" + std::to_string(i) + "]", "an empty path point");
        if (dynamic_cast<const ShooterForceTurret*>(unit) && movable->PathPoints.empty())
            report.Add(file, Describe(unit), "PathPoints", "a turret vehicle needs a path");
    }
}

void AddBehaviourContentRules() {
    engine::AddTemplateRule([](const engine::CheckedTemplate& t, engine::ContentReport& report) {
        CheckUnits(t.root, t.file, false, report);
    });
    // A scene can have several roots, and each is walked as a tree of its own.
    engine::AddSceneRule([](const engine::CheckedScene& scene, engine::ContentReport& report) {
        for (GameObject* root : scene.roots) CheckUnits(root, scene.file, true, report);
    });
}

}  // namespace game
