#pragma once
// The win offer: after the newest level is won, the result screen puts the offer chosen by what
// the player has spent in front of the player. It is modal (the result screen waits for it) and
// buying goes through the store's one grant. Closing it asks once more before the offer is let
// go; only then does the result screen go on.

#include <functional>
#include <string_view>

#include "Common.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct Product;

class OfferPopup : public Component {
public:
    Ref<engine::Text> TitleText;
    Ref<engine::Text> DescriptionText;
    Ref<engine::Text> GoldText;
    Ref<engine::Text> CashText;
    Ref<engine::Text> DiscountText;
    Ref<engine::Text> TimeText;
    Ref<engine::Text> PriceText;
    Ref<engine::Button> BuyButton;  // the object is named "BuyButton"

    // The current offer's product, taken when the pop-up is made; null when it has none.
    const Product* product = nullptr;

    // Shows the current offer; `onDone` runs once: after a purchase, or after the player let the
    // offer go. Without a pop-up host, a template or a current offer it runs at once.
    static OfferPopup* ShowCurrentOffer(std::function<void()> onDone);
    // After a won newest level: chooses the offer (or none) and shows it; `resume` runs once the
    // player is done with it.
    static void ShowWinOffer(int levelNumber, std::function<void()> resume);
    // The pop-up on screen, or null.
    static OfferPopup* Showing();

    // The buy button: the product is requested and the pop-up closes.
    void Buy();
    // The close button: the pop-up closes and a message box asks whether to miss the offer.
    void Close();

    void Awake() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "OfferPopup"; }
    void Reflect(Fields& f) override;

private:
    void Fill();
    void Hide();
    void Finish();
    std::function<void()> onDone_;
    bool answered_ = false;
};

}  // namespace game
