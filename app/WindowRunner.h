#pragma once
// Window mode: the same battle as headless, drawn in an SDL window with sound and input.

#include <future>
#include <memory>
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

// The menus' and the briefing's pictures of the real models (units, weapons, and with `cards`
// the cards), drawn once with the window's backend and kept for the run; logs the count and the
// time.
void DrawModelIcons(bool cards);

// One frame of a window run: draws only from shortly before a screenshot's time (every frame
// without one), keeps the pilot's look axes over the window's own look input, and steps the
// engine (a fixed 1/60 s when shooting, so the same command gives the same picture). `drawing`
// carries whether the render system is installed from one frame to the next.
void StepWindowFrame(engine::Window& window, const Options& options, bool shooting, bool& drawing);

// The sound device, opened beside the start: a missing device takes a tenth of a second to
// refuse, which must not hold up the first frame. The game's sounds join on the first frame
// after it is there (`JoinWhenOpen` each frame); a device still opening at the end is waited for
// and closed with the rest.
class SoundOpening {
public:
    explicit SoundOpening(std::string soundsDir);
    ~SoundOpening();
    SoundOpening(const SoundOpening&) = delete;
    SoundOpening& operator=(const SoundOpening&) = delete;
    void JoinWhenOpen();

private:
    struct Opened;
    std::string soundsDir_;
    std::future<std::unique_ptr<Opened>> opening_;
};

}  // namespace app
