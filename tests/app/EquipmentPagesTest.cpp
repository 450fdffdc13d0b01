// The home page's weapon widgets as the game's own main menu builds them: pressing unlock and
// upgrade spends cash, changes the faces and texts, and an upgrade that reaches a slot's level
// says so once.
#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "MenuBoot.h"
#include "battle/LoadLevelData.h"
#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "core/LevelData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/SdlInput.h"
#include "engine/text/FontCollection.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiText.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/ChestAnimation.h"
#include "screens/EquipmentRules.h"
#include "screens/LevelPreviewLoader.h"
#include "screens/MenuKeys.h"
#include "screens/MenuOnboarding.h"
#include "screens/MessagePanel.h"
#include "screens/MissionPage.h"
#include "screens/MissionRules.h"
#include "screens/PopUpManager.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"
#include "screens/UIGoalManager.h"
#include "screens/VIPBanner.h"
#include "screens/WeaponPage.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::SceneManager;
using engine::Vec2;
using game::EquipmentType;
using game::WeaponPage;
using game::WeaponSlot;

class EquipmentPages : public ::testing::Test {
protected:
    void SetUp() override { OpenMainMenuForTest(); }
    void TearDown() override { engine::Network::SetReachableOverride(std::nullopt); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(1.f / 60.f);
    }
    static WeaponSlot* SlotOf(EquipmentType t) {
        WeaponPage* page = WeaponPage::Instance.Get();
        if (!page) return nullptr;
        for (const auto& s : page->weaponSlots)
            if (s && s->equipmentType == t) return s.Get();
        return nullptr;
    }
    static engine::Button* NamedButton(std::string_view name) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true))
            if (b->gameObject()->Name() == name) return b;
        return nullptr;
    }
    // Every card of a kind the catalogue has, buffs and supports alike.
    static std::vector<std::string> CardsOf(EquipmentType t) {
        std::vector<std::string> ids;
        for (const game::Buff& c : game::DataRepository::Catalogue()->Buffs)
            if (c.EquipmentType == t) ids.push_back(c.CardID);
        for (const game::Support& c : game::DataRepository::Catalogue()->Supports)
            if (c.EquipmentType == t) ids.push_back(c.CardID);
        return ids;
    }
    // The support page opened through the home page's button, on the tab of `t`.
    static game::SupportPage* OpenSupportPage(EquipmentType t) {
        engine::Button* open = NamedButton("SupportCardsButton");
        if (!open) return nullptr;
        open->Press();
        Frames(2);
        game::SupportPage* page = game::SupportPage::Instance.Get();
        if (!page || !page->gameObject()->activeInHierarchy()) return nullptr;
        const auto& kinds = page->Kinds();
        for (size_t i = 0; i < kinds.size() && i < page->weaponTabs.size(); ++i)
            if (kinds[i] == t) page->weaponTabs[i]->Press();
        return page->equipmentType == t ? page : nullptr;
    }
    static Vec2 ScreenCentre(const GameObject& g) {
        auto* r = g.GetComponent<engine::RectTransform>();
        return engine::RectTransformUtility::LocalPointToScreenPoint(*r, r->rect().center());
    }
    static int OpenMessages() {
        int n = 0;
        for (game::MessagePanel* m : engine::FindObjectsOfType<game::MessagePanel>())
            if (m->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
};

TEST_F(EquipmentPages, TheWeaponWidgetsUnlockAndUpgradeThroughTheirButtons) {
    ASSERT_TRUE(WeaponPage::Instance);
    EXPECT_EQ(WeaponPage::Instance->weaponSlots.size(), 3u);
    WeaponSlot* gun = SlotOf(EquipmentType::Gun);
    WeaponSlot* hydra = SlotOf(EquipmentType::Hydra);
    ASSERT_TRUE(gun && hydra);
    game::Player& p = *game::Player::CurrentPlayer;

    // A new profile: the gun owned at level 1, the rockets locked with their price.
    EXPECT_TRUE(gun->unlockedMode->activeSelf());
    EXPECT_EQ(gun->levelText->text, "1");
    EXPECT_EQ(gun->damageText->text, "10");
    EXPECT_EQ(gun->ammoText->text, "30");
    EXPECT_EQ(gun->upgradeCostText->text, "50");
    EXPECT_EQ(gun->AmmoUpgradePerLevelText->text, "+ 3");
    EXPECT_TRUE(hydra->lockedMode->activeSelf());
    EXPECT_FALSE(hydra->unlockedMode->activeSelf());
    EXPECT_EQ(hydra->purchaseCostText->text, "1000");

    p.Cash = 999;
    hydra->UnlockButton->Press();
    EXPECT_TRUE(hydra->lockedMode->activeSelf()) << "999 cash does not buy it";
    EXPECT_EQ(p.Cash, 999);
    p.Cash = 1000;
    hydra->UnlockButton->Press();
    EXPECT_TRUE(hydra->unlockedMode->activeSelf());
    EXPECT_EQ(hydra->purchaseCostText->text, "Owned");
    EXPECT_EQ(hydra->damageText->text, "100");
    EXPECT_EQ(p.Cash, 0);

    // Upgrades: 50 + 65 + 80 take the gun to level 4 without a message; 95 more reach the
    // second slot's level, which says so once.
    p.Cash = 50 + 65 + 80;
    for (int i = 0; i < 3; ++i) gun->UpgradeButton->Press();
    EXPECT_EQ(gun->levelText->text, "4");
    EXPECT_EQ(gun->damageText->text, "13");
    EXPECT_EQ(p.Cash, 0);
    gun->UpgradeButton->Press();
    EXPECT_EQ(gun->levelText->text, "4") << "no cash, no level";
    Frames(2);
    EXPECT_EQ(OpenMessages(), 0);
    p.Cash = 95;
    gun->UpgradeButton->Press();
    Frames(2);
    EXPECT_EQ(gun->levelText->text, "5");
    ASSERT_EQ(OpenMessages(), 1);
    for (game::MessagePanel* m : engine::FindObjectsOfType<game::MessagePanel>())
        if (m->gameObject()->activeInHierarchy()) {
            EXPECT_EQ(m->MessageText->text, "یک جایگاه برای تکاوران باز شد");
        }
}

TEST_F(EquipmentPages, AGoalRowPaysItsClaimOnceAndTheRowsMoveOn) {
    game::Player& p = *game::Player::CurrentPlayer;
    p.Levels.resize(1);
    for (int o : {1, 2}) p.Levels[0].GetGoal(o)->Progress = 100.f;
    p.Levels[0].GetGoal(3)->Progress = 40.f;
    game::TabManager::Instance->MissionTab->Press();
    Frames(2);
    game::MissionPage::Instance->GoalsButton->Press();  // the goals open over the level's preview
    game::UIGoalManager* goals = game::UIGoalManager::Instance.Get();
    ASSERT_TRUE(goals);
    ASSERT_EQ(goals->goalUIs.size(), 3u);
    game::GoalUI* first = goals->goalUIs[0].Get();
    EXPECT_EQ(first->Order, 1);
    EXPECT_TRUE(first->RewardButton->gameObject()->activeSelf());
    EXPECT_FALSE(goals->goalUIs[2]->RewardButton->gameObject()->activeSelf()) << "goal 3 is at 40%";
    EXPECT_EQ(goals->goalUIs[2]->PercentText->text, "40%");
    EXPECT_EQ(goals->ClaimableText->text, "2");
    game::LevelButton* level1 = game::MissionPage::Instance->Buttons()[0].Get();
    EXPECT_TRUE(level1->Badge->activeSelf());
    EXPECT_EQ(level1->BadgeText->text, "2");
    const int gold = p.Gold;
    engine::Button* claim = first->RewardButton.Get();
    claim->Press();
    EXPECT_EQ(goals->ClaimableText->text, "1") << "counted at once";
    Frames(20);
    goals->GetReward(1, *first);  // a late press while the row fades
    EXPECT_EQ(p.Gold, gold + 25);
    auto* rowGroup = first->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(rowGroup);
    EXPECT_LT(rowGroup->alpha, 0.5f) << "the claimed row fades away";
    EXPECT_EQ(first->Order, 1) << "and is still there until it has gone";
    Frames(30);
    // Goal 1 is claimed and its row has gone: the rows show 2, 3, 4, each whole, and the badge
    // counts one.
    EXPECT_EQ(rowGroup->alpha, 1.f);
    EXPECT_EQ(first->GetComponent<engine::RectTransform>()->sizeDelta.x, first->naturalWidth);
    EXPECT_EQ(goals->goalUIs[0]->Order, 2);
    EXPECT_EQ(goals->goalUIs[1]->Order, 3);
    EXPECT_EQ(goals->goalUIs[2]->Order, 4);
    EXPECT_EQ(goals->ClaimableText->text, "1");
    EXPECT_EQ(level1->BadgeText->text, "1");
    EXPECT_EQ(goals->SummaryText->text, "10/1");
    goals->goalUIs[0]->RewardButton->Press();
    EXPECT_EQ(p.Gold, gold + 50);
    EXPECT_FALSE(goals->ClaimableBadge->activeSelf());
    EXPECT_FALSE(level1->Badge->activeSelf()) << "nothing left to claim on level 1";
}

// Ten claimed goals: the final-reward button opens the level's free chest once, with its reveal
// over the page, and reads "دریافت شده" after, also when the level is chosen again.
TEST_F(EquipmentPages, TheFinalRewardButtonOpensTheLevelsChestOnce) {
    game::Player& p = *game::Player::CurrentPlayer;
    p.CurrentLevel = 2;
    p.Levels.resize(2);
    for (game::GoalData& g : p.Levels[0].Goals) g.Progress = 100.f, g.hasRewarded = true;
    game::TabManager::Instance->MissionTab->Press();
    Frames(2);
    game::MissionPage* page = game::MissionPage::Instance.Get();
    game::UIGoalManager* goals = game::UIGoalManager::Instance.Get();
    game::ChestAnimation* chest = game::ChestAnimation::Instance.Get();
    ASSERT_TRUE(page && goals && chest);
    page->GoalsButton->Press();
    page->Buttons()[0]->Press();
    engine::Button* claim = goals->FinalRewardButton.Get();
    EXPECT_TRUE(claim->gameObject()->activeSelf());
    EXPECT_TRUE(claim->interactable);
    const size_t cards = p.UnlockedCards.size();
    const int gold = p.Gold;
    claim->Press();
    claim->Press();  // a second press during the reveal
    EXPECT_NE(chest->stage(), game::ChestAnimation::Stage::Idle) << "the chest opens over the page";
    EXPECT_GT(p.UnlockedCards.size(), cards);
    EXPECT_EQ(p.Gold, gold);
    const size_t after = p.UnlockedCards.size();
    page->Buttons()[1]->Press();
    page->Buttons()[0]->Press();
    EXPECT_FALSE(claim->interactable);
    EXPECT_EQ(claim->label()->text, "دریافت شده");
    claim->Press();
    EXPECT_EQ(p.UnlockedCards.size(), after);
    EXPECT_TRUE(p.Levels[0].hasFinalRewardReceived);
    while (chest->stage() != game::ChestAnimation::Stage::Idle)
        chest->stage() == game::ChestAnimation::Stage::Summary ? chest->CollectButtonEvent()
                                                               : chest->CardSummeryEvent();
}

// On a first launch the mission page asks for the first level's guide itself when it opens, but
// never starts it again while it runs or after it was seen.
TEST_F(EquipmentPages, TheMissionPageStartsTheFirstLevelsGuideOnItsOwnOnce) {
    game::MenuOnboarding* host = game::MenuOnboarding::Instance.Get();
    ASSERT_TRUE(host);
    ASSERT_EQ(host->Guide().RunningGroupId(), "start_the_first_level");
    // Another guide took over before the player reached the mission page.
    ASSERT_TRUE(host->StartGuideGroupByID("show_dialog_after_first_supply_opening"));
    game::TabManager::Instance->MissionTab->gameObject()->GetComponent<engine::Button>()->Press();
    Frames(20);
    EXPECT_EQ(host->Guide().RunningGroupId(), "start_the_first_level") << "the mission page started it";
    // The tab's press that opened the page is what its first step asks for.
    ASSERT_EQ(host->Guide().CurrentStepIndex(), 1) << "on the start button";
    game::MissionPage* page = game::MissionPage::Instance.Get();
    page->StartGuides();
    EXPECT_EQ(host->Guide().CurrentStepIndex(), 1) << "running: not started again";
    Frames(20);  // its text is up
    page->StartButton->Press();
    Frames(2);
    EXPECT_FALSE(host->Guide().Running());
    EXPECT_TRUE(game::Player::CurrentPlayer->HasSeenOnboarding("start_the_first_level"));
    page->StartGuides();
    EXPECT_FALSE(host->Guide().Running()) << "seen: never again";
}

// Every goal line of every level stays inside its row (our face's line box is over two ems, so
// two wrapped lines at the row's size spill onto the next row).
TEST_F(EquipmentPages, EveryGoalLineFitsItsRow) {
    auto fonts = engine::FontCollection::LoadDefault(engine::FontLocator());
    ASSERT_TRUE(fonts);
    engine::TextLayouter layouter(fonts);
    engine::TextLayout layout;
    game::UIGoalManager* goals = game::UIGoalManager::Instance.Get();
    ASSERT_TRUE(goals && !goals->goalUIs.empty());
    const engine::Text& row = *goals->goalUIs[0]->DescriptionText;
    const engine::Vec2 box = row.rectTransform()->rect().size;
    int lines = 0;
    for (int level = 1; level <= 10; ++level) {
        auto load = game::LoadLevelData::Load(level);
        for (int i = 0; i < 10 && !load->isDone(); ++i) Frames(1);
        ASSERT_TRUE(load->levelData) << "level " << level;
        for (const game::Goal& g : load->levelData->Goals()) {
            const std::string line = game::MissionRules::GoalDescription(g);
            layouter.Build(line, engine::MakeTextSettings(row, box, 1.f, row.color), layout);
            EXPECT_TRUE(layout.fits) << "level " << level << ": " << line;
            ++lines;
        }
    }
    EXPECT_GT(lines, 0);
}

TEST_F(EquipmentPages, TheFirstGuidePointsAtTheMissionTabThenTheStartButton) {
    game::MenuOnboarding* host = game::MenuOnboarding::Instance.Get();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->StepGroups.size(), 4u);
    EXPECT_TRUE(game::Player::CurrentPlayer->isFirstLaunch);
    ASSERT_TRUE(host->Guide().Running()) << "a first launch starts the first guide";
    EXPECT_EQ(host->Guide().RunningGroupId(), "start_the_first_level");
    Frames(20);
    EXPECT_TRUE(host->TutPointer->activeSelf()) << "the hand is on the mission tab";
    EXPECT_TRUE(host->TutDialogPanel->activeSelf());
    // The finger's press on the tab's button.
    game::TabManager::Instance->MissionTab->gameObject()->GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_EQ(host->Guide().CurrentStepIndex(), 1);
    EXPECT_TRUE(host->TutPointer->activeSelf()) << "now on the start button";
    // Leaving the page mid-step: the hand leads back to the tab, and the step waits for the start.
    game::MenuKeys::Back();
    Frames(20);
    ASSERT_FALSE(game::MissionPage::Instance->gameObject()->activeInHierarchy());
    EXPECT_TRUE(host->TutPointer->activeSelf()) << "back on the mission tab";
    game::TabManager::Instance->MissionTab->gameObject()->GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_EQ(host->Guide().CurrentStepIndex(), 1) << "the tab does not stand for the start button";
}

// The home page's play button stands for the mission tab: the first guide's step that asks for
// the tab is done by it too, so the guide goes on to the start button on the page it opened.
TEST_F(EquipmentPages, ThePlayButtonTakesTheFirstGuideOnLikeTheMissionTab) {
    game::MenuOnboarding* host = game::MenuOnboarding::Instance.Get();
    engine::Button* play = NamedButton("PlayButton");
    ASSERT_TRUE(host && play);
    Frames(20);
    ASSERT_EQ(host->Guide().CurrentStepIndex(), 0);
    play->Press();
    Frames(20);
    EXPECT_TRUE(game::MissionPage::Instance->gameObject()->activeInHierarchy());
    EXPECT_EQ(host->Guide().RunningGroupId(), "start_the_first_level");
    EXPECT_EQ(host->Guide().CurrentStepIndex(), 1);
}

// After the first upgrade, with 50 gold: the supply guide takes the player to the store and its
// bronze chest; collecting the cards starts the next guide, which leads home to the cards button.
TEST_F(EquipmentPages, TheSupplyGuidesLeadToTheBronzeChestThenToTheCards) {
    game::Player& p = *game::Player::CurrentPlayer;
    p.CurrentLevel = 2;
    p.Levels.resize(2);
    p.isFirstLaunch = false;
    p.MarkOnboardingSeen("start_the_first_level");
    p.MarkOnboardingSeen("upgrade_weapon");
    p.Gold = 60;
    p.LastRewardShowDate = engine::WallClock::Now();  // today's reward was shown: it does not open by itself
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::MenuOnboarding* host = game::MenuOnboarding::Instance.Get();
    ASSERT_TRUE(host);
    ASSERT_EQ(host->Guide().RunningGroupId(), "buy_first_supply_drop");
    const auto pressAfterItsText = [&](std::string_view button) {
        Frames(20);
        engine::Button* b = NamedButton(button);
        ASSERT_TRUE(b) << button;
        b->Press();
        Frames(2);
    };
    pressAfterItsText("Store");
    EXPECT_EQ(host->Guide().CurrentStepIndex(), 1);
    Frames(5);
    EXPECT_TRUE(host->TutPointer->activeSelf()) << "on the bronze chest's button";
    pressAfterItsText("SupplyDropBronze_Buy1");
    EXPECT_EQ(p.Gold, 10);
    EXPECT_TRUE(p.HasSeenOnboarding("buy_first_supply_drop"));
    game::ChestAnimation* chest = game::ChestAnimation::Instance.Get();
    ASSERT_TRUE(chest);
    for (int i = 0; i < 100 && chest->stage() != game::ChestAnimation::Stage::Summary; ++i) chest->CardSummeryEvent();
    ASSERT_EQ(chest->stage(), game::ChestAnimation::Stage::Summary);
    chest->CollectButtonEvent();
    ASSERT_EQ(host->Guide().RunningGroupId(), "show_dialog_after_first_supply_opening");
    Frames(20);
    host->HideTutDialogPanel();  // the player closes the text about cards
    Frames(20);
    EXPECT_EQ(host->Guide().CurrentStepIndex(), 1);
    EXPECT_TRUE(host->TutPointer->activeSelf()) << "the cards button is on the home page: the hand is on its tab";
    pressAfterItsText("Weapons");
    EXPECT_EQ(host->Guide().CurrentStepIndex(), 1) << "the home tab only leads there";
    pressAfterItsText("CardsButton");
    EXPECT_FALSE(host->Guide().Running());
    EXPECT_TRUE(p.HasSeenOnboarding("show_dialog_after_first_supply_opening"));
}

// Every gun card is equipped through the preview's button and taken back the same way; after
// each step every card is in exactly one place (a slot or the inventory) and the widgets say so.
TEST_F(EquipmentPages, TheCardPageEquipsAndTakesBackEveryCardThroughThePreview) {
    game::Player& p = *game::Player::CurrentPlayer;
    std::vector<std::string> ids;
    for (const game::Buff& c : game::DataRepository::Catalogue()->Buffs)
        if (c.EquipmentType == EquipmentType::Gun) ids.push_back(c.CardID);
    ASSERT_EQ(ids.size(), 10u);
    for (size_t i = 0; i < ids.size(); ++i) p.AddNewCardToUnlockedCards(i == 0 ? 3 : 1, ids[i]);

    engine::Button* open = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true))
        if (b->gameObject()->Name() == "CardsButton") open = b;
    ASSERT_TRUE(open);
    open->Press();
    Frames(2);
    game::BuffPage* page = game::BuffPage::Instance.Get();
    ASSERT_TRUE(page && page->gameObject()->activeInHierarchy());
    ASSERT_EQ(page->cardSlots.size(), 4u);
    game::PlayerCardSlotUI* first = page->cardSlots[0].Get();
    game::Preview* preview = page->preview.Get();
    ASSERT_TRUE(first && preview);
    EXPECT_FALSE(preview->gameObject()->activeSelf());

    // A gun at level 1: the first slot is for sale, the others wait for their levels.
    EXPECT_EQ(first->state, game::CardSlotState::Purchasable);
    EXPECT_EQ(first->StateText->text, "100 پول");
    EXPECT_EQ(page->cardSlots[1]->state, game::CardSlotState::Locked);
    EXPECT_EQ(page->cardSlots[1]->StateText->text, "برای باز کردن این جایگاه باید تکاوران را به سطح 5 برسانید");
    p.Cash = 99;
    first->Button->Press();
    EXPECT_EQ(first->state, game::CardSlotState::Purchasable) << "99 cash does not open it";
    p.Cash = 100;
    first->Button->Press();
    EXPECT_EQ(first->state, game::CardSlotState::Empty);
    EXPECT_EQ(p.Cash, 0);

    auto countEverywhere = [&](const std::string& id) {
        int n = 0;
        for (const game::CardData& c : p.UnlockedCards) n += c.ID == id;
        for (EquipmentType t : {EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire})
            for (const game::Slot& s : p.GetEquipmentsData(t)->Slots) n += s.SelectedCardId == id;
        return n;
    };
    auto itemOf = [&](const std::string& id) -> game::UnlockedCardSlotUI* {
        for (const auto& w : page->inventory)
            if (w->cardId == id && w->gameObject()->activeSelf()) return w.Get();
        return nullptr;
    };
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        game::UnlockedCardSlotUI* item = itemOf(id);
        ASSERT_TRUE(item) << "the inventory shows every card not in a slot";
        // Each widget shows the card's picture (its model where one was drawn).
        const std::string& sprite = game::DataRepository::GetCard(id)->CardSprite;
        ASSERT_TRUE(item->Picture && first->Picture && preview->Picture);
        EXPECT_TRUE(item->Picture->gameObject()->activeSelf());
        EXPECT_EQ(item->Picture->sprite, sprite);
        EXPECT_FALSE(first->Picture->gameObject()->activeSelf()) << "an empty slot shows no picture";
        item->Button->Press();
        ASSERT_TRUE(preview->gameObject()->activeSelf());
        EXPECT_EQ(preview->Picture->sprite, sprite);
        game::EquipmentRules::CardPreview expected;
        ASSERT_TRUE(game::EquipmentRules::MakePreview(p, id, true, expected));
        EXPECT_EQ(preview->NameText->text, expected.name);
        EXPECT_EQ(preview->Value1Text->text, expected.value1);
        EXPECT_EQ(preview->SecondRow->activeSelf(), expected.hasSecond);
        EXPECT_EQ(preview->ButtonText->text, "مجهز کردن");
        preview->ActionButton->Press();
        EXPECT_FALSE(preview->gameObject()->activeSelf());
        EXPECT_EQ(first->state, game::CardSlotState::Holding);
        EXPECT_EQ(first->cardId, id);
        EXPECT_TRUE(first->Picture->gameObject()->activeSelf());
        EXPECT_EQ(first->Picture->sprite, sprite);
        EXPECT_FALSE(itemOf(id));
        EXPECT_EQ(countEverywhere(id), 1);
        EXPECT_EQ(p.UnlockedCards.size(), ids.size() - 1);

        // The only open slot is taken: another card stays in the inventory, its preview up.
        const std::string& other = ids[id == ids[0] ? 1 : 0];
        itemOf(other)->Button->Press();
        preview->ActionButton->Press();
        EXPECT_TRUE(preview->gameObject()->activeSelf());
        EXPECT_EQ(countEverywhere(other), 1);
        EXPECT_TRUE(itemOf(other));

        first->Button->Press();
        ASSERT_TRUE(preview->gameObject()->activeSelf());
        EXPECT_EQ(preview->cardId, id);
        EXPECT_EQ(preview->ButtonText->text, "حذف کردن");
        preview->ActionButton->Press();
        EXPECT_EQ(first->state, game::CardSlotState::Empty);
        EXPECT_TRUE(itemOf(id));
        EXPECT_EQ(countEverywhere(id), 1);
        EXPECT_EQ(p.UnlockedCards.size(), ids.size());
    }
    // The level comes from the player's record.
    itemOf(ids[0])->Button->Press();
    EXPECT_EQ(preview->LevelText->text, "سطح 3");

    // The rockets' tab: their own slots (locked while the rockets are not owned) and cards.
    p.AddNewCardToUnlockedCards(1, "Buff_Hydra_TrackBuster");
    ASSERT_EQ(page->weaponTabs.size(), 3u);
    page->weaponTabs[1]->Press();
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_EQ(first->state, game::CardSlotState::Locked);
    EXPECT_EQ(first->StateText->text, "برای باز کردن این جایگاه باید پهپاد را به سطح 1 برسانید");
    EXPECT_TRUE(itemOf("Buff_Hydra_TrackBuster"));
    EXPECT_FALSE(itemOf(ids[0]));
    itemOf("Buff_Hydra_TrackBuster")->Button->Press();
    preview->ActionButton->Press();
    EXPECT_EQ(countEverywhere("Buff_Hydra_TrackBuster"), 1) << "no open slot: the card stays";
    EXPECT_TRUE(itemOf("Buff_Hydra_TrackBuster"));
    page->weaponTabs[0]->Press();
    EXPECT_TRUE(itemOf(ids[0]));
}

// The support page, per kind: the slots open one after another for cash, cards go in and come
// back through the preview, the last slot takes a card only while VIP lasts and gives it back
// when VIP ends. After every step each card of the kind is in exactly one place.
TEST_F(EquipmentPages, TheSupportPageKeepsEveryCardOnceThroughSlotsAndVip) {
    for (EquipmentType kind : {EquipmentType::Drone, EquipmentType::Reinforcement, EquipmentType::SuperWeapon}) {
        SCOPED_TRACE(int(kind));
        if (kind != EquipmentType::Drone) SetUp();  // a fresh profile and menu per kind
        game::Player& p = *game::Player::CurrentPlayer;
        const std::vector<std::string> ids = CardsOf(kind);
        ASSERT_GE(ids.size(), 2u);
        for (const std::string& id : ids) p.AddNewCardToUnlockedCards(2, id);
        game::SupportPage* page = OpenSupportPage(kind);
        ASSERT_TRUE(page);
        ASSERT_EQ(page->cardSlots.size(), 5u);
        game::Preview* preview = page->preview.Get();
        auto slot = [&](int i) { return page->cardSlots[size_t(i)].Get(); };
        // The widget showing the card, scrolling the inventory to it (a card taken back goes to
        // the end of the list).
        auto itemOf = [&](const std::string& id) -> game::UnlockedCardSlotUI* {
            for (int row = 0; row <= page->MaxFirstRow(); ++row) {
                page->ScrollToRow(row);
                for (const auto& w : page->inventory)
                    if (w->cardId == id && w->gameObject()->activeSelf()) return w.Get();
            }
            return nullptr;
        };
        auto eachOnce = [&] {
            for (const std::string& id : ids) {
                int n = 0;
                for (const game::CardData& c : p.UnlockedCards) n += c.ID == id;
                for (int t = 0; t < 6; ++t)
                    for (const game::Slot& s : p.GetEquipmentsData(EquipmentType(t))->Slots)
                        n += s.SelectedCardId == id;
                EXPECT_EQ(n, 1) << id;
            }
        };
        auto equip = [&](const std::string& id) {
            game::UnlockedCardSlotUI* item = itemOf(id);
            ASSERT_TRUE(item) << id << " is not on show";
            item->Button->Press();
            EXPECT_EQ(preview->ButtonText->text, "مجهز کردن");
            preview->ActionButton->Press();
        };

        // What the daily missions count: slots opened and cards placed, of this kind.
        int opened = 0, placed = 0;
        for (const auto& w : page->cardSlots) w->onUnlockSlot.Add([&](EquipmentType t) { opened += t == kind; });
        for (const auto& w : page->inventory) w->onSetCardToSlot.Add([&](EquipmentType t) { placed += t == kind; });

        // Only the first slot is for sale; opening it puts the next one on sale.
        EXPECT_EQ(slot(0)->state, game::CardSlotState::Purchasable);
        EXPECT_EQ(slot(1)->state, game::CardSlotState::Locked);
        EXPECT_EQ(slot(4)->state, game::CardSlotState::VIP);
        if (kind == EquipmentType::Drone) {
            slot(4)->Button->Press();
            Frames(2);
            GameObject* banner = game::PopUpManager::Instance->VIPBanner.Get();
            ASSERT_TRUE(banner);
            EXPECT_TRUE(banner->activeInHierarchy()) << "the VIP banner, which sells the subscription";
            EXPECT_EQ(p.UnlockedCards.size(), ids.size());
            banner->SetActive(false);
        }
        p.Cash = 150 + 500 - 1;
        slot(0)->Button->Press();
        slot(1)->Button->Press();
        EXPECT_EQ(slot(0)->state, game::CardSlotState::Empty);
        EXPECT_EQ(slot(1)->state, game::CardSlotState::Purchasable) << "499 cash does not open it";
        EXPECT_EQ(slot(2)->state, game::CardSlotState::Locked);
        p.Cash = 500;
        slot(1)->Button->Press();
        EXPECT_EQ(slot(1)->state, game::CardSlotState::Empty);
        EXPECT_EQ(slot(2)->state, game::CardSlotState::Purchasable);

        // Two open slots: the first two cards fill them in order, a third stays out.
        equip(ids[0]);
        equip(ids[1]);
        EXPECT_EQ(slot(0)->cardId, ids[0]);
        EXPECT_EQ(slot(1)->cardId, ids[1]);
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(placed, 2);
        eachOnce();
        const std::string& third = ids.size() > 2 ? ids[2] : ids[0];
        if (ids.size() > 2) {
            equip(third);
            EXPECT_TRUE(itemOf(third)) << "no empty slot: the card stays in the inventory";
            EXPECT_TRUE(preview->gameObject()->activeSelf());
            EXPECT_EQ(placed, 2) << "a refused card is not counted";
            eachOnce();
        }

        // VIP opens the last slot; taking a card back frees its slot; VIP's end returns the
        // VIP slot's card to the inventory.
        const engine::Color vipLocked = slot(4)->Background->color;
        p.SetVIPStartingTime();
        page->Refresh();
        EXPECT_EQ(slot(4)->state, game::CardSlotState::VIP);
        EXPECT_EQ(slot(4)->StateText->text, "ویژه");
        EXPECT_NE(slot(4)->Background->color, vipLocked) << "an open VIP slot does not look locked";
        slot(0)->Button->Press();
        EXPECT_EQ(preview->ButtonText->text, "حذف کردن");
        preview->ActionButton->Press();
        EXPECT_EQ(slot(0)->state, game::CardSlotState::Empty);
        eachOnce();
        equip(ids[0]);
        EXPECT_EQ(slot(0)->cardId, ids[0]) << "the first empty slot, before the VIP one";
        if (ids.size() > 2) {
            equip(third);
            EXPECT_EQ(slot(4)->state, game::CardSlotState::Holding);
            EXPECT_EQ(slot(4)->cardId, third);
        }
        eachOnce();
        p.VIPStartingTime = 0;
        page->Refresh();
        EXPECT_EQ(slot(4)->state, game::CardSlotState::VIP);
        EXPECT_EQ(slot(4)->Background->color, vipLocked);
        if (ids.size() > 2) {
            EXPECT_TRUE(itemOf(third));
        }
        eachOnce();
    }
}

// The VIP slot's banner sells the subscription over the open card page, whose VIP slot opens at once.
TEST_F(EquipmentPages, AVipBoughtFromASlotsBannerOpensThatSlotOnThePageUnderIt) {
    game::SupportPage* page = OpenSupportPage(EquipmentType::Drone);
    ASSERT_TRUE(page);
    game::PlayerCardSlotUI& vipSlot = *page->cardSlots.at(4).Get();
    EXPECT_EQ(vipSlot.StateText->text, "ویژه (قفل)");
    vipSlot.Button->Press();
    Frames(2);
    game::VIPBanner* banner = game::PopUpManager::Instance->VIPBanner->GetComponent<game::VIPBanner>();
    ASSERT_TRUE(banner && banner->gameObject()->activeInHierarchy());
    banner->BuyButton->Press();
    EXPECT_TRUE(game::Player::CurrentPlayer->HasVIP());
    EXPECT_TRUE(page->gameObject()->activeInHierarchy());
    EXPECT_EQ(vipSlot.StateText->text, "ویژه") << "open without leaving the page";
}

// Thirteen drone cards on ten widgets: the inventory scrolls by rows with a drag (on a card or
// between them) and with the wheel over it, stops at both ends, and a tap on a scrolled widget
// previews the card it shows.
TEST_F(EquipmentPages, TheDroneInventoryScrollsToItsLastCardAndATapPicksTheCardShown) {
    game::Player& p = *game::Player::CurrentPlayer;
    const std::vector<std::string> ids = CardsOf(EquipmentType::Drone);
    ASSERT_EQ(ids.size(), 13u);
    for (const std::string& id : ids) p.AddNewCardToUnlockedCards(1, id);
    game::SupportPage* page = OpenSupportPage(EquipmentType::Drone);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->inventory.size(), 10u);
    ASSERT_EQ(page->MaxFirstRow(), 2) << "seven rows of two, five on show";
    GameObject* area = page->inventory[0]->transform().Parent()->gameObject();
    ASSERT_TRUE(area->GetComponent<game::InventoryScroll>());
    auto shown = [&](size_t i) { return page->inventory[i]->cardId; };
    EXPECT_EQ(shown(0), ids[0]);
    EXPECT_EQ(shown(9), ids[9]);
    EXPECT_TRUE(page->ScrollTrack->gameObject()->activeSelf()) << "the bar tells there is more";

    // A finger drags the first card up by one and a half rows, then far past the end.
    auto* first = page->inventory[0]->GetComponent<engine::RectTransform>();
    const Vec2 start = ScreenCentre(*first->gameObject());
    const float row =
        engine::RectTransformUtility::LocalPointToScreenPoint(*first, first->rect().center() + Vec2(0.f, 100.f)).y -
        start.y;
    struct Step {
        float up;  // rows dragged from the press
        int firstRow;
    };
    engine::Pointers::Press(0, start);
    Frames(1);
    for (Step s : {Step{0.4f, 0}, Step{1.6f, 2}, Step{0.6f, 1}, Step{9.f, 2}, Step{-9.f, 0}, Step{2.2f, 2}}) {
        engine::Pointers::Move(0, start + Vec2(0.f, s.up * row));
        Frames(1);
        EXPECT_EQ(page->firstRow(), s.firstRow) << s.up << " rows up";
    }
    engine::Pointers::Release(0, start + Vec2(0.f, 2.2f * row));
    Frames(1);
    EXPECT_FALSE(page->preview->gameObject()->activeSelf()) << "a drag is not a tap";
    EXPECT_EQ(shown(0), ids[4]);
    EXPECT_EQ(shown(8), ids[12]) << "the last card is reached";
    EXPECT_FALSE(page->inventory[9]->gameObject()->activeSelf());

    // A tap on the scrolled widget previews the card it shows.
    const Vec2 last = ScreenCentre(*page->inventory[8]->gameObject());
    engine::Pointers::Press(0, last);
    Frames(1);
    engine::Pointers::Release(0, last);
    Frames(1);
    ASSERT_TRUE(page->preview->gameObject()->activeSelf());
    EXPECT_EQ(page->preview->cardId, ids[12]);
    page->preview->ActionButton->Press();  // equip needs an open slot: refused, nothing moves
    EXPECT_EQ(shown(8), ids[12]);

    // The wheel over the inventory, turned away from the user, goes back up; elsewhere it does
    // nothing.
    auto wheel = [&](Vec2 at, float notches) {
        engine::Pointers::Move(engine::Pointers::kMouse, at);
        engine::Input::SetAxis(engine::SdlInput::kMouseWheel, notches);
        Frames(1);
        engine::Input::SetAxis(engine::SdlInput::kMouseWheel, 0.f);
        Frames(1);
    };
    wheel(start + Vec2(0.f, 4000.f), 1.f);
    EXPECT_EQ(page->firstRow(), 2) << "not over the inventory";
    wheel(start, 1.f);
    EXPECT_EQ(page->firstRow(), 1);
    wheel(start, 5.f);
    EXPECT_EQ(page->firstRow(), 0);
    EXPECT_EQ(shown(0), ids[0]);
    wheel(start, -1.f);
    EXPECT_EQ(shown(0), ids[2]);
    page->weaponTabs[1]->Press();
    EXPECT_EQ(page->firstRow(), 0) << "another kind starts at its top";
    EXPECT_FALSE(page->ScrollTrack->gameObject()->activeSelf());
    engine::Pointers::Clear();
}

// The mission page's preview follows the level chosen: its tiles are the enemy kinds that
// level's waves bring; a level still to come shows none. The goals button swaps the preview
// for the goals and back.
TEST_F(EquipmentPages, TheMissionPagePreviewsTheChosenLevelAndTheGoalsButtonSwapsItForTheGoals) {
    game::Player& p = *game::Player::CurrentPlayer;
    p.CurrentLevel = 11;  // every level won
    game::TabManager::Instance->MissionTab->Press();
    Frames(2);
    game::MissionPage* page = game::MissionPage::Instance.Get();
    game::LevelPreviewLoader* loader = game::LevelPreviewLoader::Instance.Get();
    ASSERT_TRUE(page && loader);
    ASSERT_EQ(loader->LevelDatas.size(), 10u);
    EXPECT_EQ(loader->LoadLevelData(4)->LevelNumber(), 4);
    EXPECT_FALSE(loader->LoadLevelData(11));
    EXPECT_EQ(loader->shownLevel(), 0) << "level 11 is still to come";

    auto kinds = [&] {
        std::string s;
        if (GameObject* g = loader->shownPreview())
            for (engine::Transform* t : g->transform().Children()) s += t->gameObject()->Name() + " ";
        return s;
    };
    struct Case {
        int level;
        const char* kinds;
    };
    for (Case c : {Case{4, "Soldier LittleBird ChinookHeli "}, Case{1, "Soldier "},
                   Case{6, "Digny ArmouredBoat Torpedo DestroyerNav "}, Case{4, "Soldier LittleBird ChinookHeli "}}) {
        SCOPED_TRACE(c.level);
        page->Buttons()[size_t(c.level - 1)]->Press();
        Frames(1);
        EXPECT_EQ(page->SelectedLevelNumber, c.level);
        EXPECT_EQ(loader->shownLevel(), c.level);
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_TRUE(loader->shownPreview()->activeInHierarchy());
    }
    Frames(1);
    EXPECT_EQ(loader->PreviewParent->transform().Children().size(), 1u) << "one preview at a time";

    // Closed goals are invisible and let presses through; the button opens them over the
    // preview, and closes them again.
    engine::CanvasGroup* goals = page->GoalsPanel.Get();
    ASSERT_TRUE(goals && page->GoalsButton);
    EXPECT_FALSE(page->isOpen);
    EXPECT_EQ(goals->alpha, 0.f);
    EXPECT_FALSE(goals->blocksRaycasts);
    EXPECT_TRUE(page->PreviewPanel->activeSelf());
    page->GoalsButton->Press();
    Frames(30);
    EXPECT_TRUE(page->isOpen);
    EXPECT_NEAR(goals->alpha, 1.f, 1e-4f);
    EXPECT_TRUE(goals->blocksRaycasts);
    EXPECT_FALSE(page->PreviewPanel->activeSelf());
    page->GoalsButton->Press();
    EXPECT_FALSE(page->isOpen);
    EXPECT_TRUE(page->PreviewPanel->activeSelf());
}

// The home page's support-chat button opens the chat's address in the browser.
TEST_F(EquipmentPages, TheHomePageSupportChatButtonOpensTheChat) {
    WeaponPage* page = WeaponPage::Instance.Get();
    ASSERT_TRUE(page && page->SupportButton && page->RateUsButton);
    std::vector<std::string> opened;
    engine::Network::openUrlHook = [&](const std::string& url) { opened.push_back(url); };
    page->SupportButton->Press();
    engine::Network::openUrlHook = nullptr;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], page->supportChatUrl);
    EXPECT_FALSE(opened[0].empty());
}

}  // namespace
