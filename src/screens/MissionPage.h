#pragma once
// The mission page: a numbered button for every level reached, the selected level's number,
// name and completion, its preview (the enemy kinds it brings) or its goals, and the start
// button, which pays one energy point and loads the level.

#include <string_view>
#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace game {

class LevelButton : public Component {
public:
    int32_t LevelNumber = 0;
    Ref<engine::Text> NumberText;
    Ref<GameObject> Badge;  // the level's complete goals not yet claimed, counted
    Ref<engine::Text> BadgeText;

    void Press();
    void Awake() override;

    std::string_view ClassName() const override { return "LevelButton"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

class MissionPage : public Component {
public:
    static inline Ref<MissionPage> Instance;

    TemplateRef LevelButtonPrefab;
    Ref<GameObject> LevelButtonsParent;
    Ref<engine::Text> LevelNumberText;
    Ref<engine::Text> LevelNameText;
    Ref<engine::Slider> ProgressBar;
    Ref<engine::Text> ProgressText;
    Ref<engine::Button> StartButton;
    AudioClipRef EnergySpendSfx;
    Color normalColor{0.16f, 0.45f, 0.75f, 1.f};
    Color selectedLevelColor{0.95f, 0.7f, 0.15f, 1.f};
    Color selectionColor{0.95f, 0.7f, 0.15f, 1.f};  // the goals button while the goals are open
    // The goals panel and the level's preview share the page's lower part: the goals button
    // switches between them, the preview first.
    Ref<engine::CanvasGroup> GoalsPanel;
    Ref<GameObject> PreviewPanel;
    Ref<engine::Button> GoalsButton;
    AudioClipRef ShowSfx, HideSfx;
    bool isOpen = false;

    int32_t SelectedLevelNumber = 1;
    bool LevelIsLoading = false;
    Event<> onStartMission;

    void SetLevelNumbers();
    void SetLevelInfoUI(int level);
    void ChangeSelectedLevelNumber(int level);
    // The badge of button `index` (level index + 1): its claimable goals, hidden at none.
    void SetLevelButtonNotif(int index);
    void DisableLevelButtonNotif(int index);
    static bool LevelExists(int level);
    void LoadLevel();
    void LoadSelectedLevelInvoke();
    void ShowComingSoonMessage(const std::string& content);
    // On a first launch, the first level's guide (the home page asks for it too).
    void StartGuides();
    void ToggleGoalsPanel();
    // Opens or closes the goals without the sound and the fade (page start, debug views).
    void SetGoalsPanelOpen(bool open);
    const std::vector<Ref<LevelButton>>& Buttons() const { return buttons_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "MissionPage"; }
    void Reflect(Fields& f) override;

private:
    std::vector<Ref<LevelButton>> buttons_;
    Color goalsButtonColor_{1.f};  // its own colour, while the goals are closed
    bool wired_ = false;
};

}  // namespace game
