/*
 * Picks the folder a run's saves live in and prints a stored profile; both functions take the
 * folder from the options first and the engine's default one second.
 */
#include "Saves.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "profile/PlayerStore.h"
#include "profile/Settings.h"

namespace app {

void SetUpSaves(const Options& o, bool window) {
    std::string folder = o.saveDir;
    if (folder.empty() && window && o.screenshot.empty()) {
        folder = engine::DefaultSaveFolder();
        if (folder.empty()) engine::Log::Warning("No per-user data folder: nothing is saved in this run");
    }
    engine::SaveFiles::SetFolder(folder);
    // Without a folder there are no stored settings to load, so the set-up ends here.
    if (folder.empty()) return;
    // Set before the Info line, so that the quiet option already governs it.
    engine::Log::SetQuiet(o.quiet);
    engine::Log::Info("Saves in '{}'", folder);
    game::Settings::Load();
}

int PrintProfile(const Options& o) {
    std::string folder = o.saveDir.empty() ? engine::DefaultSaveFolder() : o.saveDir;
    if (folder.empty()) {
        std::fprintf(stderr, "overhawk: no save folder (give --save-dir)\n");
        return 1;
    }
    engine::SaveDocument profile;
    std::string reason;
    if (!game::ReadStoredProfileJson(folder, profile, reason)) {
        std::fprintf(stderr, "overhawk: %s\n", reason.c_str());
        return 1;
    }
    std::printf("%s\n", profile.dump().c_str());
    return 0;
}

}  // namespace app
