#pragma once
// The store's products, the offers after a won level, energy refills, VIP and rewarded adverts.
// There is no billing service on these platforms: a requested product is granted at once, and
// every grant goes through PurchaseSucceded, the one place a payment check can wrap later.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "features/SupplyDrop.h"

namespace game {

class Player;

struct Product {
    ProductType Type = ProductType::Gold;
    std::string MarketId;  // unique; the offer key in the profile
    std::string Name;
    std::string Description;
    int32_t GoldCount = 0;
    int32_t CashCount = 0;
    std::string IconParent;  // picture group shown on the item
    float RealPrice = 0.f;
    float Discount = 0.f;
    float FinalPrice = 0.f;  // toman; added to PurchaseSum on a grant

    void Reflect(Fields& f);
};

// Content (data/features/store.json): every product, the store page's order, the offer lists.
class StoreContent : public DataAsset {
public:
    static constexpr std::string_view kAddress = "Store";

    std::vector<Product> Products;
    std::vector<std::string> StoreProducts;        // market ids, in the store page's order
    std::vector<std::string> StarterPackProducts;  // offered after won levels, 2 hours each
    std::vector<std::string> BeatTheBankProducts;  // once a starter pack was bought, 24 hours
    std::vector<std::string> OfferProducts;        // where the current offer is looked up

    const Product* Find(std::string_view marketId) const;
    std::vector<const Product*> List(const std::vector<std::string>& ids) const;

    std::string_view ClassName() const override { return "StoreContent"; }
    void Reflect(Fields& f) override;
};

// The advert network's ids, settings of the build.
class AdSettings : public DataAsset {
public:
    static constexpr std::string_view kAddress = "AdSettings";
    std::string AppId;
    std::string RewardedPlacementId;

    std::string_view ClassName() const override { return "AdSettings"; }
    void Reflect(Fields& f) override;
};

// What a request came to, with the text the screen shows ("" for none).
struct PurchaseResult {
    enum class Kind { Granted, NoInternet, VipActive, OfferAlreadyBought } kind = Kind::Granted;
    std::string floatingMessage;  // shown with its sound when refused
    std::string grantMessage;     // a message box titled "توجه!" after a currency grant
};

class Store {
public:
    // Whether the store can be reached; the desktop build is always online.
    static inline std::function<bool()> isReachable = [] { return true; };

    // The store's content; null before it was loaded.
    static const StoreContent* Content();

    // The product's button: refused without internet, with VIP running, or for a bought offer;
    // else granted.
    static PurchaseResult PurchaseProduct(const Product& product);
    // The grant: currency, VIP, the offer marked bought, PurchaseSum and the first purchase.
    static PurchaseResult PurchaseSucceded(const Product& product);

    // A watched advert's reward: the advert product's gold or cash (reason `ad`), not a
    // purchase (no price, no first-purchase mark). Returns the message to show.
    static std::string GrantAdvertReward(const Product& product);
    // The cheapest product priced above what the player has spent, else the dearest.
    static const Product* GetSuitableOffer(const std::vector<const Product*>& products, float purchaseSum);
    // The current offer's product in OfferProducts, or null.
    static const Product* GetOfferProduct();
    // The VIP subscription among the store's products, or null.
    static const Product* VipProduct();
    // After a won level: the offer to show (now current, with its end time), or null when the
    // level was not the newest (a replay), an offer is running, or every list was bought from.
    static const Product* ShowWinOffer(int levelNumber, bool isNewestLevel);
};

// The rules of the energy pop-up's refill and of a VIP start; the main menu shows them (its
// messages, sounds, the VIP banner and the header's timer).
class EnergyAndVip {
public:
    static constexpr int kRefillCost = 99;
    enum class Refill { Refilled, AlreadyFull, NotEnoughGold };
    // Fills the energy for `cost` gold (0: free). Full energy or too little gold (the profile
    // shows its message) change nothing.
    static Refill RefillEnergy(int cost);
    struct VipStart {
        bool refilled = false;  // energy at 9 or less was filled free
        // The first VIP's SupplyDropGold chest, credited at once like every drop.
        std::optional<std::vector<ChestRewardCard>> chest;
    };
    static VipStart EnableVIP();
    // Raised by every VIP start (the main menu shows the banner, the header's timer, the toasts).
    static inline Event<const VipStart&> onVipStarted;
};

// The advert network as the game reaches it.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual void Initialize(const AdSettings& settings) = 0;
    virtual bool RequestAd(std::string_view placementId) = 0;  // an advert is ready
    virtual AdResult ShowAd() = 0;
};

// Desktop: no advert network; nothing is ever ready.
class DesktopAdProvider : public IAdProvider {
public:
    void Initialize(const AdSettings&) override {}
    bool RequestAd(std::string_view) override { return false; }
    AdResult ShowAd() override { return AdResult::AdFailed; }
};

// Tests: every advert is ready and answers as told (watched or skipped).
class TestAdProvider : public IAdProvider {
public:
    AdResult answer = AdResult::AdSuccessful;
    std::string initializedWith;
    std::string requested;
    void Initialize(const AdSettings& s) override { initializedWith = s.AppId; }
    bool RequestAd(std::string_view placementId) override {
        requested = std::string(placementId);
        return true;
    }
    AdResult ShowAd() override { return answer; }
};

class AdManager {
public:
    static AdManager& Instance();
    // Desktop by default; tests put theirs in.
    void SetProvider(std::unique_ptr<IAdProvider> provider);
    void Initialize();
    // Requests then shows a rewarded video on the settings' placement; AdFailed (with "Failed to
    // request ad.") when none is ready.
    AdResult ShowVideoAd();
    // The store's advert rewards: shows and logs the outcome; no currency is credited.
    AdResult ShowRewardedAd(bool isGold, int amount);
    // The text the store shows for an advert product: there is no advert network here.
    static constexpr std::string_view kNotAvailable = "به زودی!";

private:
    std::unique_ptr<IAdProvider> provider_ = std::make_unique<DesktopAdProvider>();
};

}  // namespace game
