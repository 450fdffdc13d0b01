#pragma once
// The world every game test's fixture stands on: a fresh engine with the suite's seed and a
// quiet log, the frame step, and scenes made in memory by name. Each suite's fixture derives
// from it and adds its own cast of objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common.h"

namespace game::testing {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    // A fresh engine whose random sequence starts from `seed`, logging quietly.
    static void OpenWorld(uint64_t seed) {
        engine::Engine::Reset(seed);
        Log::SetQuiet(true);
    }

    static void Frames(int n = 1, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }

    // Scenes of the build list are made in memory: each from what OnBuild gave for its name
    // (empty otherwise).
    void UseMemoryScenes(const std::vector<std::string>& buildList) {
        SceneManager::SetBuildList(buildList);
        SceneManager::SetSceneSource([this](const std::string& name, std::string&) {
            auto it = builders_.find(name);
            return std::make_unique<MemoryScene>(it != builders_.end() ? it->second : std::function<void()>{});
        });
    }
    static void StopMemoryScenes() { SceneManager::SetSceneSource({}); }
    // What a scene of that name contains when it is loaded.
    void OnBuild(const std::string& scene, std::function<void()> build) { builders_[scene] = std::move(build); }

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
