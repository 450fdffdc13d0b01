/*
 * Sets up a battle scene for interface tests and builds the pieces they need: widgets, panels, a
 * tagged camera and force records. Set-up runs the forces set-up first and then installs the tween
 * runner, so a derived fixture should call it before building anything that animates. Widgets and
 * panels get their RectTransform before any other component, and a force record belongs to the
 * caller.
 */
#pragma once
// A battle in memory (the forces fixture) with the tween runner and helpers to build HUD widgets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "forces_Fixture.h"

namespace game::testing {

class HudFixture : public ForcesFixture {
protected:
    void SetUp() override {
        ForcesFixture::SetUp();
        engine::Tweens::Install();
        // The time scale is shared by the whole program, so it is put at 1 here and again in the
        // tear-down: a test that pauses would otherwise pass its pause on to the next.
        Time::timeScale = 1.f;
    }
    void TearDown() override {
        Time::timeScale = 1.f;
        ForcesFixture::TearDown();
    }

    template <class T>
    static T* Widget(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<T>();
    }
    static GameObject* Panel(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        return go;
    }
    // Runs for `seconds` of frames.
    static void Seconds(float seconds) { Frames(int(seconds / kFrame + 0.5f)); }
    static engine::Camera* MainCamera(Vec3 position = {}) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(position);
        return go->AddComponent<engine::Camera>();
    }
    static std::unique_ptr<EntityForceData> Kind(const std::string& name, int money) {
        auto data = std::make_unique<EntityForceData>();
        data->Edit().name = name;
        data->Edit().money = money;
        return data;
    }
};

}  // namespace game::testing
