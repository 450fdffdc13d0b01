/*
 * Combines the settings of the enabled canvas groups from an object up through its parents: alphas
 * multiply, while a single group that switches interaction or raycasts off decides the result.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Calls fn for every enabled group from the object up, stopping after one that ignores its
// parents; fn returns false to stop early.
template <class Fn>
void ForGroupsAbove(const GameObject* object, Fn&& fn) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        const GameObject* go = t->gameObject();
        const UiParts* parts = RectTransform::PartsOf(go);
        const CanvasGroup* g = parts ? parts->group : go->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The group is applied before its ignoreParentGroups is looked at, so it still counts
        // itself; only those above it are left out.
        if (!fn(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    // No object or no group gives 1; two groups at 0.5 give 0.25.
    float a = 1.f;
    ForGroupsAbove(object, [&a](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool on = true;
    // The assigned value is also the result, so the walk ends at the first group that says no.
    ForGroupsAbove(object, [&on](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool on = true;
    ForGroupsAbove(object, [&on](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Reflect(Fields& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
