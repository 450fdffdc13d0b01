#pragma once
// The one way content is read: a battle and `--check-content` both load the data folder, add
// the `--scene-file` when given, and run every rule of the content check on the result. A
// battle refuses what the check refuses, with the same lines, and the check reads exactly what
// a battle would play.

#include <string>
#include <string_view>

#include "CommandLine.h"
#include "engine/assets/ContentCheck.h"

namespace app {

struct CheckedContent {
    engine::ContentReport report;
    std::string sceneName;  // the --scene-file's scene ("" without one, or when it names none)
};

// The game's classes and every content rule, registered once per process.
void RegisterContentRules();

// Loads `dataDir` (seeded as the options say) and the options' scene file, and checks all of
// it. The report lists every problem; ok() when a battle may be played.
CheckedContent LoadCheckedContent(const Options& options, const std::string& dataDir);

// The whole check of the loaded content, once per content version: with a save folder a passed
// check is remembered there (file "content-checked": the program and every content file by
// size and time of change), and a later start with the same files skips it; any change checks
// everything again. True when it was skipped. Runs without a save folder, with a --scene-file
// or for --check-content always check.
bool CheckContentOnce(const Options& options, const std::string& dataDir, engine::ContentReport& report);

// Adds a scene file's text to the loaded content as a scene, whatever its name, and makes
// its scene the one played as a battle; the scene's name, or "" when it has none.
std::string AddBattleSceneFile(const std::string& path, std::string_view text);

// Prints the report's lines and the count to stderr.
void PrintProblems(const engine::ContentReport& report);

}  // namespace app
