#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FlowRunner.h"
#include "HeadlessRunner.h"
#include "Saves.h"
#include "WindowFlow.h"
#include "WindowRunner.h"
#include "engine/core/WallClock.h"
#include "engine/platform/SaveFile.h"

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
    engine::WallClock::SetOffsetSeconds(o.clockOffset);
    if (o.printProfile) return app::PrintProfile(o);
    const std::string dataDir = app::FindDataDir(o.dataDir, argc > 0 ? argv[0] : "overhawk");
    if (o.listLevels) return app::ListLevels(o, dataDir);
    if (o.listCards) return app::ListCards(o, dataDir);
    if (o.checkContent) return app::RunContentCheck(o, dataDir);
    if (!app::DisplayAvailable() && !o.headless && !o.screenshot.empty()) {
        std::fprintf(stderr, "overhawk: --screenshot needs the window, and there is no display (try xvfb-run -a)\n");
        return 2;
    }
    const bool window = !o.headless && app::DisplayAvailable();
    app::SetUpSaves(o, window);
    int code = 0;
    if (o.headless && o.flow) {
        code = app::RunHeadlessFlow(o, dataDir);
    } else if (o.headless) {
        code = app::RunHeadlessBattle(o, dataDir);
    } else if (!window) {
        std::fprintf(stderr, "overhawk: no display; playing headless (use --headless to say so)\n");
        code = o.flow ? app::RunHeadlessFlow(o, dataDir) : app::RunHeadlessBattle(o, dataDir);
    } else if (o.flow || (!o.level && o.sceneFile.empty())) {
        code = app::RunWindowGame(o, dataDir);
    } else {
        code = app::RunWindowBattle(o, dataDir);
    }
    // Every save reaches the disk before the process ends.
    if (!engine::SaveFiles::Flush() && code == 0) code = 1;
    return code;
}
