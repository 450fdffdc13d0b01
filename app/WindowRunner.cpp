#include "WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "BattleSession.h"
#include "HeadlessRunner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Core.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

constexpr float kShotFrame = 1.f / 60.f;
constexpr double kDrawnBeforeShot = 0.5;  // seconds of game time drawn before a screenshot
constexpr std::chrono::seconds kAutoplayResultShown{4};

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int RunWindowBattle(const Options& o, const std::string& dataDir) {
    std::string error;
    engine::WindowOptions wo;
    wo.hidden = !o.screenshot.empty();
    auto window = engine::Window::Create(wo, &error);
    if (!window && !o.screenshot.empty()) {
        std::fprintf(stderr, "overhawk: no window (%s), so no screenshot can be taken\n", error.c_str());
        return 1;
    }
    if (!window) {
        std::fprintf(stderr, "overhawk: no window (%s); playing headless\n", error.c_str());
        return RunHeadlessBattle(o, dataDir);
    }
    auto backend = engine::gl::CreateGlRenderBackend(&error);
    if (!backend && !o.screenshot.empty()) {
        std::fprintf(stderr, "overhawk: no renderer (%s), so no screenshot can be taken\n", error.c_str());
        return 1;
    }
    if (!backend) {
        std::fprintf(stderr, "overhawk: no renderer (%s); playing headless\n", error.c_str());
        window.reset();
        return RunHeadlessBattle(o, dataDir);
    }

    BattleSession session;
    // The player presses start, unless a screenshot or the pilot needs the battle running.
    const bool pressStart = !o.stayInBriefing && (!o.screenshot.empty() || o.autoplay);
    if (!session.Begin(o, dataDir, pressStart)) return 1;
    // Reading the content reset the world: the frame systems of the window go in after it.
    engine::RenderSystem::SetBackend(std::move(backend));
    engine::RenderSystem::Install();
    if (!engine::RenderSystem::HasFonts()) engine::RenderSystem::LoadFonts();  // logs what to install
    engine::CanvasScaler::fitAcrossOrientation = true;
    window->input().pressOverUi = [](engine::Vec2 p) { return !engine::UiRaycast(p).empty(); };
    engine::Input::Install();
    // A screenshot runs on the game's own clock in fixed steps, drawn only for its last moments:
    // a shot of a late moment of the battle takes a few seconds, and the same command gives the
    // same picture. A played battle follows the wall clock.
    const bool shooting = !o.screenshot.empty();
    if (!shooting) engine::Engine::SetRealtimeClock(&engine::Window::Now);
    bool drawing = true;
    if (auto device = engine::SdlAudioBackend::Open(48000, 2, &error)) {
        engine::LoadWavFiles(dataDir + "/sounds", engine::AssetDatabase::GetAll<engine::AudioClip>());
        engine::Audio::SetBackend(std::move(device));
    } else {
        engine::Log::Warning("No sound device: {}", error);
    }

    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    auto battleStart = wallStart;
    auto decidedAt = wallStart;
    FrameFigures figures;
    bool reported = false;
    bool shotRequested = false;
    int code = 0;
    auto report = [&] {
        session.PrintReport(std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count(), &figures);
        reported = true;
    };
    const double maxSeconds = o.maxSeconds.value_or(std::numeric_limits<double>::infinity());
    while (!engine::Engine::QuitRequested() && engine::Time::time < maxSeconds) {
        const bool draw = !shooting || engine::Time::time >= o.afterSeconds - kDrawnBeforeShot;
        if (draw != drawing) {
            if (draw)
                engine::RenderSystem::Install();
            else
                engine::RenderSystem::Uninstall();
            drawing = draw;
        }
        // The pilot steers through the look axes between frames; the window's own look input
        // (mouse drags, set on every pump) must not undo that.
        const float lookX = engine::Input::GetAxis(engine::SdlInput::kLookX);
        const float lookY = engine::Input::GetAxis(engine::SdlInput::kLookY);
        window->PumpEvents();
        if (o.autoplay) {
            engine::Input::SetAxis(engine::SdlInput::kLookX, lookX);
            engine::Input::SetAxis(engine::SdlInput::kLookY, lookY);
        }
        engine::RenderSystem::SetViewport(window->drawableWidth(), window->drawableHeight());
        const double frameSeconds = window->FrameSeconds();
        engine::Engine::Step(shooting ? kShotFrame : float(frameSeconds));
        if (!session.AfterFrame()) {
            code = 1;
            break;
        }
        if (session.Decided() && !reported) {
            report();
            decidedAt = Clock::now();
        }
        // The pilot's battle ends like a headless one, after the result has been on screen a while.
        // (A screenshot run ends with its shot.)
        if (o.autoplay && !shooting && session.Decided() && Clock::now() - decidedAt > kAutoplayResultShown) break;
        if (session.Left()) {
            // Collected or left from the pause screen: the same level's briefing again.
            if (!reported) report();
            if (!o.screenshot.empty()) break;
            session.Restart();
            figures = {};
            reported = false;
        }
        if (!drawing) continue;
        window->Present();
        // Frame figures cover the battle itself: from its start to its end.
        if (session.Started() && !session.Decided()) {
            if (figures.frames == 0) battleStart = Clock::now();
            ++figures.frames;
            figures.drawCalls += engine::RenderSystem::stats().drawCalls;
            figures.seconds = std::chrono::duration<double>(Clock::now() - battleStart).count();
        }
        if (!o.screenshot.empty()) {
            if (shotRequested && !engine::RenderSystem::HasPendingScreenshot()) break;
            const bool ready = o.stayInBriefing || session.Started();
            if (!shotRequested && ready && engine::Time::time >= o.afterSeconds) {
                engine::RenderSystem::RequestScreenshot(o.screenshot);
                shotRequested = true;
            }
        }
    }
    if (!reported) report();
    engine::Audio::SetBackend(nullptr);
    engine::RenderSystem::Uninstall();
    engine::RenderSystem::SetBackend(nullptr);
    return code;
}

}  // namespace app
