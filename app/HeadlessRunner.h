#pragma once
// Runs the game without a window: one battle, the content check, the level list.

#include <string>

#include <vector>

#include "BattleSession.h"
#include "CommandLine.h"

namespace app {

// Folder holding the game's content: --data-dir, else the first "data" folder with a build.json
// found next to the executable or up to three folders above it, else ./data.
std::string FindDataDir(const std::string& overrideDir, const std::string& argv0);

int RunHeadlessBattle(const Options& options, const std::string& dataDir);
// With --server-url: the back-end client, living across scenes; its Start sends the start-up sync.
void StartBackEndClient(const Options& options);
// After the first frame (which sent the start-up sync): waits for its answer, bounded by its
// timeout. Headless frames outrun the clock, so a battle could otherwise end and sync again
// before the back end has given this install its id, and be counted as another player.
void AwaitStartUpSync(const Options& options);
// At exit: lets the back-end requests in flight end (bounded by their timeouts).
void FinishSyncs(const Options& options);
int RunContentCheck(const Options& options, const std::string& dataDir);
int ListLevels(const Options& options, const std::string& dataDir);
int ListCards(const Options& options, const std::string& dataDir);

}  // namespace app
