// The home page's weapon widgets as the game's own main menu builds them: pressing unlock and
// upgrade spends cash, changes the faces and texts, and an upgrade that reaches a slot's level
// says so once.
#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "battle/LoadLevelData.h"
#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "core/LevelData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/Network.h"
#include "engine/text/FontCollection.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiText.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/EquipmentRules.h"
#include "screens/MenuOnboarding.h"
#include "screens/MessagePanel.h"
#include "screens/MissionPage.h"
#include "screens/MissionRules.h"
#include "screens/PopUpManager.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"
#include "screens/UIGoalManager.h"
#include "screens/WeaponPage.h"

namespace {

using engine::Engine;
using engine::SceneManager;
using game::EquipmentType;
using game::WeaponPage;
using game::WeaponSlot;

class EquipmentPages : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Network::SetReachableOverride(false);
        std::string error;
        ASSERT_TRUE(game::Boot(std::string(OVERHAWK_SOURCE_DIR) + "/data", 1, error)) << error;
        game::Player::CreateNew();
        if (!game::PopUpManager::Instance) engine::Instantiate(engine::TemplateRef{"PopUpHost"});
        SceneManager::LoadScene("MainMenu");
        Frames(3);
    }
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
    game::UIGoalManager* goals = game::UIGoalManager::Instance.Get();
    ASSERT_TRUE(goals);
    ASSERT_EQ(goals->goalUIs.size(), 3u);
    game::GoalUI* first = goals->goalUIs[0].Get();
    EXPECT_EQ(first->Order, 1);
    EXPECT_TRUE(first->RewardButton->gameObject()->activeSelf());
    EXPECT_FALSE(goals->goalUIs[2]->RewardButton->gameObject()->activeSelf()) << "goal 3 is at 40%";
    EXPECT_EQ(goals->goalUIs[2]->PercentText->text, "40%");
    EXPECT_EQ(goals->ClaimableText->text, "2");
    const int gold = p.Gold;
    engine::Button* claim = first->RewardButton.Get();
    claim->Press();
    goals->GetReward(1, *first);  // a late press meant for the goal just claimed
    EXPECT_EQ(p.Gold, gold + 25);
    // Goal 1 is claimed: the rows show 2, 3, 4 and the badge counts one.
    EXPECT_EQ(goals->goalUIs[0]->Order, 2);
    EXPECT_EQ(goals->goalUIs[1]->Order, 3);
    EXPECT_EQ(goals->goalUIs[2]->Order, 4);
    EXPECT_EQ(goals->ClaimableText->text, "1");
    EXPECT_EQ(goals->SummaryText->text, "10/1");
    goals->goalUIs[0]->RewardButton->Press();
    EXPECT_EQ(p.Gold, gold + 50);
    EXPECT_FALSE(goals->ClaimableBadge->activeSelf());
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
    EXPECT_EQ(first->StateText->text, "100");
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
        item->Button->Press();
        ASSERT_TRUE(preview->gameObject()->activeSelf());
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

}  // namespace
