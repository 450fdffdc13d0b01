#pragma once
// The mission page's goal rows: up to three goals of the level on show with their progress and
// claim buttons, the claimable badge, the summary "10/n" and the final reward of a level whose
// ten goals were all claimed. Claims go through the mission rules, so each pays once.

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class LevelData;
struct Goal;
struct GoalData;

class GoalUI : public Component {
public:
    Ref<engine::Text> DescriptionText;
    Ref<engine::Slider> ProgressBar;
    Ref<engine::Text> PercentText;
    Ref<engine::Button> RewardButton;
    Ref<GameObject> Content;  // the row's parts
    Ref<GameObject> Empty;    // shown for a level that does not exist yet

    int32_t Order = 0;         // the goal on show; 0 for none
    float naturalWidth = 0.f;  // the row's width as built, before a claim narrows it away

    void Awake() override;
    std::string_view ClassName() const override { return "GoalUI"; }
    void Reflect(Fields& f) override;
};

class UIGoalManager : public Component {
public:
    static inline Ref<UIGoalManager> Instance;

    std::vector<Ref<GoalUI>> goalUIs;
    Ref<engine::Button> FinalRewardButton;
    Ref<engine::Slider> FinalRewardBar;
    Ref<engine::Text> FinalRewardText;
    Ref<GameObject> ClaimableBadge;
    Ref<engine::Text> ClaimableText;
    Ref<engine::Text> SummaryText;
    Ref<GameObject> CompletedMark;
    Ref<GameObject> Blocker;  // over the rows of a level that does not exist yet
    Color DisabledColor{0.35f, 0.38f, 0.42f, 1.f};
    Color RewardColor{0.2f, 0.8f, 0.35f, 1.f};

    // The supply drop (a SupplyDrops entry) the final reward opens for free.
    static constexpr const char* kFinalRewardDrop = "MissionFinalReward";
    std::string FinalRewardDrop = kFinalRewardDrop;

    // The rows, badge, summary and final reward of `level`; `data` is null for a level that
    // does not exist yet.
    void InitializeGoalsData(const LevelData* data, int level);
    void GetReward(int order, GoalUI& row);
    void ClaimFinalReward();
    int Level() const { return level_; }

    void Awake() override;
    // The page may have shown its level before this woke: fill for the page's level.
    void OnEnable() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "UIGoalManager"; }
    void Reflect(Fields& f) override;

private:
    void SetupGoalUI(GoalUI& row, const Goal& goal, const GoalData& record);
    // A claimed row fades (0.25 s) and narrows away (0.35 s), then the rows are filled again.
    void RefreshAfterReward(GoalUI& row);
    // Full opacity, interactable, its natural width, its parts at scale 1 in place.
    void ResetUIState(GoalUI& row);
    void SetGoalsInfo(bool setDefault);
    void UpdateFinalReward();

    const LevelData* data_ = nullptr;
    int level_ = 0;
};

}  // namespace game
