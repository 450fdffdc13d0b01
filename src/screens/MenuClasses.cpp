/*
 * Ties the menu classes, and the methods content may call on them, to plain strings in the
 * engine's ClassRegistry. One function does it in two passes: first the component types, then the
 * member functions, each under the name of its class. It keeps no state of its own and makes no
 * objects, so its whole effect is on the registry. It has to run before content that uses these
 * names is loaded.
 */
#include "screens/MenuClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "profile/EasyBuilder.h"
#include "screens/BuffPage.h"
#include "screens/ChestAnimation.h"
#include "screens/DailyMissionView.h"
#include "screens/DailyRewardView.h"
#include "screens/DialogBase.h"
#include "screens/GiveUsStar.h"
#include "screens/Header.h"
#include "screens/InitialPageLoader.h"
#include "screens/LevelPreviewLoader.h"
#include "screens/MainMenuManager.h"
#include "screens/MenuKeys.h"
#include "screens/MenuOnboarding.h"
#include "screens/MessagePanel.h"
#include "screens/MissionPage.h"
#include "screens/OfferPopup.h"
#include "screens/Onboarding.h"
#include "screens/ScreenShapeLayout.h"
#include "screens/SettingManager.h"
#include "screens/SettingManagerUi.h"
#include "screens/StorePage.h"
#include "screens/SupplyInfoPanel.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"
#include "screens/UIGoalManager.h"
#include "screens/VIPBanner.h"
#include "screens/WeaponPage.h"

namespace game {

// The compiler checks the type and the member pointer of an entry but not its string: a misspelt
// name still builds and simply registers something else. Adding a component for content therefore
// takes an include above and a line here with the exact name.
void RegisterMenuClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<EasyBuilder>("EasyBuilder");
    ClassRegistry::Register<DialogBase>("DialogBase");
    ClassRegistry::Register<MessagePanel>("MessagePanel");
    ClassRegistry::Register<InitialPageLoader>("InitialPageLoader");
    // This string is also what MainMenuManager::ClassName() returns. The same pairing holds for
    // MessagePanel, LevelPreviewLoader, MenuKeys and MenuOnboarding, so a rename has to change
    // both places.
    ClassRegistry::Register<MainMenuManager>("MainMenuManager");
    ClassRegistry::Register<Header>("Header");
    ClassRegistry::Register<Tab>("Tab");
    ClassRegistry::Register<TabManager>("TabManager");
    ClassRegistry::Register<ScrollTabButton>("ScrollTabButton");
    ClassRegistry::Register<MissionPage>("MissionPage");
    // LevelButton is implemented together with MissionPage, which is why it has an entry here but
    // no include of its own.
    ClassRegistry::Register<LevelButton>("LevelButton");
    ClassRegistry::Register<LevelPreviewLoader>("LevelPreviewLoader");
    // Back and AskToQuit are static and need no object, but the key is polled in Update, so Escape
    // works only where a MenuKeys component exists.
    ClassRegistry::Register<MenuKeys>("MenuKeys");
    ClassRegistry::Register<WeaponPage>("WeaponPage");
    ClassRegistry::Register<WeaponSlot>("WeaponSlot");
    ClassRegistry::Register<BuffPage>("BuffPage");
    ClassRegistry::Register<PlayerCardSlotUI>("PlayerCardSlotUI");
    ClassRegistry::Register<UnlockedCardSlotUI>("UnlockedCardSlotUI");
    ClassRegistry::Register<Preview>("Preview");
    ClassRegistry::Register<SupportPage>("SupportPage");
    ClassRegistry::Register<InventoryScroll>("InventoryScroll");
    ClassRegistry::Register<UIGoalManager>("UIGoalManager");
    ClassRegistry::Register<DailyRewardItem>("DailyRewardItem");
    ClassRegistry::Register<DailyRewardView>("DailyRewardView");
    ClassRegistry::Register<StoreProductItem>("StoreProductItem");
    ClassRegistry::Register<StoreSupplyDropItem>("StoreSupplyDropItem");
    ClassRegistry::Register<StorePage>("StorePage");
    ClassRegistry::Register<ChestAnimation>("ChestAnimation");
    ClassRegistry::Register<ChestSummaryItem>("ChestSummaryItem");
    ClassRegistry::Register<SupplyInfoPanel>("SupplyInfoPanel");
    ClassRegistry::Register<DailyMissionView>("DailyMissionView");
    ClassRegistry::Register<DailyMissionItem>("DailyMissionItem");
    ClassRegistry::Register<GoalUI>("GoalUI");
    ClassRegistry::Register<MenuOnboarding>("MenuOnboarding");
    ClassRegistry::Register<ScreenShapeLayout>("ScreenShapeLayout");
    ClassRegistry::Register<Globals>("Globals");
    ClassRegistry::Register<SettingManager>("SettingManager");
    ClassRegistry::Register<SettingManagerUi>("SettingManagerUi");
    ClassRegistry::Register<OfferPopup>("OfferPopup");
    ClassRegistry::Register<StoreSpecialItem>("StoreSpecialItem");
    ClassRegistry::Register<VIPBanner>("VIPBanner");
    ClassRegistry::Register<PurchaseEnergyPanel>("PurchaseEnergyPanel");

    ClassRegistry::RegisterMethod<MessagePanel>("Close", &MessagePanel::Close);
    ClassRegistry::RegisterMethod<DialogBase>("CloseDialog", &DialogBase::CloseDialog);
    ClassRegistry::RegisterMethod<Header>("ShowPurchaseEnergyPopUp", &Header::ShowPurchaseEnergyPopUp);
    // The wrapper without parameters is exposed rather than RefillEnergy(int), so the price stays
    // in code as kRefillCost, 99.
    ClassRegistry::RegisterMethod<MainMenuManager>("RefillEnergyForGold", &MainMenuManager::RefillEnergyForGold);
    ClassRegistry::RegisterMethod<MainMenuManager>("PlayButtonSFX", &MainMenuManager::PlayButtonSFX);
    // The page also hooks this method to its StartButton in Awake. Once a level has begun loading,
    // LevelIsLoading makes a further call return at once, whichever way it came.
    ClassRegistry::RegisterMethod<MissionPage>("LoadLevel", &MissionPage::LoadLevel);
    ClassRegistry::RegisterMethod<Tab>("Press", &Tab::Press);
    // A button that stands for another (the home page's play button for the mission tab) presses
    // it as a finger would, so everything listening to that button hears it.
    ClassRegistry::RegisterMethod<engine::Button>("Press", &engine::Button::Press);
    ClassRegistry::RegisterMethod<BuffPage>("Open", &BuffPage::Open);
    // Hides the tutorial's dialog only; the running guide is not stopped by it.
    ClassRegistry::RegisterMethod<MenuOnboarding>("HideTutDialogPanel", &MenuOnboarding::HideTutDialogPanel);
    ClassRegistry::RegisterMethod<GiveUsStar>("OpenRatingPage", &GiveUsStar::OpenRatingPage);
    ClassRegistry::RegisterMethod<GiveUsStar>("CheckForCanShowPopUp", &GiveUsStar::CheckForCanShowPopUp);
}

}  // namespace game
