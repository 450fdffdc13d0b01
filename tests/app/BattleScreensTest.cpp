// The battle's screens as the game's own content builds them, driven through a battle session
// the way the headless runner and the window drive them: the briefing's start button, the keys,
// the result screen's collect and the way back to the briefing.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessRunner.h"
#include "SessionSteps.h"
#include "battle/GameManager.h"
#include "core/LevelData.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/Store.h"
#include "forces/ForceFactory.h"
#include "profile/Player.h"
#include "screens/DialogBase.h"
#include "screens/GameResaultUi.h"
#include "screens/GameUiManager.h"
#include "screens/LevelInitInfo.h"
#include "screens/MessagePanel.h"
#include "screens/OfferPopup.h"
#include "screens/PopUpManager.h"
#include "weapons/Drone.h"
#include "weapons/DroneManager.h"
#include "weapons/Gun.h"
#include "weapons/Hydra70.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::Time;
using game::GameUiManager;
using game::UiState;

// Each test drives one battle through the session inherited from SessionSteps. Begin(true) lets
// the session press the briefing's start itself, while Begin(false) leaves the briefing to the
// test. Input, pointers, player and screen size are process-wide, so SetUp puts them in a known
// state before the battle begins. The HUD exists only once the battle scene has loaded, so a test
// waits for Hud() to be non-null before reading from it, and asks for it again after a restart.
class BattleScreens : public ::testing::Test, protected SessionSteps {
protected:
    void SetUp() override {
        options.level = 1;
        options.quiet = true;
        Input::Reset();
        engine::Pointers::Clear();
        game::Player::CreateNew();     // a new player on reaching the level, as a run from the command line
        engine::Screen::width = 1080;  // the canvases' reference: canvas units are pixels
        engine::Screen::height = 1920;
    }
    // Runs even when an ASSERT ended the test early. A test stopped while the battle was paused
    // would otherwise leave the time scale at 0, and the next battle's clock would stand still.
    void TearDown() override {
        Input::Reset();
        engine::Pointers::Clear();
        Time::timeScale = 1.f;
    }
    static GameUiManager* Hud() { return GameUiManager::instance.Get(); }
    // A null reference counts as not shown, and so does an active object under an inactive parent.
    // An EXPECT_FALSE therefore also passes on a missing object, which is why the tests assert the
    // single references they need first.
    static bool Shown(const engine::Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
    // True only when every member is shown. A false result means at least one is hidden, not that
    // all of them are: two canvases with one hidden give false.
    static bool Shown(const std::vector<engine::Ref<GameObject>>& group) {
        for (const auto& g : group)
            if (!Shown(g)) return false;
        // An empty group has no hidden member to find, so without this check a HUD with no
        // canvases wired up would pass as shown.
        return !group.empty();
    }
};

TEST_F(BattleScreens, TheSessionStartsTheBattleWithTheBriefingsOwnStartButton) {
    Begin(true);
    ASSERT_TRUE(Until([] { return Hud() != nullptr; })) << "the battle scene has its HUD";
    GameUiManager* hud = Hud();
    ASSERT_TRUE(hud->StartButton);
    EXPECT_EQ(hud->state, UiState::FirstInfo);
    EXPECT_FALSE(Shown(hud->GamePlayCanvases));

    // What the briefing showed when it was pressed: the level's name, one button per enemy kind.
    struct Seen {
        int clicks = 0;
        std::string name;
        size_t buttons = 0;
    } seen;
    const game::LevelInitInfo* info = game::LevelInitInfo::Instance.Get();
    ASSERT_TRUE(info && info->LevelDescription && info->Parent);
    // The listener goes on after the HUD appears but before the session presses the button. It
    // copies the name and the button count at the moment of the press, because the checks below
    // run when the briefing has already given way to the game.
    hud->StartButton->onClick.Add([&] {
        ++seen.clicks;
        seen.name = info->LevelDescription->text;
        seen.buttons = info->Parent->transform().Children().size();
    });
    ASSERT_TRUE(Until([&] { return session.Started(); }, 10));
    EXPECT_EQ(seen.clicks, 1) << "the start came through the button, as a player's press would";
    const game::ForceFactory* factory = game::ForceFactory::Instance.Get();
    ASSERT_TRUE(factory && factory->levelData);
    EXPECT_EQ(seen.name, factory->levelData->LevelName());
    EXPECT_GE(seen.buttons, 1u);
    EXPECT_EQ(seen.buttons, factory->GetAllEnemiesDistinc().size());
    EXPECT_EQ(hud->state, UiState::Game);
    EXPECT_FALSE(Shown(hud->BeforeStartCanvases));
    EXPECT_TRUE(Shown(hud->GamePlayCanvases));

    // The gun's button and counter are the HUD's: its rounds show on the button.
    const game::Gun* gun = engine::FindObjectOfType<game::Gun>();
    ASSERT_TRUE(gun && gun->AmmoCount && gun->shootButton);
    EXPECT_TRUE(gun->shootButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(gun->AmmoCount->text, std::to_string(gun->Ammo));
    EXPECT_GT(gun->Ammo, 0);
}

TEST_F(BattleScreens, ARocketShotEmptiesItsButtonsDialWhichRefillsOverTheReload) {
    options.level = 3;  // the first level where a player has the Hydra pod
    Begin(true);
    ASSERT_TRUE(Until([&] { return session.Started(); }));
    // At 60 frames a second this is three seconds of battle.
    Frames(60 * 3);  // past the pod's first cool-down
    GameUiManager* hud = Hud();
    ASSERT_TRUE(hud && hud->hydra70 && hud->HydraButtonSlider && hud->HydraButton);
    const game::Hydra70* pod = hud->hydra70.Get();
    ASSERT_TRUE(pod->AmmoCount && pod->shootButton);
    EXPECT_TRUE(pod->shootButton->gameObject()->activeInHierarchy()) << "an owned weapon shows its button";
    // Copied before the shot, since pod->Ammo itself drops when the rocket leaves.
    const int rounds = pod->Ammo;
    ASSERT_GT(rounds, 0);
    EXPECT_EQ(pod->AmmoCount->text, std::to_string(rounds));

    pod->shootButton->Press();
    // A tenth of a second: enough for the shot and the HUD to catch up, while the dial has hardly
    // begun to refill. That is why the check below allows anything under 0.2 and doesn't ask for
    // exactly 0.
    Frames(6);
    EXPECT_EQ(pod->Ammo, rounds - 1);
    EXPECT_EQ(pod->AmmoCount->text, std::to_string(rounds - 1));
    const float early = hud->HydraButtonSlider->fillAmount;
    EXPECT_LT(early, 0.2f) << "the dial empties at the shot";
    // The button's whole group is dimmed to 0.7 while the pod reloads and returns to 1 when it is
    // ready.
    EXPECT_NEAR(hud->HydraButton->alpha, 0.7f, 1e-3f);
    // Seconds times 30 is half the reload in frames. With a reload of 4 s this runs 120 frames, so
    // the dial has to be somewhere between its early value and full.
    Frames(int(pod->NextTimeToFire * 30.f));
    EXPECT_GT(hud->HydraButtonSlider->fillAmount, early);
    EXPECT_LT(hud->HydraButtonSlider->fillAmount, 1.f);
    // The second half plus 20 spare frames. For a 4 s reload the total since the press is 6 + 120
    // + 140 = 266 frames against the 240 needed, which also covers what the int casts cut off.
    Frames(int(pod->NextTimeToFire * 30.f) + 20);
    EXPECT_FLOAT_EQ(hud->HydraButtonSlider->fillAmount, 1.f);
    EXPECT_NEAR(hud->HydraButton->alpha, 1.f, 1e-3f);
}

TEST_F(BattleScreens, KeysAndButtonsTakeTheBattleFromItsBriefingToLeavingIt) {
    Begin(false);
    ASSERT_TRUE(Until([] { return Hud() != nullptr; }));
    Frames(30);
    EXPECT_FALSE(session.Started()) << "without the player's press the briefing stays";
    GameUiManager* hud = Hud();
    EXPECT_TRUE(Shown(hud->BeforeStartCanvases));
    EXPECT_FALSE(Shown(hud->GamePlayCanvases));

    // An enemy kind's button opens its details; the panel's close button shuts them.
    game::LevelInitInfo* info = game::LevelInitInfo::Instance.Get();
    ASSERT_TRUE(info && info->Parent && info->EntityDataPanel && info->EntityName && info->ArmorSlider);
    ASSERT_FALSE(info->Parent->transform().Children().empty());
    EXPECT_FALSE(Shown(info->EntityDataPanel));
    // The button component sits on the first child itself, not deeper in its hierarchy.
    auto* kind = info->Parent->transform().GetChild(0)->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(kind);
    kind->Press();
    // Gives the panel time to finish opening; the scale check below needs it at full size.
    Frames(15);
    EXPECT_TRUE(Shown(info->EntityDataPanel));
    EXPECT_FLOAT_EQ(info->EntityDataPanel->transform().LocalScale().x, 1.f);
    EXPECT_FALSE(info->EntityName->text.empty());
    EXPECT_GT(info->ArmorSlider->value(), 0.f);
    engine::Button* close = nullptr;
    // Looks at the panel's direct children only, and keeps the last one that has a button.
    for (engine::Transform* child : info->EntityDataPanel->transform().Children())
        if (auto* b = child->gameObject()->GetComponent<engine::Button>()) close = b;
    ASSERT_TRUE(close);
    close->Press();
    // Checked without running a frame, so the panel has to be hidden by the press itself.
    EXPECT_FALSE(Shown(info->EntityDataPanel));

    // A click on the start button (the headless screen is the portrait reference itself).
    const engine::Vec2 start{540.f, 960.f - 800.f + 110.f};
    // Press and release happen at the same point with frames run after each, so the UI sees the
    // button go down before it sees it come up.
    engine::Pointers::Press(engine::Pointers::kMouse, start);
    Frames();
    engine::Pointers::Release(engine::Pointers::kMouse, start);
    Frames();
    ASSERT_TRUE(session.Started()) << "the click started the battle";
    EXPECT_EQ(hud->state, UiState::Game);

    Tap("V");
    EXPECT_EQ(hud->ZoomText->text, "X2");
    int marks = 0;
    // Each shown mark adds 1, so X2 has to light exactly two.
    for (const auto& m : hud->ZoomSprites) marks += Shown(m);
    EXPECT_EQ(marks, 2);

    game::DroneManager* dm = game::DroneManager::Instance.Get();
    ASSERT_TRUE(dm && dm->Scope && dm->ScopeRect);
    // Two passes take the toggle both ways from whichever view the battle starts in. Starting
    // without grey, the first pass goes from Scope to ScopeRect and the second comes back, leaving
    // the view as it was found.
    for (int i = 0; i < 2; ++i) {
        // A copy of the state before the key, which the checks after the toggle compare against.
        const bool gray = dm->GrayScale;
        EXPECT_EQ(Shown(dm->ScopeRect), gray) << "the frame matches the view before the toggle " << i;
        EXPECT_EQ(Shown(dm->Scope), !gray);
        Tap("N");
        EXPECT_NE(dm->GrayScale, gray);
        EXPECT_EQ(Shown(dm->ScopeRect), !gray);
        EXPECT_EQ(Shown(dm->Scope), gray);
    }

    // Key 2 picks index 1, so there must be at least two points.
    ASSERT_GE(dm->Points.size(), 2u);
    Tap("2");
    const game::Drone* drone = game::Drone::instance.Get();
    ASSERT_TRUE(drone);
    // The drone already has to be at the point when Tap returns; the tolerance only absorbs float
    // rounding.
    EXPECT_LT(glm::distance(drone->transform().Position(), dm->Points[1]->transform().Position()), 1e-3f);

    Tap("Escape");
    EXPECT_EQ(hud->state, UiState::Pause);
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(Shown(hud->PuaseCanvases));
    EXPECT_FALSE(Shown(hud->GamePlayCanvases));
    Tap("P");
    EXPECT_EQ(hud->state, UiState::Game);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(Shown(hud->GamePlayCanvases));

    // Leaving from the pause screen ends the battle without a result; the session brings the
    // level's briefing back, waiting for the player again.
    Tap("Escape");
    ASSERT_TRUE(hud->ExitGameButton);
    auto* leave = hud->ExitGameButton->GetComponent<engine::Button>();
    ASSERT_TRUE(leave);
    leave->Press();
    // Leaving has to undo the pause's zero time scale at once, before another frame runs.
    EXPECT_EQ(Time::timeScale, 1.f);
    ASSERT_TRUE(Until([&] { return session.Left(); }, 10));
    // Left and Decided are separate: a battle that is walked out of is left but never decided.
    EXPECT_FALSE(session.Decided());
    session.Restart();
    // Hud() is asked for again here because the pointer taken earlier belongs to the battle that
    // was left.
    ASSERT_TRUE(Until([] { return Hud() != nullptr; }, 30));
    Frames(5);
    EXPECT_FALSE(session.Started());
    EXPECT_EQ(Hud()->state, UiState::FirstInfo);
    EXPECT_TRUE(Shown(Hud()->BeforeStartCanvases));
    Tap("Space");
    EXPECT_TRUE(session.Started()) << "a key starts it as well";
}

TEST_F(BattleScreens, TheResultPaysOnCollectAndTheBattleComesBackToItsBriefing) {
    // These kills win the battle, as the test never fires a weapon itself.
    options.kills = {"all@6", "all@20", "all@30"};
    Begin(true);
    ASSERT_TRUE(Until([&] { return session.Decided(); }));
    GameUiManager* hud = Hud();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->state, UiState::Resault);
    EXPECT_TRUE(Shown(hud->ResaultCanvases));
    const game::GameResaultUi* result = engine::FindObjectOfType<game::GameResaultUi>();
    ASSERT_TRUE(result && result->TotalRevenue && result->RewardMultiplierText);
    EXPECT_TRUE(Shown(result->WinUi));
    EXPECT_FALSE(Shown(result->LooseFreindDieUi));
    EXPECT_FALSE(result->Rows().empty());
    EXPECT_GT(result->EarnedMoney, 0);
    EXPECT_EQ(result->RewardMultiplierText->text, "x1") << "a first win of the newest level pays in full";
    // Two and a half seconds for the total to finish counting; until then its text can still be
    // below EarnedMoney.
    Frames(150);
    EXPECT_EQ(result->TotalRevenue->text, std::to_string(result->EarnedMoney)) << "the total has counted up";

    // Read after the battle is decided, so the difference below is what collecting pays and
    // nothing else.
    const int cashBefore = game::Player::CurrentPlayer->Cash;
    // The first collect brings up the offer instead of paying, so the money waits until the offer
    // is declined.
    Tap("Return");
    ASSERT_TRUE(app::DeclineWinOffer()) << "a first win of level 1 offers the first starter pack";
    // A second collect must add nothing. With 500 in cash and 300 earned the player ends on 800,
    // not 1100.
    Tap("Space");
    EXPECT_EQ(game::Player::CurrentPlayer->Cash, cashBefore + result->EarnedMoney) << "paid once";
    ASSERT_TRUE(Until([&] { return session.Left(); }, 60 * 5)) << "collecting leaves the battle";

    session.Restart();
    EXPECT_FALSE(session.Decided());
    // The session was begun with Begin(true), so it presses the start again without help from the
    // test.
    ASSERT_TRUE(Until([&] { return session.Started(); }, 30)) << "the same level's briefing, started again";
    ASSERT_TRUE(Hud());
    EXPECT_EQ(Hud()->state, UiState::Game);
    EXPECT_TRUE(Shown(Hud()->GamePlayCanvases));
    EXPECT_FALSE(Shown(Hud()->ResaultCanvases));
}

// The win offer over the result screen, as the battle's content shows it.
class WinOffer : public BattleScreens {
protected:
    // Level 1 won with kills; the result has counted up. `before` runs once the battle is loaded.
    template <class F = void (*)()>
    void Win(F before = [] {}) {
        options.kills = {"all@6", "all@20", "all@30"};
        Begin(true);
        ASSERT_TRUE(Until([] { return Hud() != nullptr; }));
        // Profile changes belong here: the battle makes its own profile when it begins, and the
        // result has not been worked out yet.
        before();
        ASSERT_TRUE(Until([&] { return session.Decided(); }));
        Frames(150);
        result = engine::FindObjectOfType<game::GameResaultUi>();
        ASSERT_TRUE(result && result->EarnedMoney > 0);
    }
    // A click where the result's collect button is (the headless screen is the reference).
    void ClickCollect() {
        // The same point as the briefing's start button, (540, 270).
        const engine::Vec2 collect{540.f, 960.f - 800.f + 110.f};
        engine::Pointers::Press(engine::Pointers::kMouse, collect);
        Frames();
        engine::Pointers::Release(engine::Pointers::kMouse, collect);
        Frames();
    }
    // The pop-up host's newest message box.
    static game::MessagePanel* Question() {
        // Later children overwrite earlier ones, so the last active box wins. Inactive boxes are
        // passed over, and the result is null when none is open.
        game::MessagePanel* box = nullptr;
        for (engine::Transform* t : game::PopUpManager::Instance->PanelsParent->transform().Children())
            if (auto* b = t->gameObject()->GetComponent<game::MessagePanel>(); b && t->gameObject()->activeSelf())
                box = b;
        return box;
    }
    // The close button belongs to the DialogBase on the offer's own object, so the offer passed in
    // must not be null.
    static engine::Button* CloseOf(game::OfferPopup* offer) {
        return offer->gameObject()->GetComponent<game::DialogBase>()->CloseButton.Get();
    }
    // Set by Win and owned by the battle's scene, so the tests read it before they wait for the
    // battle to be left.
    game::GameResaultUi* result = nullptr;
};

TEST_F(WinOffer, BlocksTheResultUntilLetGoAndThenPaysOnce) {
    Win();
    game::Player* p = game::Player::CurrentPlayer;
    const int cash = p->Cash;
    ClickCollect();
    game::OfferPopup* offer = game::OfferPopup::Showing();
    ASSERT_TRUE(offer && offer->product);
    EXPECT_EQ(offer->product->MarketId, "starter_pack_1");
    Frames(30);
    // The text reads "1 hour and 59 minutes": once any time has passed, two hours have dropped
    // below the full 120 minutes.
    EXPECT_EQ(offer->TimeText->text, "1 ساعت و 59 دقیقه") << "two hours, counted down";
    // Behind the offer every way to the collect button is closed: a click, the keys, a press.
    ClickCollect();
    Tap("Return");
    // Calling Press directly skips the pointer's hit test, so covering the button is not enough:
    // the collect itself has to refuse while the offer is up.
    Hud()->CollectButton->Press();
    EXPECT_EQ(p->Cash, cash) << "nothing is paid behind the offer";
    EXPECT_FALSE(session.Left());

    // Closing asks; "باشه می خرم!" brings the offer back, "لازم ندارم!" lets it go.
    CloseOf(offer)->Press();
    game::MessagePanel* ask = Question();
    ASSERT_TRUE(ask && ask->RetryButton && ask->CancelButton);
    EXPECT_EQ(ask->MessageText->text, "مطمئنی می خوای این پیشنهاد عالی رو از دست بدی؟");
    EXPECT_EQ(ask->RetryButton->label()->text, "باشه می خرم!");
    EXPECT_EQ(ask->CancelButton->label()->text, "لازم ندارم!");
    ask->RetryButton->Press();
    Frames(30);
    // Looked up afresh, so the test doesn't rely on the offer returning as the same object.
    offer = game::OfferPopup::Showing();
    ASSERT_TRUE(offer) << "shown again";
    EXPECT_EQ(p->Cash, cash);
    CloseOf(offer)->Press();
    // Letting go completes the collect that was waiting, so the reward arrives without another
    // press on the collect button.
    Question()->CancelButton->Press();
    EXPECT_EQ(p->Cash, cash + result->EarnedMoney) << "let go: the reward is paid";
    ClickCollect();
    Tap("Return");
    EXPECT_EQ(p->Cash, cash + result->EarnedMoney) << "once";
    // Declining only shuts the pop-up; the profile keeps the offer active.
    EXPECT_EQ(p->CurrentOffer, "starter_pack_1") << "the offer runs on until it ends";
    EXPECT_TRUE(p->HaveActiveOffer());
    ASSERT_TRUE(Until([&] { return session.Left(); }, 60 * 5));
}

TEST_F(WinOffer, BuyingGrantsTheProductOnceAndThenPaysTheReward) {
    Win();
    game::Player* p = game::Player::CurrentPlayer;
    const int cash = p->Cash, gold = p->Gold;
    Tap("Return");
    game::OfferPopup* offer = game::OfferPopup::Showing();
    ASSERT_TRUE(offer && offer->BuyButton);
    offer->BuyButton->Press();
    // Pressed again with no frame between, as a double click might. A second grant would show as
    // 300 gold and 4000 cash in the checks below.
    offer->BuyButton->Press();
    EXPECT_EQ(game::OfferPopup::Showing(), nullptr);
    EXPECT_EQ(p->Gold, gold + 150);
    EXPECT_EQ(p->Cash, cash + 2000 + result->EarnedMoney) << "the pack once, then the reward";
    EXPECT_TRUE(p->IsOfferPurchased("starter_pack_1"));
    EXPECT_FLOAT_EQ(p->PurchaseSum, 19000.f);
    // Buying ends the offer, unlike declining it.
    EXPECT_FALSE(p->HaveActiveOffer());
    ASSERT_TRUE(Question()) << "the grant's message";
    EXPECT_EQ(Question()->MessageText->text, "150 طلا و 2000 اسکناس دریافت کردی!");
}

TEST_F(WinOffer, AReplayOffersNothingEvenOnceTheFirstOfferHasRunOut) {
    game::Player* p = nullptr;
    // The pointer is filled in from inside the callback because the battle's profile does not
    // exist before Win begins it.
    Win([&p] {
        p = game::Player::CurrentPlayer;  // the battle's own profile, made when it began
        p->CurrentLevel = 2;              // level 1 won before; its two-hour offer ran out unbought
        p->CurrentOffer = "starter_pack_1";
        p->CurrentOfferEndDate = engine::WallClock::Now() - 1;
    });
    const int cash = p->Cash;
    Tap("Return");
    EXPECT_EQ(game::OfferPopup::Showing(), nullptr);
    EXPECT_EQ(p->Cash, cash + result->EarnedMoney) << "paid at once";
    // A new offer would have moved the end date ahead of the present.
    EXPECT_EQ(p->CurrentOfferEndDate < engine::WallClock::Now(), true) << "no new offer was set";
}

}  // namespace
