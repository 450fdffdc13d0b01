/*
 * Runs the menu's tabs in two ways: tabs outside the MainMenu group swap their contents in place,
 * while main tabs open a page as a panel over the home page. Awake gathers the grouped tabs, and
 * Start sorts them by group, picks one per group and opens the home page. After that OnTabSelected
 * handles the groups through `selectedTabs`, and ShowMainTabPage and CloseMainPage handle the main
 * pages. Whether a main page is open is read from the pages' own active state, with SelectedTab
 * kept alongside as a record of the tab.
 */
#include "screens/TabManager.h"

#include "engine//render/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/Player.h"
#include "screens/DialogBase.h"
#include "screens/GiveUsStar.h"
#include "screens/MainMenuManager.h"
#include "screens/SceneHelpers.h"
#include "screens/Tab.h"

namespace game {

void TabManager::Awake() {
    Instance = this;
    allTabs.clear();
    for (Tab* t : FindObjectsOfType<Tab>(true))
        if (t->Group != TabGroup::MainMenu) allTabs.emplace_back(t);
}

void TabManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void TabManager::Start() {
    // Rebuilt from `allTabs`, so Awake must have filled that list first.
    tabGroups.clear();
    for (const Ref<Tab>& t : allTabs)
        if (Tab* tab = t.Get()) tabGroups[tab->Group].push_back(t);
    // Every main page is switched on once so that its components are made.
    for (Tab* t : FindObjectsOfType<Tab>(true)) {
        if (t->Group != TabGroup::MainMenu) continue;
        for (const Ref<GameObject>& c : t->Contents)
            if (GameObject* go = c.Get()) {
                go->SetActive(true);
                go->SetActive(false);
            }
    }
    // The starting tab of a group is the first marked default, else the first whose page is
    // already active, else the first in the list. With no default and only the second tab's page
    // active, the second is chosen.
    for (auto& [group, tabs] : tabGroups) {
        Tab* chosen = nullptr;
        for (const Ref<Tab>& t : tabs)
            if (t && t->isDefault) {
                chosen = t.Get();
                break;
            }
        if (!chosen)
            for (const Ref<Tab>& t : tabs)
                if (t && t->Page() && t->Page()->activeSelf()) {
                    chosen = t.Get();
                    break;
                }
        if (!chosen && !tabs.empty()) chosen = tabs.front().Get();
        selectedTabs[group] = chosen;
        for (const Ref<Tab>& t : tabs) {
            Tab* tab = t.Get();
            if (!tab) continue;
            Colour(*tab, tab == chosen);
            for (const Ref<GameObject>& c : tab->Contents)
                if (GameObject* go = c.Get()) go->SetActive(tab == chosen);
        }
    }
    // Empty means that only the home page is showing.
    SelectedTab = nullptr;
    // The home page opens in place.
    if (Tab* home = WeaponTab.Get()) {
        if (GameObject* page = home->Page()) page->SetActive(true);
        PlayIn(*home);
    }
    if (Player* p = Player::CurrentPlayer; p && p->isFirstLaunch) FirstEnterTabControl();
    // The home page is where a won battle's rating prompt asks.
    if (GiveUsStar* star = GiveUsStar::Instance.Get()) star->CheckForCanShowPopUp();
}

void TabManager::Colour(Tab& tab, bool selected) const {
    if (engine::Image* img = tab.MMBImg.Get()) img->color = selected ? selectedColor : defaultColor;
    if (engine::Text* txt = tab.MMBTxt.Get()) txt->color = selected ? selectedTextColor : defaultTextColor;
}

// Each object is switched on before its animation is played; one with no InAnim is just shown.
void TabManager::PlayIn(Tab& tab) {
    for (const Tab::AnimatableObject& a : tab.AnimatableObjects)
        if (GameObject* go = a.object.Get()) {
            go->SetActive(true);
            if (auto* anim = go->GetComponent<engine::Animation>(); anim && !a.InAnim.empty()) anim->Play(a.InAnim);
        }
}

// A tab without a sound of its own falls back to the common button sound.
void TabManager::PlayEnterSound(Tab& tab) {
    if (tab.TabEnterSFX)
        AudioManager::PlayUiSound(tab.TabEnterSFX, 1.f);
    else if (MainMenuManager* m = MainMenuManager::Instance.Get())
        m->PlayButtonSFX();
}

void TabManager::OnTabSelected(Tab* tab) {
    if (!tab) return;
    // Indexing adds an empty entry for a group not seen before, so its first press counts as a
    // change. Pressing the selected tab again does nothing, not even a sound.
    Ref<Tab>& selected = selectedTabs[tab->Group];
    if (selected.Get() == tab) return;
    PlayEnterSound(*tab);
    for (const Ref<Tab>& t : tabGroups[tab->Group])
        if (Tab* other = t.Get()) {
            Colour(*other, other == tab);
            // Everything in the group is hidden first and the chosen tab's contents shown
            // afterwards, so an object listed by two tabs ends up visible.
            for (const Ref<GameObject>& c : other->Contents)
                if (GameObject* go = c.Get()) go->SetActive(false);
        }
    selected = tab;
    for (const Ref<GameObject>& c : tab->Contents)
        if (GameObject* go = c.Get()) go->SetActive(true);
    PlayIn(*tab);
}

bool TabManager::MainPageOpen() const {
    for (Tab* t : FindObjectsOfType<Tab>(true)) {
        // The home page lies under the others and does not count as open.
        if (t->Group != TabGroup::MainMenu || t == WeaponTab.Get()) continue;
        if (GameObject* page = t->Page(); page && page->activeSelf()) return true;
    }
    return false;
}

bool TabManager::CloseMainPage(bool animated) {
    for (Tab* t : FindObjectsOfType<Tab>(true)) {
        if (t->Group != TabGroup::MainMenu || t == WeaponTab.Get()) continue;
        GameObject* page = t->Page();
        if (!page || !page->activeSelf()) continue;
        // An animated close goes through the page's own dialog when it has one; an immediate
        // close, or a page without a dialog, goes through ClosePanel.
        if (DialogBase* d = page->GetComponent<DialogBase>(); d && animated)
            d->CloseDialog();
        else
            SceneHelpers::ClosePanel(page, animated, false);
        if (SelectedTab.Get() == t) SelectedTab = nullptr;
        // Stops at the first open page, as ShowMainTabPage lets only one open at a time.
        return true;
    }
    return false;
}

void TabManager::ShowMainTabPage(GameObject* page, Tab* tab) {
    // Refused while another main page is open, so a caller that wants to switch pages has to call
    // CloseMainPage first.
    if (!tab || MainPageOpen()) return;
    // The callback can run after the opening animation, when the tab may be gone, so it holds a
    // Ref and checks it again.
    Ref<Tab> self = tab;
    auto arrived = [self] {
        if (Tab* t = self.Get()) PlayIn(*t);
    };
    if (page) {
        if (!page->GetComponent<DialogBase>()) {
            // A main page is hidden on close, never destroyed.
            DialogBase* d = page->AddComponent<DialogBase>();
            d->shouldDestroy = false;
        }
        SceneHelpers::ShowPanel(page, true, false, {}, {}, false, {}, false, false, arrived);
    } else {
        // With no page there is nothing to wait for, and the tab's objects animate in at once.
        arrived();
    }
    PlayEnterSound(*tab);
    // The home tab is not recorded, which keeps SelectedTab to pages opened over it.
    if (tab != WeaponTab.Get()) SelectedTab = tab;
}

void TabManager::GoToTabLocation(ScrollTabButton*) {
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    // The store's sections come with the store page; until then the shortcut opens the page.
    if (Tab* store = StoreTab.Get()) ShowMainTabPage(store->Page(), store);
}

// Leaves a first-time player the home tab and the one named "Mission". That tab is matched by name
// and not through MissionTab, so renaming it would lock it too. The launch flag is checked again
// here because the method is public and can be called apart from Start.
void TabManager::FirstEnterTabControl() {
    Player* p = Player::CurrentPlayer;
    if (!p || !p->isFirstLaunch) return;
    for (Tab* t : FindObjectsOfType<Tab>(true)) {
        if (t->Group != TabGroup::MainMenu || t == WeaponTab.Get() || t->Name() == "Mission") continue;
        // A locked tab loses its image, shows its lock and has both its component and its button
        // turned off.
        if (engine::Image* img = t->MMBImg.Get()) img->SetEnabled(false);
        if (GameObject* lock = t->LockIcone.Get()) lock->SetActive(true);
        t->SetEnabled(false);
        if (auto* b = t->gameObject()->GetComponent<engine::Button>()) b->interactable = false;
    }
    for (const Ref<GameObject>& s : ShortcutButtons)
        if (GameObject* go = s.Get()) go->SetActive(false);
}

void TabManager::Reflect(Fields& f) {
    f("defaultColor", defaultColor);
    f("selectedColor", selectedColor);
    f("defaultTextColor", defaultTextColor);
    f("selectedTextColor", selectedTextColor);
    f("StoreTab", StoreTab);
    f("WeaponTab", WeaponTab);
    f("MissionTab", MissionTab);
    f("DailyTab", DailyTab);
    f("ShortcutButtons", ShortcutButtons);
    f("storePage", storePage);
}

}  // namespace game
