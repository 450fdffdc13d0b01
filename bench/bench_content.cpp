// What reading the content costs at the moments a player waits for it: the start-up read of the
// data folder (before the first frame), a battle's start from the command line (the content
// read and checked, or its check found done), `--check-content`, and the main menu's and a
// level's first build (which parses their scenes when start-up left them for later).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Boot.h"
#include "CommandLine.h"
#include "ContentGate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/platform/SaveFile.h"

namespace {

std::string DataDir() {
    const char* other = std::getenv("OVERHAWK_BENCH_DATA");
    return other && *other ? other : std::string(OVERHAWK_SOURCE_DIR) + "/data";
}

void BM_ContentStartUpRead(benchmark::State& state) {
    game::RegisterGameClasses();
    for (auto _ : state) benchmark::DoNotOptimize(engine::AssetDatabase::Load(DataDir()));
    engine::AssetDatabase::Clear();
}
BENCHMARK(BM_ContentStartUpRead)->Unit(benchmark::kMillisecond);

// A battle started again with the same save folder and the same files.
void BM_ContentBattleStartWithSaveFolder(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "overhawk_bench_content").string();
    std::filesystem::remove_all(folder);
    engine::SaveFiles::SetFolder(folder);
    app::Options options;
    options.quiet = true;
    (void)app::LoadCheckedContent(options, DataDir());  // the first start
    for (auto _ : state) {
        const app::CheckedContent content = app::LoadCheckedContent(options, DataDir());
        if (!content.report.ok()) state.SkipWithError("the content check failed");
    }
    engine::SaveFiles::SetFolder({});
    std::filesystem::remove_all(folder);
    engine::Engine::Reset(0);
}
BENCHMARK(BM_ContentBattleStartWithSaveFolder)->Unit(benchmark::kMillisecond);

void BM_ContentCheckCommand(benchmark::State& state) {
    app::Options options;
    options.quiet = true;
    options.checkContent = true;
    for (auto _ : state) {
        const app::CheckedContent content = app::LoadCheckedContent(options, DataDir());
        if (!content.report.ok()) state.SkipWithError("the content check failed");
    }
    engine::Engine::Reset(0);
}
BENCHMARK(BM_ContentCheckCommand)->Unit(benchmark::kMillisecond);

// From the request to the frame the scene is built in, on freshly read content each time.
void SceneFirstBuild(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        if (!game::Boot(DataDir(), 1, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        engine::SceneManager::LoadScene(scene);
        engine::Engine::Step(1.f / 60.f);
        if (engine::SceneManager::GetActiveScene().name() != scene) {
            state.SkipWithError("the scene was not built");
            break;
        }
        state.PauseTiming();
        engine::Engine::Reset(0);
        state.ResumeTiming();
    }
}

void BM_ContentMainMenuFirstBuild(benchmark::State& state) {
    SceneFirstBuild(state, "MainMenu");
}
BENCHMARK(BM_ContentMainMenuFirstBuild)->Unit(benchmark::kMillisecond);

void BM_ContentLevel7FirstBuild(benchmark::State& state) {
    SceneFirstBuild(state, "Level 7");
}
BENCHMARK(BM_ContentLevel7FirstBuild)->Unit(benchmark::kMillisecond);

}  // namespace
