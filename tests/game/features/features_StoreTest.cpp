// The store's grants, the offer after a won level (chosen by what was spent, its expiry, a
// replay offering nothing), the energy refill and VIP, and the advert providers.
#include <memory>

#include "features/Store.h"
#include "features_Fixture.h"

namespace game::testing {
namespace {

// Buys products, asks for win offers, refills energy and requests adverts through the store's own
// entry points, then compares the live player p, and in places the saved copy from Stored(), with
// the expected amounts. Time moves only where a test advances WallClock, so offer and VIP expiry
// can be checked to the second. The tests share process-wide state such as Store::isReachable and
// the AdManager instance, so whatever a test swaps there has to be put back before it ends.
class StoreTest : public FeaturesFixture {
protected:
    const StoreContent& C() { return *Store::Content(); }
    // Dereferences the lookup directly, so the id must exist in the content. It returns a
    // reference to the catalogue entry rather than a copy, which lets the offer tests compare
    // addresses with &P(id).
    const Product& P(std::string_view id) { return *C().Find(id); }
};

TEST_F(StoreTest, ProductsGrantTheirCountsOnceThroughTheOneGrant) {
    struct Case {
        const char* id;
        int gold, cash;
        const char* message;
    } cases[] = {
        {"gold_small", 120, 0, "120 طلا دریافت کردی!"},
        {"cash_small", 0, 1500, "1500 اسکناس دریافت کردی!"},
        {"starter_pack_1", 150, 2000, "150 طلا و 2000 اسکناس دریافت کردی!"},
    };
    float spent = 0;
    for (const Case& c : cases) {
        // Balances carry over from one case to the next, so each grant is measured as a difference
        // from this snapshot.
        const int gold = p->Gold, cash = p->Cash;
        const PurchaseResult r = Store::PurchaseProduct(P(c.id));
        EXPECT_EQ(r.kind, PurchaseResult::Kind::Granted) << c.id;
        EXPECT_EQ(p->Gold - gold, c.gold) << c.id;
        EXPECT_EQ(p->Cash - cash, c.cash) << c.id;
        EXPECT_EQ(r.grantMessage, c.message);
        // Summed in purchase order alongside the profile's own total: after the third case it
        // holds all three final prices.
        spent += P(c.id).FinalPrice;
        EXPECT_FLOAT_EQ(p->PurchaseSum, spent);
    }
    EXPECT_FALSE(p->isFirstPurchase);
    EXPECT_TRUE(p->IsOfferPurchased("starter_pack_1"));
    EXPECT_FLOAT_EQ(Stored().PurchaseSum, spent);
    // An offer is bought once.
    const int gold = p->Gold;
    // The third case above already bought this pack, so this second attempt must be refused with
    // the gold unchanged.
    const PurchaseResult again = Store::PurchaseProduct(P("starter_pack_1"));
    EXPECT_EQ(again.kind, PurchaseResult::Kind::OfferAlreadyBought);
    EXPECT_EQ(p->Gold, gold);
    EXPECT_TRUE(Saw("message هر محصول پیشنهادی فقط یکبار قابل خرید است!"));
    // Offline: nothing.
    Store::isReachable = [] { return false; };
    EXPECT_EQ(Store::PurchaseProduct(P("gold_small")).kind, PurchaseResult::Kind::NoInternet);
    // The hook is static and outlives this block; left offline, the purchase below would end in
    // NoInternet.
    Store::isReachable = [] { return true; };
    EXPECT_EQ(p->Gold, gold);
    // A pack of pictures only: nothing granted, no message, still bought and counted.
    Product pictures = P("starter_pack_2");
    // Only the local copy is emptied. The catalogue entry keeps its counts, and the copy keeps its
    // id, so the purchase is still recorded as starter_pack_2.
    pictures.GoldCount = pictures.CashCount = 0;
    const PurchaseResult r = Store::PurchaseProduct(pictures);
    EXPECT_TRUE(r.grantMessage.empty());
    EXPECT_EQ(p->Gold, gold);
    EXPECT_TRUE(p->IsOfferPurchased("starter_pack_2"));
    EXPECT_FLOAT_EQ(p->PurchaseSum, spent + pictures.FinalPrice);
}

TEST_F(StoreTest, TheWinOfferFollowsWhatWasSpentRunsOutAndAReplayOffersNothing) {
    // First wins of levels 1 and 2: the first two starter packs, for 2 hours.
    EXPECT_EQ(Store::ShowWinOffer(1, true), &P("starter_pack_1"));
    EXPECT_EQ(p->CurrentOffer, "starter_pack_1");
    EXPECT_EQ(p->CurrentOfferEndDate, kStart + 2 * 3600 * WallClock::TicksPerSecond);
    EXPECT_EQ(Store::GetOfferProduct(), &P("starter_pack_1"));
    EXPECT_EQ(p->GetOfferRemaingTime(), "2 ساعت و 0 دقیقه");
    // A running offer suppresses a new one.
    EXPECT_EQ(Store::ShowWinOffer(2, true), nullptr);
    // Lands exactly on the end date, which already counts as expired: an offer is active only
    // before that tick.
    WallClock::Advance(2 * 3600);
    EXPECT_FALSE(p->HaveActiveOffer());
    // A replay of level 1 once the offer ran out: nothing.
    EXPECT_EQ(Store::ShowWinOffer(1, false), nullptr);
    EXPECT_EQ(Store::ShowWinOffer(2, true), &P("starter_pack_2"));
    WallClock::Advance(2 * 3600);
    // Later levels: the cheapest above what was spent, else the dearest (19000, 39000, 69000).
    for (auto [sum, id] :
         {std::pair{0.f, "starter_pack_1"}, {20000.f, "starter_pack_2"}, {100000.f, "starter_pack_3"}}) {
        // Set directly, without buying, so all three packs stay candidates. With 20000 spent,
        // 19000 is not above it and 39000 is the cheapest that is; 100000 exceeds every price, so
        // the 69000 pack is chosen.
        p->PurchaseSum = sum;
        EXPECT_EQ(Store::ShowWinOffer(3, true), &P(id)) << sum;
        // Without this the offer just made would still be running and would suppress the next
        // round's.
        WallClock::Advance(2 * 3600);
    }
    // A starter pack bought: beat-the-bank packs for 24 hours; all bought from: none.
    p->PurchaseSum = 0;
    // Marks the pack as bought without a purchase, so PurchaseSum stays 0 and only the bought mark
    // changes the choice.
    p->MarkOfferPurchased("starter_pack_3");
    EXPECT_EQ(Store::ShowWinOffer(4, true), &P("beat_the_bank_1"));
    EXPECT_EQ(p->CurrentOfferEndDate, WallClock::Now() + 24 * 3600 * WallClock::TicksPerSecond);
    p->MarkOfferPurchased("beat_the_bank_1");
    EXPECT_EQ(Store::ShowWinOffer(5, true), nullptr);
    EXPECT_EQ(Store::GetSuitableOffer({}, 0), nullptr);
}

TEST_F(StoreTest, TheRefillCosts99GoldAndIsRefusedWhenFullOrShort) {
    p->Energy = 3;
    // One short of the cost; the exact 99 below succeeds and leaves 0.
    p->Gold = 98;
    EXPECT_EQ(EnergyAndVip::RefillEnergy(EnergyAndVip::kRefillCost), EnergyAndVip::Refill::NotEnoughGold);
    EXPECT_EQ(p->Energy, 3);
    EXPECT_EQ(p->Gold, 98);
    EXPECT_TRUE(Saw("message طلای کافی نداری!"));
    p->Gold = 99;
    EXPECT_EQ(EnergyAndVip::RefillEnergy(EnergyAndVip::kRefillCost), EnergyAndVip::Refill::Refilled);
    EXPECT_EQ(p->Energy, 10);
    EXPECT_EQ(p->Gold, 0);
    EXPECT_EQ(p->EnergyTimer, 0);
    EXPECT_EQ(Stored().Energy, 10);
    // Plenty of gold, so the refusal can only come from the energy already being at 10.
    p->Gold = 500;
    EXPECT_EQ(EnergyAndVip::RefillEnergy(EnergyAndVip::kRefillCost), EnergyAndVip::Refill::AlreadyFull);
    EXPECT_EQ(p->Gold, 500);
}

TEST_F(StoreTest, VipRunsTenDaysThenSevenRefillsAndGivesTheGoldChestOnlyTheFirstTime) {
    p->Energy = 4;
    const PurchaseResult r = Store::PurchaseProduct(P("vip_subscription"));
    EXPECT_EQ(r.kind, PurchaseResult::Kind::Granted);
    EXPECT_EQ(p->Energy, 10);
    EXPECT_TRUE(p->HasVIP());
    int copies = 0;
    // Each copy drawn adds one level, so the sum of levels counts the chest's cards even when some
    // are duplicates.
    for (const CardData& c : p->UnlockedCards) copies += c.Level;
    EXPECT_EQ(copies, 8);  // SupplyDropGold's first button
    EXPECT_EQ(Store::PurchaseProduct(P("vip_subscription")).kind, PurchaseResult::Kind::VipActive);
    // One second before the ten days end VIP still holds; the next second reaches the end exactly
    // and it is gone.
    WallClock::Advance(10 * 86400 - 1);
    EXPECT_TRUE(p->HasVIP());
    WallClock::Advance(1);
    EXPECT_FALSE(p->HasVIP());
    EXPECT_TRUE(p->PurchasedVIPOnce);
    p->Energy = 2;
    // Accepted again because the first period has run out. PurchasedVIPOnce is now set, so this
    // one lasts 7 days and adds no cards, but still refills energy from 2 to 10.
    Store::PurchaseProduct(P("vip_subscription"));
    EXPECT_EQ(p->Energy, 10);
    int after = 0;
    for (const CardData& c : p->UnlockedCards) after += c.Level;
    EXPECT_EQ(after, copies) << "no second chest";
    WallClock::Advance(7 * 86400 - 1);
    EXPECT_TRUE(p->HasVIP());
    WallClock::Advance(1);
    EXPECT_FALSE(p->HasVIP());
}

TEST_F(StoreTest, AdvertsAnswerThroughTheirProviderAndTheIdsComeFromSettings) {
    AdManager& ads = AdManager::Instance();
    ads.SetProvider(nullptr);
    EXPECT_EQ(ads.ShowRewardedAd(true, 10), AdResult::AdFailed);  // desktop: not available
    auto test = std::make_unique<TestAdProvider>();
    // Ownership moves to the manager on the next line; this borrowed pointer is for reading and
    // scripting the provider while it stays installed.
    TestAdProvider* t = test.get();
    ads.SetProvider(std::move(test));
    ads.Initialize();
    EXPECT_EQ(t->initializedWith, "overhawk-android");
    // Cleared so that the next check can pass only if the launch event initialises the provider
    // again.
    t->initializedWith.clear();
    Player::onLaunch.Raise();
    EXPECT_EQ(t->initializedWith, "overhawk-android") << "every launch sets the network up";
    const int gold = p->Gold;
    EXPECT_EQ(ads.ShowRewardedAd(true, 10), AdResult::AdSuccessful);
    EXPECT_EQ(t->requested, "rewardedVideo");
    t->answer = AdResult::AdClose;
    EXPECT_EQ(ads.ShowRewardedAd(true, 10), AdResult::AdClose);
    EXPECT_EQ(p->Gold, gold) << "adverts pay nothing yet";
    // The manager is a shared instance, so the test provider is removed here and does not answer
    // for later tests.
    ads.SetProvider(nullptr);
}

}  // namespace
}  // namespace game::testing
