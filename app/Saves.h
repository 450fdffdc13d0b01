#pragma once
// Where a run keeps the profile, the settings and the preferences: --save-dir, else (the window
// game) the platform's per-user data folder. A headless run without --save-dir, and a window
// run that only takes a screenshot, keep everything in memory and write nothing.

#include "CommandLine.h"

namespace app {

// Points the save facility at the run's folder and reads the settings from it.
void SetUpSaves(const Options& options, bool window);

// --print-profile: the stored profile as one JSON line on stdout (0), or the reason on stderr (1).
int PrintProfile(const Options& options);

}  // namespace app
