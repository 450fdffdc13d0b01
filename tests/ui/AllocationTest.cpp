// The frame's UI work must not touch the heap once a screen is up: the shared counter sees every
// heap allocation.

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/AllocationCounter.h"

namespace engine::uitest {
namespace {

using AllocationTest = UiFixture;

// Builds a screen with a layout row, fitted labels, a scroll view and controls on two canvases,
// lets it warm up, then counts heap allocations over 60 frames of input, drawing and value
// changes.
TEST_F(AllocationTest, SteadyFramesOfAScreenAllocateNothing) {
    canvas->gameObject()->AddComponent<CanvasScaler>();
    Canvas* over = MakeCanvas("over", 5);
    RectTransform* row = Element("row", canvas, Vec2(0, 1), Vec2(1, 1), Vec2(.5f, 1), Vec2(0.f), Vec2(0, 200));
    row->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 8;
    row->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.7f;
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        RectTransform* cell = Element("cell", row);
        cell->gameObject()->AddComponent<Image>();
        cell->gameObject()->AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });
        RectTransform* label = Element("label", cell);
        label->gameObject()->AddComponent<Text>()->text = "اهداف: 40%";
        label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
    }
    Slider* slider = Box("slider", Vec2(540, 600), Vec2(600, 40), over)->gameObject()->AddComponent<Slider>();
    slider->fillRect = Element("fill", slider, Vec2(0.f), Vec2(1.f), Vec2(.5f), Vec2(0.f), Vec2(0.f));
    Box("toggle", Vec2(540, 400), Vec2(80))->gameObject()->AddComponent<Toggle>();
    Image* view = Box("view", Vec2(540, 1000), Vec2(400));
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = Element("content", view, Vec2(0, 0), Vec2(0, 1), Vec2(0, .5f), Vec2(0.f), Vec2(2000, 0));
    for (int i = 0; i < 4; ++i) Frame();

    // A finger dragging the scroll view and the mouse hovering the row.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Restarts at x = 540 on each call and moves 7 left per step, so the warm-up reaches
            // 337 and the counted run goes on to 127.
            Pointers::Move(0, Vec2(540.f - 7.f * float(i), 1000.f));
            Pointers::Move(Pointers::kMouse, Vec2(40.f * float(i % 20), 1850.f));
            EventSystem::Process();
            UiSystem::DrawList();
            // Steps through 0, 0.1 up to 0.9 and round again, so the fill rect has new work every
            // frame. It is set after DrawList, so the next pass is the one that shows it.
            slider->SetValue(float(i % 10) / 10.f);
        }
    };
    // Pressed once and never released, so both runs of frames belong to one drag.
    Pointers::Press(0, Vec2(540, 1000));
    frames(30);  // warm up: buffers reach their size
    if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting needs glibc without sanitizers";
    alloc_count::Arm();
    frames(60);
    // Disarm is evaluated before gtest compares or formats anything, which keeps the test's own
    // allocations out of the count.
    EXPECT_EQ(alloc_count::Disarm(), 0);
    // Guards against counting an idle screen: the 20 cells give an image and a text each, 40
    // items, and the other controls must add to that.
    EXPECT_GT(UiSystem::DrawList().items.size(), 40u);
    EXPECT_TRUE(scroll->isDragging());
}

}  // namespace
}  // namespace engine::uitest
