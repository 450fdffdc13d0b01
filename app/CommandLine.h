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
    std::string serverUrl;     // the back end; empty: no syncs
    std::string serverCaFile;  // extra trust for a private back end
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
    // Debug: cards put into the battle profile's slots, "ID[:LEVEL],..." (checked against the
    // catalogue once the content is read).
    std::vector<std::string> equip;
    bool listCards = false;
    // The game through its front door: loading page, main menu, the mission, back to the menu.
    bool flow = false;
    // Window size in points ("--window WxH"); 0 keeps the remembered or default size.
    int windowWidth = 0;
    int windowHeight = 0;
    // The version endpoint asked by the loading page (empty: the build's own, usually none).
    std::string versionUrl;
    // Debug: what the main menu opens once it is up ("mission", "settings", "message").
    std::string menuPage;
    // Debug: shifts the game's wall clock by this many seconds (energy, VIP, login days).
    int64_t clockOffset = 0;
    // Print the profile stored in the save folder as one JSON object, then exit.
    bool printProfile = false;
    // Window mode: safe-area insets in pixels from the top and the bottom, as a phone with a
    // notch and a gesture bar reports them.
    int safeTop = 0, safeBottom = 0;
    // Window screenshot: the screen to show at the shot, "pause" (the battle paused) or "card"
    // (the briefing with its first enemy kind's card open) or "left" (the battle left from the
    // pause screen).
    std::string show;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
