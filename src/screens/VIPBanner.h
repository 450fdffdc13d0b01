#pragma once
// The VIP banner: what the subscription gives, how long it would run (10 days the first time, 7
// afterwards), the days left of a running one, and the button that requests the store's VIP
// product. It is a panel of the pop-up host; the store, the card pages' VIP slots and the energy
// pop-up open it.

#include <string_view>

#include "Common.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class VIPBanner : public Component {
public:
    Ref<engine::Text> PeriodText;  // "{0} روز": the period a purchase would start
    Ref<engine::Text> StateText;   // the days left of a running subscription, else empty
    Ref<GameObject> GiftRow;       // the first subscription's free gold chest
    Ref<engine::Button> BuyButton;

    // Writes the period, the state and the price as they are now.
    void Refresh();
    // The banner's button: requests the VIP product (refused while one runs).
    void Buy();

    void Awake() override;
    void OnEnable() override;

    std::string_view ClassName() const override { return "VIPBanner"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

// The energy pop-up: a full refill for 99 gold, and the way to the VIP banner.
class PurchaseEnergyPanel : public Component {
public:
    Ref<engine::Button> RefillButton;
    Ref<engine::Button> VIPButton;

    void ShowVIPBannerOnThisPopUp();

    void Awake() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "PurchaseEnergyPanel"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
    engine::EventToken vipToken_ = 0;
};

}  // namespace game
