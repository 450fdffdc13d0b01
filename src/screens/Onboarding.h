#pragma once
// The tutorial engine: named groups of steps that point a hand at a button, show a dialog or a
// panel, and wait until the player does what they ask. What was seen is kept in the profile,
// so each guide runs once. The groups are content; the screen they run on is behind
// IGuideHost, which names buttons and panels by their object names.

#include <string>
#include <vector>

#include "Common.h"

namespace game {

class Player;

struct GuideStep {
    bool OneTimeOnly = false;    // recorded under StepId and skipped once seen
    std::string StepId;          // may be empty
    std::string PrimaryButton;   // the button the step asks for; empty for none
    std::string FallbackButton;  // pointed at when the primary one cannot be reached
    std::string Dialog;          // tutorial dialog text; empty for none
    bool JustShowPanel = false;  // the step only shows popupPanel
    std::string popupPanel;
    bool WaitForStart = false;
    float StartDelayAmount = 0.f;  // seconds
    void Reflect(Fields& f);
};

struct GuideStepGroup {
    std::string GroupId;
    bool OneTimeOnly = true;
    bool BuySupplyCondition = false;   // runs only with at least 50 gold
    bool UpgradeGunCondition = false;  // runs only when the gun's next upgrade is affordable, below level 3
    bool PerviousGroupsShouldBeSeen = true;
    std::string MainButton;  // watched by a gun-upgrade guide
    std::vector<GuideStep> Steps;
    void Reflect(Fields& f);
};

// A widget's rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

// Where the hand goes on a target: position in screen pixels and rotation about x and y.
struct HandPlacement {
    Vec2 position{0.f, 0.f};
    float rotationX = 0.f, rotationY = 0.f;
};
// The hand sits on the target's corner that faces the middle of the screen: targets in the top
// quarter band (above 0.75 of the height) get it below them, upside down.
HandPlacement PlaceHand(const ScreenRect& target, float screenWidth, float screenHeight);

class IGuideHost {
public:
    virtual ~IGuideHost() = default;
    // The button exists, is visible and nothing covers it.
    virtual bool IsReachable(const std::string& button) = 0;
    virtual ScreenRect RectOf(const std::string& button) = 0;
    virtual Vec2 ScreenSize() = 0;
    virtual void ShowHand(const HandPlacement& hand) = 0;
    virtual void HideHand() = 0;
    virtual bool HasDialogPanel() = 0;
    virtual bool IsDialogVisible() = 0;
    virtual void ShowDialog(const std::string& text) = 0;
    virtual void HideDialog() = 0;
    virtual void ShowPanel(const std::string& panel) = 0;
    // Analytics: "TutID" and, for the first or last group of the list, "Order".
    virtual void GuideStarted(const std::string& groupId, bool firstGroup) = 0;
    virtual void GuideCompleted(const std::string& groupId, bool lastGroup) = 0;
};

class OnboardingManager {
public:
    static constexpr int kSupplyGold = 50;
    static constexpr float kShowDelay = 0.2f;

    std::vector<GuideStepGroup> StepGroups;

    explicit OnboardingManager(IGuideHost& host) : host_(host) {}

    // The group with this id; an id no group has is a content error (logged, false).
    bool StartGuideGroupByID(const std::string& id);
    bool StartGuidedSequence(const GuideStepGroup& group);
    bool StartGuidedSequenceByIndex(int index);
    void StopGuidedSequence();
    bool CheckAllGuidesFinished() const;
    static bool UpgradeGunConditionCheck(Player& player);

    // A press of a button the running step listens to.
    void ButtonPressed(const std::string& button);
    // One frame of the running sequence.
    void Update(float dt);

    bool Running() const { return group_ >= 0; }
    // The running group's id, else empty.
    const std::string& RunningGroupId() const;
    int CurrentStepIndex() const { return step_; }

private:
    void Begin(int group);
    void EnterStep();
    void FinishGroup();
    void CompleteStep();
    void MarkStepOrGroupSeen(const GuideStep& step, const GuideStepGroup& group);
    const GuideStepGroup& Group() const { return StepGroups[size_t(group_)]; }

    IGuideHost& host_;
    int group_ = -1;            // running group's index
    std::string currentGroup_;  // the last group started, kept after it ends
    int step_ = -1;
    float delay_ = 0.f;        // start delay left
    float dialogWait_ = -1.f;  // time since the dialog became due; -1 idle
    float panelWait_ = -1.f;
    bool dialogShown_ = false;
    bool panelShown_ = false;
    std::string pressed_;
};

// Watches the active scene from the start-up scene on, across every scene change: ends the
// first-launch period at the fourth change of a run and starts the first battle's guide.
class Globals : public Component {
public:
    static inline Ref<Globals> Instance;
    static inline int SceneChangesAmount = 0;  // never reset within a run
    static constexpr int kFirstLaunchChanges = 3;
    static constexpr const char* kFirstLevelGuide = "start_the_first_level";
    static constexpr const char* kFirstBattleGuide = "first_time_mission_entering";

    // One change of the active scene; true when the first battle's guide
    // ("first_time_mission_entering") should start.
    static bool OnActiveSceneChanged(const std::string& scene, Player& player);
    // A player who has won the first level, by whatever road, is out of the first launch: its
    // guide is recorded as seen and the period ends. Called at every scene change and when the
    // menu opens.
    static void SettleFirstLaunch(Player& player);

    void Awake() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "Globals"; }

private:
    EventToken token_ = 0;
    const engine::Scene* bornIn_ = nullptr;  // until the first change: the scene being built
};

}  // namespace game
