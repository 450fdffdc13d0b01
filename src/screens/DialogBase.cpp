/*
 * Hooks the close button to SceneHelpers::ClosePanel once and hides the listed sub-views whenever
 * the panel is enabled.
 */
#include "screens/DialogBase.h"

#include "engine/ui/Button.h"
#include "screens/SceneHelpers.h"

namespace game {

void DialogBase::Awake() {
    // Without this a second Awake would add the close handler again.
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = CloseButton.Get()) b->onClick.Add(this, &DialogBase::CloseDialog);
}

void DialogBase::OnEnable() {
    for (const Ref<GameObject>& c : Contents)
        if (GameObject* go = c.Get()) go->SetActive(false);
}

void DialogBase::CloseDialog() {
    SceneHelpers::ClosePanel(gameObject(), animated, shouldDestroy);
}

void DialogBase::Reflect(Fields& f) {
    f("CloseButton", CloseButton);
    f("animated", animated);
    f("shouldDestroy", shouldDestroy);
    f("Contents", Contents);
}

}  // namespace game
