#pragma once
// Shared fixture of the UI tests: a fresh world on a known screen, a canvas at 1:1 scale, and
// helpers to place elements and to drive the pointer.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(1);
        Screen::width = 1080;
        Screen::height = 1920;
        Pointers::Clear();
        EventSystem::enabled = true;
        EventSystem::pixelDragThreshold = 10.f;
        Text::measure = nullptr;
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        Pointers::Clear();
        Text::measure = nullptr;
        Engine::Reset(1);
    }

    static Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element under `parent` (the canvas when null) with these anchors, pivot, position and size.
    static RectTransform* Element(const std::string& name, Component* parent, Vec2 anchorMin = Vec2(0.5f),
                                  Vec2 anchorMax = Vec2(0.5f), Vec2 pivot = Vec2(0.5f), Vec2 pos = Vec2(0.f),
                                  Vec2 size = Vec2(100.f)) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }

    // A plain image element centred at `centre` (screen pixels on the 1:1 canvas).
    Image* Box(const std::string& name, Vec2 centre, Vec2 size, Component* parent = nullptr) {
        Component* p = parent ? parent : static_cast<Component*>(canvas);
        RectTransform* rt = Element(name, p, Vec2(0.f), Vec2(0.f), Vec2(0.5f), centre, size);
        return rt->gameObject()->AddComponent<Image>();
    }

    // Lower-left and upper-right world corners.
    static std::pair<Vec2, Vec2> Corners(RectTransform* rt) {
        Vec3 c[4];
        rt->GetWorldCorners(c);
        return {Vec2(c[0]), Vec2(c[2])};
    }

    static void Frame() { Engine::Step(1.f / 60.f); }
    static void Press(Vec2 p, int id = 0) {
        Pointers::Press(id, p);
        Frame();
    }
    static void MoveTo(Vec2 p, int id = 0) {
        Pointers::Move(id, p);
        Frame();
    }
    static void Release(Vec2 p, int id = 0) {
        Pointers::Release(id, p);
        Frame();
    }
    static void Tap(Vec2 p, int id = 0) {
        Press(p, id);
        Release(p, id);
    }

    static std::vector<std::string> HitNames(Vec2 p) {
        std::vector<std::string> names;
        for (const RaycastResult& r : UiRaycast(p)) names.push_back(r.gameObject->Name());
        return names;
    }

    Canvas* canvas = nullptr;
};

}  // namespace engine::uitest
