#pragma once
// Window mode: the same battle as headless, drawn in an SDL window with sound and input.

#include <string>

#include "CommandLine.h"

namespace app {

// True when a display is there to open a window on.
bool DisplayAvailable();
// Plays the battle of the options in a window; falls back to headless when no window can be made.
int RunWindowBattle(const Options& options, const std::string& dataDir);

}  // namespace app
