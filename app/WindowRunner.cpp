#include "WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <string>

#include "BattleSession.h"
#include "HeadlessRunner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameUiManager.h"
#include "screens/LevelInitInfo.h"
#include "screens/SettingManager.h"
#include "screens/UnitIcons.h"

namespace app {
namespace {

constexpr float kShotFrame = 1.f / 60.f;
constexpr double kDrawnBeforeShot = 0.5;  // seconds of game time drawn before a screenshot
constexpr std::chrono::seconds kAutoplayResultShown{4};
constexpr int kShownFramesBeforeShot = 30;  // a screen opened for a shot finishes popping in
// Until the main menu exists: after leaving a battle the window says so and offers the battle
// again, rather than replaying it unasked.
constexpr const char* kLeftNote = "Left_Battle_Note";

// Opens the screen a screenshot asked for; false when this battle has none.
bool OpenShownScreen(const std::string& show) {
    game::GameUiManager* hud = game::GameUiManager::instance.Get();
    if (!hud) return false;
    if (show == "pause" || show == "left") {
        if (hud->state == game::UiState::Game) hud->PauseGame();
        if (show == "left" && hud->state == game::UiState::Pause) hud->GoToMenu();
        return show == "left" || hud->state == game::UiState::Pause;
    }
    const game::LevelInitInfo* info = game::LevelInitInfo::Instance.Get();
    if (!info || !info->Parent || info->Parent->transform().ChildCount() == 0) return false;
    auto* kind = info->Parent->transform().GetChild(0)->gameObject()->GetComponent<engine::Button>();
    if (!kind) return false;
    kind->Press();
    return true;
}

// The note shown after leaving; its button (or Enter) asks for the battle again. Made again in
// whichever scene the way out ends in (the loader's scene takes the first one with it).
struct LeftNote {
    engine::Ref<engine::GameObject> note;
    bool again = false;
    bool missing = false;  // no such template: Enter still works
    void Update() {
        if (!note && !missing) {
            note = engine::Instantiate(engine::TemplateRef{kLeftNote});
            missing = !note;
            if (auto* button = note ? note->GetComponentInChildren<engine::Button>() : nullptr)
                button->onClick.Add([this] { again = true; });
        }
        for (const char* key : {"Return", "Keypad Enter", "Space", "Gamepad a"})
            if (engine::Input::GetButtonDown(key)) again = true;
    }
};

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

struct SoundOpening::Opened {
    std::unique_ptr<engine::SdlAudioBackend> device;
    std::string error;
};

SoundOpening::SoundOpening(std::string soundsDir) : soundsDir_(std::move(soundsDir)) {
    opening_ = std::async(std::launch::async, [] {
        auto d = std::make_unique<Opened>();
        d->device = engine::SdlAudioBackend::Open(48000, 2, &d->error);
        return d;
    });
}

SoundOpening::~SoundOpening() {
    if (opening_.valid()) opening_.wait();
}

void SoundOpening::JoinWhenOpen() {
    if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const std::unique_ptr<Opened> d = opening_.get();
    if (d->device) {
        engine::LoadWavFiles(soundsDir_, engine::AssetDatabase::GetAll<engine::AudioClip>());
        engine::Audio::SetBackend(std::move(d->device));
    } else {
        engine::Log::Warning("No sound device: {}", d->error);
    }
}

void DrawModelIcons(bool cards) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<engine::IconAtlas::Subject> looks = game::BuildIconLooks(cards);
    const engine::IconAtlas::Result icons = engine::IconAtlas::Render(looks);
    for (const engine::IconAtlas::Subject& look : looks)
        if (look.root) engine::Destroy(look.root);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Info("Icons: {} models drawn and {} marked copies in {:.0f} ms ({:.0f} ms with building them)",
                      icons.drawn, icons.marked, icons.ms, ms);
}

void StepWindowFrame(engine::Window& window, const Options& o, bool shooting, bool& drawing) {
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
    window.PumpEvents();
    if (o.autoplay) {
        engine::Input::SetAxis(engine::SdlInput::kLookX, lookX);
        engine::Input::SetAxis(engine::SdlInput::kLookY, lookY);
    }
    engine::RenderSystem::SetViewport(window.drawableWidth(), window.drawableHeight());
    const double frameSeconds = window.FrameSeconds();
    engine::Engine::Step(shooting ? kShotFrame : float(frameSeconds));
}

int RunWindowBattle(const Options& o, const std::string& dataDir) {
    const auto launched = std::chrono::steady_clock::now();
    std::string error;
    engine::WindowOptions wo;
    wo.hidden = !o.screenshot.empty();
    if (o.windowWidth > 0) {
        wo.width = o.windowWidth;
        wo.height = o.windowHeight;
    }
    engine::Screen::safeTop = float(o.safeTop);
    engine::Screen::safeBottom = float(o.safeBottom);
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

    SoundOpening sound(dataDir + "/sounds");

    BattleSession session;
    // The player presses start, unless a screenshot or the pilot needs the battle running.
    const bool stayInBriefing = o.stayInBriefing || o.show == "card";
    const bool pressStart = !stayInBriefing && (!o.screenshot.empty() || o.autoplay);
    if (!session.Begin(o, dataDir, pressStart)) return session.FailureStatus();
    // Reading the content reset the world: the frame systems of the window go in after it.
    engine::RenderSystem::SetBackend(std::move(backend));
    engine::RenderSystem::Install();
    // The stored quality's budget: at Medium the 3-D view of a larger screen (portrait 1080 x
    // 1920, a full-HD desktop) is drawn with a 720p frame's pixels and scaled up; the HUD stays sharp.
    engine::RenderSystem::SetScenePixelBudget(
        game::SettingManager::ScenePixelBudget(game::Settings::Current().Quality));
    if (!engine::RenderSystem::HasFonts()) engine::RenderSystem::LoadFonts();  // logs what to install
    // The briefing's: the battle is loaded, the pictures are drawn on a stage of their own. No
    // menu follows, so no card is shown.
    DrawModelIcons(false);
    engine::CanvasScaler::fitAcrossOrientation = true;
    window->input().pressOverUi = [](engine::Vec2 p) { return !engine::UiRaycast(p).empty(); };
    engine::Input::Install();
    // A screenshot runs on the game's own clock in fixed steps, drawn only for its last moments:
    // a shot of a late moment of the battle takes a few seconds, and the same command gives the
    // same picture. A played battle follows the wall clock.
    const bool shooting = !o.screenshot.empty();
    if (!shooting) engine::Engine::SetRealtimeClock(&engine::Window::Now);
    bool drawing = true;

    using Clock = std::chrono::steady_clock;
    const auto wallStart = Clock::now();
    auto battleStart = wallStart;
    auto decidedAt = wallStart;
    FrameFigures figures;
    double firstFrameMs = 0.0;
    bool reported = false;
    bool shotRequested = false;
    int shownFrames = -1;  // frames since the screen a shot asked for was opened
    LeftNote leftNote;
    int code = 0;
    auto report = [&] {
        figures.firstFrameMs = firstFrameMs;
        session.PrintReport(std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count(), &figures);
        reported = true;
    };
    const double maxSeconds = o.maxSeconds.value_or(std::numeric_limits<double>::infinity());
    while (!engine::Engine::QuitRequested() && engine::Time::time < maxSeconds) {
        StepWindowFrame(*window, o, shooting, drawing);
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
            // Collected or left from the pause screen: the note, then on the player's word the
            // same level's briefing again.
            if (!reported) report();
            if (!o.screenshot.empty() && o.show != "left") break;
            leftNote.Update();
            if (leftNote.again) {
                leftNote.again = false;
                leftNote.note = nullptr;
                session.Restart();
                figures = {};
                reported = false;
            }
        }
        sound.JoinWhenOpen();
        if (!drawing) continue;
        window->Present();
        if (firstFrameMs == 0.0)
            firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
        // Frame figures cover the battle itself: from its start to its end.
        if (session.Started() && !session.Decided()) {
            if (figures.frames == 0) battleStart = Clock::now();
            ++figures.frames;
            figures.drawCalls += engine::RenderSystem::stats().drawCalls;
            figures.seconds = std::chrono::duration<double>(Clock::now() - battleStart).count();
        }
        if (!o.screenshot.empty()) {
            if (shotRequested && !engine::RenderSystem::HasPendingScreenshot()) break;
            const bool ready = stayInBriefing || session.Started();
            if (!shotRequested && ready && engine::Time::time >= o.afterSeconds) {
                if (!o.show.empty() && shownFrames < 0) {
                    if (!OpenShownScreen(o.show)) {
                        std::fprintf(stderr, "overhawk: --show %s: this battle has no such screen now\n",
                                     o.show.c_str());
                        code = 1;
                        break;
                    }
                    shownFrames = 0;
                }
                if (o.show.empty() || ++shownFrames > kShownFramesBeforeShot) {
                    engine::RenderSystem::RequestScreenshot(o.screenshot);
                    shotRequested = true;
                }
            }
        }
    }
    if (!reported) report();
    FinishSyncs(o);
    engine::Audio::SetBackend(nullptr);
    engine::RenderSystem::Uninstall();
    engine::RenderSystem::SetBackend(nullptr);
    return code;
}

}  // namespace app
