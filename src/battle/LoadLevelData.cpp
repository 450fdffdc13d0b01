/*
 * Turns a level number into an asset address, such as 7 into "Level_7", and returns at once with a
 * result the load fills in later.
 */
#include "battle/LoadLevelData.h"

#include <fmt/format.h>

#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"

namespace game {

std::shared_ptr<LoadLevelData::Result> LoadLevelData::Load(int levelNumber) {
    auto result = std::make_shared<Result>();
    result->address = fmt::format("Level_{0}", levelNumber);
    auto load = engine::AssetDatabase::LoadAsync<LevelData>(result->address);
    // The callback holds its own share of the result, so the caller may drop its copy early.
    load->completed.Add([result](engine::AssetLoad<LevelData>& done) {
        if (done.status != engine::LoadStatus::Succeeded) {
            Log::Error("Failed to load LevelData!");
            result->levelData = nullptr;
        } else {
            result->levelData = done.result;
        }
        // Set before the raise, so subscribers already see isDone() as true.
        result->done = true;
        result->completed.Raise(result->levelData);
    });
    return result;
}

}  // namespace game
