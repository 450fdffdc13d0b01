#pragma once
// One battle from the command line, as both the headless and the window runner play it.

#include <string>
#include <vector>

#include "CommandLine.h"
#include "Types.h"

namespace game {
class GameManager;
}

namespace app {

struct KillOrder {
    std::string what;  // "all" or an object name
    double time;
    bool done = false;
};

// Frame figures of a drawn battle, for the window's report.
struct FrameFigures {
    int frames = 0;
    double seconds = 0.0;  // wall time of those frames
    long long drawCalls = 0;
    double firstFrameMs = 0.0;  // from the window runner's start to its first presented frame
};

// One battle from the command line: the content read, the scene travel to the level, the
// briefing's start button pressed one frame after the battle scene has started (unless the
// player is to press it), the debug kills, the report. The caller steps the frames.
class BattleSession {
public:
    // False (with the reason on stderr) when the content or the level cannot be had.
    // `pressStart`: the session presses the briefing's start button; otherwise the player does.
    bool Begin(const Options& options, const std::string& dataDir, bool pressStart = true);
    // After every frame; false (reason on stderr) when the level failed to load.
    bool AfterFrame();
    bool Started() const { return started_; }
    bool Decided() const { return decided_; }
    // The battle scene was left (collected, or left from the pause screen) after it had begun.
    bool Left() const { return left_; }
    // Back to the level's briefing, as a fresh battle scene.
    void Restart();
    void PrintReport(double wallMs, const FrameFigures* frames = nullptr) const;
    // The exit status when Begin failed: 2 for a bad --equip, else 1.
    int FailureStatus() const { return failureStatus_; }

private:
    void OnBattleSceneStarted(game::GameManager& gm);
    void PressStart(game::GameManager& gm);
    void ApplyVision() const;

    std::string sceneName_;
    int levelNumber_ = 0;
    std::string loadError_;
    std::vector<KillOrder> kills_;
    game::GameResult result_ = game::GameResult::None;
    std::string vision_;
    bool autoplay_ = false;
    bool pressStart_ = true;
    bool hooked_ = false;  // subscribed to this battle scene's game manager
    bool started_ = false;
    bool decided_ = false;
    bool left_ = false;
    int battleStartFrame_ = -1;
    int failureStatus_ = 1;
    bool reportSupports_ = false;  // cards were equipped from the command line
};

// Reads the content from `dataDir` with the options' seed and log settings. With a save folder
// the whole check follows (once per content version, see CheckContentOnce); the window game
// puts it after its first frame (`checkAfterFirstFrame`) and calls FinishContentCheck then.
bool PrepareContent(const Options& options, const std::string& dataDir, bool checkAfterFirstFrame = false);
// The check PrepareContent left for later, if any; false (the problems printed) when it fails.
bool FinishContentCheck(const Options& options, const std::string& dataDir);

// The pilots buy nothing for money: a win offer on screen is closed and let go, through its
// close button and the question's "no". False when no offer was up.
bool DeclineWinOffer();

// The battle report line on stdout; level 0 takes the level of the battle scene's data.
// withSupports adds how many supports were called in (when cards came from the command line).
void PrintBattleReport(int level, game::GameResult result, double wallMs, const FrameFigures* frames = nullptr,
                       bool withSupports = false);

}  // namespace app
