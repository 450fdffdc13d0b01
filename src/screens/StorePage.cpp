#include "screens/StorePage.h"

#include "cards/Card.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/Store.h"
#include "features/SupplyDrop.h"
#include "screens/MainMenuManager.h"
#include "screens/SceneHelpers.h"
#include "screens/SupplyInfoPanel.h"

namespace game {

namespace {

void SetText(const Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) text->text = s;
}

void Label(const Ref<engine::Button>& b, const std::string& s) {
    if (engine::Button* button = b.Get())
        if (engine::Text* t = button->label()) t->text = s;
}

const SupplyDropData* DropData(const std::string& name) {
    const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
    return drops ? drops->Find(name) : nullptr;
}

std::string DropLabel(int cards, int price) {
    return std::to_string(cards) + " کارت - " + SceneHelpers::ToCurrency(price).value_or("") + " طلا";
}

bool IsAdvert(const Product& p) {
    return p.Type == ProductType::AD_Gold || p.Type == ProductType::AD_Cash;
}

std::string AmountOf(const Product& p) {
    std::string s;
    if (p.GoldCount > 0) s += SceneHelpers::ToCurrency(p.GoldCount).value_or("") + " طلا";
    if (p.CashCount > 0) s += (s.empty() ? "" : " و ") + SceneHelpers::ToCurrency(p.CashCount).value_or("") + " اسکناس";
    return s.empty() ? p.Description : s;
}

}  // namespace

void StoreProductItem::Reflect(Fields& f) {
    f("NameText", NameText);
    f("AmountText", AmountText);
    f("BuyButton", BuyButton);
}

void StoreSupplyDropItem::Reflect(Fields& f) {
    f("DropName", DropName);
    f("NameText", NameText);
    f("Button1", Button1);
    f("Button2", Button2);
    f("InfoButton", InfoButton);
}

void StorePage::Reflect(Fields& f) {
    f("Items", Items);
    f("Drops", Drops);
    f("SummaryText", SummaryText);
    f("InfoPanel", InfoPanel);
}

void StorePage::Awake() {
    Instance = this;
    if (wired_) return;
    wired_ = true;
    for (const Ref<StoreProductItem>& r : Items)
        if (StoreProductItem* item = r.Get())
            if (engine::Button* b = item->BuyButton.Get()) b->onClick.Add([this, item] { Buy(*item); }, this);
    for (const Ref<StoreSupplyDropItem>& r : Drops) {
        StoreSupplyDropItem* item = r.Get();
        if (!item) continue;
        if (engine::Button* b = item->Button1.Get()) b->onClick.Add([this, item] { OpenDrop(*item, false); }, this);
        if (engine::Button* b = item->Button2.Get()) b->onClick.Add([this, item] { OpenDrop(*item, true); }, this);
        if (engine::Button* b = item->InfoButton.Get())
            b->onClick.Add(
                [this, item] {
                    const SupplyDropData* d = DropData(item->DropName);
                    if (!d || !InfoPanel) return;
                    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
                    InfoPanel->ShowSupplyItemsInfo(*d);
                },
                this);
    }
}

void StorePage::OnEnable() {
    FillProducts();
}

void StorePage::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void StorePage::FillProducts() {
    // The store's order; advert products answer through the advert manager (Buy).
    std::vector<const Product*> products;
    if (const StoreContent* c = Store::Content()) products = c->List(c->StoreProducts);
    for (size_t i = 0; i < Items.size(); ++i) {
        StoreProductItem* item = Items[i].Get();
        if (!item) continue;
        item->product = i < products.size() ? products[i] : nullptr;
        item->gameObject()->SetActive(item->product != nullptr);
        if (!item->product) continue;
        SetText(item->NameText, item->product->Name);
        SetText(item->AmountText, AmountOf(*item->product));
        Label(item->BuyButton, IsAdvert(*item->product)
                                   ? std::string("دریافت کنید!")
                                   : SceneHelpers::ToCurrency(item->product->FinalPrice).value_or("") + " تومان");
    }
    for (const Ref<StoreSupplyDropItem>& r : Drops) {
        StoreSupplyDropItem* item = r.Get();
        const SupplyDropData* d = item ? DropData(item->DropName) : nullptr;
        if (!item) continue;
        item->gameObject()->SetActive(d != nullptr);
        if (!d) continue;
        Label(item->Button1, DropLabel(d->Btn1CardCount, d->Btn1Price));
        Label(item->Button2, DropLabel(d->Btn2CardCount, d->Btn2Price));
        if (engine::Button* b = item->Button2.Get()) b->gameObject()->SetActive(d->Btn2CardCount > 0);
    }
}

void StorePage::Buy(StoreProductItem& item) {
    if (!item.product) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    if (IsAdvert(*item.product)) {
        WatchAdvert(*item.product);
        return;
    }
    const PurchaseResult r = Store::PurchaseProduct(*item.product);
    if (!r.grantMessage.empty())
        SceneHelpers::ShowMessage(r.grantMessage, MessageBoxButtons::Ok, {.HasCloseButton = true, .Title = "توجه!"});
}

void StorePage::WatchAdvert(const Product& product) {
    const bool gold = product.Type == ProductType::AD_Gold;
    const AdResult r = AdManager::Instance().ShowRewardedAd(gold, gold ? product.GoldCount : product.CashCount);
    if (r == AdResult::AdFailed) {
        // No advert network here (the desktop's provider never has one ready).
        SceneHelpers::ShowMessage(std::string(AdManager::kNotAvailable), MessageBoxButtons::Ok,
                                  {.HasCloseButton = true, .Title = "توجه!"});
        return;
    }
    if (r != AdResult::AdSuccessful) return;  // closed early: nothing is owed
    const std::string message = Store::GrantAdvertReward(product);
    if (!message.empty())
        SceneHelpers::ShowMessage(message, MessageBoxButtons::Ok, {.HasCloseButton = true, .Title = "توجه!"});
}

void StorePage::OpenDrop(StoreSupplyDropItem& item, bool second) {
    const SupplyDropData* d = DropData(item.DropName);
    if (!d) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    SupplyDrop drop(*d);
    drop.OnShown();
    // Refused for too little gold with the player's own message; then nothing changed.
    const auto opened = second ? drop.BuyWithButton2() : drop.BuyWithButton1();
    if (!opened) return;
    std::string summary;
    for (const ChestRewardCard& e : *opened) {
        if (!e.card) continue;
        if (!summary.empty()) summary += "\n";
        summary +=
            e.card->CardName + " ×" + std::to_string(e.numberOfNeedToUpgrade) + " - " + std::string(e.StateText());
    }
    SetText(SummaryText, summary);
}

}  // namespace game
