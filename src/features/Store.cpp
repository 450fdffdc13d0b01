/*
 * Decides whether a requested product is refused or granted, applies a grant to the current
 * profile, and picks the offer shown after a won level. Requests enter at PurchaseProduct, which
 * hands accepted ones to PurchaseSucceded; that raises PurchaseSum, which ShowWinOffer later reads
 * to choose a price. A VIP product goes on to EnableVIP, which may refill energy and open a chest.
 * The Product pointers returned here are borrowed from the loaded StoreContent and must not
 * outlive it. Adverts run separately through AdManager and its replaceable provider.
 */
#include "features/Store.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "profile/Player.h"

namespace game {
using engine::Count;
using engine::Within;

void Product::Reflect(Fields& f) {
    f("Type", Type);
    // The id can't be empty, because an empty CurrentOffer in the profile means that no offer is
    // set.
    f("MarketId", MarketId, Count(1, 64));
    f("Name", Name);
    f("Description", Description);
    f("GoldCount", GoldCount, Within(0, 10'000'000));
    f("CashCount", CashCount, Within(0, 10'000'000));
    f("IconParent", IconParent);
    f("RealPrice", RealPrice, Within(0, 1e9));
    f("Discount", Discount, Within(0, 100));
    // Read as its own value, not computed from RealPrice and Discount, so content must keep the
    // three in step. Offer choice and PurchaseSum use only this one.
    f("FinalPrice", FinalPrice, Within(0, 1e9));
}

// Linear search; with duplicate ids the first product wins. The pointer goes into Products, so
// changing that vector invalidates it.
const Product* StoreContent::Find(std::string_view marketId) const {
    for (const Product& p : Products)
        if (p.MarketId == marketId) return &p;
    return nullptr;
}

// Keeps the order of `ids` and skips those without a product, so the result can be shorter than
// the list. Callers must check its size before indexing.
std::vector<const Product*> StoreContent::List(const std::vector<std::string>& ids) const {
    std::vector<const Product*> out;
    for (const std::string& id : ids)
        if (const Product* p = Find(id)) out.push_back(p);
    return out;
}

void StoreContent::Reflect(Fields& f) {
    f("Products", Products, Count(1, 100));
    f("StoreProducts", StoreProducts);
    // At least two, since ShowWinOffer gives the first to level 1 and the second to level 2.
    f("StarterPackProducts", StarterPackProducts, Count(2, 20));
    f("BeatTheBankProducts", BeatTheBankProducts);
    f("OfferProducts", OfferProducts);
}

void AdSettings::Reflect(Fields& f) {
    f("AppId", AppId);
    f("RewardedPlacementId", RewardedPlacementId);
}

namespace {
std::vector<std::string> IdsOf(const std::vector<const Product*>& list) {
    std::vector<std::string> ids;
    for (const Product* p : list) ids.push_back(p->MarketId);
    return ids;
}
// Replaces only the first occurrence of `key`; text without it comes back unchanged. Calls can be
// nested to fill {0} and then {1}, because the inserted numbers contain no braces.
std::string Replace(std::string text, std::string_view key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}
}  // namespace

const StoreContent* Store::Content() {
    return engine::AssetDatabase::Get<StoreContent>(StoreContent::kAddress);
}

// The checks run in order and the first that fails decides the answer. The VIP and offer checks
// need a profile and are passed over without one.
PurchaseResult Store::PurchaseProduct(const Product& product) {
    Player* player = Player::CurrentPlayer;
    auto refuse = [](PurchaseResult::Kind kind, std::string text) {
        // The message is shown before `text` is moved into the result; the other way round it
        // could be shown empty.
        if (Player::presenter) Player::presenter->ShowFloatingMessage(text);
        return PurchaseResult{kind, std::move(text), {}};
    };
    if (!isReachable()) return refuse(PurchaseResult::Kind::NoInternet, "لطفا اینترنت را فعال کنید.");
    if (product.Type == ProductType::VIP_Subscription && player && player->HasVIP())
        return refuse(PurchaseResult::Kind::VipActive, "اشتراک ویژه برای شما فعال است!");
    if (product.Type == ProductType::Special && player && player->IsOfferPurchased(product.MarketId))
        return refuse(PurchaseResult::Kind::OfferAlreadyBought, "هر محصول پیشنهادی فقط یکبار قابل خرید است!");
    return PurchaseSucceded(product);
}

// Repeats none of PurchaseProduct's checks, so a direct call grants even a running VIP or an offer
// already bought.
PurchaseResult Store::PurchaseSucceded(const Product& product) {
    PurchaseResult result;
    Player* player = Player::CurrentPlayer;
    if (!player) return result;
    if (product.Type == ProductType::VIP_Subscription) {
        // A VIP product gives no currency of its own, even with counts set, and leaves
        // grantMessage empty. The refill and chest reach the screen through onVipStarted, as the
        // returned VipStart is not used here.
        EnergyAndVip::EnableVIP();
    } else if (product.GoldCount > 0 && product.CashCount > 0) {
        player->TryChangeCashValue(product.CashCount, ResourceType::shop);
        player->TryChangeGoldValue(product.GoldCount, ResourceType::shop);
        result.grantMessage =
            Replace(Replace("{0} طلا و {1} اسکناس دریافت کردی!", "{0}", std::to_string(product.GoldCount)), "{1}",
                    std::to_string(product.CashCount));
    } else if (product.GoldCount > 0) {
        player->TryChangeGoldValue(product.GoldCount, ResourceType::shop);
        result.grantMessage = Replace("{0} طلا دریافت کردی!", "{0}", std::to_string(product.GoldCount));
    } else if (product.CashCount > 0) {
        player->TryChangeCashValue(product.CashCount, ResourceType::shop);
        result.grantMessage = Replace("{0} اسکناس دریافت کردی!", "{0}", std::to_string(product.CashCount));
    }
    // This mark makes PurchaseProduct refuse the same Special product next time.
    if (product.Type == ProductType::Special) player->MarkOfferPurchased(product.MarketId);
    // OnPurchase: the first product is remembered, and what was spent steers the next offers.
    if (player->isFirstPurchase) {
        Log::Info("First purchase: {}", product.MarketId);
        player->isFirstPurchase = false;
    }
    player->PurchaseSum += product.FinalPrice;
    // Comes last so that the currency, the offer mark, the first-purchase flag and the new sum are
    // all in the saved profile.
    Player::SavePlayer();
    return result;
}

// Both the type and its matching count must fit: an AD_Gold product with only cash set pays
// nothing and returns an empty text.
std::string Store::GrantAdvertReward(const Product& product) {
    Player* player = Player::CurrentPlayer;
    if (!player) return {};
    if (product.Type == ProductType::AD_Gold && product.GoldCount > 0) {
        player->TryChangeGoldValue(product.GoldCount, ResourceType::ad);
        return Replace("{0} طلا دریافت کردی!", "{0}", std::to_string(product.GoldCount));
    }
    if (product.Type == ProductType::AD_Cash && product.CashCount > 0) {
        player->TryChangeCashValue(product.CashCount, ResourceType::ad);
        return Replace("{0} اسکناس دریافت کردی!", "{0}", std::to_string(product.CashCount));
    }
    return {};
}

// With prices 10, 20 and 50, a sum of 20 gives the 50 product, since the price must be strictly
// higher; a sum of 60 also gives 50, as the last one. An empty list gives null.
const Product* Store::GetSuitableOffer(const std::vector<const Product*>& products, float purchaseSum) {
    if (products.empty()) return nullptr;
    // Sorts a copy, so the caller's list keeps its content order; the stable sort leaves equal
    // prices in that order too.
    std::vector<const Product*> sorted = products;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Product* a, const Product* b) { return a->FinalPrice < b->FinalPrice; });
    for (const Product* p : sorted)
        if (p->FinalPrice > purchaseSum) return p;
    return sorted.back();
}

const Product* Store::GetOfferProduct() {
    const StoreContent* c = Content();
    Player* player = Player::CurrentPlayer;
    if (!c || !player || player->CurrentOffer.empty()) return nullptr;
    // Searches only OfferProducts, so an offer picked from another list is found here only if its
    // id is listed there as well.
    for (const Product* p : c->List(c->OfferProducts))
        if (p->MarketId == player->CurrentOffer) return p;
    return nullptr;
}

const Product* Store::VipProduct() {
    const StoreContent* c = Content();
    if (!c) return nullptr;
    for (const Product* p : c->List(c->StoreProducts))
        if (p->Type == ProductType::VIP_Subscription) return p;
    return nullptr;
}

const Product* Store::ShowWinOffer(int levelNumber, bool isNewestLevel) {
    const StoreContent* c = Content();
    Player* player = Player::CurrentPlayer;
    // A replay offers nothing, even once an earlier offer of the same level has run out.
    if (!c || !player || player->HaveActiveOffer() || !isNewestLevel) return nullptr;
    const auto starters = c->List(c->StarterPackProducts);
    const auto bank = c->List(c->BeatTheBankProducts);
    const Product* offer = nullptr;
    double hours = 0;
    // Starter packs are offered until one of them has been bought; only then does the second list
    // get its turn, and after a purchase from that one no offer is left.
    if (!player->IsAnyOfOffersPurchased(IdsOf(starters))) {
        if (levelNumber == 1 && !starters.empty())
            offer = starters[0];
        else if (levelNumber == 2 && starters.size() > 1)
            offer = starters[1];
        else
            offer = GetSuitableOffer(starters, player->PurchaseSum);
        hours = 2;
    } else if (!player->IsAnyOfOffersPurchased(IdsOf(bank))) {
        offer = GetSuitableOffer(bank, player->PurchaseSum);
        hours = 24;
    }
    if (offer) player->SetCurrentOffer(offer->MarketId, hours);
    return offer;
}

// Fullness is checked before payment, so a full player is never charged. A missing profile also
// answers NotEnoughGold.
EnergyAndVip::Refill EnergyAndVip::RefillEnergy(int cost) {
    Player* player = Player::CurrentPlayer;
    if (!player) return Refill::NotEnoughGold;
    if (player->Energy >= player->MaxEnergy) return Refill::AlreadyFull;
    if (cost > 0 && !player->TryChangeGoldValue(-cost, ResourceType::refill_energy)) return Refill::NotEnoughGold;
    player->AddEnergy(player->MaxEnergy, true);
    return Refill::Refilled;
}

EnergyAndVip::VipStart EnergyAndVip::EnableVIP() {
    VipStart out;
    Player* player = Player::CurrentPlayer;
    if (!player) return out;
    player->SetVIPStartingTime();
    // Cost 0 skips the gold step. Energy of 9 that is already the maximum gives AlreadyFull, so
    // `refilled` stays false.
    if (player->Energy <= 9) out.refilled = RefillEnergy(0) == Refill::Refilled;
    if (!player->PurchasedVIPOnce) {
        const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
        if (const SupplyDropData* gold = drops ? drops->Find("SupplyDropGold") : nullptr)
            out.chest = SupplyDrop(*gold).GetSupplyDrop(0, 0, CardRarity::Common);
    }
    // Raised last, so listeners receive the finished refill and chest results.
    onVipStarted.Raise(out);
    return out;
}

AdManager& AdManager::Instance() {
    static AdManager instance;
    // The network is set up when the manager is made and again at every launch of the profile.
    static const bool initialized = [] {
        // Uses `instance` directly: calling Instance() from here would re-enter the initialisation
        // of `initialized`, which is undefined behaviour.
        instance.Initialize();
        Player::onLaunch.Add([] { instance.Initialize(); });
        return true;
    }();
    (void)initialized;
    return instance;
}

// Null puts the desktop provider back, so provider_ is never null and the other methods can call
// it unchecked. The new provider is not initialised here; that takes a call to Initialize or the
// next launch.
void AdManager::SetProvider(std::unique_ptr<IAdProvider> provider) {
    provider_ = provider ? std::move(provider) : std::make_unique<DesktopAdProvider>();
}

void AdManager::Initialize() {
    const auto* s = engine::AssetDatabase::Get<AdSettings>(AdSettings::kAddress);
    // Static so that a provider keeping a reference to the settings would not be left with a dead
    // one.
    static const AdSettings none;
    provider_->Initialize(s ? *s : none);
}

AdResult AdManager::ShowVideoAd() {
    const auto* s = engine::AssetDatabase::Get<AdSettings>(AdSettings::kAddress);
    // ShowAd is called only after the request succeeds; without settings the request goes out with
    // an empty placement id.
    if (!provider_->RequestAd(s ? s->RewardedPlacementId : std::string())) {
        Log::Warning("Failed to request ad.");
        return AdResult::AdFailed;
    }
    return provider_->ShowAd();
}

AdResult AdManager::ShowRewardedAd(bool isGold, int amount) {
    (void)isGold, (void)amount;  // no advert pays anything yet
    const AdResult r = ShowVideoAd();
    if (r == AdResult::AdSuccessful)
        Log::Info("Ad completed successfully. Reward the player.");
    else if (r == AdResult::AdClose)
        Log::Info("Ad was closed before completion. No reward given.");
    else
        Log::Info("Failed to show ad. No reward given.");
    return r;
}

}  // namespace game
