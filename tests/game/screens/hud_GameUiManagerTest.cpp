/*
 * The tests drive the in-game HUD through its public calls and the events it listens to, then move
 * time on and look at the widgets. StartLevel, PauseGame, ContinueGame and gm->OnEnd change the
 * state and with it the active canvas; registry events feed the health bar and the goal text. Many
 * effects are timed, so the checks sit at chosen moments during and after an animation, and the
 * steps passed to Seconds add up within a test.
 */
#include "core/LevelData.h"
#include "hud_Fixture.h"
#include "screens/GameUiManager.h"
#include "screens/LevelInitInfo.h"

namespace game::testing {
namespace {

class GameUiManagerTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        GameObject* go = GameObject::Create("HUD");
        // The object stays inactive while its fields are filled and is switched on last, so the
        // component does not start with half of its widgets missing.
        go->SetActive(false);
        hud = go->AddComponent<GameUiManager>();
        briefing = Panel("Briefing");
        play = Panel("Play");
        pause = Panel("Pause");
        result = Panel("Result");
        // The panels begin hidden, so any that is active later was shown by the HUD itself.
        for (GameObject* g : {briefing, play, pause, result}) g->SetActive(false);
        hud->BeforeStartCanvases = {briefing};
        hud->GamePlayCanvases = {play};
        hud->PuaseCanvases = {pause};
        hud->ResaultCanvases = {result};
        hud->PauseText = Panel("PauseText");
        hud->ZoomText = Widget<engine::Text>("Zoom");
        for (int i = 0; i < 4; ++i) hud->ZoomSprites.push_back(Panel("Mark" + std::to_string(i)));
        hud->ProtectionHealthBar = Widget<engine::Slider>("Bar");
        hud->ProtectionHealthText = Widget<engine::Text>("BarText");
        hud->ProtectionHealthBGImage = Widget<engine::Image>("Trail");
        for (int i = 0; i < 2; ++i) hud->ProtectionHealthImages.push_back(Widget<engine::Image>("Tint"));
        hud->GreenColor = {0, 1, 0, 1};
        hud->RedColor = {1, 0, 0, 1};
        hud->ObjectivePercentage = Widget<engine::Text>("Goal");
        go->SetActive(true);
        Wake();
    }
    // Only the first of the two tinted images is read here.
    Color Tint() const { return hud->ProtectionHealthImages[0]->color; }
    float BarScale() const { return hud->ProtectionHealthBar->transform().LocalScale().x; }

    GameUiManager* hud = nullptr;
    GameObject *briefing = nullptr, *play = nullptr, *pause = nullptr, *result = nullptr;
};

TEST_F(GameUiManagerTest, StatesSwapCanvasesAndPauseFreezesTimeWhileTheTitlePops) {
    EXPECT_EQ(hud->state, UiState::FirstInfo);
    EXPECT_TRUE(briefing->activeSelf());
    EXPECT_EQ(hud->ProtectionHealthText->text, "100%");
    EXPECT_EQ(hud->ObjectivePercentage->text, "اهداف: 0%");
    int plays = 0;
    // The listener is added after Wake, so a count of 1 belongs to StartLevel alone.
    gm->onPlay.Add([&] { ++plays; });

    hud->StartLevel();
    EXPECT_EQ(hud->state, UiState::Game);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(briefing->activeSelf());
    EXPECT_TRUE(play->activeSelf());

    hud->PauseGame();
    EXPECT_EQ(hud->state, UiState::Pause);
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_FALSE(play->activeSelf());
    EXPECT_TRUE(pause->activeSelf());
    // The title is at scale 0 as soon as the pause begins. It has to grow while timeScale is 0, so
    // an animation on scaled time would stay at nothing.
    EXPECT_EQ(hud->PauseText->transform().LocalScale().x, 0.f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hud->PauseText->transform().LocalScale().x, 1.f) << "the title pops on unscaled time";

    hud->ContinueGame();
    EXPECT_EQ(hud->state, UiState::Game);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(play->activeSelf());
    EXPECT_FALSE(pause->activeSelf());

    // The end comes during play and not from the pause, so it is the play canvas that must give
    // way to the result.
    gm->OnEnd.Raise(GameResult::LooseFriendDie);
    EXPECT_EQ(hud->state, UiState::Resault);
    EXPECT_FALSE(play->activeSelf());
    EXPECT_TRUE(result->activeSelf());
}

TEST_F(GameUiManagerTest, TheDetailPanelHidesThePauseTitleOnlyWhilePaused) {
    GameObject* go = GameObject::Create("Info");
    LevelInitInfo* info = go->AddComponent<LevelInitInfo>();
    info->EntityDataPanel = Panel("Details");
    auto kind = Kind("Tank", 10);
    kind->Edit().healthAmount = 2500;
    kind->Edit().fireDamageAmount = 40;
    kind->Edit().speed = 5.f;

    hud->StartLevel();
    hud->PauseGame();
    info->ShowEntityData(kind.get());
    EXPECT_FALSE(hud->PauseText->activeSelf());
    EXPECT_TRUE(info->EntityDataPanel->activeSelf());
    info->CloseEntityData();
    EXPECT_TRUE(hud->PauseText->activeSelf());

    hud->ContinueGame();
    // The title is hidden by hand first. If closing the details showed it without regard to the
    // state, it would reappear over the running game.
    hud->ChangePauseTextState(false);
    info->ShowEntityData(kind.get());
    info->CloseEntityData();
    EXPECT_FALSE(hud->PauseText->activeSelf()) << "outside the pause the title is left alone";
}

TEST_F(GameUiManagerTest, ZoomShowsTheStepAndThatManyMarks) {
    // Step 3 lights the first three of the four marks. The drop to 1 then shows that marks are
    // also turned off, not only added.
    hud->onZoomChanged.Raise(3);
    EXPECT_EQ(hud->ZoomText->text, "X3");
    std::vector<bool> shown;
    for (const auto& m : hud->ZoomSprites) shown.push_back(m->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
    hud->onZoomChanged.Raise(1);
    EXPECT_FALSE(hud->ZoomSprites[1]->activeSelf());
}

TEST_F(GameUiManagerTest, DamageFlashesRedAndTheTrailFollowsWhileAHealOnlyPunches) {
    // `amount` is the health after the event, in percent. `change` is positive for damage and
    // negative for healing, and its sign decides whether the bar flashes.
    struct Case {
        float amount, change;
        bool flashes;
        const char* text;
    };
    for (const Case c : {Case{60.5f, 39.5f, true, "60%"}, Case{80.f, -20.f, false, "80%"}}) {
        SCOPED_TRACE(c.text);
        // The trail is filled again because the first case leaves it near 0.605, below the second
        // case's 0.8, where there would be no lag to see.
        hud->ProtectionHealthBGImage->fillAmount = 1.f;
        registry->onFriendDamage.Raise(c.amount, c.change);
        // The bar keeps the fraction that the text drops: 60.5 sets it to 0.605 while the label
        // reads 60%.
        EXPECT_FLOAT_EQ(hud->ProtectionHealthBar->value(), c.amount / 100.f);
        EXPECT_EQ(hud->ProtectionHealthText->text, c.text);
        Seconds(0.1f);
        // Comparing with `flashes` checks both directions: damage must be red at this moment, and
        // a heal must not be.
        EXPECT_EQ(Tint() == hud->RedColor, c.flashes);
        EXPECT_NE(BarScale(), 1.f) << "the bar punches";
        const float trail = hud->ProtectionHealthBGImage->fillAmount;
        EXPECT_LT(trail, 1.f);
        EXPECT_GT(trail, c.amount / 100.f) << "the trail lags the bar";
        // At 0.5 seconds the colour and the scale are back. The trail takes longer and is checked
        // at 0.9.
        Seconds(0.4f);
        EXPECT_EQ(Tint(), hud->GreenColor);
        EXPECT_FLOAT_EQ(BarScale(), 1.f);
        Seconds(0.4f);
        EXPECT_NEAR(hud->ProtectionHealthBGImage->fillAmount, c.amount / 100.f, 1e-4f);
    }
}

TEST_F(GameUiManagerTest, ANewHitRestartsTheFlashFromGreen) {
    registry->onFriendDamage.Raise(90.f, 10.f);
    Seconds(0.1f);
    ASSERT_EQ(Tint(), hud->RedColor);
    // The second event is a heal, which does not flash red itself. Green right after it must
    // therefore come from ending the first flash, not from a new one.
    registry->onFriendDamage.Raise(95.f, -5.f);
    EXPECT_EQ(Tint(), hud->GreenColor) << "the old sequence is killed";
    // The wait runs past the time the old flash would have needed, so a step of it that was still
    // alive would show in the colour or the scale.
    Seconds(0.5f);
    EXPECT_EQ(Tint(), hud->GreenColor);
    EXPECT_FLOAT_EQ(BarScale(), 1.f);
}

TEST_F(GameUiManagerTest, TheBestGoalPercentageIsSavedOnlyWhenItRises) {
    // The battle is level 1, whose record is Levels[0]. It must exist and hold a best value before
    // the events arrive.
    player->Levels.resize(1);
    player->Levels[0].CompletionPercentage = 50;
    const int saves = Player::SaveCount();
    // 40 is below the best of 50, so the text changes but neither the record nor the save count
    // does. 75 beats it and costs one save.
    registry->onEnemyDie.Raise(40);
    EXPECT_EQ(hud->ObjectivePercentage->text, "اهداف: 40%");
    EXPECT_EQ(player->Levels[0].CompletionPercentage, 50);
    EXPECT_EQ(Player::SaveCount(), saves);
    registry->onEnemyDie.Raise(75);
    EXPECT_EQ(player->Levels[0].CompletionPercentage, 75);
    EXPECT_EQ(Player::SaveCount(), saves + 1);
}

TEST_F(GameUiManagerTest, TheReloadDialFillsOverTheIntervalThenTheButtonBrightens) {
    auto* group = Panel("HydraButton")->AddComponent<engine::CanvasGroup>();
    auto* dial = Widget<engine::Image>("Dial");
    // With an interval of 1 second, the button is dimmed to 0.7 and the dial is under half full at
    // 0.2 seconds. The dial is full by 1.2, and the button is bright again by 1.4.
    hud->WeaponButtonPressEffect(group, dial, 1.f);
    Seconds(0.2f);
    EXPECT_NEAR(group->alpha, 0.7f, 1e-4f);
    EXPECT_GT(dial->fillAmount, 0.f);
    EXPECT_LT(dial->fillAmount, 0.5f);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(dial->fillAmount, 1.f);
    Seconds(0.2f);
    EXPECT_NEAR(group->alpha, 1.f, 1e-4f);
}

TEST_F(GameUiManagerTest, TheHealPopUpShowsFullOrTheAmountThenHides) {
    hud->HealthText = Widget<engine::Text>("Heal");
    hud->IncreaseHealth(15, false);
    EXPECT_EQ(hud->HealthText->text, "+15");
    Seconds(1.f);
    EXPECT_FLOAT_EQ(hud->HealthText->transform().LocalScale().x, 1.f);
    // This second pop-up starts 1 second after the first. The full-health flag replaces the
    // amount, so the 0 is not shown as "+0".
    hud->IncreaseHealth(0, true);
    EXPECT_EQ(hud->HealthText->text, "کامل");
    // This is 3.5 seconds after the first pop-up but 2.5 after the second, so only a timer left
    // from the first could have hidden the text by now. One second later the second one's own
    // timer has run out.
    Seconds(2.5f);
    EXPECT_TRUE(hud->HealthText->gameObject()->activeSelf()) << "the first pop-up's timer no longer hides it";
    Seconds(1.f);
    EXPECT_FALSE(hud->HealthText->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
