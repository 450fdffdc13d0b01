#pragma once
// Fades, disables or makes click-through a whole subtree. Groups multiply down the hierarchy
// until one that ignores its parents.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on this object and above allow.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

    std::string_view ClassName() const override { return "CanvasGroup"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
