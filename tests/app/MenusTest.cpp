// The screens between battles as the game's own content builds them: the pop-up host's panels,
// message boxes, toast and goal pop-ups, the header, the settings and the rating prompt, the
// loading page's version check against a real HTTP endpoint on loopback, and the front door.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <tuple>

#include "Boot.h"
#include "FlowRunner.h"
#include "HeadlessRunner.h"
#include "battle/LevelDataSingleton.h"
#include "battle/LoadLevel.h"
#include "core/Health.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "forces/TargetEntity.h"
#include "profile/Player.h"
#include "profile/Settings.h"
#include "screens/BuffPage.h"
#include "screens/DialogBase.h"
#include "screens/GiveUsStar.h"
#include "screens/Header.h"
#include "screens/InitialPageLoader.h"
#include "screens/MainMenuManager.h"
#include "screens/MessagePanel.h"
#include "screens/PopUpManager.h"
#include "screens/SceneHelpers.h"
#include "screens/SettingManager.h"
#include "screens/SettingManagerUi.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"
#include "services/AudioManager.h"
#include "services/TweenItems.h"
#include "services/Utilities.h"
#include "weapons/Drone.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::SceneManager;
using engine::Time;
using engine::Vec2;
using game::MessageBoxButtons;
using game::MessagePanel;
using game::PopUpManager;
using game::SceneHelpers;

// The fixed step that every simulated wait in these tests is counted in. Game time moves only when
// a test steps the engine, so durations don't depend on how fast the machine runs.
constexpr float kFrame = 1.f / 60.f;

std::string DataDir() {
    return std::string(OVERHAWK_SOURCE_DIR) + "/data";
}

// Fixture that boots the real game data for each case and resets the global state the cases touch.
// Helpers step time, reach the pop-up host and read what is visible. Cases that install a renderer
// or a URL hook undo that themselves, because TearDown does not.
class Menus : public ::testing::Test {
protected:
    // Fixes a 1080 x 1920 portrait screen, which the raycast positions and the resolution checks
    // below count on. Reachability is forced off, so a case that wants the start-up version check
    // has to turn it on again.
    void SetUp() override {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Network::SetReachableOverride(false);
        engine::Input::Reset();
        std::string error;
        // ASSERT rather than EXPECT: a failed boot is fatal for the case, so its body does not run
        // against a half-built engine.
        ASSERT_TRUE(game::Boot(DataDir(), 1, error)) << error;
        // A new profile and default settings give each case the same start. Later numbers rest on
        // it: 10 gold and 10 of 10 energy.
        game::Player::CreateNew();
        game::Settings::Current() = game::Settings{};
        engine::Input::Install();
    }
    // Hands reachability back to the platform, waits for network work still under way, then undoes
    // the frozen clock, the static URL override and a changed time scale. Left set, any of them
    // would leak into the next case.
    void TearDown() override {
        engine::Network::SetReachableOverride(std::nullopt);
        engine::Network::WaitAll();
        engine::WallClock::Unfreeze();
        game::InitialPageLoader::urlOverride.clear();
        Time::timeScale = 1.f;
    }
    // Returns the one pop-up host and builds it from its template on first use. The instance is
    // read straight after Instantiate, so the host has to register itself during that call and not
    // on a later frame.
    static PopUpManager* Host() {
        if (!PopUpManager::Instance) engine::Instantiate(engine::TemplateRef{"PopUpHost"});
        return PopUpManager::Instance.Get();
    }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }
    // Rounds to the nearest whole frame. The added 0.5 keeps a float quotient just under a whole
    // number from losing a frame: 0.35 s is 21 steps even if the division gives 20.9999.
    static void Seconds(float s) { Frames(int(s / kFrame + 0.5f)); }
    // Builds a bare panel to show: a rect to animate, an image that takes raycasts, and switched
    // off so that showing it has to switch it on. It has no DialogBase, which lets a test see that
    // one gets added.
    static GameObject* Panel(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>()->raycastTarget = true;
        go->SetActive(false);
        return go;
    }
    // Asks for the blocker's state in the hierarchy, so a blocker that is on under an inactive
    // parent counts as not blocking. A missing blocker counts as not blocking too.
    static bool Blocked() {
        GameObject* b = Host()->PanelsClickBlocker.Get();
        return b && b->activeInHierarchy();
    }
    // A null or destroyed button counts as hidden, as does one whose box is inactive.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
};

// Follows two dialogs through the shared blocker. The blocker must belong to the set of open
// panels and not to one of them: it survives the first close and goes only with the second.
TEST_F(Menus, APanelDropsInBehindTheBlockerAndClosingTheLastOneLiftsIt) {
    Host();
    GameObject* first = SceneHelpers::ShowPanel(Panel("First"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->transform().Parent() == &Host()->PanelsParent->transform());
    EXPECT_TRUE(first->GetComponent<game::DialogBase>()) << "a shown panel gets its dialog";
    EXPECT_TRUE(Blocked());
    // The rect is sampled before any frame, after two frames and after 0.35 s, which pins the
    // start, the movement and the end of the drop-in.
    auto* rect = first->GetComponent<engine::RectTransform>();
    EXPECT_GT(rect->anchoredPosition.y, 990.f) << "it drops in from 1000 units above";
    // Two frames are about 0.03 s. The panel must still be in the upper half of its way, so a jump
    // straight to its place fails here.
    Frames(2);
    EXPECT_GT(rect->anchoredPosition.y, 500.f);
    Seconds(0.35f);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.f, 0.01f);

    // A second dialog; closing the first keeps the blocker for the second.
    GameObject* second = SceneHelpers::ShowPanel(Panel("Second"));
    Seconds(0.35f);
    SceneHelpers::ClosePanel(first);
    Seconds(0.15f);
    EXPECT_GT(rect->anchoredPosition.y, 100.f) << "it leaves upwards";
    Seconds(0.3f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(Blocked()) << "another dialog is still up";
    // The panel is about to be destroyed, so its fate is read through a Ref, which turns false
    // then. The raw pointer would dangle.
    engine::Ref<GameObject> secondRef = second;
    // With false the panel is gone after a single frame, whereas the first one above was still
    // sliding out 0.15 s after its close.
    SceneHelpers::ClosePanel(second, false);
    Frames(1);
    EXPECT_FALSE(secondRef) << "the last cloned panel is destroyed";
    EXPECT_FALSE(Blocked());
    SceneHelpers::ClosePanel(nullptr);  // nothing to close: nothing happens
}

// Checks the stacking order from both sides: the blocker has to win over the screen below it and
// lose to the box above it. Raycasts show the order, and a real press shows its effect.
TEST_F(Menus, TheBlockerTakesTheClickMeantForWhatLiesUnderADialog) {
    Host();
    // A button of the screen below, e.g. the result screen's collect button.
    GameObject* canvas = GameObject::Create("Screen");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    GameObject* under = GameObject::Create("Collect");
    under->AddComponent<engine::RectTransform>()->sizeDelta = Vec2(400.f, 200.f);
    under->AddComponent<engine::Image>();
    auto* button = under->AddComponent<engine::Button>();
    under->transform().SetParent(&canvas->transform(), false);
    // One frame lets the new canvas be laid out before it is raycast.
    Frames(1);
    // The middle of the 1080 x 1920 screen, where the 400 x 200 button lies. The raycast before
    // the box opens proves that the button would be hit, so the zero clicks at the end mean
    // something.
    const engine::Vec2 centre(540.f, 960.f);
    ASSERT_FALSE(engine::UiRaycast(centre).empty());
    EXPECT_EQ(engine::UiRaycast(centre).front().gameObject, under);
    engine::Ref<MessagePanel> box = SceneHelpers::ShowMessage("آیا مطمئنی؟", MessageBoxButtons::OKCancel);
    Seconds(0.4f);
    // A point near the screen's corner, away from the box, so that the front hit can only be the
    // blocker or the screen behind it.
    const auto hits = engine::UiRaycast(Vec2(100.f, 100.f));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, Host()->PanelsClickBlocker.Get()) << "the blocker is over the screen below";
    // ... and under the box: the box's own buttons take their clicks.
    engine::Vec3 corners[4];
    box->OkButton->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as diagonal opposites, and the mean of the two is the middle of
    // the button.
    const Vec2 okCentre((corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f);
    const auto onOk = engine::UiRaycast(okCentre);
    ASSERT_FALSE(onOk.empty());
    // Compared by ancestry rather than identity, since the front graphic may be a child of the
    // button, such as its label.
    EXPECT_TRUE(onOk.front().gameObject->transform().IsChildOf(&box->OkButton->transform()));
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Press and release sit in separate frames so that the UI sees both changes, as it would with
    // a finger.
    engine::Pointers::Press(0, centre);
    Frames(1);
    engine::Pointers::Release(0, centre);
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

// What each button set shows and what each button does.
TEST_F(Menus, EveryButtonSetShowsItsButtonsAndEachButtonDoesItsPart) {
    Host();
    // One row of expectations: which buttons are visible, then what pressing retry, cancel and
    // close has to do. CancelAction and CloseAction are set in every row, so a false in the last
    // two columns means a given action must not run.
    struct Case {
        MessageBoxButtons set;
        bool withRetry;
        bool ok, cancel, retry;
        bool retryCloses;
        bool closeRunsCloseAction;
        bool cancelRunsCancelAction;
    };
    // A retry action changes the outcome as well as the set. Retry with one shows all three
    // buttons and stays open when retry is pressed; without one it shows Ok and Cancel only. The
    // cancel and close actions run just for the sets that name both Retry and Cancel, and only
    // when a retry action was given.
    const Case cases[] = {
        {MessageBoxButtons::None, true, false, false, false, true, false, false},
        {MessageBoxButtons::Ok, false, true, false, false, true, false, false},
        {MessageBoxButtons::OKCancel, false, true, true, false, true, false, false},
        {MessageBoxButtons::Retry, true, true, true, true, false, false, false},
        {MessageBoxButtons::Retry, false, true, true, false, true, false, false},
        {MessageBoxButtons::RetryCancel, true, false, true, true, true, true, true},
        {MessageBoxButtons::OkRetryCancel, true, true, true, true, true, true, true},
        {MessageBoxButtons::OkRetryCancel, false, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "set " << int(c.set) << (c.withRetry ? " with" : " without") << " retry");
        // Declared outside show(), so the counters add up over all three boxes of a row. The final
        // check on closed therefore also proves that the retry and cancel presses did not run
        // CloseAction.
        int retried = 0, cancelled = 0, closed = 0;
        // Opens a fresh box for each button, because a press normally destroys the box it belongs
        // to. It waits 0.4 s for the drop-in and returns a Ref, which turns false once the box is
        // gone.
        auto show = [&] {
            game::MessageOptions o;
            if (c.withRetry) o.RetryAction = [&] { ++retried; };
            o.CancelAction = [&] { ++cancelled; };
            o.CloseAction = [&] { ++closed; };
            o.HasCloseButton = true;
            o.Title = "توجه!";
            o.retryNameTxt = "بله";
            MessagePanel* box = SceneHelpers::ShowMessage("پیام", c.set, o);
            Seconds(0.4f);
            return engine::Ref<MessagePanel>(box);
        };
        engine::Ref<MessagePanel> box = show();
        ASSERT_TRUE(box);
        EXPECT_EQ(Shown(box->OkButton), c.ok);
        EXPECT_EQ(Shown(box->CancelButton), c.cancel);
        EXPECT_EQ(Shown(box->RetryButton), c.retry);
        // Checked in every row, so the label has to be written even when the retry button itself
        // is hidden.
        EXPECT_EQ(box->RetryButton->label()->text, "بله");
        EXPECT_EQ(box->MessageText->text, "پیام");
        EXPECT_TRUE(box->TitleBG->activeSelf());
        EXPECT_TRUE(Shown(box->CloseButton));

        // Raising the event skips the pointer, so hidden buttons are exercised as well. In the Ok
        // row the invisible retry button still has to close the box.
        box->RetryButton->onClick.Raise();
        Seconds(0.3f);
        EXPECT_EQ(retried, c.withRetry ? 1 : 0);
        EXPECT_EQ(bool(box), !c.retryCloses) << "the retry button closes the box unless it only retries";
        // Only a box that survived its retry press gets here, the row Retry with an action. Left
        // open it would lie under the next box and keep the blocker up, and the last check of the
        // row would fail.
        if (box) SceneHelpers::ClosePanel(box->gameObject(), false);
        Frames(1);

        box = show();
        box->CancelButton->onClick.Raise();
        Seconds(0.3f);
        EXPECT_FALSE(box) << "cancel closes";
        EXPECT_EQ(cancelled, c.cancelRunsCancelAction ? 1 : 0);

        box = show();
        box->CloseButton->onClick.Raise();
        Seconds(0.3f);
        EXPECT_FALSE(box) << "the close button closes";
        EXPECT_EQ(closed, c.closeRunsCloseAction ? 1 : 0);
        EXPECT_FALSE(Blocked());
    }
}

// Pins the order inside the Ok button: the box starts to leave first and the action runs second.
// An action that opens another box then does not find this one still standing.
TEST_F(Menus, OkWithAnActionClosesTheBoxThenCallsItWithAnEmptyText) {
    Host();
    std::string got = "unset";
    // Starts true, so the check fails if the action never runs. The text starts as "unset" for the
    // same reason, as an empty string has to come from the call.
    bool openWhenCalled = true;
    // Declared before it is assigned because the action captures it by reference and reads it only
    // when Ok is pressed, long after ShowMessage has returned.
    engine::Ref<MessagePanel> box;
    box = SceneHelpers::ShowMessage(
        "پیام", MessageBoxButtons::Ok, {.OkAction = [&](const std::string& s) {
            got = s;
            // Open means alive, active and not being moved. A box whose closing tween has begun
            // counts as no longer open although it is still active.
            openWhenCalled = box && box->gameObject()->activeSelf() &&
                             !engine::Tweens::IsTweening(box->gameObject()->GetComponent<engine::RectTransform>());
        }});
    Seconds(0.4f);
    EXPECT_FALSE(Shown(box->CloseButton)) << "no close button unless asked for";
    EXPECT_FALSE(box->TitleBG->activeSelf()) << "no title, no title background";
    box->OkButton->onClick.Raise();
    // Read without stepping a frame, so the action has to run within the press itself and not when
    // the closing tween ends.
    EXPECT_EQ(got, "");
    EXPECT_FALSE(openWhenCalled) << "the box is on its way out when the action runs";
    Seconds(0.3f);
    EXPECT_FALSE(box);

    // Without an action Ok acknowledges and closes.
    box = SceneHelpers::ShowMessage("به زودی!", MessageBoxButtons::Ok, {.HasCloseButton = true, .Title = "توجه!"});
    Seconds(0.4f);
    box->OkButton->onClick.Raise();
    Seconds(0.3f);
    EXPECT_FALSE(box);
}

// Covers two timings. A toast shown over another has no hold time and fades at once; a toast on
// its own holds before it fades.
TEST_F(Menus, TheToastFadesInAndASecondOneReplacesItsTextAndLeavesAtOnce) {
    PopUpManager* host = Host();
    engine::Text* text = host->FloatMessage.Get();
    // The text sits inside the toast, and its parent carries the CanvasGroup that fades and the
    // active flag that ends it.
    GameObject* toast = text->transform().Parent()->gameObject();
    auto* group = toast->GetComponent<engine::CanvasGroup>();
    SceneHelpers::ShowFloatMessage("طلای کافی نداری!", false);
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(text->text, "طلای کافی نداری!");
    Seconds(0.4f);
    EXPECT_NEAR(group->alpha, 1.f, 0.01f);
    SceneHelpers::ShowFloatMessage("ظرفیت انرژی پر است!", false);
    EXPECT_EQ(text->text, "ظرفیت انرژی پر است!");
    // The replacing toast has no hold: after 1.5 s it must already be fading, and 0.7 s later, at
    // 2.2 s, it must be off. With the normal 2 s hold its alpha would still be 1 at this point.
    Seconds(1.5f);
    EXPECT_LT(group->alpha, 0.9f) << "the second text fades out at once";
    Seconds(0.7f);
    EXPECT_FALSE(toast->activeSelf());

    // Alone, a toast stays 2 s after its 0.3 s entrance, then fades for 2 s.
    SceneHelpers::ShowFloatMessage("یک", false);
    // At 2 s the toast is still inside its hold, which lasts until 2.3 s. The next check is at 4.5
    // s, just past the end of the fade at 4.3 s.
    Seconds(2.f);
    EXPECT_NEAR(group->alpha, 1.f, 0.01f);
    Seconds(2.5f);
    EXPECT_FALSE(toast->activeSelf());
}

// The groups are cut from the end and written in the order they are cut, so 1234567 gives 567,
// then 234, then 1. A minus sign stays with the last group: -1234 becomes 234,-1.
TEST(ToCurrency, GroupsOfThreeFromTheEndJoinedInThatOrder) {
    const std::tuple<long long, bool, std::string> cases[] = {
        {1234567, true, "567,234,1 تومان"}, {999, false, "999"},    {1000, false, "000,1"},   {0, false, "0"},
        {100000, false, "000,100"},         {12, true, "12 تومان"}, {-1234, false, "234,-1"},
    };
    for (const auto& [n, toman, expected] : cases) EXPECT_EQ(SceneHelpers::ToCurrency(n, toman), expected) << n;
    EXPECT_EQ(SceneHelpers::ToCurrency(int32_t(5000), false), "000,5");
    // The cut works on the written number, so the decimal point counts as a character: "1234.5"
    // splits into "4.5" and "123".
    EXPECT_EQ(SceneHelpers::ToCurrency(1234.5f, false), "4.5,123");
    // A type that is not taken gives an empty optional instead of a text, and the caller has to
    // expect that.
    EXPECT_EQ(SceneHelpers::ToCurrency(2.5, false), std::nullopt) << "double precision is not taken";
    EXPECT_EQ(SceneHelpers::ToCurrency(std::string("12"), false), std::nullopt);
    EXPECT_EQ(SceneHelpers::ToCurrency(true, false), std::nullopt);
}

// Three pop-ups are requested at once and a scene is loaded in the middle of the first. The host
// must keep its identity, its queue and its timing across the load.
TEST_F(Menus, GoalPopupsQueueOneAfterAnotherAndTheHostOutlivesASceneChange) {
    PopUpManager* host = Host();
    // Pop-ups are counted as children of the host by object name, so this breaks if the template's
    // object is renamed.
    auto live = [&] {
        int n = 0;
        for (engine::Transform* c : host->transform().Children())
            if (c->gameObject()->Name() == "Goal_Popup") ++n;
        return n;
    };
    host->ShowGoalCompletePopup("10/1", false);
    host->ShowGoalCompletePopup("10/2", false);
    host->ShowGoalCompletePopup("10/3", true);
    Frames(1);
    EXPECT_EQ(live(), 1) << "one at a time";
    // Of the three requests one is on screen, and a pop-up on screen no longer counts as queued,
    // which leaves 2.
    EXPECT_EQ(host->Queued(), 2u);
    // The scene changes under it (the battle ends, the menu opens): the queue goes on.
    SceneManager::LoadScene("MainMenu");
    Frames(2);
    ASSERT_EQ(PopUpManager::Instance.Get(), host);
    // 0.5 in, 2 on screen, 0.4 out, then 0.25 before the next.
    Seconds(2.9f);
    // The first pop-up is gone at 2.9 s, but the next may not start before 3.15 s. In that gap
    // nothing is live and both others still wait.
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(host->Queued(), 2u);
    // Now about 3.25 s in, just after the gap. The second pop-up has left the queue and is on
    // screen.
    Seconds(0.3f);
    EXPECT_EQ(live(), 1);
    EXPECT_EQ(host->Queued(), 1u);
    // The second runs from about 3.15 to 6.05 s and the third from 6.3 to 9.2 s. This wait ends
    // near 9.65 s, with the last gap over as well.
    Seconds(6.4f);
    EXPECT_EQ(host->Queued(), 0u);
    EXPECT_FALSE(host->isPlaying());
    EXPECT_EQ(live(), 0);
    // The list of pop-ups keeps its entries after they were shown: the queue is empty and the list
    // still holds 3.
    EXPECT_EQ(host->GoalPopups().size(), 3u);
}

// The texts put the parts in reverse: the maximum comes before the count, and the seconds before
// the minutes. 125 s is 2 minutes 5 seconds and reads 05:02; 900 s reads 00:15.
TEST(HeaderTexts, EnergyShowsTheCountOrAtZeroTheCountdownSecondsFirst) {
    using game::Header;
    const auto full = Header::EnergyDisplay(10, 10, 0);
    EXPECT_EQ(full.text, "<color=#878787>/10</color>10");
    EXPECT_FALSE(full.centred);
    // Energy is left, so the 431 seconds to the next point are ignored. Only a count of zero
    // switches to the countdown.
    EXPECT_EQ(Header::EnergyDisplay(7, 10, 431).text, "<color=#878787>/10</color>7");
    const auto empty = Header::EnergyDisplay(0, 10, 125);
    EXPECT_EQ(empty.text, "05:02");
    EXPECT_TRUE(empty.centred);
    EXPECT_EQ(Header::EnergyDisplay(0, 10, 900).text, "00:15");
}

TEST(HeaderTexts, VipShowsDaysOrOnItsLastDayTheTimeSecondsFirst) {
    using game::Header;
    // Days are rounded up: 30 hours are one day and six hours and show as 2. Exactly 10 days stay
    // 10.
    EXPECT_EQ(Header::VipDisplay(30 * 3600.0).text, "2 روز");
    EXPECT_TRUE(Header::VipDisplay(30 * 3600.0).autoSize);
    const auto lastDay = Header::VipDisplay(5 * 3600.0 + 7 * 60 + 9);
    EXPECT_EQ(lastDay.text, "09:07:05");
    EXPECT_FALSE(lastDay.autoSize);
    EXPECT_EQ(lastDay.fontSize, 24);
    // Exactly 24 hours already belongs to the last day and shows a time, with the hours at the
    // end. More than that shows days.
    EXPECT_EQ(Header::VipDisplay(24 * 3600.0).text, "00:00:24");
    EXPECT_EQ(Header::VipDisplay(10 * 86400.0).text, "10 روز");
}

// The wall clock is frozen and moved by hand, so the countdowns can be checked to the second.
// Running frames only gives the header the chance to redraw.
TEST_F(Menus, TheHeaderCountsEnergyDownAndHidesTheVipTimerWhenItEnds) {
    engine::WallClock::Freeze(engine::WallClock::FromDate(2027, 1, 2, 12));
    game::Player& p = *game::Player::CurrentPlayer;
    // Spends all of the new profile's energy, since the header shows a countdown only at zero.
    p.TrySpendEnergy(10);
    ASSERT_EQ(p.Energy, 0);
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::Header* h = game::Header::Instance.Get();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->EnergyText->text, "00:15");
    // The wait for a point is 900 s. After 125 s, 775 s are left, which is 12 minutes 55 seconds.
    // Advancing by those 775 s brings exactly the first point.
    engine::WallClock::Advance(125);
    Frames(1);
    EXPECT_EQ(h->EnergyText->text, "55:12") << "12 minutes 55 seconds to the next point";
    engine::WallClock::Advance(775);
    Frames(1);
    EXPECT_EQ(h->EnergyText->text, "<color=#878787>/10</color>1");

    GameObject* vip = h->VIPTimerText->transform().Parent()->gameObject();
    EXPECT_FALSE(vip->activeSelf()) << "no VIP, no timer";
    p.SetVIPStartingTime();
    // Moves to 5 hours before the end of the 10-day VIP period, which is inside its last day, so a
    // time is shown and not a number of days.
    engine::WallClock::Advance(10 * 86400 - 5 * 3600);
    // The menu was opened without VIP, so the countdown has to be started by hand here.
    h->StartVIPTimer();
    Frames(1);
    EXPECT_TRUE(vip->activeSelf());
    EXPECT_EQ(h->VIPTimerText->text, "00:00:05");
    // Leaves exactly one second, which reads 01:00:00 because the seconds come first. The frames
    // that follow do not use it up, as the wall clock stays frozen.
    engine::WallClock::Advance(5 * 3600 - 1);
    Seconds(1.05f);
    EXPECT_EQ(h->VIPTimerText->text, "01:00:00");
    // One second past the end. The countdown has to notice this by itself and hide its container.
    engine::WallClock::Advance(2);
    Seconds(1.05f);
    EXPECT_FALSE(vip->activeSelf()) << "the period has ended";
}

// Walks through the prompt's states: the flag that asks for it, the menu visit that uses the flag
// up, and the player's hasGivenRate, which shuts it off for good. Each of the prompt's three
// answers gets its own turn.
TEST_F(Menus, RatingPromptRules) {
    game::GiveUsStar* star = GameObject::Create("Star")->AddComponent<game::GiveUsStar>();
    Host();
    game::Player& p = *game::Player::CurrentPlayer;
    p.CurrentLevel = 2;
    star->SetShouldShowPopup(true);
    EXPECT_FALSE(star->ShouldShowPopup()) << "not before level 2 is won";
    p.CurrentLevel = 3;
    star->SetShouldShowPopup(true);
    EXPECT_TRUE(star->ShouldShowPopup());
    star->SetShouldShowPopup(false);
    EXPECT_TRUE(star->ShouldShowPopup()) << "clearing has no effect";

    // Returns the first message box found, or null. The cast gives both returns the same type,
    // which the lambda's deduced return type needs.
    auto prompt = [] {
        for (MessagePanel* m : engine::FindObjectsOfType<MessagePanel>()) return m;
        return static_cast<MessagePanel*>(nullptr);
    };
    std::vector<std::string> opened;
    // Catches the URL instead of opening it, so the test can compare the address and no browser
    // starts.
    engine::Network::openUrlHook = [&](const std::string& url) { opened.push_back(url); };
    star->bazaarWebPage = "https://store.example/app/";
    star->packageName = "com.overhawk.game";

    // The main menu's home page asks.
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    MessagePanel* box = prompt();
    ASSERT_TRUE(box);
    EXPECT_FALSE(star->ShouldShowPopup()) << "the visit consumed the flag";
    EXPECT_EQ(box->RetryButton->label()->text, "بعدا");
    EXPECT_EQ(box->OkButton->label()->text, "5 ستاره");
    box->CloseButton->onClick.Raise();  // later
    Seconds(0.3f);
    // Closing the prompt is no answer, so hasGivenRate stays false and the next request for the
    // prompt is honoured.
    EXPECT_FALSE(p.hasGivenRate);
    star->SetShouldShowPopup(true);
    EXPECT_TRUE(star->ShouldShowPopup()) << "after a later win it asks again";

    // Calls the check directly, as the menu is already open and will not be visited again.
    star->CheckForCanShowPopUp();
    Frames(2);
    prompt()->CancelButton->onClick.Raise();  // 1-4 stars
    Seconds(0.3f);
    EXPECT_TRUE(p.hasGivenRate);
    star->SetShouldShowPopup(true);
    EXPECT_FALSE(star->ShouldShowPopup()) << "never again";

    // Takes back the answer just given so that the five-star button can be tried with the same
    // profile.
    p.hasGivenRate = false;
    star->SetShouldShowPopup(true);
    star->CheckForCanShowPopUp();
    Frames(2);
    prompt()->OkButton->onClick.Raise();  // 5 stars
    Seconds(0.3f);
    EXPECT_TRUE(p.hasGivenRate);
    // One URL in all three rounds: closing the prompt and giving 1-4 stars must not open the store
    // page.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://store.example/app/com.overhawk.game") << "no store application: its web page";
    // The hook holds a reference to the local vector, so it has to go before the test returns.
    engine::Network::openUrlHook = nullptr;
}

// Joins a captured log into one text, so a check can search for a phrase without knowing which
// line holds it.
std::string Joined(const std::vector<engine::LogLine>& lines) {
    std::string all;
    for (const auto& l : lines) all += l.text + "\n";
    return all;
}

// A version endpoint on loopback answering `body`; port 0 until started.
class VersionEndpoint {
public:
    // Binds first and listens second. The port is therefore known before the thread starts, and
    // the constructor returns only when the server reports that it runs, so neither a request nor
    // the destructor's stop() can come too early.
    explicit VersionEndpoint(std::string body) : body_(std::move(body)) {
        // The handler keeps a pointer to this object, and so does the thread, so an endpoint has
        // to stay where it was built.
        server_.Get("/version",
                    [this](const httplib::Request&, httplib::Response& res) { res.set_content(body_, "text/plain"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters. listen_after_bind() returns only once the server is stopped, so joining
    // first would wait forever. The join is needed too, since destroying a thread that is still
    // joinable ends the process.
    ~VersionEndpoint() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/version"; }

private:
    std::string body_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Runs the check against answers that are equal, newer, older and no number at all, then against a
// closed port. Only a newer number may hold the page; every other outcome, failures included, has
// to let it go on to state 2.
TEST_F(Menus, TheVersionCheckOffersAnUpdateOnlyForANewerVersion) {
    Host();
    struct Case {
        std::string body;
        int versionCode;
        bool prompt;
        std::string line;
    };
    // The server's number is compared with the build's version code. The second row carries a
    // trailing line break, which must not stop "5" from being read as a number.
    const Case cases[] = {
        {"5", 5, false, "Numbers are equal"},
        {"5\n", 4, true, "Server number is bigger"},
        {"5", 6, false, "Server number is smaller"},
        {"<html><body>offline</body></html>", 5, false, "Response is not a valid integer: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        VersionEndpoint endpoint(c.body);
        auto* page = GameObject::Create("Page")->AddComponent<game::InitialPageLoader>();
        // The address and the version code have to be set before GetNumber() uses them.
        page->url = endpoint.Url();
        page->compareValue = c.versionCode;
        engine::Log::BeginCapture();
        page->GetNumber();
        // An open prompt leaves the state at 0, so the loop has to watch for the prompt as well or
        // it would run all 600 frames. The real 1 ms pause gives the server's thread time to
        // answer, because simulated frames pass far faster than real ones.
        for (int i = 0; i < 600 && page->state == 0 && !page->UpdateShown(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string log = Joined(engine::Log::EndCapture());
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_EQ(page->UpdateShown(), c.prompt);
#ifdef NDEBUG
        if (c.body.front() == '<') {
            EXPECT_EQ(log.find("offline"), std::string::npos) << "a release log keeps the body out";
        }
#endif
        if (c.prompt) {
            EXPECT_EQ(page->state, 0) << "the page waits for the answer";
            MessagePanel* box = page->Prompt();
            EXPECT_EQ(box->RetryButton->label()->text, "بله");
            EXPECT_EQ(box->CancelButton->label()->text, "الان نه");
            box->CancelButton->onClick.Raise();
            // Checked without a frame in between: the answer moves the page on within the press.
            EXPECT_EQ(page->state, 2) << "not now: the page goes on";
        } else {
            EXPECT_EQ(page->state, 2);
        }
        Destroy(page->gameObject());
        // Lets the prompt that was just answered finish closing before the next case looks for its
        // own.
        Seconds(0.3f);
    }

    // Unreachable: nothing listens on the port any more.
    std::string url;
    {
        // The endpoint lives only for this block. Its address outlives it, so the request goes to
        // a port that was valid a moment ago and now has no listener.
        VersionEndpoint gone("5");
        url = gone.Url();
    }
    auto* page = GameObject::Create("Page")->AddComponent<game::InitialPageLoader>();
    page->url = url;
    engine::Log::BeginCapture();
    page->GetNumber();
    // No prompt can be expected here, so the state alone ends the wait.
    for (int i = 0; i < 600 && page->state == 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string log = Joined(engine::Log::EndCapture());
    EXPECT_NE(log.find("Request Error: "), std::string::npos) << log;
    EXPECT_EQ(page->state, 2);
    EXPECT_FALSE(page->UpdateShown());
}

// Goes through the real start-up scene instead of a page built by hand. Saying yes opens the store
// page, and the page must still carry on to the menu.
TEST_F(Menus, AcceptingTheUpdateOpensTheStorePageAndTheMenuStillLoads) {
    VersionEndpoint endpoint("9");
    engine::Network::SetReachableOverride(true);
    // The page is created by the scene load, so its address cannot be set on the object
    // beforehand. The static override reaches it, and TearDown clears it.
    game::InitialPageLoader::urlOverride = endpoint.Url();
    std::vector<std::string> opened;
    engine::Network::openUrlHook = [&](const std::string& u) { opened.push_back(u); };
    auto* build = engine::AssetDatabase::Get<game::EasyBuilder>("EasyBuilder");
    ASSERT_TRUE(build);
    build->BazaarPublisherUrl = "https://store.example/overhawk";
    SceneManager::LoadScene("Startup");
    game::MessagePanel* box = nullptr;
    // Up to 5 s of game time, with a real pause in each frame for the server's answer. The prompt
    // is read through the page, so some other message box would not be taken for it.
    for (int i = 0; i < 60 * 5 && !box; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (auto* p : engine::FindObjectsOfType<game::InitialPageLoader>()) box = p->Prompt();
    }
    ASSERT_TRUE(box) << "version 9 is newer than the build's 1";
    // Taken before the answer, since the player may leave the prompt open for any time. The waits
    // add up to 5 s from here, and the check allows 0.1 s less.
    const float askedAt = Time::time;
    box->RetryButton->onClick.Raise();  // yes
    for (int i = 0; i < 60 * 10 && SceneManager::GetActiveScene().name() != "MainMenu"; ++i) Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    // After the answer: 2 s more, then 1.4 + 0.6 + 1 s of the bar's waits.
    EXPECT_GE(Time::time - askedAt, 4.9f);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://store.example/overhawk") << "the page of the store the build targets";
    engine::Network::openUrlHook = nullptr;
}

TEST_F(Menus, WithoutNetworkTheLoadingPageTakesItsWaitsAndOpensTheMenu) {
    SceneManager::LoadScene("Startup");
    Frames(1);
    auto* page = engine::FindObjectOfType<game::InitialPageLoader>();
    ASSERT_TRUE(page);
    // Negative means that the menu has not been seen yet, and this also ends the loop on the first
    // frame that shows it. The time is compared as it stands, so the check counts on the game
    // clock being near 0 when the start-up scene loads.
    float shownMenuAt = -1.f;
    for (int i = 0; i < 60 * 10 && shownMenuAt < 0.f; ++i) {
        Frames(1);
        if (SceneManager::GetActiveScene().name() == "MainMenu") shownMenuAt = Time::time;
    }
    // The waits add up to 4.4 s (the tweens run alongside them).
    EXPECT_NEAR(shownMenuAt, 4.4f, 0.1f);
    ASSERT_TRUE(PopUpManager::Instance) << "the pop-up host came along";
}

TEST_F(Menus, AChangedSensitivityTurnsTheDroneDifferentlyInTheNextBattle) {
    GameObject::Create("LevelDataSingleton")->AddComponent<game::LevelDataSingleton>();
    // Makes one full round: set the value on the menu, enter level 1, push the look axis for one
    // frame and return how far the drone turned. Fatal asserts cannot be used in a lambda that
    // returns a value, so it checks with EXPECT and guards the pointers itself.
    auto turn = [&](float sensitivity) {
        SceneManager::LoadScene("MainMenu");
        Frames(3);
        game::SettingManagerUi* ui = engine::FindObjectOfType<game::SettingManagerUi>(true);
        EXPECT_TRUE(ui);
        if (ui) ui->ChangeSensitivity(sensitivity);
        EXPECT_EQ(game::Settings::SafeLoad("AimingSensitivity", 0.f), sensitivity) << "stored";
        game::Player::CurrentPlayer->CurrentLevel = 1;
        game::LoadLevel::Load(1);
        // The battle needs some frames to load. The drone's instance marks its arrival, and the
        // limit of 600 frames keeps a failed load from hanging the test.
        for (int i = 0; i < 600 && !game::Drone::instance; ++i) Frames(1);
        Frames(2);
        game::Drone* d = game::Drone::instance.Get();
        EXPECT_TRUE(d);
        if (!d) return 0.f;
        const float before = d->yaw;
        // Held for exactly one frame in both rounds, so the two turns differ by nothing but the
        // sensitivity.
        engine::Input::SetAxis("LookX", 1.f);
        Frames(1);
        engine::Input::SetAxis("LookX", 0.f);
        return d->yaw - before;
    };
    const float slow = turn(0.25f);
    const float fast = turn(0.75f);
    // Needed because the ratio check alone would pass if the drone did not turn at all: 0 is 3
    // times 0.
    EXPECT_NE(slow, 0.f);
    // Turning is proportional to the setting: 0.75 is three times 0.25, with 5 percent of leeway.
    EXPECT_NEAR(fast, 3.f * slow, 0.05f * std::abs(fast));
}

TEST(Flow, OptionsExcludeALevelAndReadAWindowSize) {
    // Flow and level exclude each other, and the parser reports this through its error text. An
    // empty error means that the line was accepted.
    EXPECT_FALSE(app::ParseCommandLine({"--flow", "--level", "2"}).error.empty());
    const auto r = app::ParseCommandLine({"--flow", "--window", "540x960"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.windowWidth, 540);
    EXPECT_EQ(r.options.windowHeight, 960);
    EXPECT_FALSE(app::ParseCommandLine({"--window", "540"}).error.empty());
    // Well formed but too small, so the size is checked as well as its form.
    EXPECT_FALSE(app::ParseCommandLine({"--window", "10x10"}).error.empty());
}

}  // namespace

namespace {

// Changes each control through the widget and looks right away, with no frame between, at the
// store and at the service that acts on it.
TEST_F(Menus, SwitchesAndModesOfTheSettingsScreenAreStoredAndAppliedAtOnce) {
    SceneManager::LoadScene("Startup");  // the settings service lives from the start-up page on
    Frames(1);
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    auto* ui = engine::FindObjectOfType<game::SettingManagerUi>(true);
    ASSERT_TRUE(ui && game::IDeviceSettings::Current());
    float sfx = 0.f;
    ui->SFX->SetIsOn(false);
    // The fallback passed to SafeLoad is the opposite of what is expected, here and in the loads
    // below. A value that was never stored would come back as the fallback and fail the check.
    EXPECT_FALSE(game::Settings::SafeLoad("SFX", true)) << "stored";
    ASSERT_TRUE(engine::AudioMixer::Main().GetFloat("SFX", sfx));
    EXPECT_EQ(sfx, game::AudioManager::kOffDb) << "the mixer hears it at once";
    ui->SFX->SetIsOn(true);
    engine::AudioMixer::Main().GetFloat("SFX", sfx);
    EXPECT_EQ(sfx, game::AudioManager::kOnDb);

    // The dropdown's index is used as the enum's value, so the entries have to stay in the order
    // of the enum.
    ui->Vibration->SetValue(int(game::VibrateMode::Off));
    EXPECT_EQ(game::IDeviceSettings::Current()->GetVibrateMode(), game::VibrateMode::Off);
    EXPECT_EQ(game::Settings::SafeLoad("Vibration", game::VibrateMode::ON), game::VibrateMode::Off);
    ui->InvertY->SetIsOn(true);
    EXPECT_TRUE(game::Settings::SafeLoad("InvertY", false));

    ui->QualityDropdown->SetValue(int(game::Quality::Low));
    auto* service = game::SettingManager::instance.Get();
    ASSERT_TRUE(service);
    EXPECT_EQ(service->Resolution, (game::SettingManager::Size{648, 1152})) << "0.6 of the 1080 x 1920 screen";
    EXPECT_EQ(game::Settings::SafeLoad("Quality", game::Quality::Ultra), game::Quality::Low);
    // The factor applies to both sides, so the shape is kept: 1080 x 2400 at 0.6 gives 648 x 1440.
    EXPECT_EQ(game::SettingManager::Scaled({1080, 2400}, game::Quality::Low), (game::SettingManager::Size{648, 1440}));
}

// Follows the quality setting as far as the frame handed to the renderer, so it also covers the
// link between the settings service and the render system, which the stored value alone would not
// show.
TEST_F(Menus, AChangedQualityChangesTheScenePixelsTheRendererIsGiven) {
    // No drawing backend is set. The test reads the description of the frame that the render
    // system collected, not pixels.
    engine::RenderSystem::SetBackend(nullptr);
    engine::RenderSystem::Install();
    // Steps one frame first, because lastFrame() still describes the frame before the change.
    auto drawnBudget = [] {
        Frames(1);
        return engine::RenderSystem::lastFrame().scenePixelBudget;
    };
    game::Settings::Save();  // the defaults, whatever an earlier case of this run stored
    SceneManager::LoadScene("Startup");
    Frames(1);
    EXPECT_EQ(drawnBudget(), 1280 * 720) << "the default quality keeps the 720p budget";
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    auto* ui = engine::FindObjectOfType<game::SettingManagerUi>(true);
    ASSERT_TRUE(ui);
    ui->QualityDropdown->SetValue(int(game::Quality::Low));
    const int low = drawnBudget();
    EXPECT_EQ(low, game::SettingManager::ScenePixelBudget(game::Quality::Low));
    EXPECT_LT(low, 1280 * 720) << "applied at once, on the next frame";
    ui->QualityDropdown->SetValue(int(game::Quality::High));
    EXPECT_GT(drawnBudget(), 1280 * 720);
    ui->QualityDropdown->SetValue(int(game::Quality::Ultra));
    EXPECT_EQ(drawnBudget(), 0) << "the whole screen";

    // The next battle is drawn with it too.
    ui->QualityDropdown->SetValue(int(game::Quality::Low));
    GameObject::Create("LevelDataSingleton")->AddComponent<game::LevelDataSingleton>();
    game::LoadLevel::Load(1);
    for (int i = 0; i < 600 && !game::Drone::instance; ++i) Frames(1);
    ASSERT_TRUE(game::Drone::instance);
    EXPECT_EQ(drawnBudget(), low);
    // The budget and the installed renderer are global and TearDown does not touch them, so they
    // are put back here.
    engine::RenderSystem::SetScenePixelBudget(0);
    engine::RenderSystem::Uninstall();
}

// Escape always acts on the topmost thing: message box, then page, then the question about
// quitting. A page and a box are opened in that order so that each press has exactly one thing to
// close.
TEST_F(Menus, EscapeClosesTheTopPanelThenAsksAndQuittingSavesTheExitTime) {
    Host();
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::TabManager* tabs = game::TabManager::Instance.Get();
    ASSERT_TRUE(tabs);
    tabs->MissionTab->Press();
    Seconds(0.4f);
    ASSERT_TRUE(tabs->MainPageOpen());
    SceneHelpers::ShowMessage("به زودی!", MessageBoxButtons::Ok);
    Seconds(0.4f);
    // Escape is down for one frame and then released, so each tap is a press of its own. The 0.4 s
    // lets the closing or opening animation finish before the next tap.
    auto tap = [] {
        engine::Input::SetButton("Escape", true);
        Frames(1);
        engine::Input::SetButton("Escape", false);
        Seconds(0.4f);
    };
    tap();
    EXPECT_EQ(SceneHelpers::CheckActivePanelsCount(), 0) << "first the message box";
    EXPECT_TRUE(tabs->MainPageOpen());
    tap();
    EXPECT_FALSE(tabs->MainPageOpen()) << "then the open page";
    tap();
    MessagePanel* ask = engine::FindObjectOfType<MessagePanel>();
    ASSERT_TRUE(ask) << "then it asks before quitting";
    EXPECT_FALSE(Engine::QuitRequested());
    ask->OkButton->onClick.Raise();
    EXPECT_TRUE(Engine::QuitRequested());
    // Frozen only now, so that the exit time can be compared exactly. The quit broadcast is sent
    // by hand, since a test has no main loop that would end and send it.
    engine::WallClock::Freeze(engine::WallClock::FromDate(2027, 1, 3));
    engine::World::Get().BroadcastApplicationQuit();
    EXPECT_EQ(game::Player::CurrentPlayer->LastExitTime, engine::WallClock::FromDate(2027, 1, 3));
}

}  // namespace

namespace {

// The card pages open from the home page's buttons, not from a tab: Escape closes the card's
// preview, then the page, and only then asks before quitting.
TEST_F(Menus, EscapeClosesTheCardPagesPreviewThenThePage) {
    Host();
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    // Puts the card into the profile, so that the preview opened below shows a card the player
    // owns.
    game::Player::CurrentPlayer->AddNewCardToUnlockedCards(1, "Buff_Gun_AirBonus");
    auto tap = [] {
        engine::Input::SetButton("Escape", true);
        Frames(1);
        engine::Input::SetButton("Escape", false);
        Seconds(0.4f);
    };
    // Both pages wake on their first opening; find them asleep.
    game::BuffPage* cards = nullptr;
    game::SupportPage* support = nullptr;
    // Passing true includes inactive objects. SupportPage derives from BuffPage, so the search
    // returns both, and the cast tells them apart.
    for (game::BuffPage* b : engine::FindObjectsOfType<game::BuffPage>(true))
        if (auto* sp = dynamic_cast<game::SupportPage*>(b))
            support = sp;
        else
            cards = b;
    ASSERT_TRUE(cards && support);
    // Both pages go through the same steps as BuffPage pointers; the cast gives the list a single
    // element type. Only the card page has its preview opened, so the support page has to close on
    // the first tap.
    for (game::BuffPage* page : {cards, static_cast<game::BuffPage*>(support)}) {
        SCOPED_TRACE(page == cards ? "cards" : "support");
        page->Open();
        Seconds(0.4f);
        const bool preview = page == cards;
        if (preview) {
            ASSERT_TRUE(page->ShowPreview("Buff_Gun_AirBonus", true));
            tap();
            EXPECT_FALSE(page->preview->gameObject()->activeSelf()) << "first the preview";
            EXPECT_TRUE(page->gameObject()->activeSelf());
        }
        tap();
        EXPECT_FALSE(page->gameObject()->activeSelf()) << "then the page";
        EXPECT_EQ(SceneHelpers::CheckActivePanelsCount(), 0) << "and nothing asks yet";
    }
}

// Runs through the price rules in one sitting, so each step builds on the gold and energy the one
// before it left behind. The toast's text shows which rule applied.
TEST_F(Menus, RefillingAndVipActivationFollowTheirRules) {
    Host();
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    game::MainMenuManager* menu = game::MainMenuManager::Instance.Get();
    ASSERT_TRUE(menu);
    game::Player& p = *game::Player::CurrentPlayer;
    engine::Text* toast = Host()->FloatMessage.Get();

    menu->RefillEnergy(99);
    EXPECT_EQ(toast->text, "ظرفیت انرژی پر است!") << "full: nothing to buy";
    // A refill at full energy is refused before any gold is looked at: the message is about
    // capacity although 10 gold would not pay for it either.
    EXPECT_EQ(p.Gold, 10);
    p.TrySpendEnergy(7);
    menu->RefillEnergy(99);
    EXPECT_EQ(p.Energy, 3) << "10 gold is not enough";
    EXPECT_EQ(toast->text, "طلای کافی نداری!");
    // 10 + 100 gold makes 110, and the refill takes 99 of it, which leaves 11.
    p.TryChangeGoldValue(100, game::ResourceType::shop);
    menu->RefillEnergy(99);
    EXPECT_EQ(p.Energy, 10);
    EXPECT_EQ(p.Gold, 11);
    EXPECT_EQ(toast->text, "انرژی با موفقیت تکمیل شد");

    // VIP with 3 energy refills it for free; with 10 nothing is refilled or paid.
    p.TrySpendEnergy(7);
    menu->EnableVIP();
    EXPECT_TRUE(p.HasVIP());
    EXPECT_EQ(p.Energy, 10);
    // Still 11: the refill that comes with VIP costs nothing.
    EXPECT_EQ(p.Gold, 11);
    Frames(2);
    GameObject* vip = game::Header::Instance->VIPTimerText->transform().Parent()->gameObject();
    EXPECT_TRUE(vip->activeSelf()) << "the header's VIP countdown runs";
    EXPECT_EQ(game::Header::Instance->VIPTimerText->text, "10 روز");
}

}  // namespace

namespace {

// Checks the flying icons by count and time: how many are under way, when the first one arrives,
// and that the overlay canvas lives no longer than its icons.
TEST_F(Menus, AGoldGainFliesItsIconsIntoTheHeaderAndTheirCanvasGoesWithTheLast) {
    Host();
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    int firsts = 0;
    game::Header* h = game::Header::Instance.Get();
    ASSERT_TRUE(h && h->GoldImage);
    game::TweenItems::PlayTween(h->GoldImage->rectTransform(), 3, 80.f, 0.25f, 0.7f, 0.12f, {}, 0.8f, 0.f,
                                [&] { ++firsts; });
    EXPECT_EQ(game::TweenItems::InFlight(), 3);
    ASSERT_TRUE(GameObject::Find("TweenItemsCanvas"));
    // The callback count is read at 0.9, 1.15 and 1.55 s. It has to go from 0 to 1 and stay there
    // while the other two icons land, so the callback belongs to the first arrival only.
    Seconds(0.9f);
    EXPECT_EQ(firsts, 0) << "none has arrived yet";
    Seconds(0.25f);
    EXPECT_EQ(firsts, 1) << "the first arrival calls back, once";
    Seconds(0.4f);
    EXPECT_EQ(game::TweenItems::InFlight(), 0);
    EXPECT_EQ(firsts, 1);
    // The canvas goes in the frame after the last icon, so the test steps once more before looking
    // for it.
    Frames(1);
    EXPECT_FALSE(GameObject::Find("TweenItemsCanvas")) << "the overlay goes with the last icon";

    // Through the profile: an earn on the menu flies 15 of the header's icons.
    game::Player::CurrentPlayer->TryChangeGoldValue(25, game::ResourceType::goal_reward);
    EXPECT_EQ(game::TweenItems::InFlight(), 15);
    Seconds(3.f);
    EXPECT_EQ(game::TweenItems::InFlight(), 0);
    // The new profile's 10 gold plus the 25 earned.
    EXPECT_EQ(h->GoldText->text, "35");
}

// Separates what is stored with a component from what it holds at run time. Stored fields and
// references are copied; the owner object and the link to the target's own Health stay as they
// were.
TEST_F(Menus, CopyValuesTakesTheStoredFieldsOfOneComponentOntoAnotherAndNothingElse) {
    GameObject* tank = GameObject::Create("Tank");
    tank->AddComponent<game::Health>();
    auto* from = tank->AddComponent<game::TargetEntity>();
    from->healthUiOffset = {0.f, 2.5f, 0.f};
    from->DieVFX = engine::TemplateRef{"BigExplosion"};
    from->Type = game::EntityType::Enemy;
    from->TechnicalType = game::EntityTechnicalType::TrackedVehicle;
    from->weaponFilter = game::WeaponFilter::NoGun;
    from->OnDieMessage = "تانک منهدم شد";
    from->SetIsNecessaryToKill(false);
    engine::SceneEvent onDie;
    onDie.target = tank;
    onDie.component = "TargetEntity";
    onDie.method = "Die";
    onDie.argument = engine::Scalar::Of(3);
    from->OnDieCustomEvent.events.push_back(onDie);

    GameObject* copy = GameObject::Create("Copy");
    game::Health* ownHealth = copy->AddComponent<game::Health>();
    auto* to = copy->AddComponent<game::TargetEntity>();
    ASSERT_TRUE(game::ObjectHelpers::CopyValues(from, to));
    EXPECT_EQ(to->healthUiOffset, (engine::Vec3{0.f, 2.5f, 0.f}));
    EXPECT_EQ(to->DieVFX.address, "BigExplosion");
    EXPECT_EQ(to->Type, game::EntityType::Enemy);
    EXPECT_EQ(to->TechnicalType, game::EntityTechnicalType::TrackedVehicle);
    EXPECT_EQ(to->weaponFilter, game::WeaponFilter::NoGun);
    EXPECT_EQ(to->OnDieMessage, "تانک منهدم شد");
    EXPECT_FALSE(to->isNecessaryToKill()) << "a stored field under its content name";
    ASSERT_EQ(to->OnDieCustomEvent.events.size(), 1u);
    EXPECT_EQ(to->OnDieCustomEvent.events[0].target.Get(), tank) << "references keep their target";
    EXPECT_EQ(to->OnDieCustomEvent.events[0].argument, engine::Scalar::Of(3));
    // The source's health link points at the tank. Copying it would tie the copy's life to another
    // object.
    EXPECT_EQ(to->health.Get(), ownHealth) << "run-time state stays the target's own";
    EXPECT_EQ(to->gameObject(), copy);

    // A component holding a reference to another component, copied through a base pointer.
    auto* fader = tank->AddComponent<game::MaterialFader>();
    fader->mesh = tank->AddComponent<engine::MeshRenderer>();
    fader->time = 0.75f;
    auto* other = copy->AddComponent<game::MaterialFader>();
    engine::Component* base = other;
    // The type is named because the two pointers differ and could not be deduced as one. Both
    // arrive as plain components, so the fields copied have to come from the object's real class.
    ASSERT_TRUE(game::ObjectHelpers::CopyValues<engine::Component>(fader, base));
    EXPECT_EQ(other->mesh.Get(), fader->mesh.Get());
    EXPECT_EQ(other->time, 0.75f);

    // Records too: the settings.
    game::Settings a, b;
    a.Quality = game::Quality::Ultra;
    a.AimingSensitivity = 0.9f;
    a.InvertY = true;
    ASSERT_TRUE(game::ObjectHelpers::CopyValues(&a, &b));
    EXPECT_EQ(b.Quality, game::Quality::Ultra);
    EXPECT_EQ(b.AimingSensitivity, 0.9f);
    EXPECT_TRUE(b.InvertY);

    // Refused, with the target left alone: a missing side, or two different classes.
    other->time = 5.f;
    EXPECT_FALSE(game::ObjectHelpers::CopyValues<game::MaterialFader>(nullptr, other));
    EXPECT_FALSE(game::ObjectHelpers::CopyValues<game::MaterialFader>(fader, nullptr));
    // Both sides are components, so this compiles. The refusal comes at run time, from comparing a
    // TargetEntity with a MaterialFader.
    EXPECT_FALSE(game::ObjectHelpers::CopyValues<engine::Component>(to, other));
    EXPECT_EQ(other->time, 5.f);
}

TEST_F(Menus, SmokeScrollerScrollsItsLinesTextureBackwardsInTheDrawnFrame) {
    engine::RenderSystem::SetBackend(nullptr);
    engine::RenderSystem::Install();
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* trail = GameObject::Create("Trail");
    auto* line = trail->AddComponent<engine::LineRenderer>();
    line->positions = {engine::Vec3(0, 0, 5), engine::Vec3(0, 2, 5)};
    line->texture = engine::LineTexture::Smoke;
    auto* scroller = trail->AddComponent<game::SmokeScroller>();
    scroller->lineRenderer = line;
    scroller->speed = 0.25f;
    // Returns 99 when no line was drawn, so an empty frame fails the check instead of passing as
    // an offset of 0.
    auto drawnOffset = [] {
        const auto& lines = engine::RenderSystem::lastFrame().lines;
        return lines.empty() ? engine::Vec2(99.f) : lines[0].uvOffset;
    };
    Frames(60);
    EXPECT_NEAR(drawnOffset().x, -0.25f, 1e-3f) << "a quarter unit in a second, against the line's direction";
    EXPECT_EQ(drawnOffset().y, 0.f);
    Time::timeScale = 0.f;
    Frames(30);
    EXPECT_NEAR(drawnOffset().x, -0.25f, 1e-3f) << "paused smoke stands still";
    Time::timeScale = 1.f;
    // 300 frames are 5 s and add -1.25 to the -0.25 from before. That makes -1.5, and dropping the
    // whole unit leaves -0.5.
    Frames(300);
    EXPECT_NEAR(drawnOffset().x, -0.5f, 1e-3f) << "past a whole unit the offset wraps: the texture repeats";
    engine::RenderSystem::Uninstall();
}

TEST_F(Menus, SmallUtilitiesHideFadeAndForward) {
    GameObject* go = GameObject::Create("Smoke");
    // The delay is set after the component was added, so it has to be read later than that. The
    // two checks at 0.45 s and 0.55 s lie on either side of it.
    go->AddComponent<game::DisableAfterTime>()->TimeToDisable = 0.5f;
    Seconds(0.45f);
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(go->activeSelf());

    GameObject* body = GameObject::Create("Body");
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    // The renderer starts without a material, so one is added for the fader to work on.
    renderer->materials.emplace_back();
    auto* fader = body->AddComponent<game::MaterialFader>();
    fader->mesh = renderer;
    fader->time = 1.f;
    Seconds(2.9f);
    EXPECT_EQ(renderer->material()->color.a, 1.f) << "it waits 3 s after becoming active";
    // 4.1 s in all: the 3 s wait plus the 1 s fade, with a little to spare.
    Seconds(1.2f);
    EXPECT_NEAR(renderer->material()->color.a, 0.f, 0.01f);

    GameObject* ship = GameObject::Create("Ship");
    auto* hull = ship->AddComponent<engine::MeshRenderer>();
    hull->materials.emplace_back();
    auto* sink = ship->AddComponent<game::UnlitParticleMaterialFader>();
    sink->mesh = hull;
    sink->time = 1.f;
    // Unlike the fader above, this one is started by hand and begins without a wait. After 0.55 of
    // its 1 s the alpha has to be about half.
    sink->Fade();
    Seconds(0.55f);
    EXPECT_NEAR(hull->material()->color.a, 0.5f, 0.08f);
    Seconds(0.55f);
    EXPECT_FALSE(ship->activeSelf()) << "hidden once dissolved";

    int contacts = 0;
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->AddComponent<game::TriggerEnterHelper>()->Call = [&](engine::Collider&) { ++contacts; };
    auto* other = GameObject::Create("Other")->AddComponent<engine::SphereCollider>();
    // Calls the trigger handler directly, without a physics step, so this covers only the
    // forwarding to the callback.
    sensor->GetComponent<game::TriggerEnterHelper>()->OnTriggerEnter(*other);
    EXPECT_EQ(contacts, 1);
}

}  // namespace
