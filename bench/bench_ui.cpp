// The UI work of one window frame on a screen where nothing moves: the input phase's pass and
// the drawing pass, on the main menu and on a battle's HUD. The window runs both every frame,
// so a steady screen should cost little more than listing what it draws.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BattleSession.h"
#include "Boot.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/Network.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiBatcher.h"
#include "engine/text/FontCollection.h"
#include "engine/text/FontLocator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "profile/Player.h"
#include "screens/PopUpManager.h"

namespace {

std::string DataDir() {
    const char* other = std::getenv("OVERHAWK_BENCH_DATA");
    return other && *other ? other : std::string(OVERHAWK_SOURCE_DIR) + "/data";
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Step(1.f / 60.f);
}

// The two passes the window makes in a frame; the screen is left as it is between frames.
void UiFrames(benchmark::State& state) {
    size_t items = 0;
    for (auto _ : state) {
        engine::UiSystem::Prepare();
        items = engine::UiSystem::DrawList().items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["draw_items"] = double(items);
}

// The main menu of a new profile on a portrait screen, settled; false (and the benchmark
// skipped) when the game does not boot.
bool OpenMainMenu(benchmark::State& state) {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Network::SetReachableOverride(false);
    std::string error;
    if (!game::Boot(DataDir(), 1, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    game::Player::CreateNew();
    if (!game::PopUpManager::Instance) engine::Instantiate(engine::TemplateRef{"PopUpHost"});
    engine::SceneManager::LoadScene("MainMenu");
    Frames(10);
    return true;
}

void CloseMainMenu() {
    engine::Network::SetReachableOverride(std::nullopt);
    engine::Engine::Reset(0);
}

void BM_UiSteadyMenuFrame(benchmark::State& state) {
    if (!OpenMainMenu(state)) return;
    UiFrames(state);
    CloseMainMenu();
}
BENCHMARK(BM_UiSteadyMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_UiSteadyHudFrame(benchmark::State& state) {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    app::Options o;
    o.level = 1;
    o.autoplay = true;
    o.seed = 1;
    o.quiet = true;
    app::BattleSession session;
    if (!session.Begin(o, DataDir())) {
        state.SkipWithError("the level did not load");
        return;
    }
    Frames(120);  // past the briefing, the HUD up
    UiFrames(state);
    engine::Engine::Reset(0);
}
BENCHMARK(BM_UiSteadyHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The window's UI triangles for the steady main menu: what the batcher makes of the draw list
// each frame (sprite look-ups, rect and glyph quads, batches).
void BM_UiBatchMenuFrame(benchmark::State& state) {
    if (!OpenMainMenu(state)) return;
    engine::UiBatcher batcher;
    batcher.SetFonts(engine::FontCollection::LoadDefault(engine::FontLocator()));
    engine::RenderFrame frame;
    engine::UiSystem::Prepare();
    for (auto _ : state) {
        frame.Clear();
        batcher.Build(engine::UiSystem::DrawList(), frame);
        benchmark::DoNotOptimize(frame.uiVertices.data());
    }
    state.counters["vertices"] = double(frame.uiVertices.size());
    CloseMainMenu();
}
BENCHMARK(BM_UiBatchMenuFrame)->Unit(benchmark::kMicrosecond);
