// The first battle's guide as level 1's own content carries it: started by the scene watcher on a
// first launch, it points at the start button, asks to turn the view, waits for a shot of the gun
// (by key as well as by finger) and asks to zoom; it is then recorded and never runs again.
#include <gtest/gtest.h>

#include <string>

#include "SessionSteps.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "profile/Player.h"
#include "screens/GameUiManager.h"
#include "screens/MenuOnboarding.h"
#include "screens/Onboarding.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Input;
using game::Globals;
using game::MenuOnboarding;

class BattleGuide : public ::testing::Test, protected SessionSteps {
protected:
    void SetUp() override {
        options.level = 1;
        options.quiet = true;
        Input::Reset();
        engine::Pointers::Clear();
        game::Player::CreateNew();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
    }
    void TearDown() override {
        Input::Reset();
        engine::Pointers::Clear();
        Globals::SceneChangesAmount = 0;
    }
    // The battle with the scene watcher of a front door that has come through the menu and the
    // loader: level 1 is the third scene change.
    void BeginFirstLaunch() {
        Begin(false);
        engine::GameObject::Create("Globals")->AddComponent<Globals>();
        Globals::SceneChangesAmount = 0;
        ASSERT_TRUE(Until([] { return game::GameUiManager::instance.Get() != nullptr; }));
        Frames(2);
        host = MenuOnboarding::Instance.Get();
        ASSERT_NE(host, nullptr) << "level 1 carries a guide host";
    }
    bool Hand() const { return host->TutPointer && host->TutPointer->activeSelf(); }
    bool Dialog() const { return host->IsDialogVisible(); }
    std::string DialogText() const { return host->TutDialogText ? host->TutDialogText->text : ""; }
    int Step() const { return host->Guide().CurrentStepIndex(); }

    MenuOnboarding* host = nullptr;
};

TEST_F(BattleGuide, TheFirstBattlesGuideRunsItsStepsInOrderAndOnlyOnce) {
    BeginFirstLaunch();
    game::Player& p = *game::Player::CurrentPlayer;
    ASSERT_TRUE(p.isFirstLaunch);
    ASSERT_TRUE(host->Guide().Running()) << "the scene watcher starts the guide in level 1";
    EXPECT_EQ(host->Guide().RunningGroupId(), Globals::kFirstBattleGuide);

    // 1. The hand on the briefing's start button, no text.
    EXPECT_EQ(Step(), 0);
    EXPECT_TRUE(Hand());
    EXPECT_FALSE(Dialog());
    ASSERT_TRUE(game::GameUiManager::instance->PressStart());
    Frames(2);

    // 2. Turning the view: a text only, which ends when the player closes it.
    EXPECT_EQ(Step(), 1);
    ASSERT_TRUE(Until([&] { return Dialog(); }, 60));
    EXPECT_FALSE(Hand());
    // The pause screen hides the guide's layer, and the guide waits under it.
    auto* layer = host->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(layer, nullptr);
    game::GameUiManager::instance->PauseGame();
    Frames(2);
    EXPECT_EQ(layer->alpha, 0.f);
    EXPECT_FALSE(layer->blocksRaycasts);
    game::GameUiManager::instance->ContinueGame();
    Frames(2);
    EXPECT_EQ(layer->alpha, 1.f);
    EXPECT_EQ(Step(), 1);
    Frames(30);
    EXPECT_EQ(Step(), 1) << "a text waits for the player";
    host->HideTutDialogPanel();
    Frames(2);

    // 3. The fire button: the hand on it and its text; a shot fired by the key completes it.
    EXPECT_EQ(Step(), 2);
    ASSERT_TRUE(Until([&] { return Dialog(); }, 60));
    EXPECT_TRUE(Hand());
    const std::string fireText = DialogText();
    // Pointing the hand and waiting, frame after frame, allocates nothing.
    if (alloc_count::Available()) {
        host->Update();
        alloc_count::Arm();
        for (int i = 0; i < 30; ++i) host->Update();
        EXPECT_EQ(alloc_count::Disarm(), 0) << "a running guide's frame allocates";
        EXPECT_EQ(Step(), 2);
    }
    Input::SetButton("Z", true);
    ASSERT_TRUE(Until([&] { return Step() != 2; }, 120)) << "a shot is the fire button's press";
    Input::SetButton("Z", false);
    Frames(2);

    // 4. Zoom: the fire button's text gave way to this one.
    EXPECT_EQ(Step(), 3);
    ASSERT_TRUE(Until([&] { return Dialog(); }, 60));
    EXPECT_NE(DialogText(), fireText);
    host->HideTutDialogPanel();
    Frames(2);
    EXPECT_FALSE(host->Guide().Running());
    EXPECT_FALSE(Hand());
    EXPECT_TRUE(p.HasSeenOnboarding(Globals::kFirstBattleGuide));

    // Level 1 again within the first launch: the guide does not run a second time.
    Globals::SceneChangesAmount = 0;
    engine::SceneManager::LoadScene("Level 1");
    Frames(3);
    ASSERT_NE(MenuOnboarding::Instance.Get(), nullptr);
    EXPECT_TRUE(p.isFirstLaunch);
    EXPECT_FALSE(MenuOnboarding::Instance->Guide().Running());
}

TEST_F(BattleGuide, ThePilotGetsThroughTheGuideAsAPlayerWould) {
    options.autoplay = true;
    BeginFirstLaunch();
    ASSERT_TRUE(host->Guide().Running());
    ASSERT_TRUE(game::GameUiManager::instance->PressStart());
    game::Player& p = *game::Player::CurrentPlayer;
    EXPECT_TRUE(Until([&] { return p.HasSeenOnboarding(Globals::kFirstBattleGuide); }, 60 * 30))
        << "the pilot closes the texts and fires the gun";
    EXPECT_FALSE(Dialog());
}

}  // namespace
