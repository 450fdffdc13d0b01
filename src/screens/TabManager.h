#pragma once
// The main menu's navigation. The weapon page is the home page; the other main tabs open their
// page over it as a panel, one at a time. Tabs of the other groups switch the contents inside
// a page, one selected tab per group.

#include <map>
#include <string_view>
#include <vector>

#include "Common.h"

namespace game {

class ScrollTabButton;
class Tab;

class TabManager : public Component {
public:
    static inline Ref<TabManager> Instance;

    Color defaultColor{0.6f, 0.6f, 0.6f, 1.f};
    Color selectedColor{1.f, 1.f, 1.f, 1.f};
    Color defaultTextColor{0.8f, 0.8f, 0.8f, 1.f};
    Color selectedTextColor{1.f, 1.f, 1.f, 1.f};
    Ref<Tab> StoreTab;
    Ref<Tab> WeaponTab;
    Ref<Tab> MissionTab;
    Ref<Tab> DailyTab;  // the daily reward's calendar, which opens by itself once a day
    std::vector<Ref<GameObject>> ShortcutButtons;
    Ref<GameObject> storePage;

    std::vector<Ref<Tab>> allTabs;  // every tab outside the MainMenu group
    std::map<TabGroup, std::vector<Ref<Tab>>> tabGroups;
    std::map<TabGroup, Ref<Tab>> selectedTabs;
    Ref<Tab> SelectedTab;  // the open main page's tab

    void OnTabSelected(Tab* tab);
    void ShowMainTabPage(GameObject* page, Tab* tab);
    void GoToTabLocation(ScrollTabButton* button);
    void FirstEnterTabControl();
    // A main page is open over the home page.
    bool MainPageOpen() const;
    // Closes the open main page; false when none is open. Not animated, it is gone at once.
    bool CloseMainPage(bool animated = true);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "TabManager"; }
    void Reflect(Fields& f) override;

private:
    void Colour(Tab& tab, bool selected) const;
    static void PlayIn(Tab& tab);
    static void PlayEnterSound(Tab& tab);
};

}  // namespace game
