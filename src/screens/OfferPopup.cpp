/*
 * Shows the store's current offer as a modal pop-up and holds back the caller's callback until the
 * player has bought or declined. ShowCurrentOffer makes the copy, whose Awake takes the product
 * and wires the buttons, and then hands it the callback. Buy runs the callback through Finish,
 * while Close passes it on to a question that either opens a new pop-up with it or runs it. The
 * answered_ flag lets one answer through for each pop-up.
 */
#include "screens/OfferPopup.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/Store.h"
#include "profile/Player.h"
#include "screens/DialogBase.h"
#include "screens/PopUpManager.h"
#include "screens/SceneHelpers.h"

namespace game {

namespace {

Ref<OfferPopup> showing;

void SetText(const Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

}  // namespace

OfferPopup* OfferPopup::Showing() {
    return showing.Get();
}

// The product is taken here, while the copy is being made, because ShowCurrentOffer checks it
// right after Instantiate.
void OfferPopup::Awake() {
    product = Store::GetOfferProduct();
    Fill();
    if (engine::Button* b = BuyButton.Get()) b->onClick.Add(this, &OfferPopup::Buy);
    // The panel's own close button asks before the offer is let go.
    if (DialogBase* dialog = gameObject()->GetComponent<DialogBase>())
        if (engine::Button* b = dialog->CloseButton.Get()) {
            // The handlers already on the close button go first; otherwise they would run beside
            // Close.
            b->onClick.Clear();
            b->onClick.Add(this, &OfferPopup::Close);
        }
}

void OfferPopup::Hide() {
    // The callback runs when the closing is over, so it holds a Ref instead of this and checks
    // that the object still exists.
    Ref<GameObject> self = gameObject();
    // Hidden behind the question it would stay in the host: it goes once out of sight.
    SceneHelpers::ClosePanel(gameObject(), true, true, [self] {
        if (GameObject* go = self.Get()) Destroy(go);
        SceneHelpers::SyncPanelsClickBlocker();
    });
}

void OfferPopup::OnDestroy() {
    // A retry can put a new pop-up on screen before this one is destroyed, so only its own entry
    // is cleared.
    if (showing.Get() == this) showing = nullptr;
}

void OfferPopup::Fill() {
    if (!product) return;
    SetText(PriceText, SceneHelpers::ToCurrency(product->FinalPrice).value_or("") + " تومان");
    SetText(TitleText, product->Name);
    SetText(DescriptionText, product->Description);
    SetText(GoldText, std::to_string(product->GoldCount));
    SetText(CashText, std::to_string(product->CashCount));
    SetText(DiscountText, SceneHelpers::ToCurrency(product->Discount).value_or("") + "% تخفیف");
    if (const Player* p = Player::CurrentPlayer) SetText(TimeText, p->GetOfferRemaingTime());
}

OfferPopup* OfferPopup::ShowCurrentOffer(std::function<void()> onDone) {
    PopUpManager* host = PopUpManager::Instance.Get();
    GameObject* copy = host && host->OfferPopupPrefab && Store::GetOfferProduct()
                           ? engine::Instantiate(host->OfferPopupPrefab)
                           : nullptr;
    OfferPopup* popup = copy ? copy->GetComponent<OfferPopup>() : nullptr;
    // A copy without the component or a product is thrown away, and the callback runs at once so
    // the waiting screen isn't stuck. The callback is moved into the pop-up only after this check.
    if (!popup || !popup->product) {
        if (copy) Destroy(copy);
        if (onDone) onDone();
        return nullptr;
    }
    popup->onDone_ = std::move(onDone);
    showing = popup;
    SceneHelpers::ShowPanel(copy, true, true, {}, {}, false);
    return popup;
}

void OfferPopup::ShowWinOffer(int levelNumber, std::function<void()> resume) {
    // The result screen asks only after a win of the newest level; the store's rules choose.
    if (!Store::ShowWinOffer(levelNumber, true)) {
        resume();
        return;
    }
    ShowCurrentOffer(std::move(resume));
}

// A purchase that isn't granted ends in Close, so the player still gets the question and can try
// again. After a grant, answered_ is set before hiding, so another press during the closing does
// nothing.
void OfferPopup::Buy() {
    if (answered_ || !product) return;
    const Product& bought = *product;
    const PurchaseResult r = Store::PurchaseProduct(bought);
    if (r.kind != PurchaseResult::Kind::Granted) {
        // In a battle nobody else shows the refusal.
        if (!Player::presenter) SceneHelpers::ShowFloatMessage(r.floatingMessage, true);
        Close();
        return;
    }
    answered_ = true;
    Hide();
    if (!r.grantMessage.empty())
        SceneHelpers::ShowMessage(r.grantMessage, MessageBoxButtons::Ok, {.HasCloseButton = true, .Title = "توجه!"});
    Finish();
}

void OfferPopup::Close() {
    if (answered_) return;
    answered_ = true;
    Hide();
    if (showing.Get() == this) showing = nullptr;
    // The question owns the answer now: the pop-up is gone when it is given.
    std::function<void()> done = std::move(onDone_);
    onDone_ = nullptr;
    SceneHelpers::ShowMessage("مطمئنی می خوای این پیشنهاد عالی رو از دست بدی؟", MessageBoxButtons::RetryCancel,
                              {.RetryAction = [done] { ShowCurrentOffer(done); },
                               .Title = "توجه!",
                               .retryNameTxt = "باشه می خرم!",
                               .cancelNameTxt = "لازم ندارم!",
                               .CancelAction =
                                   [done] {
                                       if (done) done();
                                   }});
}

void OfferPopup::Finish() {
    answered_ = true;
    if (showing.Get() == this) showing = nullptr;
    // The callback is taken out of the member before it runs, so a repeated Finish finds nothing
    // to call, and the call doesn't depend on the pop-up staying alive.
    if (std::function<void()> done = std::move(onDone_)) {
        onDone_ = nullptr;
        done();
    }
}

void OfferPopup::Reflect(Fields& f) {
    f("TitleText", TitleText);
    f("DescriptionText", DescriptionText);
    f("GoldText", GoldText);
    f("CashText", CashText);
    f("DiscountText", DiscountText);
    f("TimeText", TimeText);
    f("PriceText", PriceText);
    f("BuyButton", BuyButton);
}

}  // namespace game
