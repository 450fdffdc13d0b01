#pragma once
// The game through its front door, as a player starts it: process start, the profile, the
// loading page, the main menu, the newest mission, its battle, the result collected and the
// main menu again. Headless it runs on the fixed time step and prints the battle report and the
// menu's state; in the window the player drives it (or the pilot, with --autoplay).

#include <chrono>
#include <string>

#include "CommandLine.h"
#include "Types.h"

namespace app {

// Steps through the front door on the player's behalf when asked to (--autoplay or a
// screenshot), and notes the moments the window reports.
class FlowDriver {
public:
    enum class Stage { Loading, Menu, Mission, Battle, Result, Back, Done };

    // `pressForPlayer`: the driver presses the menu's and the briefing's buttons.
    void Begin(const Options& options, bool pressForPlayer);
    // After every frame; false with the reason on stderr when the flow is stuck.
    bool AfterFrame();
    Stage stage() const { return stage_; }
    bool BattleDecided() const { return decided_; }
    game::GameResult Result() const { return result_; }
    int BattleLevel() const { return level_; }
    // Frames the main menu and the battle have been on screen (0 before they are).
    int menuFrames = 0;
    int battleFrames = 0;
    // One JSON line with the menu's state (screen, gold, cash, energy, current level).
    static std::string MenuState();

private:
    void OnSceneChanged();
    void OpenMenuPage();
    void OpenCardPage(bool support);
    void OpenChest(bool open);

    Options options_;
    bool press_ = false;
    Stage stage_ = Stage::Loading;
    std::string scene_;
    int sceneFrame_ = 0;  // frames since the active scene changed
    bool decided_ = false;
    bool hooked_ = false;
    bool menuPageOpened_ = false;
    game::GameResult result_ = game::GameResult::None;
    int level_ = 0;
    double resultShownAt_ = -1.0;
};

int RunHeadlessFlow(const Options& options, const std::string& dataDir);

}  // namespace app
