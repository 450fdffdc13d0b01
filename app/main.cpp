/*
 * Program entry: parses the command line, finds the data folder and hands over to one mode, whose
 * result becomes the exit status. The order of the tests is the precedence, so listing levels wins
 * over the content check, and that over a headless battle.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessRunner.h"
#include "WindowRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "overhawk: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    const std::string dataDir = app::FindDataDir(o.dataDir, argc > 0 ? argv[0] : "overhawk");
    if (o.listLevels) return app::ListLevels(o, dataDir);
    if (o.checkContent) return app::RunContentCheck(o, dataDir);
    if (o.headless) return app::RunHeadlessBattle(o, dataDir);
    // Tested before the headless fallback below, which would play a battle without ever producing
    // the picture asked for.
    if (!app::DisplayAvailable() && !o.screenshot.empty()) {
        std::fprintf(stderr, "overhawk: --screenshot needs the window, and there is no display (try xvfb-run -a)\n");
        return 2;
    }
    if (!app::DisplayAvailable()) {
        std::fprintf(stderr, "overhawk: no display; playing headless (use --headless to say so)\n");
        return app::RunHeadlessBattle(o, dataDir);
    }
    return app::RunWindowBattle(o, dataDir);
}
