// The tutorial engine on a recorded screen: group order and the once-only rule, the gold and
// gun-upgrade conditions, fallback presses, dialog steps, the hand's corner, the first-launch
// period.
#include <set>

#include "profile_Fixture.h"
#include "screens/Onboarding.h"

namespace game::testing {
namespace {

// Stands in for the screen. A test sets reachable, rects and dialogVisible to say what the player
// sees, and the guide's answers land in hand, handShown and calls. The two Hide methods leave no
// entry in calls, so calls.back() stays the last start, end, dialog or panel.
class RecordingGuideHost : public IGuideHost {
public:
    std::set<std::string> reachable;
    std::map<std::string, ScreenRect> rects;
    bool dialogVisible = false;
    std::vector<std::string> calls;
    bool handShown = false;
    HandPlacement hand;

    bool IsReachable(const std::string& b) override { return reachable.count(b) > 0; }
    // operator[] adds a default rectangle for a button the test gave none, so asking for its place
    // never fails.
    ScreenRect RectOf(const std::string& b) override { return rects[b]; }
    Vec2 ScreenSize() override { return {1000.f, 2000.f}; }
    void ShowHand(const HandPlacement& h) override {
        hand = h;
        handShown = true;
    }
    void HideHand() override { handShown = false; }
    bool HasDialogPanel() override { return true; }
    bool IsDialogVisible() override { return dialogVisible; }
    void ShowDialog(const std::string& text) override {
        // Stays true until HideDialog or the test clears it; a test plays the player closing the
        // dialog by writing false.
        dialogVisible = true;
        calls.push_back("dialog " + text);
    }
    void HideDialog() override { dialogVisible = false; }
    void ShowPanel(const std::string& panel) override { calls.push_back("panel " + panel); }
    void GuideStarted(const std::string& id, bool first) override {
        // The flag becomes a suffix, so one string comparison checks both the id and whether the
        // group counted as first.
        calls.push_back("start " + id + (first ? " FirstTut" : ""));
    }
    void GuideCompleted(const std::string& id, bool last) override {
        calls.push_back("end " + id + (last ? " LastTut" : ""));
    }
};

// Sets the two buttons and leaves the rest at GuideStep's defaults; a test that wants a one-time
// or delayed step changes the returned value.
GuideStep Press(std::string button, std::string fallback = "") {
    GuideStep s;
    s.PrimaryButton = std::move(button);
    s.FallbackButton = std::move(fallback);
    return s;
}

// Names no button, so closing the dialog is what ends such a step.
GuideStep Say(std::string text) {
    GuideStep s;
    s.Dialog = std::move(text);
    return s;
}

class OnboardingTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The list order matters: upgrade_weapon is refused until this group has been seen. Its
        // steps are 0 the dialog, 1 Mission and 2 Start.
        GuideStepGroup first{
            "start_the_first_level", true, false, false, true, "", {Say("سلام"), Press("Mission"), Press("Start")}};
        GuideStepGroup upgrade{"upgrade_weapon", true, false, true, true, "Upgrade", {Press("Upgrade")}};
        GuideStepGroup supply{"buy_first_supply_drop", true, true, false, true, "", {Press("Store"), Press("Buy")}};
        guide.StepGroups = {first, upgrade, supply};
        // "Hidden" is left out on purpose: the fallback test needs a primary button that cannot be
        // reached.
        for (const char* b : {"Mission", "Start", "Upgrade", "Store", "Buy", "Home"}) host.reachable.insert(b);
    }

    // With the default dt, ten frames make one second of guide time.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) guide.Update(dt);
    }

    // Must stay above guide, which is built from a reference to it: members are constructed in the
    // order they are declared.
    RecordingGuideHost host;
    OnboardingManager guide{host};
};

TEST_F(OnboardingTest, AGroupRunsItsStepsInOrderOnceAndIsKeptInTheProfile) {
    EXPECT_FALSE(guide.StartGuideGroupByID("upgrade_weapon")) << "an earlier group is not seen yet";
    ASSERT_TRUE(guide.StartGuideGroupByID("start_the_first_level"));
    Frames(1);
    EXPECT_TRUE(host.calls.empty() || host.calls.back() != "dialog سلام") << "the dialog waits a moment";
    // One frame (0.1 s) was too early for the dialog; by the fourth (0.4 s) it must be up.
    Frames(3);
    EXPECT_EQ(host.calls.back(), "dialog سلام");
    // This press is not saved for later either: once the dialog closes, step 1 still waits for
    // Mission to be pressed again.
    guide.ButtonPressed("Mission");
    Frames(3);
    EXPECT_EQ(guide.CurrentStepIndex(), 0) << "a dialog step ends only when the dialog is closed";
    host.dialogVisible = false;
    Frames(1);
    EXPECT_EQ(guide.CurrentStepIndex(), 1);
    guide.ButtonPressed("Start");  // the wrong button
    Frames(2);
    EXPECT_EQ(guide.CurrentStepIndex(), 1);
    guide.ButtonPressed("Mission");
    Frames(1);
    EXPECT_EQ(guide.CurrentStepIndex(), 2);
    guide.ButtonPressed("Start");
    Frames(1);
    EXPECT_FALSE(guide.Running());
    EXPECT_FALSE(host.handShown);
    EXPECT_EQ(host.calls.front(), "start start_the_first_level FirstTut");
    EXPECT_EQ(host.calls.back(), "end start_the_first_level");
    EXPECT_TRUE(Stored().SeenOnboardingSteps.count("start_the_first_level"));
    // Never again, in this run or the next.
    EXPECT_FALSE(guide.StartGuideGroupByID("start_the_first_level"));
    // A new manager with the same groups shares none of guide's own state, so its refusal has to
    // come from the profile.
    Relaunch();
    OnboardingManager again{host};
    again.StepGroups = guide.StepGroups;
    EXPECT_FALSE(again.StartGuideGroupByID("start_the_first_level"));
    // An unknown id is refused with the same false as a group already seen.
    EXPECT_FALSE(again.StartGuideGroupByID("no_such_group"));
}

TEST_F(OnboardingTest, TheFallbackButtonGetsTheHandButNeverCompletesTheStep) {
    guide.StepGroups = {GuideStepGroup{"g", true, false, false, true, "", {Press("Hidden", "Home")}}};
    ASSERT_TRUE(guide.StartGuideGroupByID("g"));
    host.rects["Home"] = {100.f, 100.f, 200.f, 100.f};
    Frames(1);
    EXPECT_TRUE(host.handShown) << "the primary button is out of reach: the hand goes to the fallback";
    guide.ButtonPressed("Home");
    Frames(3);
    EXPECT_TRUE(guide.Running());
    host.reachable.erase("Home");
    Frames(1);
    EXPECT_FALSE(host.handShown) << "no reachable target, no hand";
    // Completes the step although "Hidden" never became reachable: reach decides where the hand
    // goes, not which press counts.
    guide.ButtonPressed("Hidden");
    Frames(1);
    EXPECT_FALSE(guide.Running());
}

TEST_F(OnboardingTest, TheSupplyGuideNeedsFiftyGoldAndTheUpgradeGuideAnAffordableGunBelowLevelThree) {
    // Without this mark the upgrade group would be refused for its order, before its cash
    // condition matters.
    p->MarkOnboardingSeen("start_the_first_level");
    p->Cash = 49;  // the gun's first upgrade costs 50
    // True means the request was accepted, not that the guide is running; the group may end within
    // the same call.
    EXPECT_TRUE(guide.StartGuideGroupByID("upgrade_weapon"));
    EXPECT_FALSE(guide.Running()) << "cannot pay: ends at once";
    EXPECT_FALSE(p->HasSeenOnboarding("upgrade_weapon")) << "and is tried again later";
    p->CurrentLevel = 3;
    OnboardingManager fresh{host};
    fresh.StepGroups = guide.StepGroups;
    EXPECT_TRUE(fresh.StartGuideGroupByID("upgrade_weapon"));
    EXPECT_FALSE(fresh.Running());
    EXPECT_TRUE(p->HasSeenOnboarding("upgrade_weapon")) << "at level 3 it counts as seen unshown";

    // Both earlier groups are marked seen by now, so gold alone decides. With 49 the group ends at
    // once, and as the last in the list it gets LastTut; with 50 it starts and stays running.
    for (int gold : {49, 50}) {
        SCOPED_TRACE(gold);
        p->Gold = gold;
        OnboardingManager m{host};
        m.StepGroups = guide.StepGroups;
        EXPECT_TRUE(m.StartGuideGroupByID("buy_first_supply_drop"));
        EXPECT_EQ(m.Running(), gold >= 50);
        EXPECT_FALSE(p->HasSeenOnboarding("buy_first_supply_drop"));
        EXPECT_EQ(host.calls.back(), gold >= 50 ? "start buy_first_supply_drop" : "end buy_first_supply_drop LastTut");
    }
}

TEST_F(OnboardingTest, AOneTimeStepIsSkippedOnceSeenAndADelayedStepWaits) {
    GuideStep once = Press("Store");
    once.OneTimeOnly = true;
    once.StepId = "store_step";
    GuideStep later = Press("Buy");
    later.WaitForStart = true;
    later.StartDelayAmount = 1.f;
    guide.StepGroups = {GuideStepGroup{"g", true, false, false, true, "", {once, later}}};
    p->MarkOnboardingSeen("store_step");
    ASSERT_TRUE(guide.StartGuideGroupByID("g"));
    // No frame has run yet: the seen step is passed over while the group starts.
    EXPECT_EQ(guide.CurrentStepIndex(), 1);
    guide.ButtonPressed("Buy");
    Frames(5);
    EXPECT_TRUE(guide.Running()) << "presses before the step starts do not count";
    // Makes 1.1 s in all, one frame past the 1 s delay, so rounding in the sum of 0.1 s steps
    // cannot matter.
    Frames(6);
    guide.ButtonPressed("Buy");
    Frames(1);
    EXPECT_FALSE(guide.Running());
}

TEST(HandPlacement, TheHandTakesTheCornerFacingTheScreensMiddle) {
    struct Case {
        float x, y;  // target's bottom-left; the target is 100 × 40 on a 1000 × 2000 screen
        float hx, hy, rx, ry;
    };
    // The point lies 15% in from the side and 25% in from the top or bottom edge: for x 800 and y
    // 1800 that is 800 + 15 and 1800 + 10. A target in the top band turns the hand 180 about X,
    // one on the left turns it 180 about Y.
    const Case cases[] = {
        {800.f, 1800.f, 815.f, 1810.f, 180.f, 0.f},    // top band, right: bottom-left corner
        {100.f, 1800.f, 185.f, 1810.f, 180.f, 180.f},  // top band, left: bottom-right
        {800.f, 200.f, 815.f, 230.f, 0.f, 0.f},        // below, right: top-left
        {100.f, 200.f, 185.f, 230.f, 0.f, 180.f},      // below, left: top-right
        // Top-right quarter but under the band (centre at 0.6 of the height): top-left, upright.
        {800.f, 1180.f, 815.f, 1210.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const HandPlacement h = PlaceHand({c.x, c.y, 100.f, 40.f}, 1000.f, 2000.f);
        EXPECT_FLOAT_EQ(h.position.x, c.hx);
        EXPECT_FLOAT_EQ(h.position.y, c.hy);
        EXPECT_EQ(h.rotationX, c.rx);
        EXPECT_EQ(h.rotationY, c.ry);
    }
}

TEST_F(OnboardingTest, TheFirstLaunchPeriodEndsAtTheFourthSceneChangeOfARun) {
    // The counter is static and outlives a test, so it is set to zero here and again at the end.
    Globals::SceneChangesAmount = 0;
    EXPECT_FALSE(Globals::OnActiveSceneChanged("MainMenu", *p));
    EXPECT_FALSE(Globals::OnActiveSceneChanged("Loader", *p));
    // The third change is still inside the period, and entering a level then is what returns true.
    EXPECT_TRUE(Globals::OnActiveSceneChanged("Level 1", *p)) << "the first battle's guide";
    EXPECT_TRUE(p->isFirstLaunch);
    EXPECT_FALSE(Globals::OnActiveSceneChanged("MainMenu", *p));
    EXPECT_FALSE(p->isFirstLaunch);
    EXPECT_FALSE(Stored().isFirstLaunch);
    // The same scene name as the third change, but the period is over, so no guide is asked for.
    EXPECT_FALSE(Globals::OnActiveSceneChanged("Level 1", *p));
    Globals::SceneChangesAmount = 0;
}

}  // namespace
}  // namespace game::testing
