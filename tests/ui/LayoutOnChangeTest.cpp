// Layouts run only when something they read changed: a screen at rest lays out nothing, and
// every kind of change is laid out in the very pass that follows it, also after an element is
// destroyed.

#include <functional>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::uitest {
namespace {

class LayoutOnChange : public UiFixture {
public:  // the cases below reach in through a reference
    // A row along the left edge, its cells as wide as their texts, and a fitted label above.
    void Build() {
        row = Element("row", canvas, Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(0.f), Vec2(900, 100));
        group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandWidth = false;
        for (int i = 0; i < 3; ++i) {
            cells[i] = Element("cell", row);
            texts[i] = cells[i]->gameObject()->AddComponent<Text>();
            texts[i]->text = "abc";
        }
        label = Element("label", canvas, Vec2(0.5f), Vec2(0.5f), Vec2(0.f, 0.5f), Vec2(0, 300), Vec2(10, 50));
        labelText = label->gameObject()->AddComponent<Text>();
        labelText->text = "ab";
        label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 4; ++i) Frame();
    }
    static float Left(RectTransform* rt) { return Corners(rt).first.x; }
    static float Width(RectTransform* rt) { return Corners(rt).second.x - Corners(rt).first.x; }
    static float Height(RectTransform* rt) { return Corners(rt).second.y - Corners(rt).first.y; }

    RectTransform* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    RectTransform* cells[3] = {};
    Text* texts[3] = {};
    RectTransform* label = nullptr;
    Text* labelText = nullptr;
};

TEST_F(LayoutOnChange, ASteadyScreenLaysOutNothing) {
    Build();
    const uint64_t runs = UiSystem::LayoutRuns();
    for (int i = 0; i < 5; ++i) {
        Frame();
        UiSystem::DrawList();  // the window's second pass
    }
    EXPECT_EQ(UiSystem::LayoutRuns(), runs);
    // And what it shows is the laid-out screen.
    EXPECT_FLOAT_EQ(Left(cells[0]), 0.f);
    EXPECT_FLOAT_EQ(Left(cells[1]), Width(cells[0]) + 10.f);
    EXPECT_FLOAT_EQ(Width(label), LayoutUtility::GetPreferredWidth(*label));
}

TEST_F(LayoutOnChange, EachChangeIsLaidOutInThePassThatFollowsIt) {
    struct Case {
        const char* name;
        std::function<void(LayoutOnChange&)> change;
        std::function<void(LayoutOnChange&)> check;
    };
    const Case cases[] = {
        {"longer text", [](LayoutOnChange& f) { f.texts[0]->text = "abcdefghijkl"; },
         [](LayoutOnChange& f) {
             EXPECT_FLOAT_EQ(Width(f.cells[0]), LayoutUtility::GetPreferredWidth(*f.cells[0]));
             EXPECT_FLOAT_EQ(Left(f.cells[1]), Width(f.cells[0]) + 10.f);
         }},
        {"larger font", [](LayoutOnChange& f) { f.labelText->fontSize *= 2; },
         [](LayoutOnChange& f) { EXPECT_FLOAT_EQ(Width(f.label), LayoutUtility::GetPreferredWidth(*f.label)); }},
        {"cell deactivated", [](LayoutOnChange& f) { f.cells[0]->gameObject()->SetActive(false); },
         [](LayoutOnChange& f) { EXPECT_FLOAT_EQ(Left(f.cells[1]), 0.f); }},
        {"group disabled then a rect field",
         [](LayoutOnChange& f) {
             f.group->SetEnabled(false);
             f.cells[2]->anchoredPosition.x = 700;
         },
         [](LayoutOnChange& f) { EXPECT_FLOAT_EQ(Left(f.cells[2]), 700.f - Width(f.cells[2]) * 0.5f); }},
        {"row height", [](LayoutOnChange& f) { f.row->sizeDelta.y = 240; },
         [](LayoutOnChange& f) { EXPECT_FLOAT_EQ(Height(f.cells[1]), 240.f); }},
        {"padding", [](LayoutOnChange& f) { f.group->padding.left = 30; },
         [](LayoutOnChange& f) { EXPECT_FLOAT_EQ(Left(f.cells[0]), 30.f); }},
        {"reordered", [](LayoutOnChange& f) { f.cells[2]->transform().SetSiblingIndex(0); },
         [](LayoutOnChange& f) { EXPECT_FLOAT_EQ(Left(f.cells[2]), 0.f); }},
        {"screen turned", [](LayoutOnChange&) { Screen::width = 600; },
         [](LayoutOnChange& f) { EXPECT_FLOAT_EQ(Left(f.label), 300.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset(1);
        Screen::width = 1080;
        canvas = MakeCanvas("Canvas", 0);
        Build();
        const uint64_t runs = UiSystem::LayoutRuns();
        c.change(*this);
        UiSystem::Prepare();
        EXPECT_GT(UiSystem::LayoutRuns(), runs);
        c.check(*this);
        // Settled again, and then at rest.
        for (int i = 0; i < 3; ++i) UiSystem::Prepare();
        const uint64_t settled = UiSystem::LayoutRuns();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(UiSystem::LayoutRuns(), settled);
        c.check(*this);
    }
}

TEST_F(LayoutOnChange, ADestroyedCellLeavesNoGapAndNothingDangling) {
    Build();
    Destroy(cells[0]->gameObject());
    Frame();  // gone at the end of this frame
    Frame();
    EXPECT_FLOAT_EQ(Left(cells[1]), 0.f);
    EXPECT_FLOAT_EQ(Left(cells[2]), Width(cells[1]) + 10.f);
    // A new cell in the freed place is laid out too.
    RectTransform* added = Element("cell", row);
    added->gameObject()->AddComponent<Text>()->text = "x";
    Frame();
    EXPECT_FLOAT_EQ(Left(added), Width(cells[1]) + Width(cells[2]) + 20.f);
}

}  // namespace
}  // namespace engine::uitest
