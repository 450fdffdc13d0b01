/*
 * Turns the back key into one step back through the menus. Back tries the layers in a fixed order:
 * pop-up panels, the chest's reveal, the daily missions, the card pages, then the open main page.
 * The first layer that takes the press ends it, so each press undoes one layer, and the quit
 * question comes up only when none did. The component keeps no state; what is open is read afresh
 * from the screens each time.
 */
#include "screens/MenuKeys.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "screens/BuffPage.h"
#include "screens/ChestAnimation.h"
#include "screens/DailyMissionView.h"
#include "screens/DialogBase.h"
#include "screens/MessagePanel.h"
#include "screens/PopUpManager.h"
#include "screens/SceneHelpers.h"
#include "screens/TabManager.h"

namespace game {

void MenuKeys::Update() {
    if (engine::Input::GetButtonDown(kBackKey)) Back();
}

void MenuKeys::Back() {
    PopUpManager* host = PopUpManager::Instance.Get();
    if (GameObject* parent = host ? host->PanelsParent.Get() : nullptr) {
        // GetGOAndShowPanel moves a panel to the end of its siblings, so the walk starts at the
        // last child. With children active, hidden, active, this press closes the third and the
        // next press the first.
        const auto& children = parent->transform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject* panel = (*it)->gameObject();
            if (!panel->activeSelf()) continue;
            if (MessagePanel* box = panel->GetComponent<MessagePanel>()) {
                // A box closes as its close button would, running the close action it was given.
                if (engine::Button* close = box->CloseButton.Get(); close && close->gameObject()->activeSelf())
                    close->Press();
                else
                    box->Close();
            } else if (DialogBase* d = panel->GetComponent<DialogBase>()) {
                d->CloseDialog();
            } else {
                SceneHelpers::ClosePanel(panel);
            }
            // Closing may change the child list being walked, so the loop must not go on after it.
            return;
        }
    }
    // The chest's reveal goes to its summary, then collects.
    if (ChestAnimation* chest = ChestAnimation::Instance.Get();
        chest && chest->stage() != ChestAnimation::Stage::Idle) {
        if (chest->stage() == ChestAnimation::Stage::Summary)
            chest->CollectButtonEvent();
        else
            chest->CardSummeryEvent();
        return;
    }
    if (DailyMissionView* missions = DailyMissionView::Instance.Get(); missions && missions->PanelShown()) {
        if (DialogBase* d = missions->Panel->GetComponent<DialogBase>()) d->CloseDialog();
        return;
    }
    // The card pages open from the home page, not from a tab: the preview first, then the page.
    for (BuffPage* page :
         {static_cast<BuffPage*>(BuffPage::Instance.Get()), static_cast<BuffPage*>(SupportPage::Instance.Get())}) {
        // Instance can be set while the page is hidden, so only a page active in the scene takes
        // the press.
        if (!page || !page->gameObject()->activeInHierarchy()) continue;
        if (Preview* preview = page->preview.Get(); preview && preview->gameObject()->activeSelf())
            preview->Hide();
        else if (DialogBase* d = page->GetComponent<DialogBase>())
            d->CloseDialog();
        else
            SceneHelpers::ClosePanel(page->gameObject());
        return;
    }
    if (TabManager* tabs = TabManager::Instance.Get(); tabs && tabs->CloseMainPage()) return;
    AskToQuit();
}

// Only OK is given an action, so cancelling or closing the box leaves the game running.
void MenuKeys::AskToQuit() {
    SceneHelpers::ShowMessage("از بازی خارج می‌شوی؟", MessageBoxButtons::OKCancel,
                              {.OkAction = [](const std::string&) { engine::Engine::RequestQuit(); },
                               .HasCloseButton = true,
                               .Title = "خروج",
                               .OkNameTxt = "خروج",
                               .cancelNameTxt = "ماندن"});
}

}  // namespace game
