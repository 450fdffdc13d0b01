#pragma once
// The pop-up host. Minimal for now: it keeps the goal pop-ups it was asked to show, in order;
// the panels, the queue's timing and the host's life across scenes come with the dialogs.

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "battle/ScreenHooks.h"

namespace game {

class PopUpManager : public GoalPopups {
public:
    static inline Ref<PopUpManager> Instance;

    struct GoalPopup {
        std::string message;
        bool isMission = false;  // a daily mission rather than a level goal
    };

    void ShowGoalCompletePopup(std::string message, bool isMission) override;
    const std::vector<GoalPopup>& GoalPopups() const { return goalPopups_; }

    void Awake() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "PopUpManager"; }

private:
    std::vector<GoalPopup> goalPopups_;
};

}  // namespace game
