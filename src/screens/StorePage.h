#pragma once
// The store tab: the supply drops with their two buy buttons, and the products in the store's
// order with their prices. Buying goes through Store::PurchaseProduct and opening through
// SupplyDrop; this page only shows their answers (an opened drop's cards in a short summary).

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Button;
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

class StorePage : public Component {
public:
    static inline Ref<StorePage> Instance;

    std::vector<Ref<StoreProductItem>> Items;
    std::vector<Ref<StoreSupplyDropItem>> Drops;
    Ref<engine::Text> SummaryText;  // the last opened drop's cards
    Ref<SupplyInfoPanel> InfoPanel;

    void FillProducts();
    void Buy(StoreProductItem& item);
    void OpenDrop(StoreSupplyDropItem& item, bool second);
    // An advert product's button: shows an advert through the advert manager and pays on a
    // watched one; without an advert network it says so.
    void WatchAdvert(const Product& product);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "StorePage"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

}  // namespace game
