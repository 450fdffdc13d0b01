/*
 * Checks what the UI hands to the renderer: the polygon of a partly filled image, the order,
 * colour and place of the items in the draw list, and that the list keeps up with changes. The
 * polygon test is pure arithmetic and needs no fixture. The last test runs a table of cases, each
 * on a freshly built screen: change one thing, run one frame, look at the list. Its checks call
 * UiSystem::DrawList again for each lookup, so they see the current list and not one saved
 * earlier.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine::uitest {
namespace {

using DrawListTest = UiFixture;

::testing::AssertionResult Near(const FillPolygon& p, std::initializer_list<Vec2> want) {
    // Comes before the loop because the loop walks the wanted points and reads p.points at the
    // same index.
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

// Works in the unit square with y upwards. A radial fill starts at the centre, then lists the
// starting point on the edge, the corners it passes and the point where it stops. A clockwise
// quarter from the top runs from (.5, 1) round the corner (1, 1) to (1, .5). Radial origins here
// are 0 bottom, 1 right and 2 top; for the straight fills 0 and 1 pick the side to start from.
TEST(ImageFillTest, FilledAreaAsAFan) {
    const Vec2 c(0.5f);
    const struct {
        const char* what;
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        // Each list refers to an array that lives as long as the table, because the table is
        // brace-initialised in place. A copy of a row kept beyond the table would point at dead
        // storage.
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
        // An eighth from the right ends exactly on the corner (1, 0), which must appear once, not
        // as both a corner and an end point. A full dial does repeat its first edge point, to
        // close the fan.
        EXPECT_TRUE(Near(ComputeFillPolygon(k.method, k.amount, k.origin, k.clockwise), k.want));
    }
}

TEST_F(DrawListTest, ItemsInDrawingOrderWithTheirGroupAlphaAndKind) {
    Image* panel = Box("panel", Vec2(540, 960), Vec2(400, 200));
    panel->color = Color{1, 0, 0, 1};
    panel->sprite = "Ui/Panel";
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Applies to the panel itself and everything under it: the panel's alpha becomes 1 x 0.5 and
    // the label's 0.5 x 0.5 = 0.25.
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
    // These refer into the list itself, so everything about them is checked before DrawList is
    // called again below.
    const UiDrawItem &a = list.items[0], &b = list.items[1], &t = list.items[2];
    EXPECT_EQ(a.graphic, panel);
    EXPECT_EQ(a.sprite, "Ui/Panel");
    EXPECT_EQ(a.color, (Color{1, 0, 0, 0.5f}));
    // Corner 0 is the lower left and corner 2 the one opposite: 540 - 200 and 960 - 100, then 540
    // + 200 and 960 + 100.
    EXPECT_EQ(Vec2(a.corners[0]), Vec2(340, 860));
    EXPECT_EQ(Vec2(a.corners[2]), Vec2(740, 1060));
    EXPECT_EQ(b.imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(b.fillAmount, 0.4f);
    EXPECT_EQ(t.kind, UiDrawKind::Text);
    // The item points to the Text component and holds no copy of the string.
    EXPECT_EQ(t.text, label);
    EXPECT_FLOAT_EQ(t.color.a, 0.25f);
    // Depth counts in drawing order, parent before children and siblings in turn: panel 0, dial 1,
    // label 2.
    EXPECT_EQ(panel->depth(), 0);
    EXPECT_EQ(label->depth(), 2);

    // Only the panel is switched off, but its children leave the list with it.
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(UiSystem::DrawList().items.empty());
    EXPECT_EQ(label->depth(), -1) << "not drawn in the last pass";
}

// Whatever is kept between passes, every kind of change shows in the list of the very next
// frame (and a faded-out element, left out of the list, still catches pointers).
class DrawListChanges : public UiFixture {
public:
    // Leaves a screen that has already been laid out and drawn, so a case tests the update of an
    // existing list and not its first build. The holder has no graphic until a case adds one, and
    // the edge image hangs on the right side of the screen so that a new width moves it.
    void Build() {
        a = Box("a", Vec2(200, 200), Vec2(100));
        // Kept apart from the image because one case destroys only the component and then looks at
        // the object that had it.
        aObject = a->gameObject();
        b = Box("b", Vec2(400, 200), Vec2(100));
        label = Element("label", b)->gameObject()->AddComponent<Text>();
        label->text = "one";
        holder = Element("holder", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.5f), Vec2(700, 700), Vec2(100));
        edge = Element("edge", canvas, Vec2(1.f, 0.f), Vec2(1.f, 0.f), Vec2(1.f, 0.f), Vec2(0.f), Vec2(50))
                   ->gameObject()
                   ->AddComponent<Image>();
        for (int i = 0; i < 3; ++i) Frame();
        UiSystem::DrawList();
    }
    // The graphic's place in the list, or -1.
    static int IndexOf(const Graphic* g) {
        const auto& items = UiSystem::DrawList().items;
        // Compares addresses and never reads through g, so a check may ask about a graphic that
        // has just been destroyed.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].graphic == g) return int(i);
        return -1;
    }
    // The graphic must be in the list: a -1 turned into size_t would index far past the end.
    static const UiDrawItem& ItemOf(const Graphic* g) { return UiSystem::DrawList().items[size_t(IndexOf(g))]; }

    Image *a = nullptr, *b = nullptr, *edge = nullptr;
    GameObject* aObject = nullptr;
    Text* label = nullptr;
    RectTransform* holder = nullptr;
};

TEST_F(DrawListChanges, EachChangeShowsInTheNextFramesList) {
    struct Case {
        const char* name;
        std::function<void(DrawListChanges&)> change;
        std::function<void(DrawListChanges&)> check;
    };
    const Case cases[] = {
        {"text", [](DrawListChanges& f) { f.label->text = "two"; },
         [](DrawListChanges& f) { EXPECT_EQ(ItemOf(f.label).text->text, "two"); }},
        {"colour tween",
         [](DrawListChanges& f) {
             // The duration is tiny so that the tween ends within the one frame the loop runs
             // before the check.
             UiTweens::Color(*f.a, Color{0, 1, 0, 1}, 0.001f);
         },
         [](DrawListChanges& f) {
             EXPECT_EQ(ItemOf(f.a).color, (Color{0, 1, 0, 1}));
         }},
        {"alpha tween to nothing", [](DrawListChanges& f) { UiTweens::Fade(*f.a, 0.f, 0.001f); },
         [](DrawListChanges& f) {
             EXPECT_EQ(IndexOf(f.a), -1) << "not drawn";
             // The raycast does not go by the draw list, so an alpha of zero hides the image
             // without making it transparent to the pointer.
             const auto hits = UiRaycast(Vec2(200, 200));
             ASSERT_FALSE(hits.empty());
             EXPECT_EQ(hits.front().graphic, f.a) << "but still hit";
         }},
        {"deactivated", [](DrawListChanges& f) { f.b->gameObject()->SetActive(false); },
         [](DrawListChanges& f) {
             EXPECT_EQ(IndexOf(f.b), -1);
             EXPECT_EQ(IndexOf(f.label), -1) << "its child too";
             f.b->gameObject()->SetActive(true);
             // No frame runs after the reactivation; the DrawList call inside IndexOf has to pick
             // it up by itself.
             EXPECT_EQ(IndexOf(f.label), IndexOf(f.b) + 1) << "and back";
         }},
        {"destroyed", [](DrawListChanges& f) { Destroy(f.a->gameObject()); },
         [](DrawListChanges& f) { EXPECT_EQ(IndexOf(f.a), -1); }},
        {"graphic added", [](DrawListChanges& f) { f.holder->gameObject()->AddComponent<Image>(); },
         [](DrawListChanges& f) { EXPECT_GE(IndexOf(f.holder->gameObject()->GetComponent<Image>()), 0); }},
        {"graphic removed", [](DrawListChanges& f) { Destroy(f.a); },
         [](DrawListChanges& f) {
             EXPECT_EQ(IndexOf(f.a), -1);
             EXPECT_EQ(f.aObject->GetComponent<Graphic>(), nullptr) << "the element itself stays";
             // With the first image gone, the next one moves up to the front.
             EXPECT_EQ(IndexOf(f.b), 0);
         }},
        {"reparented", [](DrawListChanges& f) { f.a->transform().SetParent(&f.holder->transform(), false); },
         [](DrawListChanges& f) {
             EXPECT_GT(IndexOf(f.a), IndexOf(f.b)) << "drawn after the holder's earlier siblings";
             // The position relative to the parent is kept, so it now counts from the holder's
             // lower left corner: 650 + 200 - 50 = 800 on both axes.
             EXPECT_EQ(Vec2(ItemOf(f.a).corners[0]), Vec2(700 - 50 + 200 - 50, 700 - 50 + 200 - 50));
         }},
        {"sibling order", [](DrawListChanges& f) { f.b->transform().SetSiblingIndex(0); },
         [](DrawListChanges& f) { EXPECT_LT(IndexOf(f.b), IndexOf(f.a)); }},
        {"moved", [](DrawListChanges& f) { f.a->rectTransform()->anchoredPosition = Vec2(300, 250); },
         [](DrawListChanges& f) { EXPECT_EQ(Vec2(ItemOf(f.a).corners[0]), Vec2(250, 200)); }},
        {"screen size", [](DrawListChanges&) { Screen::width = 600; },
         [](DrawListChanges& f) { EXPECT_EQ(ItemOf(f.edge).corners[2].x, 600.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so the tweens, the canvas and all the pointers set
        // by Build have to be made anew, in this order. The width is put back by hand next to it.
        Engine::Reset(1);
        Screen::width = 1080;
        Tweens::Install();
        canvas = MakeCanvas("Canvas", 0);
        Build();
        c.change(*this);
        // Exactly one frame between change and check: a change that took two to show would fail
        // here.
        Frame();
        c.check(*this);
    }
}

}  // namespace
}  // namespace engine::uitest
