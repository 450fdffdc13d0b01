// The daily and store tabs as the main menu's content builds them: the reward calendar's rows
// and claim button pressed across days on the one wall clock, its opening by itself, the store's
// buy and advert buttons, the chest's reveal and the daily missions' panel.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Boot.h"
#include "MenuBoot.h"
#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/platform/Network.h"
#include "engine/text/Bidi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/DailyMission.h"
#include "features/DailyReward.h"
#include "features/Store.h"
#include "features/SupplyDrop.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/ChestAnimation.h"
#include "screens/DailyMissionView.h"
#include "screens/DailyRewardView.h"
#include "screens/DialogBase.h"
#include "screens/MenuKeys.h"
#include "screens/MessagePanel.h"
#include "screens/MissionPage.h"
#include "screens/PopUpManager.h"
#include "screens/SceneHelpers.h"
#include "screens/StorePage.h"
#include "screens/SupplyInfoPanel.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"
#include "screens/VIPBanner.h"
#include "screens/WeaponPage.h"
#include "services/PersianText.h"

namespace {

using engine::Engine;
using engine::WallClock;
using game::DailyRewardItem;
using game::DailyRewardView;

class FeaturePages : public ::testing::Test {
protected:
    void SetUp() override {
        BootForMenus();
        if (HasFatalFailure()) return;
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

    // The products in the store's order: the first is gold; the adverts say "get it".
    game::StoreProductItem& first = *store->Items.at(0).Get();
    ASSERT_TRUE(first.product);
    EXPECT_EQ(first.product->MarketId, "gold_small");
    EXPECT_EQ(first.BuyButton->label()->text, *game::SceneHelpers::ToCurrency(29000) + " تومان");
    int adverts = 0;
    for (const auto& r : store->Items)
        if (r->product &&
            (r->product->Type == game::ProductType::AD_Gold || r->product->Type == game::ProductType::AD_Cash)) {
            ++adverts;
            EXPECT_EQ(r->BuyButton->label()->text, "دریافت کنید!");
        }
    EXPECT_EQ(adverts, 2);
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

// The message boxes up, by their text.
std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (game::MessagePanel* m : engine::FindObjectsOfType<game::MessagePanel>())
        if (m->gameObject()->activeInHierarchy() && m->MessageText) out.push_back(m->MessageText->text);
    return out;
}

game::StoreProductItem* Cell(game::StorePage& store, std::string_view id) {
    for (const auto& r : store.Items)
        if (r->product && r->product->MarketId == id) return r.Get();
    return nullptr;
}

TEST_F(FeaturePages, AnAdvertCellPaysAWatchedAdvertOnlyAndSaysSoWithoutAnAdvertNetwork) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    // The pop-up host comes with the loading page, which this test skips.
    if (!game::PopUpManager::Instance) engine::Instantiate(engine::TemplateRef{"PopUpHost"});
    game::Player& p = *game::Player::CurrentPlayer;
    Press("Store");
    game::StorePage& store = *game::StorePage::Instance.Get();
    game::StoreProductItem* gold = Cell(store, "ad_gold");
    game::StoreProductItem* cash = Cell(store, "ad_cash");
    ASSERT_TRUE(gold && cash);
    const int g = p.Gold, c = p.Cash;
    const float spent = p.PurchaseSum;

    // The desktop's provider: no advert, the coming-soon box, nothing paid.
    game::AdManager::Instance().SetProvider(nullptr);
    gold->BuyButton->onClick.Raise();
    EXPECT_EQ(Messages(), std::vector<std::string>{"به زودی!"});
    EXPECT_EQ(p.Gold, g);

    auto provider = std::make_unique<game::TestAdProvider>();
    game::TestAdProvider* ads = provider.get();
    game::AdManager::Instance().SetProvider(std::move(provider));
    ads->answer = game::AdResult::AdClose;  // skipped: nothing
    cash->BuyButton->onClick.Raise();
    EXPECT_EQ(p.Cash, c);
    ads->answer = game::AdResult::AdSuccessful;
    gold->BuyButton->onClick.Raise();
    cash->BuyButton->onClick.Raise();
    EXPECT_EQ(p.Gold, g + gold->product->GoldCount);
    EXPECT_EQ(p.Cash, c + cash->product->CashCount);
    EXPECT_FLOAT_EQ(p.PurchaseSum, spent) << "an advert is not a purchase";
    EXPECT_TRUE(p.isFirstPurchase);
    game::AdManager::Instance().SetProvider(nullptr);
}

// The cards the player owns with their levels.
std::vector<std::pair<std::string, int>> Owned() {
    std::vector<std::pair<std::string, int>> out;
    for (const game::CardData& c : game::Player::CurrentPlayer->UnlockedCards) out.emplace_back(c.ID, c.Level);
    return out;
}

// Steps until `done` or about ten seconds of frames have passed.
template <class F>
bool FramesUntil(F done) {
    for (int i = 0; i < 600; ++i) {
        if (done()) return true;
        engine::Engine::Step(1.f / 60.f);
    }
    return done();
}

TEST_F(FeaturePages, TheChestRevealShowsTheCreditedCardsInOrderAndChangesNothing) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::Player& p = *game::Player::CurrentPlayer;
    p.TryChangeGoldValue(1000, game::ResourceType::shop);
    Press("Store");
    game::StorePage& store = *game::StorePage::Instance.Get();
    game::ChestAnimation* chest = game::ChestAnimation::Instance.Get();
    ASSERT_TRUE(chest);
    ASSERT_EQ(chest->stage(), game::ChestAnimation::Stage::Idle);

    std::vector<game::ChestRewardCard> opened;
    const engine::EventToken token = game::SupplyDrop::onOpened.Add(
        [&](const std::vector<game::ChestRewardCard>& e, game::ChestType) { opened = e; });
    // An owned card drawn again must show as a level-up: the player owns every card once.
    for (const game::Buff& b : game::DataRepository::Catalogue()->Buffs)
        if (!p.GetPlayerCardData(b.CardID)) p.AddNewCardToUnlockedCards(1, b.CardID);
    const size_t revealedBefore = chest->Revealed().size();
    // The gold drop's second button: 15 cards, at most 10 distinct.
    store.Drops.at(2)->Button2->onClick.Raise();
    game::SupplyDrop::onOpened.Remove(token);
    ASSERT_FALSE(opened.empty());
    ASSERT_LE(opened.size(), 10u);
    const auto profileAfterOpening = Owned();
    const int saves = game::Player::SaveCount();

    // Card by card, in the order the drop credited them, with the profile's level after it.
    std::vector<std::string> ids;
    for (size_t i = 0; i < opened.size(); ++i) {
        const game::ChestRewardCard& e = opened[i];
        ids.push_back(e.card->CardID);
        ASSERT_TRUE(FramesUntil([&] { return chest->DetailShown() && chest->CurrentCardIndex == int(i); })) << i;
        EXPECT_EQ(chest->NameText->text, e.card->CardName);
        EXPECT_FLOAT_EQ(chest->Card->transform().LocalScale().x, 1.f) << "the card has grown to its size";
        EXPECT_EQ(chest->CountText->text, "x " + std::to_string(e.numberOfNeedToUpgrade));
        EXPECT_EQ(chest->LevelText->text, "سطح " + std::to_string(p.GetPlayerCardData(e.card->CardID)->Level));
        EXPECT_EQ(chest->StateText->text, std::string(e.StateText()));
        ASSERT_TRUE(chest->CardPicture);
        EXPECT_TRUE(chest->CardPicture->gameObject()->activeSelf());
        EXPECT_EQ(chest->CardPicture->sprite, e.card->CardSprite);
        if (dynamic_cast<const game::Buff*>(e.card)) {
            EXPECT_EQ(chest->StateText->text, "کارت ارتقا یافت!") << e.card->CardID;
        }
        EXPECT_EQ(chest->NextButton->gameObject()->activeSelf(), opened.size() > 1);
        chest->NextButton->onClick.Raise();
    }
    EXPECT_EQ(std::vector<std::string>(chest->Revealed().begin() + long(revealedBefore), chest->Revealed().end()), ids);

    // The summary: one cell per card; collect closes it.
    EXPECT_EQ(chest->stage(), game::ChestAnimation::Stage::Summary);
    size_t cells = 0;
    for (const auto& r : chest->Previews) {
        cells += r->gameObject()->activeSelf();
        if (r->gameObject()->activeSelf()) {
            EXPECT_TRUE(r->Picture && r->Picture->gameObject()->activeSelf());
        }
    }
    EXPECT_EQ(cells, opened.size());
    ASSERT_TRUE(FramesUntil([&] { return chest->CollectButton->gameObject()->activeSelf(); }));
    chest->CollectButton->onClick.Raise();
    EXPECT_EQ(chest->stage(), game::ChestAnimation::Stage::Idle);
    EXPECT_FALSE(chest->Container->activeSelf());
    EXPECT_EQ(Owned(), profileAfterOpening) << "the reveal only shows";
    EXPECT_EQ(game::Player::SaveCount(), saves);

    // Skipped, and left for another scene, mid-reveal: the cards stay; the reveal is not lost
    // either, the menu's second copy gives way to the one on screen.
    store.Drops.at(0)->Button1->onClick.Raise();
    const auto afterSecond = Owned();
    ASSERT_TRUE(FramesUntil([&] { return chest->stage() == game::ChestAnimation::Stage::Revealing; }));
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    EXPECT_EQ(game::ChestAnimation::Instance.Get(), chest);
    chest->SkipButton->onClick.Raise();
    EXPECT_EQ(chest->stage(), game::ChestAnimation::Stage::Summary);
    EXPECT_EQ(Owned(), afterSecond);
}

TEST_F(FeaturePages, TheCalendarOpensByItselfOncePerUtcDayOnlyAfterTheFirstWin) {
    game::Player& p = *game::Player::CurrentPlayer;
    auto menu = [] {
        engine::SceneManager::LoadScene("MainMenu");
        Frames(4);
        const DailyRewardView* v = DailyRewardView::Instance.Get();
        return v && v->gameObject()->activeInHierarchy();
    };
    struct Case {
        int level;
        int secondsLater;
        bool opens;
        const char* what;
    };
    const Case cases[] = {
        {1, 0, false, "before the first win"}, {1, 86400, false, "before the first win, the next day"},
        {2, 0, true, "after the first win"},   {2, 60, false, "again the same UTC day"},
        {2, 3600, true, "past UTC midnight"},  {3, 60, false, "the same day, a level further"},
        {3, 3 * 86400, true, "days later"},
    };
    for (const Case& c : cases) {
        p.CurrentLevel = c.level;
        WallClock::Advance(c.secondsLater);
        EXPECT_EQ(menu(), c.opens) << c.what;
    }
    // The page it opened is the calendar's tab, with today's claim up, and the mission tab
    // answers once it is closed.
    ASSERT_TRUE(game::TabManager::Instance->MainPageOpen());
    EXPECT_EQ(Buttons(*DailyRewardView::Instance.Get()), "1");
    game::TabManager::Instance->CloseMainPage(false);
    Press("Mission");
    EXPECT_TRUE(game::TabManager::Instance->MainPageOpen());
}

TEST_F(FeaturePages, TheDailyMissionsPanelCountsClaimsOnceAndPaysTheFinalPrize) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::Player& p = *game::Player::CurrentPlayer;
    game::DailyMissionView* view = game::DailyMissionView::Instance.Get();
    ASSERT_TRUE(view);
    view->OpenButton->onClick.Raise();
    Frames(2);
    ASSERT_TRUE(view->PanelShown());

    // A new player trains: no timer; three rows of four, at 0 %; the final prize at 0/100.
    EXPECT_EQ(view->TitleText->text, "ماموریت های آموزشی");
    EXPECT_FALSE(view->TimeText->gameObject()->activeSelf());
    EXPECT_EQ(view->Items.at(0)->TitleText->text, "1 بار ماموریت انجام بده");
    EXPECT_EQ(view->Items.at(1)->TitleText->text, "3 دشمن را نابود کن");
    EXPECT_EQ(view->Items.at(1)->RewardText->text, "10");
    EXPECT_EQ(view->Items.at(1)->ProgressText->text, "0%");
    // What the reader sees, left to right, in the right-to-left panel.
    EXPECT_EQ(engine::ToVisualString(view->FinalPrize->ProgressText->text), "0/100");
    EXPECT_FALSE(view->DailyMission_obj->activeSelf());

    // Kills count on the row (a third each, shown whole); the third completes it: the badge,
    // the claim button.
    game::DailyMissionLogic& logic = game::DailyMissionLogic::Instance();
    logic.Count(game::DailyMissionType::KillHostilesCount);
    logic.Count(game::DailyMissionType::KillHostilesCount);
    view->ShowPanel(false);
    EXPECT_EQ(view->Items.at(1)->ProgressText->text, "66%");
    logic.Count(game::DailyMissionType::KillHostilesCount);
    EXPECT_TRUE(view->DailyMission_obj->activeSelf());
    EXPECT_EQ(view->Dailumission_text->text, "1");
    engine::Button* claim = view->Items.at(1)->ClaimButton.Get();
    ASSERT_TRUE(claim->gameObject()->activeSelf());
    EXPECT_EQ(claim->label()->text, "دریافت");
    claim->onClick.Raise();
    claim->onClick.Raise();
    int claimed = 0;
    for (const game::DailyMissionData& d : p.AllDailyMissions) claimed += d.hasRewarded;
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(view->DailyMission_obj->activeSelf());
    EXPECT_EQ(engine::ToVisualString(view->FinalPrize->ProgressText->text), "25/100");
    // The claimed mission leaves the first three: the fourth comes up, the claimed one fills in.
    EXPECT_EQ(view->Items.at(2)->TitleText->text, "تمام کردن ماموریت شماره  2 ");

    // The menu's own events count too: a started mission, the gun upgraded (a missile
    // upgrade does not count for it).
    ASSERT_TRUE(game::MissionPage::Instance && game::WeaponPage::Instance);
    game::MissionPage::Instance->onStartMission.Raise();
    game::WeaponSlot& hydra = *game::WeaponPage::Instance->weaponSlots.at(1);
    game::WeaponSlot& gun = *game::WeaponPage::Instance->weaponSlots.at(0);
    hydra.onUpgrade.Raise(game::EquipmentType::Hydra);
    EXPECT_EQ(logic.CalculateUnclamedMissionsCount(), 1);
    gun.onUpgrade.Raise(game::EquipmentType::Gun);
    EXPECT_EQ(logic.CalculateUnclamedMissionsCount(), 2);
    EXPECT_EQ(view->Dailumission_text->text, "2");
    view->ShowPanel(false);
    EXPECT_TRUE(view->Items.at(0)->ClaimButton->gameObject()->activeSelf());
    EXPECT_TRUE(view->Items.at(1)->ClaimButton->gameObject()->activeSelf());

    // Everything claimed: the final prize's button opens its chest, once.
    for (game::DailyMissionData& d : p.AllDailyMissions) d.Progress = 100.f;
    for (int order = 1; order <= 4; ++order) logic.CompleteMission(order);
    view->RefreshUI();
    EXPECT_EQ(view->FinalPrize->ProgressText->gameObject()->activeSelf(), false);
    engine::Button* prize = view->FinalPrize->ClaimButton.Get();
    ASSERT_TRUE(prize->gameObject()->activeSelf() && prize->interactable);
    const int copies = CardCopies();
    prize->onClick.Raise();
    prize->onClick.Raise();
    EXPECT_TRUE(p.isTrainingMissionDone) << "the training list is done once its prize is taken";
    EXPECT_EQ(CardCopies(), copies + 4) << "one chest of four";
    EXPECT_NE(game::ChestAnimation::Instance->stage(), game::ChestAnimation::Stage::Idle) << "its reveal runs";
    // Escape: the reveal to its summary, then collected; then the panel under it closes.
    game::MenuKeys::Back();
    EXPECT_EQ(game::ChestAnimation::Instance->stage(), game::ChestAnimation::Stage::Summary);
    game::MenuKeys::Back();
    EXPECT_EQ(game::ChestAnimation::Instance->stage(), game::ChestAnimation::Stage::Idle);
    ASSERT_TRUE(view->PanelShown());
    game::MenuKeys::Back();
    Frames(60);
    EXPECT_FALSE(view->PanelShown());

    // Shown again: the regular list, with the day's time left.
    view->ShowPanel(false);
    EXPECT_EQ(view->TitleText->text, "ماموریت های روزانه");
    EXPECT_TRUE(view->TimeText->gameObject()->activeSelf());
    EXPECT_EQ(view->Items.at(0)->RewardText->text, "20");
    // A card placed from a card page (here the support page's) counts for the regular list's
    // fourth mission, on show once the first is claimed.
    p.AllDailyMissions.front().Progress = 100.f;
    ASSERT_TRUE(logic.CompleteMission(p.AllDailyMissions.front().Order));
    std::vector<game::BuffPage*> cardPages = engine::FindObjectsOfType<game::BuffPage>(true);
    ASSERT_EQ(cardPages.size(), 2u) << "the weapons' card page and the support page";
    game::BuffPage* support = dynamic_cast<game::SupportPage*>(cardPages[0]) ? cardPages[0] : cardPages[1];
    ASSERT_TRUE(dynamic_cast<game::SupportPage*>(support));
    support->onCardPlaced.Raise();
    view->ShowPanel(false);
    EXPECT_TRUE(view->Items.at(2)->ClaimButton->gameObject()->activeSelf()) << view->Items.at(2)->TitleText->text;
}

TEST_F(FeaturePages, ADropsInformationListsItsCardsByRarityWithEachCardsChance) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    Press("Store");
    game::StorePage& store = *game::StorePage::Instance.Get();
    ASSERT_TRUE(store.InfoPanel);
    game::SupplyInfoPanel& info = *store.InfoPanel.Get();
    std::array<int, 5> cards{};
    for (const game::Buff& b : game::DataRepository::Catalogue()->Buffs) ++cards[size_t(b.CardRarity)];
    for (const game::Support& c : game::DataRepository::Catalogue()->Supports) ++cards[size_t(c.CardRarity)];
    auto heading = [&](size_t r) {
        return info.Sections.at(r)->transform().Children().front()->gameObject()->GetComponent<engine::Text>()->text;
    };
    auto items = [&](size_t r) { return info.Sections.at(r)->transform().Children().size() - 1; };

    // The bronze drop (60/25/10/4/1, three cards a button-one opening), from its info button.
    store.Drops.at(0)->InfoButton->onClick.Raise();
    Frames(2);
    ASSERT_TRUE(info.gameObject()->activeInHierarchy());
    const float weights[] = {60.f, 25.f, 10.f, 4.f, 1.f};
    for (size_t r = 0; r < 5; ++r) {
        EXPECT_TRUE(info.Sections[r]->activeSelf()) << r;
        EXPECT_EQ(items(r), size_t(cards[r])) << "one item per card of rarity " << r;
        EXPECT_EQ(heading(r),
                  "احتمال دریافت هر کارت: " +
                      game::NumberExtensions::SwapDecimalPartsToPersianPercent(weights[r] / float(cards[r]) * 3.f) +
                      " درصد");
    }

    // Shown again for a drop without a chance of Mythic: that section goes, the others are
    // filled afresh rather than added to.
    game::SupplyDropData none =
        *engine::AssetDatabase::Get<game::SupplyDropsList>(game::SupplyDropsList::kAddress)->Find("SupplyDropBronze");
    none.MythicChance = 0.f;
    info.ShowSupplyItemsInfo(none);
    Frames(1);
    EXPECT_FALSE(info.Sections[4]->activeSelf());
    EXPECT_EQ(items(0), size_t(cards[0]));
}

// The store shown afresh, as a player coming back to it sees it.
game::StorePage& ReopenStore() {
    if (game::TabManager* tabs = game::TabManager::Instance.Get()) tabs->CloseMainPage(false);
    for (game::Tab* t : engine::FindObjectsOfType<game::Tab>(true))
        if (t->Name() == "Store") t->Press();
    for (int i = 0; i < 2; ++i) engine::Engine::Step(1.f / 60.f);
    return *game::StorePage::Instance.Get();
}

int Copies() {
    int n = 0;
    for (const game::CardData& c : game::Player::CurrentPlayer->UnlockedCards) n += c.Level;
    return n;
}

TEST_F(FeaturePages, TheStoresOfferItemCountsDownSellsOnceAndGoesWithItsOffer) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    if (!game::PopUpManager::Instance) engine::Instantiate(engine::TemplateRef{"PopUpHost"});
    game::Player& p = *game::Player::CurrentPlayer;
    game::StorePage* store = &ReopenStore();
    game::StoreSpecialItem& item = *store->SpecialItem.Get();
    EXPECT_FALSE(item.gameObject()->activeSelf()) << "no offer runs";
    for (const auto& r : store->Items)
        EXPECT_TRUE(!r->product || r->product->Type != game::ProductType::VIP_Subscription) << "the banner sells VIP";

    // The first win's offer, two hours; the item follows it when the store is shown again.
    const game::Product* offer = game::Store::ShowWinOffer(1, true);
    ASSERT_TRUE(offer);
    store = &ReopenStore();
    ASSERT_TRUE(item.gameObject()->activeInHierarchy());
    EXPECT_EQ(item.NameText->text, offer->Name);
    EXPECT_EQ(item.BuyButton->label()->text, *game::SceneHelpers::ToCurrency(offer->FinalPrice) + " تومان");
    EXPECT_EQ(item.GoldText->text, std::to_string(offer->GoldCount) + " +");
    EXPECT_EQ(item.TimeText->text, "2 ساعت و 0 دقیقه");
    WallClock::Advance(65 * 60);
    Frames(1);
    EXPECT_EQ(item.TimeText->text, "55 دقیقه") << "the time left counts down while the store is up";

    const int gold = p.Gold, cash = p.Cash;
    item.BuyButton->onClick.Raise();
    EXPECT_EQ(p.Gold, gold + offer->GoldCount);
    EXPECT_EQ(p.Cash, cash + offer->CashCount);
    EXPECT_TRUE(p.IsOfferPurchased(offer->MarketId));
    EXPECT_FLOAT_EQ(p.PurchaseSum, offer->FinalPrice);
    EXPECT_FALSE(item.gameObject()->activeSelf()) << "a bought offer is not sold again";

    // The next offer (the bank's, a day long) goes from the store when its day is over.
    ASSERT_TRUE(game::Store::ShowWinOffer(3, true));
    store = &ReopenStore();
    EXPECT_TRUE(item.gameObject()->activeSelf());
    WallClock::Advance(24 * 3600);
    Frames(1);
    EXPECT_FALSE(item.gameObject()->activeSelf()) << "an expired offer";
    EXPECT_EQ(p.Gold, gold + offer->GoldCount) << "and nothing more was granted";
}

TEST_F(FeaturePages, TheVipBannerSellsTenDaysThenSevenAndTheEnergyPopUpRefillsFor99Gold) {
    engine::SceneManager::LoadScene("MainMenu");
    Frames(3);
    if (!game::PopUpManager::Instance) engine::Instantiate(engine::TemplateRef{"PopUpHost"});
    game::Player& p = *game::Player::CurrentPlayer;
    game::PopUpManager& host = *game::PopUpManager::Instance.Get();
    engine::GameObject* banner = host.VIPBanner.Get();
    ASSERT_TRUE(banner);
    game::VIPBanner& vip = *banner->GetComponent<game::VIPBanner>();

    // Energy 0 at a mission's start: the energy pop-up; 10 gold is refused, 99 fill it.
    p.TrySpendEnergy(p.Energy);
    game::MissionPage* mission = game::MissionPage::Instance.Get();
    ASSERT_TRUE(mission);
    mission->LoadLevel();
    Frames(2);
    game::PurchaseEnergyPanel* panel = nullptr;
    for (game::PurchaseEnergyPanel* e : engine::FindObjectsOfType<game::PurchaseEnergyPanel>())
        if (e->gameObject()->activeInHierarchy()) panel = e;
    ASSERT_TRUE(panel) << "the energy pop-up";
    const engine::Ref<engine::GameObject> panelObject = panel->gameObject();
    EXPECT_FALSE(mission->LevelIsLoading);
    panel->RefillButton->onClick.Raise();
    EXPECT_EQ(p.Energy, 0);
    EXPECT_EQ(p.Gold, 10);
    EXPECT_EQ(host.FloatMessage->text, "طلای کافی نداری!");
    p.TryChangeGoldValue(110, game::ResourceType::shop);
    panel->RefillButton->onClick.Raise();
    EXPECT_EQ(p.Energy, 10);
    EXPECT_EQ(p.Gold, 21);

    // Its VIP button, and the store's, open the banner: ten days and the gold chest, the first time.
    p.TrySpendEnergy(6);
    panel->VIPButton->onClick.Raise();
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(vip.PeriodText->text, "10 روز");
    EXPECT_TRUE(vip.GiftRow->activeSelf());
    const int copies = Copies();
    vip.BuyButton->onClick.Raise();
    EXPECT_TRUE(p.HasVIP());
    EXPECT_EQ(p.Energy, 10) << "a free refill";
    EXPECT_EQ(p.Gold, 21);
    EXPECT_EQ(Copies(), copies + 8) << "SupplyDropGold's cards";
    EXPECT_FALSE(banner->activeSelf()) << "a purchase closes the banner";
    Frames(60);
    EXPECT_FALSE(panelObject && panelObject->activeInHierarchy()) << "and the energy pop-up, for the chest";
    game::StorePage& store = ReopenStore();
    EXPECT_EQ(store.VIPText->text, "10 روز باقی‌مانده");

    // Asked again while it runs: refused, the days left shown.
    store.VIPButton->onClick.Raise();
    ASSERT_TRUE(banner->activeSelf());
    EXPECT_EQ(vip.StateText->text, "فعال: 10 روز باقی‌مانده");
    EXPECT_FALSE(vip.GiftRow->activeSelf());
    vip.BuyButton->onClick.Raise();
    EXPECT_EQ(host.FloatMessage->text, "اشتراک ویژه برای شما فعال است!");
    EXPECT_TRUE(banner->activeSelf());
    store.VIPButton->onClick.Raise();
    EXPECT_FALSE(banner->activeSelf()) << "the store's button toggles it";

    // Ten days on it has run out; the next one is seven days, without a chest.
    WallClock::Advance(10 * 86400);
    EXPECT_FALSE(p.HasVIP());
    store.VIPButton->onClick.Raise();
    EXPECT_EQ(vip.PeriodText->text, "7 روز");
    EXPECT_EQ(vip.StateText->text, "");
    EXPECT_FALSE(vip.GiftRow->activeSelf());
    vip.BuyButton->onClick.Raise();
    EXPECT_TRUE(p.HasVIP());
    EXPECT_EQ(Copies(), copies + 8) << "no second chest";
    WallClock::Advance(7 * 86400 - 1);
    EXPECT_TRUE(p.HasVIP());
    WallClock::Advance(1);
    EXPECT_FALSE(p.HasVIP());
}

}  // namespace
