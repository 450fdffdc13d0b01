#pragma once
// The tutorial on a screen of the game: holds the guide groups as content, names the screen's
// buttons by object name for the tutorial engine, places the hand and shows the dialog. The main
// menu and the first battle each carry one. In a battle a weapon's shot counts as a press of its
// fire button, whatever fired it (a finger, a key, a gamepad or the pilot).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "engine/ui/UiSystem.h"
#include "screens/Onboarding.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class MenuOnboarding : public Component, public IGuideHost {
public:
    static inline Ref<MenuOnboarding> Instance;

    std::vector<GuideStepGroup> StepGroups;
    Ref<GameObject> TutPointer;  // the hand
    Ref<GameObject> TutDialogPanel;
    Ref<engine::Text> TutDialogText;
    AudioClipRef TutDialogSFX;

    OnboardingManager& Guide() { return *guide_; }
    bool StartGuideGroupByID(const std::string& id);
    // The battle's end: the guide of the battle stops with it.
    void StopGuide();
    // The dialog's close button.
    void HideTutDialogPanel() { HideDialog(); }

    // IGuideHost
    bool IsReachable(const std::string& button) override;
    ScreenRect RectOf(const std::string& button) override;
    Vec2 ScreenSize() override;
    void ShowHand(const HandPlacement& hand) override;
    void HideHand() override;
    bool HasDialogPanel() override { return TutDialogPanel.Get() != nullptr; }
    bool IsDialogVisible() override;
    void ShowDialog(const std::string& text) override;
    void HideDialog() override;
    void ShowPanel(const std::string& panel) override;
    void GuideStarted(const std::string& groupId, bool firstGroup) override;
    void GuideCompleted(const std::string& groupId, bool lastGroup) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "MenuOnboarding"; }
    void Reflect(Fields& f) override;

private:
    engine::Button* FindButton(const std::string& name);
    void Listen();
    void ListenToWeapons();
    void OnBattleEnd(GameResult);

    std::unique_ptr<OnboardingManager> guide_;
    std::vector<std::pair<Ref<engine::Button>, EventToken>> listeners_;
    // Buttons found by name, keyed by the step's own string: the per-frame lookups scan no scene.
    std::vector<std::pair<const std::string*, Ref<engine::Button>>> found_;
    std::vector<engine::RaycastResult> hits_;
    Ref<engine::CanvasGroup> group_;  // a battle's guide layer, faded out while paused
};

}  // namespace game
