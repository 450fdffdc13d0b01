// The daily and store tabs as the main menu's content builds them: the reward calendar's rows
// and claim button pressed across days on the one wall clock, and the store's buy buttons.
#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/Store.h"
#include "profile/Player.h"
#include "screens/DailyRewardView.h"
#include "screens/DialogBase.h"
#include "screens/SceneHelpers.h"
#include "screens/StorePage.h"
#include "screens/Tab.h"

namespace {

using engine::Engine;
using engine::WallClock;
using game::DailyRewardItem;
using game::DailyRewardView;

class FeaturePages : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Network::SetReachableOverride(false);
        std::string error;
        ASSERT_TRUE(game::Boot(std::string(OVERHAWK_SOURCE_DIR) + "/data", 1, error)) << error;
        game::Player::CreateNew();
        WallClock::Freeze(WallClock::FromDate(2027, 1, 2, 23));
    }
    void TearDown() override {
        engine::Network::SetReachableOverride(std::nullopt);
        engine::Network::WaitAll();
        WallClock::Unfreeze();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(1.f / 60.f);
    }
    static void Press(const char* tab) {
        for (game::Tab* t : engine::FindObjectsOfType<game::Tab>(true))
            if (t->Name() == tab) t->Press();
        Frames(2);
    }
    // Opens the tab afresh, as a player coming back to it does: closes the page if it is up.
    static DailyRewardView* Open() {
        if (DailyRewardView* v = DailyRewardView::Instance.Get(); v && v->gameObject()->activeInHierarchy()) {
            v->transform().Parent()->gameObject()->GetComponent<game::DialogBase>()->CloseButton->onClick.Raise();
            Frames(60);
            EXPECT_FALSE(v->gameObject()->activeInHierarchy()) << "the page closes";
        }
        Press("Daily");
        DailyRewardView* v = DailyRewardView::Instance.Get();
        return v && v->gameObject()->activeInHierarchy() ? v : nullptr;
    }
    static DailyRewardItem& Row(DailyRewardView& v, int i) { return *v.Items.at(size_t(i)).Get(); }
    static bool ButtonUp(DailyRewardItem& r) { return r.ClaimButton->gameObject()->activeInHierarchy(); }
    static std::string Detail(DailyRewardItem& r) {
        return r.DetailText->gameObject()->activeInHierarchy() ? r.DetailText->text : "";
    }
    // The rows whose claim button is up.
    static std::string Buttons(DailyRewardView& v) {
        std::string s;
        for (int i = 0; i < 5; ++i)
            if (ButtonUp(Row(v, i))) s += std::to_string(i);
        return s;
    }
};

TEST_F(FeaturePages, TheButtonPaysTodaysRowOnceAndTheNextDayPaysTheNextRow) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::Player& p = *game::Player::CurrentPlayer;
    DailyRewardView* v = Open();
    ASSERT_TRUE(v) << "the daily tab shows the calendar";
    ASSERT_EQ(v->Items.size(), 5u);

    // A new player is offered the second row (300 cash); the third says tomorrow.
    EXPECT_EQ(Buttons(*v), "1");
    EXPECT_EQ(Row(*v, 0).DayText->text, "روز اول");
    EXPECT_EQ(Row(*v, 1).DayText->text, "روز دوم");
    EXPECT_EQ(Row(*v, 1).AmountText->text, "300");
    EXPECT_EQ(Detail(Row(*v, 2)), "فردا");
    EXPECT_EQ(Row(*v, 4).AmountText->text, "") << "the chest row shows no amount";
    EXPECT_EQ(Row(*v, 1).DayText->color, (engine::Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(Row(*v, 3).DayText->color, v->DeActiveColor);

    const int cash = p.Cash, gold = p.Gold;
    const int saves = game::Player::SaveCount();
    Row(*v, 1).ClaimButton->onClick.Raise();
    EXPECT_EQ(p.Cash, cash + 300);
    EXPECT_GT(game::Player::SaveCount(), saves) << "the claim is saved";
    EXPECT_EQ(p.LastRewardDayIndex, 1);
    EXPECT_EQ(Buttons(*v), "") << "the button goes once today's row is claimed";
    EXPECT_EQ(Detail(Row(*v, 1)), "دریافت شده");

    // A press that reaches the button anyway, and the tab opened again the same day: nothing.
    Row(*v, 1).ClaimButton->onClick.Raise();
    v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(Buttons(*v), "");
    Row(*v, 1).ClaimButton->onClick.Raise();
    EXPECT_EQ(p.Cash, cash + 300);
    EXPECT_EQ(p.Gold, gold);

    // Past UTC midnight (an hour on) the third row is today's: 30 gold, paid once.
    WallClock::Advance(3600);
    v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(Buttons(*v), "2");
    EXPECT_EQ(Detail(Row(*v, 3)), "فردا");
    Row(*v, 2).ClaimButton->onClick.Raise();
    Row(*v, 2).ClaimButton->onClick.Raise();
    EXPECT_EQ(p.Gold, gold + 30);
    EXPECT_EQ(p.Cash, cash + 300);
    EXPECT_EQ(p.LastRewardDayIndex, 2);
    EXPECT_EQ(Buttons(*v), "");

    // Two days later the cycle has restarted: the second row again.
    WallClock::Advance(2 * 86400);
    v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(Buttons(*v), "1");
}

TEST_F(FeaturePages, AClaimBeforeABattleDoesNotHoldBackTomorrowsAfterIt) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    DailyRewardView* v = Open();
    ASSERT_TRUE(v);
    Row(*v, 1).ClaimButton->onClick.Raise();
    ASSERT_EQ(game::Player::CurrentPlayer->LastRewardDayIndex, 1);
    WallClock::Advance(3600);
    // The menu shown again (back from a battle) the next day.
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(Buttons(*v), "2");
}

int CardCopies() {
    int n = 0;
    for (const game::CardData& c : game::Player::CurrentPlayer->UnlockedCards) n += c.Level;
    return n;
}

TEST_F(FeaturePages, TheStoresButtonsBuyProductsAndOpenDropsForGold) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::Player& p = *game::Player::CurrentPlayer;
    Press("Store");
    game::StorePage* store = game::StorePage::Instance.Get();
    ASSERT_TRUE(store && store->gameObject()->activeInHierarchy()) << "the store tab shows the store";

    // The products in the store's order, adverts left to their own button: the first is gold.
    game::StoreProductItem& first = *store->Items.at(0).Get();
    ASSERT_TRUE(first.product);
    EXPECT_EQ(first.product->MarketId, "gold_small");
    EXPECT_EQ(first.BuyButton->label()->text, *game::SceneHelpers::ToCurrency(29000) + " تومان");
    for (const auto& r : store->Items) {
        if (r->product) {
            EXPECT_NE(r->product->Type, game::ProductType::AD_Gold);
            EXPECT_NE(r->product->Type, game::ProductType::AD_Cash);
        }
    }
    const int gold = p.Gold;
    first.BuyButton->onClick.Raise();
    EXPECT_EQ(p.Gold, gold + first.product->GoldCount);
    EXPECT_FLOAT_EQ(p.PurchaseSum, first.product->FinalPrice);

    // The bronze drop's first button: 50 gold for three cards, refused with too little gold.
    game::StoreSupplyDropItem& bronze = *store->Drops.at(0).Get();
    EXPECT_EQ(bronze.Button1->label()->text, "3 کارت - 50 طلا");
    p.TryChangeGoldValue(-(p.Gold - 40), game::ResourceType::shop);
    ASSERT_EQ(p.Gold, 40);
    const int copies = CardCopies();
    bronze.Button1->onClick.Raise();
    EXPECT_EQ(p.Gold, 40);
    EXPECT_EQ(CardCopies(), copies);
    EXPECT_EQ(store->SummaryText->text, "");

    p.TryChangeGoldValue(60, game::ResourceType::shop);
    bronze.Button1->onClick.Raise();
    EXPECT_EQ(p.Gold, 50);
    EXPECT_EQ(CardCopies(), copies + 3) << "every card drawn is credited";
    EXPECT_NE(store->SummaryText->text, "") << "the opened cards are listed";
}

}  // namespace
