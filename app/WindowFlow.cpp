/*
 * Plays the whole game in a window, from the loading page through menu and battle until the
 * player, the pilot, a screenshot or the time limit ends it. The window and its renderer come
 * first, and if either fails the run goes on as a headless flow. Each pass of the loop steps one
 * frame, lets the FlowDriver react to it, and, if the frame was drawn, presents it and handles the
 * timings and the screenshot. Every way out of the loop leads through the same shutdown.
 */
#include "WindowFlow.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>

#include "BattleSession.h"
#include "FlowRunner.h"
#include "HeadlessRunner.h"
#include "WindowRunner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Core.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "screens/SettingManager.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kPilotMenuSeconds = 1.0;  // the pilot's run shows the menu it came back to, then ends
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";

// Gives 0 for anything but a whole number from 64 to 16384, and callers read 0 as no stored size.
// "1280" gives 1280; "1280px" stops the parse before the end of the text and gives 0, as does
// "63".
int StoredSize(const char* key) {
    const std::string v = engine::Preferences::GetString(key);
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    return ec == std::errc() && p == v.data() + v.size() && n >= 64 && n <= 16384 ? n : 0;
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int RunWindowGame(const Options& o, const std::string& dataDir) {
    const auto processStart = Clock::now();
    std::string error;
    engine::WindowOptions wo;
    wo.hidden = !o.screenshot.empty();
    // A size from the command line wins over the remembered one, which counts only if both of its
    // sides are valid. A screenshot ignores the remembered size, so its picture does not depend on
    // how an earlier window was left.
    if (o.windowWidth > 0) {
        wo.width = o.windowWidth;
        wo.height = o.windowHeight;
    } else if (o.screenshot.empty() && StoredSize(kWidthKey) && StoredSize(kHeightKey)) {
        wo.width = StoredSize(kWidthKey);
        wo.height = StoredSize(kHeightKey);
    }
    auto window = engine::Window::Create(wo, &error);
    if (!window) {
        std::fprintf(stderr, "overhawk: no window (%s); playing headless\n", error.c_str());
        return RunHeadlessFlow(o, dataDir);
    }
    auto backend = engine::gl::CreateGlRenderBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "overhawk: no renderer (%s); playing headless\n", error.c_str());
        // Closes the window now, or it would stay open and dead beside the headless run.
        window.reset();
        return RunHeadlessFlow(o, dataDir);
    }
    // Reading the content resets the world, so the render system and input are installed only
    // after it.
    if (!PrepareContent(o, dataDir, true)) return 1;
    engine::RenderSystem::SetBackend(std::move(backend));
    engine::RenderSystem::Install();
    // The settings service applies the stored quality when the start-up page makes it; this
    // covers the frames before.
    engine::RenderSystem::SetScenePixelBudget(
        game::SettingManager::ScenePixelBudget(game::Settings::Current().Quality));
    if (!engine::RenderSystem::HasFonts()) engine::RenderSystem::LoadFonts();
    DrawModelIcons(true);
    engine::CanvasScaler::fitAcrossOrientation = true;
    window->input().pressOverUi = [](engine::Vec2 p) { return !engine::UiRaycast(p).empty(); };
    engine::Input::Install();
    const bool shooting = !o.screenshot.empty();
    if (!shooting) engine::Engine::SetRealtimeClock(&engine::Window::Now);
    SoundOpening sound(dataDir + "/sounds");

    FlowDriver flow;
    // The player presses the buttons, unless the pilot flies (or a screenshot waits for a page).
    flow.Begin(o, o.autoplay);
    // True because the render system was installed above; StepWindowFrame installs or uninstalls
    // it only when this value changes.
    bool drawing = true;
    bool shotRequested = false;
    bool reported = false;
    auto doneAt = Clock::time_point{};
    int lastMenuFrames = 0, lastBattleFrames = 0;
    bool menuTimed = false, battleTimed = false, firstTimed = false;
    const double maxSeconds = o.maxSeconds.value_or(std::numeric_limits<double>::infinity());
    int code = 0;
    std::string scene;
    auto stepStart = Clock::now(), sceneRequested = stepStart;
    while (!engine::Engine::QuitRequested() && engine::Time::time < maxSeconds) {
        stepStart = Clock::now();
        StepWindowFrame(*window, o, shooting, drawing);
        sound.JoinWhenOpen();
        // A scene is built at the end of the frame that changes to it: its cold start counts
        // from the start of that frame to its own first frame on screen.
        if (const std::string& active = engine::SceneManager::GetActiveScene().name(); active != scene) {
            scene = active;
            if (scene == "MainMenu" || scene == "Loader") sceneRequested = stepStart;
        }
        // Breaks rather than returns, so that a failed run still passes through the shutdown
        // below.
        if (!flow.AfterFrame()) {
            code = 1;
            break;
        }
        // Never reset, so one run reports only the first battle decided. The time counts from the
        // process start, menus included.
        if (flow.BattleDecided() && !reported) {
            reported = true;
            PrintBattleReport(flow.BattleLevel(), flow.Result(), Ms(processStart, Clock::now()));
        }
        // Before a screenshot's last half second frames are stepped but not drawn: with a shot at
        // 10 s, drawing starts at about 9.5 s. The flow has already seen the frame; what follows
        // needs one on screen.
        if (!drawing) continue;
        window->Present();
        // Cold starts, measured to the frame each screen first reaches the window.
        const auto now = Clock::now();
        if (!firstTimed) {
            firstTimed = true;
            engine::Log::Info("Cold start: the loading page's first frame {:.0f} ms after the process started",
                              Ms(processStart, now));
            // A new content version is checked whole while the loading page shows.
            if (!FinishContentCheck(o, dataDir)) {
                code = 1;
                break;
            }
        }
        // The last counts move only on presented frames, so a screen that first ran undrawn is
        // still caught: 12 menu frames against a last count of 0 logs at the first present.
        if (!menuTimed && flow.menuFrames > lastMenuFrames) {
            menuTimed = true;
            engine::Log::Info(
                "Cold start: the main menu's first frame {:.0f} ms after the process started, {:.0f} ms "
                "after its activation",
                Ms(processStart, now), Ms(sceneRequested, now));
        }
        if (!battleTimed && flow.battleFrames > lastBattleFrames) {
            battleTimed = true;
            engine::Log::Info(
                "Cold start: the battle's first frame {:.0f} ms after the process started, {:.0f} ms after "
                "its loader scene opened",
                Ms(processStart, now), Ms(sceneRequested, now));
        }
        lastMenuFrames = flow.menuFrames;
        lastBattleFrames = flow.battleFrames;
        if (shooting) {
            // Tested before the request below, so the loop runs at least one more frame after
            // asking and leaves only once the picture is no longer pending.
            if (shotRequested && !engine::RenderSystem::HasPendingScreenshot()) break;
            if (!shotRequested && engine::Time::time >= o.afterSeconds) {
                engine::RenderSystem::RequestScreenshot(o.screenshot);
                shotRequested = true;
            }
        } else if (o.autoplay && flow.stage() == FlowDriver::Stage::Done) {
            // A default time point means not done yet. The first pass here stores the time and
            // measures 0 s, so the menu stays up for just over kPilotMenuSeconds of wall time.
            if (doneAt == Clock::time_point{}) doneAt = now;
            if (std::chrono::duration<double>(now - doneAt).count() > kPilotMenuSeconds) break;
        }
    }
    if (flow.stage() == FlowDriver::Stage::Done || engine::SceneManager::GetActiveScene().name() == "MainMenu") {
        std::printf("%s\n", FlowDriver::MenuState().c_str());
        std::fflush(stdout);
    }
    // The application quits: whatever is on screen hears it (the main menu saves the exit time).
    engine::World::Get().BroadcastApplicationQuit();
    // A size forced by the command line or used for a screenshot must not replace the one the
    // player chose.
    if (!shooting && o.windowWidth == 0) {
        engine::Preferences::SetString(kWidthKey, std::to_string(window->width()));
        engine::Preferences::SetString(kHeightKey, std::to_string(window->height()));
        engine::Preferences::Save();
    }
    // Requests still in flight are finished first, then sound and renderer are taken down. The
    // window outlives them, since it is destroyed only when this function returns.
    FinishSyncs(o);
    engine::Network::WaitAll();
    engine::Audio::SetBackend(nullptr);
    engine::RenderSystem::Uninstall();
    engine::RenderSystem::SetBackend(nullptr);
    return code;
}

}  // namespace app
