/*
 * Fills the store tab from the store's content and the player's state, and passes clicks on to the
 * purchase, advert and supply drop code. Awake wires the buttons once, and each enable refills the
 * items, the offer and the VIP text. The click handlers read the product an item holds at that
 * moment, so refilling needs no new wiring. Between enables only the offer is refreshed, by its
 * countdown or a purchase, and the VIP text, when a VIP period starts.
 */
#include "screens/StorePage.h"

#include "cards/Card.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/Store.h"
#include "features/SupplyDrop.h"
#include "profile/Player.h"
#include "screens/MainMenuManager.h"
#include "screens/PopUpManager.h"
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

// Null both when the list is not available and when it has no entry of that name, so callers need
// a single check.
const SupplyDropData* DropData(const std::string& name) {
    const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
    return drops ? drops->Find(name) : nullptr;
}

// Five cards at a price of 500 read "5 کارت - 500 طلا".
std::string DropLabel(int cards, int price) {
    return std::to_string(cards) + " کارت - " + SceneHelpers::ToCurrency(price).value_or("") + " طلا";
}

bool IsAdvert(const Product& p) {
    return p.Type == ProductType::AD_Gold || p.Type == ProductType::AD_Cash;
}

// Joins the gold and cash amounts with " و " when a product gives both. A product that gives
// neither, by count, shows its description instead.
std::string AmountOf(const Product& p) {
    std::string s;
    if (p.GoldCount > 0) s += SceneHelpers::ToCurrency(p.GoldCount).value_or("") + " طلا";
    if (p.CashCount > 0) s += (s.empty() ? "" : " و ") + SceneHelpers::ToCurrency(p.CashCount).value_or("") + " اسکناس";
    return s.empty() ? p.Description : s;
}

}  // namespace

// The product pointer is left out on purpose of the listed fields: LoadStoreItems sets it each
// time the page is filled.
void StoreProductItem::Reflect(Fields& f) {
    f("NameText", NameText);
    f("AmountText", AmountText);
    f("BuyButton", BuyButton);
    f("Picture", Picture);
}

void StoreSupplyDropItem::Reflect(Fields& f) {
    f("DropName", DropName);
    f("NameText", NameText);
    f("Button1", Button1);
    f("Button2", Button2);
    f("InfoButton", InfoButton);
}

void StoreSpecialItem::Reflect(Fields& f) {
    f("NameText", NameText);
    f("DescriptionText", DescriptionText);
    f("DiscountText", DiscountText);
    f("GoldText", GoldText);
    f("CashText", CashText);
    f("TimeText", TimeText);
    f("BuyButton", BuyButton);
}

void StorePage::Reflect(Fields& f) {
    f("Items", Items);
    f("Drops", Drops);
    f("SummaryText", SummaryText);
    f("InfoPanel", InfoPanel);
    f("SpecialItem", SpecialItem);
    f("VIPButton", VIPButton);
    f("VIPText", VIPText);
    f("GoldPicture", GoldPicture);
    f("GoldColor", GoldColor);
    f("CashPicture", CashPicture);
    f("CashColor", CashColor);
}

void StorePage::Awake() {
    Instance = this;
    // Instance is taken on every call, but the listeners are added once; adding them again would
    // make one click buy or open twice.
    if (wired_) return;
    wired_ = true;
    // The handler keeps the item and not its product, because LoadStoreItems may put another
    // product, or none, in the same item later.
    for (const Ref<StoreProductItem>& r : Items)
        if (StoreProductItem* item = r.Get())
            if (engine::Button* b = item->BuyButton.Get()) b->onClick.Add([this, item] { Buy(*item); }, this);
    if (StoreSpecialItem* special = SpecialItem.Get())
        if (engine::Button* b = special->BuyButton.Get()) b->onClick.Add(this, &StorePage::BuySpecial);
    // A VIP period can start while the page is open, so the text is rewritten on the event. The
    // token is kept for OnDestroy to remove the listener, which captures this page.
    vipToken_ = EnergyAndVip::onVipStarted.Add([this](const EnergyAndVip::VipStart&) { ShowVIPState(); }, this);
    if (engine::Button* b = VIPButton.Get())
        b->onClick.Add(
            [] {
                MainMenuManager* menu = MainMenuManager::Instance.Get();
                PopUpManager* host = PopUpManager::Instance.Get();
                if (menu && host && host->VIPBanner) menu->GetGOAndShowPanel(host->VIPBanner.Get());
            },
            this);
    for (const Ref<StoreSupplyDropItem>& r : Drops) {
        StoreSupplyDropItem* item = r.Get();
        if (!item) continue;
        // The flag picks the offer within the drop: false buys with the first button's card count
        // and price, true with the second's.
        if (engine::Button* b = item->Button1.Get()) b->onClick.Add([this, item] { OpenDrop(*item, false); }, this);
        if (engine::Button* b = item->Button2.Get()) b->onClick.Add([this, item] { OpenDrop(*item, true); }, this);
        if (engine::Button* b = item->InfoButton.Get())
            b->onClick.Add(
                [this, item] {
                    const SupplyDropData* d = DropData(item->DropName);
                    // The click sound comes after this check, so a button with nothing to show
                    // stays silent.
                    if (!d || !InfoPanel) return;
                    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
                    InfoPanel->ShowSupplyItemsInfo(*d);
                },
                this);
    }
}

void StorePage::OnEnable() {
    LoadStoreItems();
}

void StorePage::Update() {
    // The offer's time left counts down in minutes; the text changes only when the minute does.
    StoreSpecialItem* special = SpecialItem.Get();
    const Player* p = Player::CurrentPlayer;
    // With no offer on show there is nothing to count down; LoadStoreItems looks for a new one on
    // the next enable.
    if (!special || !special->product || !p) return;
    // The division drops the part minute, so 150 seconds left count as 2. LoadSpecialItem must
    // compute shownMinute_ in the same way, or the two would differ and the item would be reloaded
    // every frame.
    const int64_t minute =
        (p->CurrentOfferEndDate - engine::WallClock::Now()) / (60 * engine::WallClock::TicksPerSecond);
    if (minute != shownMinute_) LoadSpecialItem();
}

void StorePage::OnDestroy() {
    if (vipToken_) EnergyAndVip::onVipStarted.Remove(vipToken_);
    // Clears the shared reference only if it still points here, so a newer page that has taken it
    // over keeps it.
    if (Instance.Get() == this) Instance = nullptr;
}

void StorePage::LoadStoreItems() {
    LoadSpecialItem();
    ShowVIPState();
    // The store's order; advert products answer through the advert manager (Buy). The offer has
    // its own item and the subscription is sold by the VIP banner.
    std::vector<const Product*> products;
    if (const StoreContent* c = Store::Content())
        for (const Product* p : c->List(c->StoreProducts))
            if (p->Type != ProductType::Special && p->Type != ProductType::VIP_Subscription) products.push_back(p);
    for (size_t i = 0; i < Items.size(); ++i) {
        StoreProductItem* item = Items[i].Get();
        if (!item) continue;
        // Products fill the items in order. With 3 items and 2 products the third item gets null
        // and is hidden; with 5 products the last two have no item and are not shown.
        item->product = i < products.size() ? products[i] : nullptr;
        item->gameObject()->SetActive(item->product != nullptr);
        if (!item->product) continue;
        SetText(item->NameText, item->product->Name);
        SetText(item->AmountText, AmountOf(*item->product));
        if (engine::Image* picture = item->Picture.Get()) {
            // Cash when that is all it gives; gold otherwise (also for gold and cash together).
            const bool cash = item->product->GoldCount <= 0 && item->product->CashCount > 0;
            picture->SetSprite(cash ? CashPicture : GoldPicture);
            picture->color = cash ? CashColor : GoldColor;
        }
        // Adverts cost no money, so their button carries an invitation where the others show the
        // price in toman.
        Label(item->BuyButton, IsAdvert(*item->product)
                                   ? std::string("دریافت کنید!")
                                   : SceneHelpers::ToCurrency(item->product->FinalPrice).value_or("") + " تومان");
    }
    for (const Ref<StoreSupplyDropItem>& r : Drops) {
        StoreSupplyDropItem* item = r.Get();
        const SupplyDropData* d = item ? DropData(item->DropName) : nullptr;
        if (!item) continue;
        // A drop whose name is not in the list hides its whole item, which leaves no button that
        // would do nothing.
        item->gameObject()->SetActive(d != nullptr);
        if (!d) continue;
        Label(item->Button1, DropLabel(d->Btn1CardCount, d->Btn1Price));
        Label(item->Button2, DropLabel(d->Btn2CardCount, d->Btn2Price));
        // A second card count of 0 means the drop has only one way to buy, so the other button is
        // hidden.
        if (engine::Button* b = item->Button2.Get()) b->gameObject()->SetActive(d->Btn2CardCount > 0);
    }
}

void StorePage::LoadSpecialItem() {
    StoreSpecialItem* special = SpecialItem.Get();
    if (!special) return;
    Player* p = Player::CurrentPlayer;
    // The offer product is asked for only when the player has an active offer. A non-null offer
    // therefore also proves that p is set, which the lines after the early return rely on.
    const Product* offer = p && p->HaveActiveOffer() ? Store::GetOfferProduct() : nullptr;
    special->product = offer;
    special->gameObject()->SetActive(offer != nullptr);
    // The opened drop's summary shares the offer's place; the chest's reveal lists those cards too.
    if (engine::Text* summary = SummaryText.Get()) summary->gameObject()->SetActive(offer == nullptr);
    if (!offer) {
        // Drops the minute of the offer that was last shown, now that its item is hidden.
        shownMinute_ = -1;
        return;
    }
    shownMinute_ = (p->CurrentOfferEndDate - engine::WallClock::Now()) / (60 * engine::WallClock::TicksPerSecond);
    SetText(special->NameText, offer->Name);
    SetText(special->DescriptionText, offer->Description);
    SetText(special->DiscountText, SceneHelpers::ToCurrency(offer->Discount).value_or("") + "% تخفیف");
    SetText(special->GoldText, std::to_string(offer->GoldCount) + " +");
    SetText(special->CashText, std::to_string(offer->CashCount) + " +");
    SetText(special->TimeText, p->GetOfferRemaingTime());
    Label(special->BuyButton, SceneHelpers::ToCurrency(offer->FinalPrice).value_or("") + " تومان");
}

void StorePage::BuySpecial() {
    StoreSpecialItem* special = SpecialItem.Get();
    if (!special || !special->product) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    const PurchaseResult r = Store::PurchaseProduct(*special->product);
    // An empty message means there is nothing to tell the player, so no box opens.
    if (!r.grantMessage.empty())
        SceneHelpers::ShowMessage(r.grantMessage, MessageBoxButtons::Ok, {.HasCloseButton = true, .Title = "توجه!"});
    LoadSpecialItem();  // a bought offer is not sold twice
}

void StorePage::ShowVIPState() {
    Player* p = Player::CurrentPlayer;
    engine::Text* t = VIPText.Get();
    if (!p || !t) return;
    // Days as the header counts them: part of a day counts as one.
    const int64_t day = engine::WallClock::TicksPerDay;
    // Rounds up by adding one tick less than a day: 1 day and 6 hours left show as 2, and exactly
    // 2 days stay 2.
    if (const int64_t left = p->GetRemainingVIPTime(); left > 0)
        t->text = std::to_string((left + day - 1) / day) + " روز باقی‌مانده";
    else
        t->text = std::to_string(p->maxVIPTime() / day) + " روز";
}

void StorePage::Buy(StoreProductItem& item) {
    if (!item.product) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    // Adverts must branch off before PurchaseProduct, since they are paid for by watching and not
    // with money.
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
    // The amount passed on matches the currency: the gold count for a gold advert, the cash count
    // otherwise. Buy sends only the two advert types here, so "otherwise" means AD_Cash.
    const AdResult r = AdManager::Instance().ShowRewardedAd(gold, gold ? product.GoldCount : product.CashCount);
    if (r == AdResult::AdFailed) {
        // No advert network here (the desktop's provider never has one ready).
        SceneHelpers::ShowMessage(std::string(AdManager::kNotAvailable), MessageBoxButtons::Ok,
                                  {.HasCloseButton = true, .Title = "توجه!"});
        return;
    }
    if (r != AdResult::AdSuccessful) return;  // closed early: nothing is owed
    // The reward is granted only past both checks above, so a failed or unfinished advert pays
    // nothing.
    const std::string message = Store::GrantAdvertReward(product);
    if (!message.empty())
        SceneHelpers::ShowMessage(message, MessageBoxButtons::Ok, {.HasCloseButton = true, .Title = "توجه!"});
}

// Buys from the named drop and lists the cards it gave, one to a line. The drop object is built
// from the list's data for this one click and discarded afterwards.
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
        // An entry without a card is skipped before the line break is added, so it leaves no blank
        // line.
        if (!e.card) continue;
        if (!summary.empty()) summary += "\n";
        summary +=
            e.card->CardName + " ×" + std::to_string(e.numberOfNeedToUpgrade) + " - " + std::string(e.StateText());
    }
    // Replaces the previous drop's list. While an offer runs the summary object is inactive, so
    // this text appears only after LoadSpecialItem turns it on again.
    SetText(SummaryText, summary);
}

}  // namespace game
