#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <fmt/core.h>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::string UsageText() {
    return R"(Usage: overhawk [options]

Without options the game opens its window (start-up page, then the main menu). In the window a
battle starts from its briefing (the start button, Enter or Space); with --screenshot or
--autoplay it starts by itself, as every headless battle does.

  --headless              run without a window, sound device or GPU
  --level N               play battle level N (headless: one battle, then exit)
  --autoplay              the built-in pilot flies the drone (a window closes soon after the result)
  --seed S                seed of the game's random numbers (default 1)
  --max-seconds T         stop after T seconds of game time (headless or window)
  --report json           print the battle report as one JSON line on stdout (default)
  --scene-file PATH       run a battle scene from any scene file
  --data-dir DIR          read content from DIR instead of the game's data folder
  --save-dir DIR          keep saves in DIR instead of the per-user data folder
  --log-time              prefix every log line with [t=SECONDS] of game time
  --kill WHAT@T           debug: kill enemies at game time T; WHAT is "all" or a unit's or prop's name
  --quiet                 no log lines on stderr but errors
  --screenshot PATH       window mode: write a PNG of the frame at --after-seconds, then exit
  --after-seconds T       game time of the screenshot (default 3)
  --stay-in-briefing      window mode: keep the briefing up (a screenshot then shows it)
  --vision night|gray     debug: the drone's view when the battle starts
  --check-content         load and check every level, template and data asset, then exit
  --list-levels           print the level numbers that exist, one per line, then exit
  --help                  this text

Keys in the window: Enter or Space start the battle (and collect the reward), Z holds the gun,
X fires Hydra rockets, C a Hellfire, V zooms, N switches night vision and gray scale, 1 to 9
choose a vantage point, Escape or P pause and resume, F11 toggles fullscreen; drag to turn.

Exit status: 0 success, 1 failure (broken content, a level that cannot load), 2 bad command line.
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--log-time") {
            o.logTime = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--list-levels") {
            o.listLevels = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1) return fail("--level needs a level number of 1 or more");
            o.level = n;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number of 0 or more");
            o.seed = s;
        } else if (a == "--max-seconds") {
            double t = 0;
            if (!value(v) || !ParseNumber(v, t) || !std::isfinite(t) || t <= 0)
                return fail("--max-seconds needs a positive number of seconds");
            o.maxSeconds = t;
        } else if (a == "--report") {
            if (!value(v) || v != "json") return fail("--report takes one format: json");
            o.report = v;
        } else if (a == "--scene-file") {
            // An empty value is a mistake (an unset variable), never "the default".
            if (!value(o.sceneFile) || o.sceneFile.empty()) return fail("--scene-file needs a path (not an empty one)");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder (not an empty one)");
        } else if (a == "--save-dir") {
            if (!value(o.saveDir) || o.saveDir.empty()) return fail("--save-dir needs a folder (not an empty one)");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a PNG path");
        } else if (a == "--after-seconds") {
            double t = 0;
            if (!value(v) || !ParseNumber(v, t) || !std::isfinite(t) || t < 0)
                return fail("--after-seconds needs a number of seconds of 0 or more");
            o.afterSeconds = t;
        } else if (a == "--stay-in-briefing") {
            o.stayInBriefing = true;
        } else if (a == "--vision") {
            if (!value(v) || (v != "night" && v != "gray")) return fail("--vision takes night or gray");
            o.vision = v;
        } else if (a == "--kill") {
            if (!value(v) || v.rfind('@') == std::string::npos) return fail("--kill needs WHAT@SECONDS, e.g. all@12");
            const size_t at = v.rfind('@');
            if (at == 0) return fail("--kill: no unit named before '@' in '" + v + "' (all, or a unit's name)");
            double t = 0;
            if (!ParseNumber(v.substr(at + 1), t) || !std::isfinite(t) || t < 0)
                return fail("--kill: bad time in '" + v + "' (seconds of game time, 0 or more)");
            o.kills.push_back(v);
        } else {
            return fail(fmt::format("unknown option '{}' (see --help)", a));
        }
    }
    if (!o.sceneFile.empty() && o.level) return fail("--scene-file and --level exclude each other");
    if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs the window: a headless run draws nothing");
    return r;
}

}  // namespace app
