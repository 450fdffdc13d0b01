/*
 * Runs the guides that lead a new player through the screens, and ends the first launch as scenes
 * change. A guide is a group of steps: StartGuidedSequence checks whether it may start, Begin
 * tests its conditions, and EnterStep picks the next step or finishes the group. Update then
 * drives the current step each frame through the host, which shows the hand, dialogs and panels,
 * while ButtonPressed leaves a press for Update to consume. Globals outlives the scenes, counts
 * their changes and starts the first battle's guide in "Level 1". Seen groups and steps are
 * recorded in the player's profile.
 */
#include "screens/Onboarding.h"

#include "engine/core/SceneManager.h"
#include "profile/Player.h"
#include "screens/MenuOnboarding.h"

namespace game {

void GuideStep::Reflect(Fields& f) {
    f("OneTimeOnly", OneTimeOnly);
    f("StepId", StepId);
    f("PrimaryButton", PrimaryButton);
    f("FallbackButton", FallbackButton);
    f("Dialog", Dialog);
    f("JustShowPanel", JustShowPanel);
    f("popupPanel", popupPanel);
    f("WaitForStart", WaitForStart);
    f("StartDelayAmount", StartDelayAmount);
}

void GuideStepGroup::Reflect(Fields& f) {
    f("GroupId", GroupId);
    f("OneTimeOnly", OneTimeOnly);
    f("BuySupplyCondition", BuySupplyCondition);
    f("UpgradeGunCondition", UpgradeGunCondition);
    f("PerviousGroupsShouldBeSeen", PerviousGroupsShouldBeSeen);
    f("MainButton", MainButton);
    f("Steps", Steps);
}

// Puts the hand inside the target, 15% from the side edge nearer the screen's middle and 25% from
// the top or bottom edge. Y grows upwards; a target centred in the top quarter gets the hand at
// its lower edge, flipped about X. On a 1000 x 800 screen, a target at (800, 100) sized 100 x 50
// has its centre at (850, 125), so the hand goes to (815, 137.5) without rotation.
HandPlacement PlaceHand(const ScreenRect& t, float screenWidth, float screenHeight) {
    const float cx = t.x + t.width * 0.5f;
    const float cy = t.y + t.height * 0.5f;
    const bool upper = cy > 0.75f * screenHeight;
    const bool right = cx > 0.5f * screenWidth;
    HandPlacement h;
    const float left = t.x, rightX = t.x + t.width, bottom = t.y, top = t.y + t.height;
    if (upper) {
        h.position = right ? Vec2{left + 0.15f * t.width, bottom + 0.25f * t.height}
                           : Vec2{rightX - 0.15f * t.width, bottom + 0.25f * t.height};
        h.rotationX = 180.f;
        h.rotationY = right ? 0.f : 180.f;
    } else {
        h.position = right ? Vec2{left + 0.15f * t.width, top - 0.25f * t.height}
                           : Vec2{rightX - 0.15f * t.width, top - 0.25f * t.height};
        h.rotationX = 0.f;
        h.rotationY = right ? 0.f : 180.f;
    }
    return h;
}

const std::string& OnboardingManager::RunningGroupId() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return group_ >= 0 ? Group().GroupId : none;
}

// An unknown id is logged, while a known group that may not start now returns false without a
// message.
bool OnboardingManager::StartGuideGroupByID(const std::string& id) {
    for (const GuideStepGroup& g : StepGroups)
        if (g.GroupId == id) return StartGuidedSequence(g);
    Log::Error("No guide group with the id '{}'", id);
    return false;
}

bool OnboardingManager::StartGuidedSequenceByIndex(int index) {
    if (index < 0 || size_t(index) >= StepGroups.size()) return false;
    return StartGuidedSequence(StepGroups[size_t(index)]);
}

// All refusals come before StopGuidedSequence, so a refused request leaves the running guide
// alone. The group's position matters: with PerviousGroupsShouldBeSeen, the group at index 2 needs
// those at 0 and 1 to be seen.
bool OnboardingManager::StartGuidedSequence(const GuideStepGroup& group) {
    Player* p = Player::CurrentPlayer;
    if (!p || p->HasSeenOnboarding(group.GroupId) || group.GroupId == currentGroup_) return false;
    int index = -1;
    for (size_t i = 0; i < StepGroups.size(); ++i)
        if (&StepGroups[i] == &group || StepGroups[i].GroupId == group.GroupId) {
            index = int(i);
            break;
        }
    if (index < 0) return false;
    if (group.PerviousGroupsShouldBeSeen)
        for (int i = 0; i < index; ++i)
            if (!p->HasSeenOnboarding(StepGroups[size_t(i)].GroupId)) return false;
    StopGuidedSequence();
    currentGroup_ = group.GroupId;
    Begin(index);
    return true;
}

// The host hears GuideStarted before the conditions are tested, so each early way out also reports
// GuideCompleted. step_ starts at -1 because EnterStep advances before it looks.
void OnboardingManager::Begin(int index) {
    group_ = index;
    step_ = -1;
    host_.GuideStarted(Group().GroupId, index == 0);
    Player& p = *Player::CurrentPlayer;
    const GuideStepGroup& g = Group();
    if (g.OneTimeOnly && p.HasSeenOnboarding(g.GroupId)) return FinishGroup();
    // From level 3 on the upgrade guide is marked as seen for good, unlike the two conditions
    // below, which leave no mark.
    if (g.UpgradeGunCondition && p.CurrentLevel >= 3) {
        p.MarkOnboardingSeen(g.GroupId);
        return FinishGroup();
    }
    if (g.BuySupplyCondition && p.Gold < kSupplyGold) {
        // Not recorded: the guide is tried again at its next trigger.
        group_ = -1;
        host_.GuideCompleted(g.GroupId, index + 1 == int(StepGroups.size()));
        return;
    }
    if (g.UpgradeGunCondition && !UpgradeGunConditionCheck(p)) {
        group_ = -1;
        host_.GuideCompleted(g.GroupId, index + 1 == int(StepGroups.size()));
        return;
    }
    EnterStep();
}

void OnboardingManager::EnterStep() {
    Player& p = *Player::CurrentPlayer;
    const GuideStepGroup& g = Group();
    // Steps already seen are skipped: from -1, with step 0 seen and step 1 not, it stops at 1.
    // Running past the last step, or having no steps, finishes the group.
    for (++step_; size_t(step_) < g.Steps.size(); ++step_) {
        const GuideStep& s = g.Steps[size_t(step_)];
        if (s.OneTimeOnly && p.HasSeenOnboarding(s.StepId)) continue;
        if (g.UpgradeGunCondition && p.CurrentLevel > 2) break;
        delay_ = s.WaitForStart && s.StartDelayAmount > 0.f ? s.StartDelayAmount : 0.f;
        // A wait of -1 means not due yet; Update sets it to 0 on the first frame it is due and
        // counts from there.
        dialogWait_ = panelWait_ = -1.f;
        dialogShown_ = panelShown_ = false;
        pressed_.clear();
        return;
    }
    FinishGroup();
}

void OnboardingManager::FinishGroup() {
    Player& p = *Player::CurrentPlayer;
    const GuideStepGroup& g = Group();
    const int index = group_;
    if (g.OneTimeOnly && !g.GroupId.empty()) p.MarkOnboardingSeen(g.GroupId);
    // The running state is cleared before the host is told, so a guide it starts in answer isn't
    // cleared by this one's ending. The index was copied for the same call.
    group_ = -1;
    step_ = -1;
    host_.HideHand();
    host_.GuideCompleted(g.GroupId, index + 1 == int(StepGroups.size()));
}

// Breaks a guide off: nothing is marked as seen and the host gets no GuideCompleted.
void OnboardingManager::StopGuidedSequence() {
    if (group_ < 0) return;
    group_ = -1;
    step_ = -1;
    host_.HideHand();
    if (host_.HasDialogPanel() && host_.IsDialogVisible()) host_.HideDialog();
}

// Without a player the answer is false as soon as there is a group; without groups it is true.
bool OnboardingManager::CheckAllGuidesFinished() const {
    const Player* p = Player::CurrentPlayer;
    for (const GuideStepGroup& g : StepGroups)
        if (!p || !p->HasSeenOnboarding(g.GroupId)) return false;
    return true;
}

bool OnboardingManager::UpgradeGunConditionCheck(Player& player) {
    return player.Cash >= player.gunData.GetUpgradeCost();
}

// The press is only remembered here and acted on in the next Update. Presses during the start
// delay, or on buttons the step doesn't name, are ignored, and a later press replaces an earlier
// one.
void OnboardingManager::ButtonPressed(const std::string& button) {
    if (group_ < 0 || step_ < 0 || delay_ > 0.f || button.empty()) return;
    const GuideStep& s = Group().Steps[size_t(step_)];
    if (button == s.PrimaryButton || button == s.FallbackButton) pressed_ = button;
}

// A step that isn't one-time, or has no id, marks its whole group instead, and StartGuidedSequence
// refuses the group from then on.
void OnboardingManager::MarkStepOrGroupSeen(const GuideStep& step, const GuideStepGroup& group) {
    Player& p = *Player::CurrentPlayer;
    p.MarkOnboardingSeen(step.OneTimeOnly && !step.StepId.empty() ? step.StepId : group.GroupId);
    Player::SavePlayer();
}

void OnboardingManager::CompleteStep() {
    EnterStep();
}

void OnboardingManager::Update(float dt) {
    if (group_ < 0 || step_ < 0) return;
    // The frame that uses up the delay still does nothing else: with 0.5 s and frames of 0.2 s,
    // three frames pass and the step acts on the fourth.
    if (delay_ > 0.f) {
        delay_ -= dt;
        return;
    }
    const GuideStepGroup& g = Group();
    const GuideStep& s = g.Steps[size_t(step_)];
    Player& p = *Player::CurrentPlayer;

    // 1. The hand on the first reachable target.
    const std::string* target = nullptr;
    if (!s.PrimaryButton.empty() && host_.IsReachable(s.PrimaryButton))
        target = &s.PrimaryButton;
    else if (!s.FallbackButton.empty() && host_.IsReachable(s.FallbackButton))
        target = &s.FallbackButton;
    if (target) {
        const Vec2 screen = host_.ScreenSize();
        host_.ShowHand(PlaceHand(host_.RectOf(*target), screen.x, screen.y));
    } else {
        host_.HideHand();
    }

    // 2, 3. The dialog and the panel, each a moment after they became due.
    if (!s.Dialog.empty() && !dialogShown_ && host_.HasDialogPanel() && !host_.IsDialogVisible()) {
        dialogWait_ = dialogWait_ < 0.f ? 0.f : dialogWait_ + dt;
        if (dialogWait_ >= kShowDelay) {
            host_.ShowDialog(s.Dialog);
            dialogShown_ = true;
        }
        return;
    }
    if (s.JustShowPanel && !panelShown_ && !s.popupPanel.empty()) {
        panelWait_ = panelWait_ < 0.f ? 0.f : panelWait_ + dt;
        if (panelWait_ >= kShowDelay) {
            host_.ShowPanel(s.popupPanel);
            panelShown_ = true;
        }
        return;
    }

    // 4. A dialog-only step ends when the player has closed its dialog.
    if (!s.Dialog.empty() && s.PrimaryButton.empty() && !s.JustShowPanel) {
        // dialogShown_ is needed as well, since a dialog that hasn't opened yet is just as
        // invisible as a closed one.
        if (dialogShown_ && !host_.IsDialogVisible()) {
            MarkStepOrGroupSeen(s, g);
            CompleteStep();
        }
        return;
    }
    // 5. A step with a button ends when that button is pressed.
    if (!s.PrimaryButton.empty()) {
        // The main button is tested first: once the player's cash covers the upgrade, its press is
        // dropped even when it is also the step's primary button. A press on the fallback button
        // is dropped in the last branch; it doesn't end the step, and the hand moves to the
        // primary button when that becomes reachable.
        if (g.UpgradeGunCondition && UpgradeGunConditionCheck(p) && !g.MainButton.empty() && pressed_ == g.MainButton) {
            pressed_.clear();
        } else if (!pressed_.empty() && pressed_ == s.PrimaryButton) {
            if (s.OneTimeOnly && !s.StepId.empty()) p.MarkOnboardingSeen(s.StepId);
            // The player did what the text asked: it gives way to the next step's.
            if (dialogShown_ && host_.IsDialogVisible()) host_.HideDialog();
            return CompleteStep();
        } else {
            pressed_.clear();
        }
    }
    // 6. A panel-only step ends once its panel is up.
    if (s.JustShowPanel && panelShown_) {
        MarkStepOrGroupSeen(s, g);
        CompleteStep();
    }
}

void Globals::Awake() {
    // A newer watcher replaces the earlier one (the start-up scene may open again).
    if (Globals* old = Instance.Get(); old && old != this) Destroy(old->gameObject());
    Instance = this;
    DontDestroyOnLoad(gameObject());
    // The opening of the scene this watcher is built in (the start-up scene) is not a change it
    // watches: start-up -> menu -> loader -> level 1 are the changes 1 to 3.
    bornIn_ = &SceneManager::GetActiveScene();
    token_ = SceneManager::activeSceneChanged.Add([this](const std::string&, engine::Scene& scene) {
        // The scene is compared by address, and the address is forgotten at the first event, so a
        // later scene that happens to reuse it isn't mistaken for the first.
        const bool own = &scene == bornIn_;
        bornIn_ = nullptr;
        if (own) return;
        Player* p = Player::CurrentPlayer;
        if (!p || !OnActiveSceneChanged(scene.name(), *p)) return;
        // The new scene is built and awake: its guide host is the current one.
        if (MenuOnboarding* host = MenuOnboarding::Instance.Get())
            host->StartGuideGroupByID(kFirstBattleGuide);
        else
            Log::Error("Scene '{}' has no guide for '{}'", scene.name(), kFirstBattleGuide);
    });
}

void Globals::OnDestroy() {
    // The handler captures this, so it has to be removed before the watcher is gone. Instance may
    // already name the newer watcher and is then left alone.
    SceneManager::activeSceneChanged.Remove(token_);
    if (Instance.Get() == this) Instance = nullptr;
}

// Settling comes before the result is read, so a player past level 1 who enters "Level 1" again
// gets false and no guide.
bool Globals::OnActiveSceneChanged(const std::string& scene, Player& player) {
    ++SceneChangesAmount;
    if (SceneChangesAmount > kFirstLaunchChanges && player.isFirstLaunch) {
        player.setFirstLaunchState();
        Player::SavePlayer();
    }
    SettleFirstLaunch(player);
    return scene == "Level 1" && player.isFirstLaunch;
}

// Safe to repeat at each scene change: once the first launch is over, only the guide's mark is set
// again.
void Globals::SettleFirstLaunch(Player& player) {
    // A level won outside the front door (a battle started on its own) counts no scene changes;
    // a player past the first level is past the first launch and its guide all the same.
    if (player.CurrentLevel <= 1) return;
    Player::SaveBatch batch;
    player.MarkOnboardingSeen(kFirstLevelGuide);
    if (player.isFirstLaunch) {
        player.setFirstLaunchState();
        Player::SavePlayer();
    }
}

}  // namespace game
