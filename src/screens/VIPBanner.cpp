/*
 * Shows how long a subscription runs and what it costs, starts its purchase, and lets the energy
 * pop-up lead to that banner. Refresh reads the player and the store's product anew each time it
 * runs: on enabling, and after a purchase if the banner is still open. The energy panel holds no
 * link to the banner; it hears of a started subscription through an event and closes its own
 * dialog.
 */
#include "screens/VIPBanner.h"

#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/Store.h"
#include "profile/Player.h"
#include "screens/DialogBase.h"
#include "screens/MainMenuManager.h"
#include "screens/PopUpManager.h"
#include "screens/SceneHelpers.h"

namespace game {

namespace {
void ToggleBanner() {
    MainMenuManager* menu = MainMenuManager::Instance.Get();
    PopUpManager* host = PopUpManager::Instance.Get();
    if (menu && host && host->VIPBanner) menu->GetGOAndShowPanel(host->VIPBanner.Get());
}
}  // namespace

// The flag keeps a repeated Awake from adding the handler twice, which would make one click buy
// twice.
void VIPBanner::Awake() {
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = BuyButton.Get()) b->onClick.Add(this, &VIPBanner::Buy);
}

void VIPBanner::OnEnable() {
    Refresh();
}

// Without a player the widgets keep whatever they showed before.
void VIPBanner::Refresh() {
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    const int64_t day = engine::WallClock::TicksPerDay;
    const int64_t left = p->GetRemainingVIPTime();
    if (engine::Text* t = PeriodText.Get()) t->text = std::to_string(p->maxVIPTime() / day) + " روز";
    // Rounds up, so a running subscription never reads as 0 days: one tick left gives (1 + day -
    // 1) / day = 1, exactly two days stay 2, and one tick more gives 3.
    if (engine::Text* t = StateText.Get())
        t->text = left > 0 ? "فعال: " + std::to_string((left + day - 1) / day) + " روز باقی‌مانده"
                           : std::string();
    if (GameObject* gift = GiftRow.Get()) gift->SetActive(!p->PurchasedVIPOnce && left <= 0);
    const Product* vip = Store::VipProduct();
    if (engine::Button* b = BuyButton.Get()) {
        b->gameObject()->SetActive(vip != nullptr);
        if (engine::Text* label = b->label(); label && vip)
            label->text = SceneHelpers::ToCurrency(vip->FinalPrice).value_or("") + " تومان";
    }
}

void VIPBanner::Buy() {
    const Product* vip = Store::VipProduct();
    if (!vip) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    // A grant starts the subscription; the main menu then closes this banner and shows the rest.
    Store::PurchaseProduct(*vip);
    // The purchase may have closed the banner during the call; OnEnable then refreshes it at the
    // next opening.
    if (gameObject()->activeInHierarchy()) Refresh();
}

void VIPBanner::Reflect(Fields& f) {
    f("PeriodText", PeriodText);
    f("StateText", StateText);
    f("GiftRow", GiftRow);
    f("BuyButton", BuyButton);
}

void PurchaseEnergyPanel::Awake() {
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = RefillButton.Get())
        b->onClick.Add(
            [] {
                if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->RefillEnergy(MainMenuManager::kRefillCost);
            },
            this);
    if (engine::Button* b = VIPButton.Get()) b->onClick.Add(this, &PurchaseEnergyPanel::ShowVIPBannerOnThisPopUp);
    // A subscription bought from here fills the energy: the pop-up has done its part and makes
    // way for the first subscription's chest.
    vipToken_ = EnergyAndVip::onVipStarted.Add(
        [this](const EnergyAndVip::VipStart&) {
            // The event also arrives while this pop-up is hidden, when there is nothing to close.
            if (!gameObject()->activeInHierarchy()) return;
            if (DialogBase* d = gameObject()->GetComponent<DialogBase>()) d->CloseDialog();
        },
        this);
}

// The handler captures this, so it must not outlive the panel. A zero token means Awake never
// registered it.
void PurchaseEnergyPanel::OnDestroy() {
    if (vipToken_) EnergyAndVip::onVipStarted.Remove(vipToken_);
}

void PurchaseEnergyPanel::ShowVIPBannerOnThisPopUp() {
    ToggleBanner();
}

void PurchaseEnergyPanel::Reflect(Fields& f) {
    f("RefillButton", RefillButton);
    f("VIPButton", VIPButton);
}

}  // namespace game
