#pragma once
// The daily missions' panel, opened from the home page's button (its badge counts the completed,
// unclaimed missions): the title (training or daily, with the time left today), three rows with
// their progress or claim button, and the final prize's row. The rules are DailyMissionLogic's;
// this shows them, presses its claims, and counts the menu's events for it.

#include <memory>
#include <string_view>
#include <vector>

#include "Common.h"
#include "features/DailyMission.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class DailyMissionItem : public Component {
public:
    int Order = 0;  // the mission's, or -1 on the final prize's row
    Ref<engine::Text> TitleText;
    Ref<engine::Text> RewardText;
    Ref<engine::Slider> ProgressBar;
    Ref<engine::Text> ProgressText;
    Ref<engine::Button> ClaimButton;
    // Set by a press until the row is filled again: a second press of the same claim is ignored.
    bool flag = false;

    void ButtunEvent();

    void Awake() override;
    std::string_view ClassName() const override { return "DailyMissionItem"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

class DailyMissionView : public Component {
public:
    static inline Ref<DailyMissionView> Instance;

    Ref<GameObject> Panel;  // shown over the home page
    Ref<engine::Text> TitleText;
    Ref<engine::Text> TimeText;
    Ref<GameObject> Clock;
    std::vector<Ref<DailyMissionItem>> Items;  // the three missions on show
    Ref<DailyMissionItem> FinalPrize;
    Ref<engine::Button> OpenButton;    // on the home page
    Ref<GameObject> DailyMission_obj;  // the badge
    Ref<engine::Text> Dailumission_text;
    AudioClipRef ClaimSFX;

    void ShowPanel(bool animated);
    void RefreshUI();
    // The badge: the number of completed, unclaimed missions (0 hides it).
    void RefreshMissionState(int number);
    void Claim(DailyMissionItem& row);
    bool PanelShown() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "DailyMissionView"; }
    void Reflect(Fields& f) override;

private:
    void FillRow(DailyMissionItem& row, const DailyMissionDTO* mission);
    void FillFinalPrize(DailyMissionItem& row);

    std::unique_ptr<DailyMissionRunTimeMenu> menuListener_;
    engine::EventToken completeToken_ = 0;
    bool wired_ = false;
};

}  // namespace game
