/*
 * Shows the player's gold, cash, energy and VIP time, and serves as Player's presenter for
 * messages, reward bursts and counting balances. Update compares the profile with the values last
 * shown and rewrites only what changed. Counting tweens carry this header as their id, which keeps
 * the plain refresh from overwriting a number that is still running. The VIP label has its own
 * one-second timer, started by StartVIPTimer and stopped when the time runs out.
 */
#include "screens/Header.h"

#include <cmath>

#include <fmt/format.h>

#include "engine//tween/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/Player.h"
#include "screens/MainMenuManager.h"
#include "screens/SceneHelpers.h"
#include "services/TweenItems.h"

namespace game {

namespace {
constexpr int kVipFontSize = 24;
// The reward burst: icons pop out within 80 units in 0.25 s, 0.12 s apart, and fly in in 0.7 s.
constexpr float kBurstRadius = 80.f;
constexpr float kBurstOut = 0.25f;
constexpr float kBurstFly = 0.7f;
constexpr float kBurstGap = 0.12f;
constexpr float kBurstVolume = 0.8f;
constexpr double kDay = 86400.0;
}  // namespace

// The newest header takes over both pointers.
void Header::Awake() {
    Instance = this;
    Player::presenter = this;
}

// Each pointer is cleared only if it is still this header, so an old one destroyed after its
// successor woke does not disconnect the new one.
void Header::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    if (Player::presenter == this) Player::presenter = nullptr;
}

void Header::ShowFloatingMessage(std::string_view text) {
    SceneHelpers::ShowFloatMessage(std::string(text), true);
}

// Needs the main menu for its sounds, so nothing plays without one. Anything other than gold or
// cash is treated as energy.
void Header::PlayCollectEffect(ResourceCurrency currency, int icons) {
    MainMenuManager* menu = MainMenuManager::Instance.Get();
    if (!menu || icons <= 0) return;
    const bool gold = currency == ResourceCurrency::gold, cash = currency == ResourceCurrency::cash;
    const AudioClipRef& clip = gold ? menu->CollectGold : cash ? menu->CollectCash : menu->CollectEnergy;
    engine::Image* icon = gold ? GoldImage.Get() : cash ? CashImage.Get() : EnergyImage.Get();
    if (!icon) return;
    TweenItems::PlayTween(icon->rectTransform(), icons, kBurstRadius, kBurstOut, kBurstFly, kBurstGap, clip,
                          kBurstVolume, 0.f);
}

// Counts the gold or cash text from one value to the other; other currencies have no counting text
// and return early.
void Header::AnimateBalance(ResourceCurrency currency, int32_t from, int32_t to, float seconds) {
    engine::Text* t = currency == ResourceCurrency::gold   ? GoldText.Get()
                      : currency == ResourceCurrency::cash ? CashText.Get()
                                                           : nullptr;
    if (!t) return;
    Ref<engine::Text> text = t;
    engine::Tween::Int(from, to, seconds, [text](int v) {
        if (engine::Text* live = text.Get()) live->text = std::to_string(v);
    }).SetId(this);
    // The target is noted as shown straight away. Counting from 100 to 150 stores 150, so Update
    // finds nothing to correct when the count ends unless the balance has moved again.
    if (currency == ResourceCurrency::gold) shownGold_ = to;
    if (currency == ResourceCurrency::cash) shownCash_ = to;
}

void Header::RefreshHeader() {
    const Player* p = Player::CurrentPlayer;
    // A running count keeps its number; the energy text follows at once.
    if (p && !engine::Tweens::IsTweening(this)) UpdateHeaderUI();
    GetEnergyDisplayText();
}

void Header::Start() {
    UpdateHeaderUI();
    GetEnergyDisplayText();
    StartVIPTimer();
}

void Header::Update() {
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    // The timer is advanced first, so the comparisons below see this frame's energy and countdown.
    p->UpdateEnergyTimer();
    if ((p->Gold != shownGold_ || p->Cash != shownCash_) && !engine::Tweens::IsTweening(this)) UpdateHeaderUI();
    // The countdown is visible only at zero energy, so above zero a ticking timer does not rebuild
    // the text.
    if (p->Energy != shownEnergy_ || (p->Energy == 0 && p->EnergyTimer != shownTimer_)) GetEnergyDisplayText();
}

void Header::UpdateHeaderUI() {
    const Player* p = Player::CurrentPlayer;
    if (!p) return;
    shownGold_ = p->Gold;
    shownCash_ = p->Cash;
    if (engine::Text* t = GoldText.Get()) t->text = std::to_string(p->Gold);
    if (engine::Text* t = CashText.Get()) t->text = std::to_string(p->Cash);
}

// Picks the amount with the greyed maximum while energy is left, or the countdown when it is zero
// or less. The flag tells the caller to centre the countdown; a negative timer is shown as zero.
Header::EnergyView Header::EnergyDisplay(int energy, int maxEnergy, int timer) {
    if (energy > 0) return {fmt::format("<color=#878787>/{}</color>{}", maxEnergy, energy), false};
    const int t = std::max(timer, 0);
    return {fmt::format("{:02}:{:02}", t % 60, t / 60), true};
}

void Header::GetEnergyDisplayText() {
    const Player* p = Player::CurrentPlayer;
    engine::Text* t = EnergyText.Get();
    if (!p || !t) return;
    shownEnergy_ = p->Energy;
    shownTimer_ = p->EnergyTimer;
    EnergyView v = EnergyDisplay(p->Energy, p->MaxEnergy, p->EnergyTimer);
    t->text = std::move(v.text);
    t->alignment = v.centred ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
}

// Days are rounded up: 90000 s is 1.04 days and reads as 2. From just above zero up to exactly
// 86400 s the result is 1, which switches to a clock at a fixed font size. Zero or negative time
// falls through to the day text with 0.
Header::VipView Header::VipDisplay(double remainingSeconds) {
    const double r = std::max(remainingSeconds, 0.0);
    const int days = int(std::ceil(r / kDay));
    if (days == 1) {
        const long long total = static_cast<long long>(r);
        return {fmt::format("{:02}:{:02}:{:02}", total % 60, (total / 60) % 60, total / 3600), false, kVipFontSize};
    }
    return {fmt::format("{} روز", days), true, 0};
}

// Without VIP the label's parent is hidden and no timer starts, so this must be called again once
// VIP is gained.
void Header::StartVIPTimer() {
    Player* p = Player::CurrentPlayer;
    if (!p || !p->HasVIP()) {
        if (engine::Text* t = VIPTimerText.Get())
            if (Transform* parent = t->transform().Parent()) parent->gameObject()->SetActive(false);
        return;
    }
    // Cancelled first, so calling this twice does not leave two timers running. The first tick has
    // no delay and the rest follow every second.
    CancelInvoke(&Header::UpdateVIPTimerUIByInvokeRepeating);
    InvokeRepeating(&Header::UpdateVIPTimerUIByInvokeRepeating, 0.f, 1.f);
}

void Header::UpdateVIPTimerUIByInvokeRepeating() {
    Player* p = Player::CurrentPlayer;
    engine::Text* t = VIPTimerText.Get();
    if (!t) return;
    GameObject* parent = t->transform().Parent() ? t->transform().Parent()->gameObject() : t->gameObject();
    // The remaining time comes in wall clock ticks and is turned into seconds here; no profile
    // counts as no time left.
    const double left = p ? double(p->GetRemainingVIPTime()) / double(engine::WallClock::TicksPerSecond) : 0.0;
    const bool on = p && p->HasVIP() && left > 0.0;
    parent->SetActive(on);
    if (!on) {
        // The timer ends itself on expiry, after hiding the label.
        CancelInvoke(&Header::UpdateVIPTimerUIByInvokeRepeating);
        return;
    }
    VipView v = VipDisplay(left);
    t->text = std::move(v.text);
    t->resizeTextForBestFit = v.autoSize;
    // The day text is sized by best fit and its font size of 0 is only a filler, so it must not be
    // applied.
    if (!v.autoSize) t->fontSize = v.fontSize;
}

void Header::ShowPurchaseEnergyPopUp() {
    MainMenuManager* menu = MainMenuManager::Instance.Get();
    if (!menu || !menu->PurchaseEnergyPanelPrefab) return;
    SceneHelpers::ShowPanel(menu->PurchaseEnergyPanelPrefab.Get(), true, true);
}

void Header::Reflect(Fields& f) {
    f("GoldText", GoldText);
    f("CashText", CashText);
    f("EnergyText", EnergyText);
    f("VIPTimerText", VIPTimerText);
    f("GoldImage", GoldImage);
    f("CashImage", CashImage);
    f("EnergyImage", EnergyImage);
}

}  // namespace game
