#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

using DrawListTest = UiFixture;

::testing::AssertionResult Near(const FillPolygon& p, std::initializer_list<Vec2> want) {
    if (size_t(p.count) != want.size())
        return ::testing::AssertionFailure() << p.count << " points, want " << want.size();
    int i = 0;
    for (const Vec2& w : want) {
        if (glm::length(p.points[i] - w) > 1e-4f)
            return ::testing::AssertionFailure() << "point " << i << " is (" << p.points[i].x << ", " << p.points[i].y
                                                 << "), want (" << w.x << ", " << w.y << ")";
        ++i;
    }
    return ::testing::AssertionSuccess();
}

TEST(ImageFillTest, FilledAreaAsAFan) {
    const Vec2 c(0.5f);
    const struct {
        const char* what;
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        std::initializer_list<Vec2> want;
    } cases[] = {
        {"empty dial", FillMethod::Radial360, 0.f, 2, true, {}},
        {"quarter from the top, clockwise", FillMethod::Radial360, 0.25f, 2, true, {c, {.5f, 1}, {1, 1}, {1, .5f}}},
        {"quarter from the top, counter-clockwise",
         FillMethod::Radial360,
         0.25f,
         2,
         false,
         {c, {.5f, 1}, {0, 1}, {0, .5f}}},
        {"half from the bottom", FillMethod::Radial360, 0.5f, 0, true, {c, {.5f, 0}, {0, 0}, {0, 1}, {.5f, 1}}},
        {"an eighth from the right stops at the corner", FillMethod::Radial360, 0.125f, 1, true, {c, {1, .5f}, {1, 0}}},
        {"full dial", FillMethod::Radial360, 1.f, 2, true, {c, {.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {.5f, 1}}},
        {"overfull is full",
         FillMethod::Radial360,
         3.f,
         2,
         true,
         {c, {.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {.5f, 1}}},
        {"horizontal from the left", FillMethod::Horizontal, 0.3f, 0, true, {{0, 0}, {0, 1}, {.3f, 1}, {.3f, 0}}},
        {"horizontal from the right", FillMethod::Horizontal, 0.3f, 1, true, {{.7f, 0}, {.7f, 1}, {1, 1}, {1, 0}}},
        {"vertical from the bottom", FillMethod::Vertical, 0.5f, 0, true, {{0, 0}, {0, .5f}, {1, .5f}, {1, 0}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(Near(ComputeFillPolygon(k.method, k.amount, k.origin, k.clockwise), k.want));
    }
}

TEST_F(DrawListTest, ItemsInDrawingOrderWithTheirGroupAlphaAndKind) {
    Image* panel = Box("panel", Vec2(540, 960), Vec2(400, 200));
    panel->color = Color{1, 0, 0, 1};
    panel->sprite = "Ui/Panel";
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* dial = Box("dial", Vec2(100, 100), Vec2(80), panel);
    dial->type = ImageType::Filled;
    dial->fillAmount = 0.4f;
    Text* label = Element("label", panel)->gameObject()->AddComponent<Text>();
    label->text = "X3";
    label->color.a = 0.5f;
    Box("invisible", Vec2(10), Vec2(10))->color.a = 0.f;

    const UiDrawList& list = UiSystem::DrawList();
    ASSERT_EQ(list.items.size(), 3u) << "fully transparent items are left out";
    const UiDrawItem &a = list.items[0], &b = list.items[1], &t = list.items[2];
    EXPECT_EQ(a.graphic, panel);
    EXPECT_EQ(a.sprite, "Ui/Panel");
    EXPECT_EQ(a.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(Vec2(a.corners[0]), Vec2(340, 860));
    EXPECT_EQ(Vec2(a.corners[2]), Vec2(740, 1060));
    EXPECT_EQ(b.imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(b.fillAmount, 0.4f);
    EXPECT_EQ(t.kind, UiDrawKind::Text);
    EXPECT_EQ(t.text, label);
    EXPECT_FLOAT_EQ(t.color.a, 0.25f);
    EXPECT_EQ(panel->depth(), 0);
    EXPECT_EQ(label->depth(), 2);

    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(UiSystem::DrawList().items.empty());
    EXPECT_EQ(label->depth(), -1) << "not drawn in the last pass";
}

}  // namespace
}  // namespace engine::uitest
