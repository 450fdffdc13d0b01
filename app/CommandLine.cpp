/*
 * Turns the program's arguments into an Options value, or into one error message that names the
 * offending flag. Arguments are read left to right in a single pass, and the first bad one ends
 * it; flags that exclude each other are compared only after the pass, so their order on the
 * command line does not matter. Apart from the address rule borrowed from game::Server, everything
 * is judged on the text alone: whether a path, level or card exists is not looked up here. The
 * help text is kept separately as one literal.
 */
#include "CommandLine.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "profile/Server.h"

namespace app {
namespace {

// Accepts a string only if all of it is one number of type T. std::from_chars ignores the locale
// and takes no leading space or plus sign, and an unsigned T also refuses a minus. An empty string
// or a number too large for T gives an error code.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The end check catches trailing text: "12x" parses as 12 but stops at 'x', so the result is
    // false. By then out already holds 12, so callers must use it only when this returns true.
    return ec == std::errc() && p == end;
}

}  // namespace

// Nothing ties this text to the parser: a new flag, a changed default or another accepted word has
// to be edited here, in ParseCommandLine and, for defaults, in Options. It is a raw string, so
// line breaks and column spacing print exactly as typed.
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
  --server-url URL        the back end to sync the profile with (at start-up and after each battle)
  --server-ca-file FILE   trust this CA bundle (PEM) for the back end instead of the system's
  --save-dir DIR          keep saves in DIR instead of the per-user data folder (a headless
                          battle without it starts a new profile and writes nothing)
  --print-profile         print the profile stored in the save folder as one JSON object, then exit
  --clock-offset SECONDS  debug: shift the game's wall clock (energy, VIP, login days)
  --log-time              prefix every log line with [t=SECONDS] of game time
  --kill WHAT@T           debug: kill enemies at game time T; WHAT is "all" or a unit's or prop's name
  --quiet                 no log lines on stderr but errors
  --screenshot PATH       window mode: write a PNG of the frame at --after-seconds, then exit
  --after-seconds T       game time of the screenshot (default 3)
  --stay-in-briefing      window mode: keep the briefing up (a screenshot then shows it)
  --vision night|gray     debug: the drone's view when the battle starts
  --equip ID[:LEVEL],...  debug: put these cards (level 1 unless given) into the battle's slots
  --list-cards            print every card: id, buff or support, slot kind (tab-separated), then exit
  --contact-sheet PATH    window mode: draw every unit kind (day view left, night vision right)
                          into one labelled PNG, then exit
  --safe-area TOP,BOTTOM  window mode: pixels kept clear at the top and bottom (a phone's notch)
  --show pause|card|left  window screenshot: pause the battle, open the briefing's first card, or
                          leave the battle from the pause screen
  --flow                  through the front door: loading page, main menu, the newest mission
                          (with --autoplay flown by the pilot), its result collected, back to
                          the main menu; headless prints the battle report and the menu's state
  --campaign              headless: from the saved profile, every mission up to the last won
                          through the front door (with --autoplay), as a careful player spends;
                          one report per battle, then the totals
  --window WxH            window size in points (portrait 1080x1920 is the phone's layout);
                          otherwise the size the window had when it was last closed
  --version-url URL       the version endpoint the loading page asks
  --menu-page NAME        debug: open mission, settings, message, daily, store or cards once the
                          main menu is up (mission-1: the mission page showing level 1's goals; cards:
                          the card page, the --equip cards in its inventory, the first in the
                          preview; support: the drone's and supports' card page likewise;
                          chest: the store's first chest opened free, its cards
                          credited, the reveal on; missions: the daily missions; drop-info:
                          the cards of the store's first chest and their chances; vip: the
                          store's VIP banner; energy: the energy pop-up)
  --check-content         load and check every level, template and data asset, then exit
  --list-levels           print the level numbers that exist, one per line, then exit
  --help                  this text

Keys in the window: Enter or Space start the battle (and collect the reward), Z holds the gun,
X fires Hydra rockets, C a Hellfire, V zooms, N switches night vision and gray scale, 1 to 9
choose a vantage point, Escape or P pause and resume, F11 toggles fullscreen; drag to turn.
Q, W, E, R, T call in the equipped strikes and A, S, D, F, G the reinforcements, once each.

Exit status: 0 success, 1 failure (broken content, a level that cannot load), 2 bad command line.
)";
}

// Expects the arguments without the program name, since any word it does not know is an error. A
// flag given twice keeps the last value, except --equip and --kill, which add to their lists. When
// error is set, options holds whatever was read before the failure and should not be used.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    // An alias into the result, so whatever a branch writes to o is already in what gets returned.
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it again as a flag. A next argument starting with "--" counts as a missing value,
        // which stops "--level --headless" from swallowing a flag. A single dash passes, so
        // "--clock-offset -3600" works. An empty argument passes too; branches that cannot use one
        // test for it themselves.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on the line still produces an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--log-time") {
            o.logTime = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--contact-sheet") {
            if (!value(o.contactSheet) || o.contactSheet.empty()) return fail("--contact-sheet needs a PNG path");
        } else if (a == "--list-cards") {
            o.listCards = true;
        } else if (a == "--equip") {
            if (!value(v)) return fail("--equip needs ID[:LEVEL][,ID[:LEVEL]...]");
            size_t start = 0;
            // The <= makes an empty value or a trailing comma produce one last empty item, which
            // is then refused. For "A,B" the items start at 0 and 2, then start becomes 4, past
            // the size of 3, and the loop ends. For "A," start becomes 2, equal to the size, and
            // the empty item fails.
            while (start <= v.size()) {
                const size_t comma = std::min(v.find(',', start), v.size());
                const std::string item = v.substr(start, comma - start);
                const size_t colon = item.find(':');
                int level = 1;
                // Everything after the first colon must be the level, so "A:" and "A:2:3" are both
                // refused. EquipCards splits at the same colon and depends on this check, since it
                // ignores parse errors.
                if (item.empty() || colon == 0 ||
                    (colon != std::string::npos && (!ParseNumber(item.substr(colon + 1), level) || level < 1)))
                    return fail("--equip: bad card '" + item + "' (ID or ID:LEVEL with a level of 1 or more)");
                // The item is kept as text, level included; EquipCards takes it apart again once
                // the catalogue can be consulted.
                o.equip.push_back(item);
                start = comma + 1;
            }
        } else if (a == "--list-levels") {
            o.listLevels = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--level") {
            int n = 0;
            // value() has to run first in this chain, because it fills v for the tests to its
            // right. The same order holds in the other branches.
            if (!value(v) || !ParseNumber(v, n) || n < 1) return fail("--level needs a level number of 1 or more");
            o.level = n;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number of 0 or more");
            o.seed = s;
        } else if (a == "--max-seconds") {
            double t = 0;
            // The std::isfinite test is needed because from_chars also reads "inf" and "nan" as
            // doubles, and NaN would slip past t <= 0.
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
        } else if (a == "--server-url") {
            if (!value(o.serverUrl) || !game::Server::IsAllowedAddress(o.serverUrl))
                return fail("--server-url needs an https:// address (plain http only to this machine)");
            while (!o.serverUrl.empty() && o.serverUrl.back() == '/') o.serverUrl.pop_back();
        } else if (a == "--server-ca-file") {
            if (!value(o.serverCaFile)) return fail("--server-ca-file needs a PEM file");
        } else if (a == "--save-dir") {
            if (!value(o.saveDir) || o.saveDir.empty()) return fail("--save-dir needs a folder (not an empty one)");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a PNG path");
        } else if (a == "--after-seconds") {
            double t = 0;
            // Zero is allowed here, unlike for --max-seconds.
            if (!value(v) || !ParseNumber(v, t) || !std::isfinite(t) || t < 0)
                return fail("--after-seconds needs a number of seconds of 0 or more");
            o.afterSeconds = t;
        } else if (a == "--print-profile") {
            o.printProfile = true;
        } else if (a == "--clock-offset") {
            int64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--clock-offset needs a whole number of seconds");
            o.clockOffset = s;
        } else if (a == "--stay-in-briefing") {
            o.stayInBriefing = true;
        } else if (a == "--vision") {
            if (!value(v) || (v != "night" && v != "gray")) return fail("--vision takes night or gray");
            o.vision = v;
        } else if (a == "--flow") {
            o.flow = true;
        } else if (a == "--campaign") {
            o.campaign = true;
        } else if (a == "--window") {
            // A missing value and a missing 'x' both become npos, so one test covers them. It must
            // stay ahead of the substr calls, since npos + 1 wraps to 0. With "540x960" x is 3,
            // giving "540" and "960". Each side must lie within 64 to 16384.
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
                return fail("--window needs WIDTHxHEIGHT, e.g. 540x960");
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--version-url") {
            if (!value(v)) return fail("--version-url needs an address");
            o.versionUrl = v;
        } else if (a == "--menu-page") {
            // The accepted names appear twice, in this test and in the message below; keep the two
            // lists in step.
            if (!value(v) || (v != "mission" && v != "mission-1" && v != "settings" && v != "message" && v != "cards" &&
                              v != "daily" && v != "store" && v != "chest" && v != "missions" && v != "drop-info" &&
                              v != "support" && v != "vip" && v != "energy"))
                return fail(
                    "--menu-page takes mission, mission-1, settings, message, cards, support, daily, store, chest, "
                    "missions, drop-info, vip or energy");
            o.menuPage = v;
        } else if (a == "--safe-area") {
            // Works like --window: "130,70" has its comma at 3 and gives top 130 and bottom 70.
            // Each inset may be 0 to 4096.
            const size_t comma = value(v) ? v.find(',') : std::string::npos;
            int top = 0, bottom = 0;
            if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), top) ||
                !ParseNumber(v.substr(comma + 1), bottom) || top < 0 || bottom < 0 || top > 4096 || bottom > 4096)
                return fail("--safe-area needs TOP,BOTTOM in pixels, e.g. 130,70");
            o.safeTop = top;
            o.safeBottom = bottom;
        } else if (a == "--show") {
            if (!value(v) || (v != "pause" && v != "card" && v != "left"))
                return fail("--show takes pause, card or left");
            o.show = v;
        } else if (a == "--kill") {
            if (!value(v) || v.rfind('@') == std::string::npos) return fail("--kill needs WHAT@SECONDS, e.g. all@12");
            // Splits at the last '@', so a name may itself contain one: "a@b@5" means "a@b" at 5
            // seconds.
            const size_t at = v.rfind('@');
            if (at == 0) return fail("--kill: no unit named before '@' in '" + v + "' (all, or a unit's name)");
            double t = 0;
            if (!ParseNumber(v.substr(at + 1), t) || !std::isfinite(t) || t < 0)
                return fail("--kill: bad time in '" + v + "' (seconds of game time, 0 or more)");
            // Stored unsplit, so whoever reads the list has to split at the last '@' as well. The
            // name is not compared with any unit here.
            o.kills.push_back(v);
        } else {
            return fail(fmt::format("unknown option '{}' (see --help)", a));
        }
    }
    // These checks wait until every argument is read. The first conflict found is the one
    // reported. o.level is an optional, so it tests whether the flag was given, not its number.
    if (!o.sceneFile.empty() && o.level) return fail("--scene-file and --level exclude each other");
    if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs the window: a headless run draws nothing");
    if (o.headless && !o.contactSheet.empty())
        return fail("--contact-sheet needs the window: a headless run draws nothing");
    // --campaign does not switch headless mode on by itself; --headless must be given with it.
    if (o.campaign && (!o.headless || o.level || !o.sceneFile.empty() || o.flow))
        return fail("--campaign is headless and starts at the front door: no --level, --scene-file or --flow");
    if (o.flow && (o.level || !o.sceneFile.empty()))
        return fail("--flow starts at the front door: no --level or --scene-file");
    // Success is signalled by the error string still being empty.
    return r;
}

}  // namespace app
