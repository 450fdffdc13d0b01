#pragma once
// A fresh world with the tween runner installed, stepped at 1/8 s so times add up exactly.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        Engine::Reset(1);
        Tweens::Install();
        Tweens::KillAll();
    }
    void TearDown() override { Time::timeScale = 1.f; }

    static void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    static void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

    static Transform& Make(const char* name = "Target", Vec3 position = Vec3(0.f)) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        return go->transform();
    }
};

}  // namespace engine::testing
