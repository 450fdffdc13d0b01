#pragma once
// The store tab: the supply drops with their two buy buttons, the products in the store's order
// with their prices, the running offer with its time left, and the way to the VIP banner. Buying
// goes through Store::PurchaseProduct and opening through SupplyDrop; this page only shows their
// answers (an opened drop's cards in a short summary).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct Product;
class SupplyInfoPanel;

class StoreProductItem : public Component {
public:
    Ref<engine::Text> NameText;
    Ref<engine::Text> AmountText;
    Ref<engine::Button> BuyButton;
    Ref<engine::Image> Picture;  // what it gives: gold or cash

    const Product* product = nullptr;  // set when the page is filled

    std::string_view ClassName() const override { return "StoreProductItem"; }
    void Reflect(Fields& f) override;
};

class StoreSupplyDropItem : public Component {
public:
    std::string DropName;  // a SupplyDrops entry
    Ref<engine::Text> NameText;
    Ref<engine::Button> Button1;
    Ref<engine::Button> Button2;
    Ref<engine::Button> InfoButton;  // the cards it can give and their chances

    std::string_view ClassName() const override { return "StoreSupplyDropItem"; }
    void Reflect(Fields& f) override;
};

// The running offer, as the store shows it while it lasts.
class StoreSpecialItem : public Component {
public:
    Ref<engine::Text> NameText;
    Ref<engine::Text> DescriptionText;
    Ref<engine::Text> DiscountText;
    Ref<engine::Text> GoldText;
    Ref<engine::Text> CashText;
    Ref<engine::Text> TimeText;
    Ref<engine::Button> BuyButton;

    const Product* product = nullptr;  // set while an offer runs

    std::string_view ClassName() const override { return "StoreSpecialItem"; }
    void Reflect(Fields& f) override;
};

class StorePage : public Component {
public:
    static inline Ref<StorePage> Instance;

    std::vector<Ref<StoreProductItem>> Items;
    std::vector<Ref<StoreSupplyDropItem>> Drops;
    Ref<engine::Text> SummaryText;  // the last opened drop's cards
    Ref<SupplyInfoPanel> InfoPanel;
    Ref<StoreSpecialItem> SpecialItem;  // hidden while no offer runs
    Ref<engine::Button> VIPButton;      // opens the VIP banner, whose button sells the subscription
    Ref<engine::Text> VIPText;          // the period it would give, or the days left of the running one
    // A product's picture: sprite address and colour for gold, and for cash.
    std::string GoldPicture;
    Color GoldColor{1.f, 0.8f, 0.2f, 1.f};
    std::string CashPicture;
    Color CashColor{0.45f, 0.9f, 0.45f, 1.f};

    // The products in the store's order (the offer and the subscription have their own places).
    void LoadStoreItems();
    // Shows the running offer with its time left, or hides its item.
    void LoadSpecialItem();
    void Buy(StoreProductItem& item);
    void BuySpecial();
    void OpenDrop(StoreSupplyDropItem& item, bool second);
    // An advert product's button: shows an advert through the advert manager and pays on a
    // watched one; without an advert network it says so.
    void WatchAdvert(const Product& product);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "StorePage"; }
    void Reflect(Fields& f) override;

private:
    void ShowVIPState();
    bool wired_ = false;
    int64_t shownMinute_ = -1;
    engine::EventToken vipToken_ = 0;  // the offer's time left as last written, in whole minutes
};

}  // namespace game
