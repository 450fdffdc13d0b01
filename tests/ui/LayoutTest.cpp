/*
 * Checks how rows, columns and size fitters turn minimum, preferred and flexible sizes into
 * rectangles. Each test builds elements under the fixture's canvas, runs a layout pass, either
 * forced or by stepping a frame, and compares the resulting edges and sizes. Text is measured by a
 * fake with fixed character and line sizes, so the expected numbers can be worked out by hand.
 * That fake sits in the static Text::measure, which the base fixture clears before and after each
 * test.
 */
#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

// 10 units per character, one line of 20 units; wrapped lines when a width is given.
Vec2 FakeMeasure(const Text& t, float wrapWidth) {
    const float w = 10.f * float(t.text.size());
    // A width of zero or less means "do not wrap", so the text stays on one line.
    if (wrapWidth <= 0.f || w <= wrapWidth) return Vec2(w, 20.f);
    // Lines hold whole characters, and at least one, which also keeps the division below away from
    // zero. For 30 characters (300 units), a width of 95 gives lines of 90 and so 4 lines, while a
    // width of 100 gives 3 lines, 60 units high.
    const float perLine = std::max(10.f, std::floor(wrapWidth / 10.f) * 10.f);
    return Vec2(perLine, 20.f * std::ceil(w / perLine));
}

class LayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Must come after the base SetUp, which sets the hook to null.
        Text::measure = &FakeMeasure;
    }

    RectTransform* Row(const std::string& name, float width, float height) {
        // Anchors and pivot all lie in the canvas's lower-left corner, so the row starts at (0, 0)
        // and its size delta is its actual size. Positions read from Corners() are then distances
        // from the row's own left and bottom edges.
        RectTransform* rt = Element(name, canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(width, height));
        return rt;
    }
    // A child with given layout sizes along x (min, preferred, flexible; -1 = not given).
    static RectTransform* Item(Component* parent, const std::string& name, float min, float preferred, float flexible) {
        RectTransform* rt = Element(name, parent);
        LayoutElement* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->minWidth = min;
        le->preferredWidth = preferred;
        le->flexibleWidth = flexible;
        le->preferredHeight = 30.f;
        return rt;
    }
    static float Left(RectTransform* rt) { return Corners(rt).first.x; }
    static float Width(RectTransform* rt) { return rt->rect().width(); }
};

TEST_F(LayoutTest, RowShareFollowsMinPreferredAndFlexibleSizes) {
    // The first 10 + 20 in a width is padding (4 + 6) and two gaps of 10. In the first case 570 of
    // 600 units remain for children that prefer 170, and the surplus of 400 splits into 100 and
    // 300. In the third, 127.5 units remain, halfway between the minimum total of 85 and the
    // preferred total of 170, so each child lands halfway between its own two sizes. In the last,
    // the children keep their minimum and run past the row's edge.
    const struct {
        const char* what;
        float width;
        float want[3];  // widths of the three children
    } cases[] = {
        {"surplus goes to the flexible shares 1:3", 10 + 20 + 50 + 80 + 40 + 400, {50, 80 + 100, 40 + 300}},
        {"exact fit: preferred sizes", 10 + 20 + 50 + 80 + 40, {50, 80, 40}},
        {"short: between min and preferred", 10 + 20 + 37.5f + 60 + 30, {25 + 12.5f, 40 + 20, 20 + 10}},
        {"too short: minimum sizes", 5, {25, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* row = Row("row", c.width, 100);
        auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->padding = RectOffset{4, 6, 0, 0};
        group->spacing = 10.f;
        // With forced expansion off, the first child, whose flexible size is 0, gets no part of
        // the surplus.
        group->childForceExpandWidth = false;
        RectTransform* a = Item(row, "a", 25, 50, 0);
        RectTransform* b = Item(row, "b", 40, 80, 1);
        RectTransform* d = Item(row, "c", 20, 40, 3);
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        EXPECT_FLOAT_EQ(Width(a), c.want[0]);
        EXPECT_FLOAT_EQ(Width(b), c.want[1]);
        EXPECT_FLOAT_EQ(Width(d), c.want[2]);
        // Each left edge is the sum of everything before it: with the preferred sizes, 4, then 4 +
        // 50 + 10 = 64, then 64 + 80 + 10 = 154.
        EXPECT_FLOAT_EQ(Left(a), 4);
        EXPECT_FLOAT_EQ(Left(b), 4 + c.want[0] + 10);
        EXPECT_FLOAT_EQ(Left(d), 4 + c.want[0] + 10 + c.want[1] + 10);
        EXPECT_FLOAT_EQ(Corners(a).second.y, 100) << "rows lay children from the top";
        // The row is still used after Destroy, so the object has to outlive that call. Switching
        // it off as well takes it out of play before the next case builds its own row on the same
        // canvas.
        Destroy(row->gameObject());
        row->gameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, FitterSizesAGroupToItsChildrenAndATextToItsNaturalWidth) {
    RectTransform* column = Row("column", 10, 10);
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset{5, 5, 8, 2};
    group->spacing = 4.f;
    // The group sets both sizes of its children, so the default 100 x 100 of Element() does not
    // count; the measured text does.
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    auto* fit = column->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (const char* s : {"one", "three", "eleven char"}) {
        RectTransform* rt = Element(s, column);
        rt->gameObject()->AddComponent<Text>()->text = s;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // The longest text has 11 characters, which makes 110 units between the side paddings.
    EXPECT_FLOAT_EQ(column->rect().width(), 5 + 110 + 5);
    // Three lines of 20, two gaps of 4 and the paddings 8 and 2 add up to 78.
    EXPECT_FLOAT_EQ(column->rect().height(), 8 + 3 * 20 + 2 * 4 + 2);
    // Children are laid out from the top in sibling order while y grows upwards, so the third
    // child is the lowest.
    RectTransform* last = column->transform().GetChild(2)->gameObject()->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(Corners(last).first.y, 2) << "the third line ends at the bottom padding";

    // A child added later counts only once the layout runs again: forced now, or at the next pass.
    Element("extra", column)->gameObject()->AddComponent<Text>()->text = "x";
    // No pass has run since the child was added, so the old height still stands.
    EXPECT_FLOAT_EQ(column->rect().height(), 78);
    Frame();
    EXPECT_FLOAT_EQ(column->rect().height(), 78 + 20 + 4);

    // A lone text with a fitter takes its natural width; wrapped at a fixed width it grows down.
    RectTransform* label = Row("label", 1, 1);
    Text* t = label->gameObject()->AddComponent<Text>();
    t->text = std::string(30, 'a');
    auto* lf = label->gameObject()->AddComponent<ContentSizeFitter>();
    lf->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    lf->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    EXPECT_EQ(label->rect().size, Vec2(300, 20));
    // Unconstrained leaves the width to sizeDelta, so the 100 set next survives the rebuild. The
    // 300 units of text then wrap into 3 lines of 100, 60 high.
    lf->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    label->sizeDelta.x = 100;
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    EXPECT_EQ(label->rect().size, Vec2(100, 60));
}

TEST_F(LayoutTest, UncontrolledChildrenKeepTheirSizeAndAlignInTheirCell) {
    RectTransform* row = Row("row", 300, 100);
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Without size control the group only positions its children, each of which keeps its own size
    // delta.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleRight;
    group->spacing = 10;
    RectTransform* a = Element("a", row, Vec2(.5f), Vec2(.5f), Vec2(.5f), Vec2(0.f), Vec2(40, 20));
    // Both 500 x 500 elements are larger than the row, so counting either one would visibly shift
    // a and b.
    RectTransform* hidden = Element("hidden", row, Vec2(.5f), Vec2(.5f), Vec2(.5f), Vec2(0.f), Vec2(500, 500));
    hidden->gameObject()->SetActive(false);
    RectTransform* ignored = Element("ignored", row, Vec2(.5f), Vec2(.5f), Vec2(.5f), Vec2(7, 7), Vec2(500, 500));
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform* b = Element("b", row, Vec2(.5f), Vec2(.5f), Vec2(.5f), Vec2(0.f), Vec2(60, 80));
    Frame();
    EXPECT_EQ(a->rect().size, Vec2(40, 20));
    // b ends at the row's right edge, 300. Centred in a height of 100, its 80 units run from 10 to
    // 90.
    EXPECT_EQ(Corners(b).second, Vec2(300, 90)) << "right-aligned, centred across";
    // a lies one gap left of b, so it starts at 300 - 60 - 10 - 40 = 190; its 20 units of height
    // are centred from 40 to 60.
    EXPECT_EQ(Corners(a).first, Vec2(300 - 60 - 10 - 40, 40));
    EXPECT_EQ(ignored->anchoredPosition, Vec2(7, 7));

    // Reversing swaps the order but not the alignment, so a now takes the place at the right edge.
    group->reverseArrangement = true;
    Frame();
    EXPECT_EQ(Corners(a).second.x, 300.f);
}

}  // namespace
}  // namespace engine::uitest
