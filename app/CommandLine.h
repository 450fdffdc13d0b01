#pragma once
// The overhawk command line. Tests and benchmarks call it, so its flags stay stable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<int> level;
    bool autoplay = false;
    uint64_t seed = 1;
    std::optional<double> maxSeconds;
    std::string report = "json";  // the only report format
    std::string sceneFile;
    std::string dataDir;
    std::string saveDir;
    bool logTime = false;
    bool checkContent = false;
    bool listLevels = false;
    bool quiet = false;
    // Window mode: write a PNG of the frame at game time `afterSeconds`, then exit.
    std::string screenshot;
    double afterSeconds = 3.0;
    // Window mode: the briefing stays up (no start is pressed for the player).
    bool stayInBriefing = false;
    // Debug: the drone's view at the battle's start, "night" or "gray"; empty keeps the scene's.
    std::string vision;
    // Debug: kill enemies at given game times ("all@T" or "NAME@T").
    std::vector<std::string> kills;
    // Window mode: the window's size in points (1280 x 720 unless given).
    int windowWidth = 1280, windowHeight = 720;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
