#pragma once
// A world with a build list whose scenes are made in memory, a fresh profile and the tween
// runner; battle tests step frames through it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Common.h"
#include "engine/tween/Tweens.h"
#include "profile/Player.h"

namespace game::testing {

class BattleFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        engine::Engine::Reset(1);
        engine::Tweens::Install();
        engine::Tweens::KillAll();
        Player::CreateNew();
        SceneManager::SetBuildList(
            {"Startup", "MainMenu", "Loader", "Level 1", "Level 2", "Level 3", "Level 4", "Level 12"});
        SceneManager::SetSceneSource([this](const std::string& name, std::string& error) {
            std::unique_ptr<engine::PreparedScene> scene;
            auto it = builders_.find(name);
            auto build = it != builders_.end() ? it->second : std::function<void()>{};
            scene = std::make_unique<MemoryScene>(std::move(build));
            (void)error;
            return scene;
        });
    }
    void TearDown() override {
        SceneManager::SetSceneSource({});
        engine::Engine::Reset(1);
    }

    // What a scene of that name contains when it is loaded (empty otherwise).
    void OnBuild(const std::string& scene, std::function<void()> build) { builders_[scene] = std::move(build); }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }

private:
    struct MemoryScene : engine::PreparedScene {
        explicit MemoryScene(std::function<void()> b) : build(std::move(b)) {}
        bool Build(std::string&) override {
            if (build) build();
            return true;
        }
        std::function<void()> build;
    };
    std::map<std::string, std::function<void()>> builders_;
};

}  // namespace game::testing
