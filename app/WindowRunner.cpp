#include "WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "HeadlessRunner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Core.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace app {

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
    if (!window) {
        std::fprintf(stderr, "overhawk: no window (%s); playing headless\n", error.c_str());
        return RunHeadlessBattle(o, dataDir);
    }
    auto backend = engine::gl::CreateGlRenderBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "overhawk: no renderer (%s); playing headless\n", error.c_str());
        window.reset();
        return RunHeadlessBattle(o, dataDir);
    }

    BattleSession session;
    if (!session.Begin(o, dataDir)) return 1;
    // Reading the content reset the world: the frame systems of the window go in after it.
    engine::RenderSystem::SetBackend(std::move(backend));
    engine::RenderSystem::Install();
    engine::Input::Install();
    engine::Engine::SetRealtimeClock(&engine::Window::Now);
    if (auto device = engine::SdlAudioBackend::Open(48000, 2, &error)) {
        engine::LoadWavFiles(dataDir + "/sounds", engine::AssetDatabase::GetAll<engine::AudioClip>());
        engine::Audio::SetBackend(std::move(device));
    } else {
        engine::Log::Warning("No sound device: {}", error);
    }

    const auto wallStart = std::chrono::steady_clock::now();
    bool shotRequested = false;
    int code = 0;
    while (!engine::Engine::QuitRequested()) {
        window->PumpEvents();
        engine::RenderSystem::SetViewport(window->drawableWidth(), window->drawableHeight());
        engine::Engine::Step(float(window->FrameSeconds()));
        if (!session.AfterFrame()) {
            code = 1;
            break;
        }
        window->Present();
        if (!o.screenshot.empty()) {
            if (shotRequested && !engine::RenderSystem::HasPendingScreenshot()) break;
            if (!shotRequested && session.Started() && engine::Time::time >= o.afterSeconds) {
                engine::RenderSystem::RequestScreenshot(o.screenshot);
                shotRequested = true;
            }
        }
    }
    session.PrintReport(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
    engine::Audio::SetBackend(nullptr);
    engine::RenderSystem::Uninstall();
    engine::RenderSystem::SetBackend(nullptr);
    return code;
}

}  // namespace app
