/*
 * Runs the main menu's start-up and its shared feedback. Waking subscribes to VIP starts and gives
 * the placeholder buttons their message; starting plays the music and launches a routine that may
 * open the daily reward page a frame later. VIP activation goes round through an event: the call
 * here only asks EnergyAndVip, and the banner, countdown and toasts follow from onVipStarted, so a
 * start made elsewhere gets the same reaction. An energy refill is answered directly from its
 * result instead. Other screens reach the object through Instance.
 */
#include "screens/MainMenuManager.h"

#include "engine//ui/Button.h"
#include "engine/audio/AudioClip.h"
#include "features/DailyReward.h"
#include "features/Store.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/DailyRewardView.h"
#include "screens/Header.h"
#include "screens/PopUpManager.h"
#include "screens/SceneHelpers.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"

namespace game {

void MainMenuManager::Awake() {
    Instance = this;
    // Should Awake run again, it still takes over Instance but adds no second set of handlers,
    // which would answer one press or one VIP start twice.
    if (wired_) return;
    wired_ = true;
    vipToken_ =
        EnergyAndVip::onVipStarted.Add([this](const EnergyAndVip::VipStart& s) { OnVipStarted(s.refilled); }, this);
    for (const Ref<engine::Button>& b : NonActionButtons)
        if (engine::Button* button = b.Get()) button->onClick.Add(this, &MainMenuManager::ShowComingSoon);
}

void MainMenuManager::OnDestroy() {
    if (vipToken_) EnergyAndVip::onVipStarted.Remove(vipToken_);
    // Cleared only while it still points here, so a newer menu that has already woken keeps its
    // place.
    if (Instance.Get() == this) Instance = nullptr;
}

void MainMenuManager::Start() {
    AudioManager::PlayMusic(MainMenuMusic, 0.6f, true);
    // A claim made while the menu was last up must not hold back the claim of a later day.
    DailyReward::Instance().OnMenuShown();
    StartRoutine(OpenDailyRewardByItself());
}

Routine MainMenuManager::OpenDailyRewardByItself() {
    // A frame later the tabs have laid out their pages.
    co_await engine::NextFrame();
    TabManager* tabs = TabManager::Instance.Get();
    Tab* daily = tabs ? tabs->DailyTab.Get() : nullptr;
    // OpenByItself is asked last, so it is not consulted while the tab is missing or a main page
    // is already open.
    if (!daily || tabs->MainPageOpen() || !DailyReward::Instance().OpenByItself()) co_return;
    tabs->ShowMainTabPage(daily->Page(), daily);
    if (DailyRewardView* view = DailyRewardView::Instance.Get()) AudioManager::PlayUiSound(view->ShowSFX, 1.f);
}

void MainMenuManager::OnApplicationQuit() {
    if (Player* p = Player::CurrentPlayer) p->OnExit();
}

void MainMenuManager::ShowComingSoon() {
    PlayButtonSFX();
    SceneHelpers::ShowMessage("به زودی!", MessageBoxButtons::Ok, {.HasCloseButton = true, .Title = "توجه!"});
}

void MainMenuManager::PlayButtonSFX() {
    AudioManager::PlayUiSound(ButtonClick, 1.f);
}

void MainMenuManager::GetGOAndShowPanel(GameObject* object) {
    PlayButtonSFX();
    if (!object) return;
    // This is a toggle: called for a panel that is already active, it hides it. The click blocker
    // is synced last because it has to see the new state.
    object->SetActive(!object->activeSelf());
    object->transform().SetAsLastSibling();
    SceneHelpers::SyncPanelsClickBlocker();
}

void MainMenuManager::RefillEnergy(int cost) {
    switch (EnergyAndVip::RefillEnergy(cost)) {
        case EnergyAndVip::Refill::AlreadyFull:
            PlayButtonSFX();
            SceneHelpers::ShowFloatMessage("ظرفیت انرژی پر است!", true);
            break;
        case EnergyAndVip::Refill::Refilled:
            // RefillEnergyForGold passes 99 and is heard as gold spent; a refill with cost 0 shows
            // the toast without that sound.
            if (cost > 0) AudioManager::PlayUiSound(SpendGold, 1.f);
            SceneHelpers::ShowFloatMessage("انرژی با موفقیت تکمیل شد", false);
            break;
        case EnergyAndVip::Refill::NotEnoughGold:
            break;  // the profile said so
    }
}

void MainMenuManager::EnableVIP() {
    if (Player::CurrentPlayer) EnergyAndVip::EnableVIP();
}

void MainMenuManager::OnVipStarted(bool refilled) {
    if (PopUpManager* host = PopUpManager::Instance.Get()) GetGOAndShowPanel(host->VIPBanner.Get());
    // A card page under the banner opens its VIP slots at once; the others refresh when shown.
    for (BuffPage* page : FindObjectsOfType<BuffPage>())
        if (page->gameObject()->activeInHierarchy()) page->Refresh();
    if (Header* h = Header::Instance.Get()) h->StartVIPTimer();
    SceneHelpers::ShowFloatMessage("اشتراک ویژه برای شما فعال شد!", false);
    if (refilled) SceneHelpers::ShowFloatMessage("انرژی با موفقیت تکمیل شد", false);
}

// The string and the member are given separately, so renaming a member alone leaves its reflected
// name as it was.
void MainMenuManager::Reflect(Fields& f) {
    f("MainMenuMusic", MainMenuMusic);
    f("SpendCash", SpendCash);
    f("SpendGold", SpendGold);
    f("CollectCash", CollectCash);
    f("CollectGold", CollectGold);
    f("CollectEnergy", CollectEnergy);
    f("CollectSFX", CollectSFX);
    f("ButtonClick", ButtonClick);
    f("FloatMessage", FloatMessage);
    f("CommonRarityBGColor", CommonRarityBGColor);
    f("RareRarityBGColor", RareRarityBGColor);
    f("EpicRarityBGColor", EpicRarityBGColor);
    f("LegendryRarityBGColor", LegendryRarityBGColor);
    f("MythicRarityBGColor", MythicRarityBGColor);
    f("CommonLevelBGColor", CommonLevelBGColor);
    f("RareLevelBGColor", RareLevelBGColor);
    f("EpicLevelBGColor", EpicLevelBGColor);
    f("LegendryLevelBGColor", LegendryLevelBGColor);
    f("MythicLevelBGColor", MythicLevelBGColor);
    f("PurchaseEnergyPanelPrefab", PurchaseEnergyPanelPrefab);
    f("NonActionButtons", NonActionButtons);
    f("buffPage", buffPage);
    f("storePage", storePage);
}

}  // namespace game
