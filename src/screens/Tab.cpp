/*
 * Passes a press on a tab's button to TabManager, which does the switching, and starts a store
 * shortcut with its highlight off.
 */
#include "screens/Tab.h"

#include "engine//ui/Button.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/TabManager.h"

namespace game {

void Tab::AnimatableObject::Reflect(Fields& f) {
    f("object", object);
    f("InAnim", InAnim);
    f("OutAnim", OutAnim);
}

void Tab::Awake() {
    // `wired_` guards this: a second Awake would add Press again and one click would run it twice.
    if (wired_) return;
    wired_ = true;
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.Add(this, &Tab::Press);
}

void Tab::Press() {
    TabManager* m = TabManager::Instance.Get();
    if (!m) return;
    // Main menu tabs open their page as a panel; tabs of other groups swap contents within a page.
    if (Group == TabGroup::MainMenu)
        m->ShowMainTabPage(Page(), this);
    else
        m->OnTabSelected(this);
}

void Tab::Reflect(Fields& f) {
    f("MMBImg", MMBImg);
    f("MMBTxt", MMBTxt);
    f("Contents", Contents);
    f("LockIcone", LockIcone);
    f("isDefault", isDefault);
    f("Group", Group);
    f("AnimatableObjects", AnimatableObjects);
    f("TabEnterSFX", TabEnterSFX);
}

void ScrollTabButton::Awake() {
    if (GameObject* h = highlight.Get()) h->SetActive(false);
}

void ScrollTabButton::Reflect(Fields& f) {
    f("highlight", highlight);
    f("button", button);
    f("storePage", storePage);
}

}  // namespace game
