#pragma once
// The pop-up host: the parent of every panel, the click blocker behind them, the shared
// templates (message box, toast, goal pop-up) and the queue of goal pop-ups. One lives for the
// whole program: it survives scene changes, so battles and menus show through the same host,
// and a newer host replaces the one before it.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "battle/ScreenHooks.h"
#include "services/AudioManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PopUpManager : public GoalPopups {
public:
    static inline Ref<PopUpManager> Instance;

    struct GoalPopup {
        std::string message;
        bool isMission = false;  // a daily mission rather than a level goal
    };

    Ref<GameObject> PanelsParent;
    Ref<GameObject> PanelsClickBlocker;
    TemplateRef MessagePanelPrefab;
    Ref<engine::Text> FloatMessage;  // the toast's text; its parent is the toast
    Ref<GameObject> VIPBanner;
    TemplateRef GoalCompletePopup;
    TemplateRef OfferPopupPrefab;  // the win offer; with it the result screens offer one
    Ref<engine::Image> GoalPoupIconImage;
    std::string missionIcon;  // sprite addresses
    std::string regularIcon;
    AudioClipRef Sfx;
    float topMargin = 120.f;
    float rightMargin = 40.f;
    float enterDuration = 0.5f;
    float stayDuration = 2.f;
    float exitDuration = 0.4f;
    float delayBetweenPopups = 0.25f;

    void ShowGoalCompletePopup(std::string message, bool isMission) override;
    // Every goal pop-up asked for, in order (shown, showing or waiting).
    const std::vector<GoalPopup>& GoalPopups() const { return goalPopups_; }
    bool isPlaying() const { return isPlaying_; }
    size_t Queued() const { return messageQueue_.size(); }

    void Awake() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "PopUpManager"; }
    void Reflect(Fields& f) override;

private:
    Routine PlayQueue();
    // Spawns one pop-up and starts its slide; returns how long it stays in sight.
    float ShowOne(const GoalPopup& popup);

    std::vector<GoalPopup> goalPopups_;
    std::deque<GoalPopup> messageQueue_;
    bool isPlaying_ = false;
};

}  // namespace game
