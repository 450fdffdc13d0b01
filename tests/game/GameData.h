#pragma once
// The game's own content, for tests of templates and levels as they ship.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentProblem.h"

namespace game::testing {

inline std::string GameDataDir() {
    return std::string(OVERHAWK_SOURCE_DIR) + "/data";
}

// Reads every content file of the game's data folder; a fatal test failure names the problems.
inline void LoadGameData() {
    ASSERT_TRUE(engine::AssetDatabase::Load(GameDataDir())) << engine::ToString(engine::AssetDatabase::Problems());
}

}  // namespace game::testing
