#pragma once
// Window mode: the same battle as headless, drawn in an SDL window with sound and input.

#include <string>

#include "CommandLine.h"

namespace engine {
class Window;
}

namespace app {

// True when a display is there to open a window on.
bool DisplayAvailable();
// Plays the battle of the options in a window; falls back to headless when no window can be made.
int RunWindowBattle(const Options& options, const std::string& dataDir);

// One frame of a window run: draws only from shortly before a screenshot's time (every frame
// without one), keeps the pilot's look axes over the window's own look input, and steps the
// engine (a fixed 1/60 s when shooting, so the same command gives the same picture). `drawing`
// carries whether the render system is installed from one frame to the next.
// The menus' and the briefing's pictures of the real models (units, weapons, and with `cards`
// the cards), drawn once with the window's backend and kept for the run; logs the count and the
// time.
void DrawModelIcons(bool cards);

void StepWindowFrame(engine::Window& window, const Options& options, bool shooting, bool& drawing);

}  // namespace app
