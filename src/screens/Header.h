#pragma once
// The main menu's header: gold, cash, energy with the refill countdown, and the VIP countdown.
// Texts are rebuilt only when what they show changes (at most once a second).

#include <string>
#include <string_view>

#include "Common.h"
#include "profile/Player.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Header : public Component, public IPlayerPresenter {
public:
    static inline Ref<Header> Instance;

    Ref<engine::Text> GoldText;
    Ref<engine::Text> CashText;
    Ref<engine::Text> EnergyText;
    Ref<engine::Text> VIPTimerText;
    Ref<engine::Image> GoldImage;
    Ref<engine::Image> CashImage;
    Ref<engine::Image> EnergyImage;

    struct EnergyView {
        std::string text;
        bool centred = false;  // the countdown is centred, the count aligned left
    };
    // The energy text for `energy` points of `maxEnergy` with `timer` seconds to the next point.
    static EnergyView EnergyDisplay(int energy, int maxEnergy, int timer);
    struct VipView {
        std::string text;
        bool autoSize = true;
        int fontSize = 0;  // set when not auto-sized
    };
    // The VIP countdown for `remainingSeconds` left (more than 0).
    static VipView VipDisplay(double remainingSeconds);

    void UpdateHeaderUI();
    void GetEnergyDisplayText();
    void UpdateVIPTimerUIByInvokeRepeating();
    // Starts the VIP countdown (now and every second while VIP lasts).
    void StartVIPTimer();
    void ShowPurchaseEnergyPopUp();

    // What the profile shows through the header.
    void ShowFloatingMessage(std::string_view text) override;
    void PlayCollectEffect(ResourceCurrency currency, int icons) override;
    void AnimateBalance(ResourceCurrency currency, int32_t from, int32_t to, float seconds) override;
    void RefreshHeader() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "Header"; }
    void Reflect(Fields& f) override;

private:
    int shownGold_ = -1;
    int shownCash_ = -1;
    int shownEnergy_ = -1;
    int shownTimer_ = -1;
};

}  // namespace game
