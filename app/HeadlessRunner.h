#pragma once
// Runs the game without a window: one battle, the content check, the level list.

#include <string>

#include <vector>

#include "CommandLine.h"
#include "Types.h"

namespace app {

// Folder holding the game's content: --data-dir, else the first "data" folder with a build.json
// found next to the executable or up to three folders above it, else ./data.
std::string FindDataDir(const std::string& overrideDir, const std::string& argv0);

struct KillOrder {
    std::string what;  // "all" or an object name
    double time;
    bool done = false;
};

// One battle from the command line: the content read, the scene travel to the level, onPlay
// once the battle scene has started, the debug kills, the report. The caller steps the frames.
class BattleSession {
public:
    // False (with the reason on stderr) when the content or the level cannot be had.
    bool Begin(const Options& options, const std::string& dataDir);
    // After every frame; false (reason on stderr) when the level failed to load.
    bool AfterFrame();
    bool Started() const { return started_; }
    bool Decided() const { return decided_; }
    void PrintReport(double wallMs) const;

private:
    std::string sceneName_;
    int levelNumber_ = 0;
    std::string loadError_;
    std::vector<KillOrder> kills_;
    game::GameResult result_ = game::GameResult::None;
    bool autoplay_ = false;
    bool started_ = false;
    bool decided_ = false;
    int battleStartFrame_ = -1;
};

// Reads the content from `dataDir` with the options' seed and log settings.
bool PrepareContent(const Options& options, const std::string& dataDir);

int RunHeadlessBattle(const Options& options, const std::string& dataDir);
int RunContentCheck(const Options& options, const std::string& dataDir);
int ListLevels(const Options& options, const std::string& dataDir);

}  // namespace app
