#pragma once
// A world with a build list whose scenes are made in memory, a fresh profile and the tween
// runner; battle tests step frames through it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Common.h"
#include "World_Fixture.h"
#include "engine/tween/Tweens.h"
#include "profile/Player.h"

namespace game::testing {

class BattleFixture : public WorldFixture {
protected:
    void SetUp() override {
        engine::Engine::Reset(1);
        engine::Tweens::Install();
        engine::Tweens::KillAll();
        Player::CreateNew();
        UseMemoryScenes({"Startup", "MainMenu", "Loader", "Level 1", "Level 2", "Level 3", "Level 4", "Level 12"});
    }
    void TearDown() override {
        StopMemoryScenes();
        engine::Engine::Reset(1);
    }

    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
};

}  // namespace game::testing
