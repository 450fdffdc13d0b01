/*
 * Drives the slider, toggle, dropdown and input field both through their setters and through
 * simulated pointer and keyboard input, and compares the value, the listener reports and the
 * visuals they control. Pointer positions are screen coordinates worked out from the rects each
 * test builds, so moving or resizing a control means moving its taps too. Typed text and
 * backspaces go through the shared Pointers state and are taken up by the field when a frame runs.
 */
#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::uitest {
namespace {

using ControlsTest = UiFixture;

TEST_F(ControlsTest, SliderValueStaysWithinItsLimits) {
    Slider* s = Box("slider", Vec2(540, 960), Vec2(400, 40))->gameObject()->AddComponent<Slider>();
    const struct {
        float min, max;
        bool whole;
        float set, want;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f},
        {0, 1, false, 1.7f, 1.f},  // e.g. a statistic above its full-scale value
        {0, 1, false, -3.f, 0.f},
        {0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0.f},
        {0, 1, false, std::numeric_limits<float>::infinity(), 1.f},
        {2, 10, true, 4.6f, 5.f},
        {10, 2, false, 0.f, 2.f},  // limits given the wrong way round
    };
    // Lies outside every range in the table, so a listener that was not called cannot pass for one
    // that was.
    float reported = -1.f;
    s->onValueChanged.Add([&reported](float v) { reported = v; });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        // Starts from a value that differs from the wanted one, so SetValue makes a real change
        // and has something to report. For 0..1 that is 0.623, for 2..10 it is near 6. The quiet
        // setter keeps this step out of the reports.
        s->SetValueWithoutNotify(0.5f * (c.min + c.max) + 0.123f);
        reported = -1.f;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.want);
        EXPECT_FLOAT_EQ(reported, c.want);
        // Holds for the reversed limits too, where max - min is negative.
        EXPECT_GE(s->normalizedValue(), 0.f);
        EXPECT_LE(s->normalizedValue(), 1.f);
    }
    s->minValue = 0;
    s->maxValue = 1;
    s->wholeNumbers = false;
    s->SetValue(0.4f);
    s->maxValue = 0.2f;  // limits narrowed under the value
    // No setter call comes between narrowing the limit and this read, yet 0.4 must already come
    // back as 0.2.
    EXPECT_FLOAT_EQ(s->value(), 0.2f);
}

TEST_F(ControlsTest, SliderFillFollowsTheValueAndThePointerSetsIt) {
    RectTransform* bar = Element("bar", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(100, 100), Vec2(400, 40));
    Slider* s = bar->gameObject()->AddComponent<Slider>();
    // Stretched over the whole bar, so the fill's anchors are fractions of the bar's own 400
    // units.
    RectTransform* area = Element("fill area", bar, Vec2(0.f), Vec2(1.f), Vec2(.5f), Vec2(0.f), Vec2(0.f));
    RectTransform* fill = Element("fill", area, Vec2(0.f), Vec2(1.f), Vec2(.5f), Vec2(0.f), Vec2(0.f));
    fill->gameObject()->AddComponent<Image>();
    s->fillRect = fill;
    s->SetValue(0.25f);
    EXPECT_EQ(fill->anchorMax, Vec2(0.25f, 1.f));
    // The bar starts at x = 100, so a quarter of its 400 units puts the right edge at 200; the top
    // is 100 + 40.
    EXPECT_EQ(Corners(fill).second, Vec2(200, 140));

    s->direction = Slider::Direction::RightToLeft;
    s->SetValue(0.75f);
    // The fill now grows from the right, so its left anchor moves to 1 - 0.75.
    EXPECT_EQ(fill->anchorMin, Vec2(0.25f, 0.f));

    Image* radial = fill->gameObject()->GetComponent<Image>();
    radial->type = ImageType::Filled;
    // The direction goes back as well, because the pointer checks below count from the left end.
    s->direction = Slider::Direction::LeftToRight;
    s->SetValue(0.6f);
    EXPECT_FLOAT_EQ(radial->fillAmount, 0.6f);
    EXPECT_EQ(fill->anchorMax, Vec2(1.f)) << "a filled image fills by amount, not by its rect";

    bar->gameObject()->AddComponent<Image>();  // the slider catches the pointer
    Press(Vec2(200, 120));
    // (200 - 100) / 400 = 0.25; the later move to 560 would give 1.15 and is held at 1.
    EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
    MoveTo(Vec2(560, 120));  // dragging past the end stops at it
    EXPECT_FLOAT_EQ(s->value(), 1.f);
    Release(Vec2(560, 120));
    s->interactable = false;
    // Would set 0.125 if the slider still took input.
    Tap(Vec2(150, 120));
    EXPECT_FLOAT_EQ(s->value(), 1.f);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsMark) {
    Toggle* t = Box("toggle", Vec2(540, 960), Vec2(80))->gameObject()->AddComponent<Toggle>();
    Image* mark = Box("mark", Vec2(40), Vec2(60), t)->gameObject()->GetComponent<Image>();
    // The mark lies on top of the toggle, so it must let the pointer through to the toggle's own
    // image.
    mark->raycastTarget = false;
    t->graphic = mark;
    std::vector<bool> changes;
    t->onValueChanged.Add([&changes](bool on) { changes.push_back(on); });
    EXPECT_TRUE(t->isOn());
    Tap(Vec2(540, 960));
    EXPECT_FALSE(t->isOn());
    Frame();
    EXPECT_EQ(mark->DrawColor().a, 0.f);
    t->SetIsOnWithoutNotify(true);
    t->SetIsOn(true);
    Tap(Vec2(540, 960));
    // Only the two taps report. The quiet setter is silent by design, and SetIsOn(true) finds the
    // toggle already on.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(ControlsTest, DropdownOpensAListAndTakesTheChosenOption) {
    // Covers x 340..740 and y 1200..1280, so a tap at (540, 1240) hits its middle.
    RectTransform* rt = Element("quality", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(340, 1200), Vec2(400, 80));
    rt->gameObject()->AddComponent<Image>();
    Dropdown* d = rt->gameObject()->AddComponent<Dropdown>();
    Text* caption = Element("Label", d)->gameObject()->AddComponent<Text>();
    d->captionText = caption;
    d->AddOptions({"Low", "Medium", "High", "Ultra"});
    // The caption follows even a quiet change; only the listener is left out.
    d->SetValueWithoutNotify(2);
    EXPECT_EQ(caption->text, "High");
    int chosen = -1;
    d->onValueChanged.Add([&chosen](int v) { chosen = v; });

    Tap(Vec2(540, 1240));
    ASSERT_TRUE(d->IsExpanded());
    // Items hang below the control, 80 units each: the second is 80..160 below its bottom edge.
    Tap(Vec2(540, 1200 - 120));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(caption->text, "Medium");

    Tap(Vec2(540, 1240));
    ASSERT_TRUE(d->IsExpanded());
    Tap(Vec2(50, 50));  // anywhere else closes it
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);

    d->SetValue(99);
    // An index past the end is held at the last of the four options.
    EXPECT_EQ(d->value(), 3);
    d->ClearOptions();
    EXPECT_EQ(caption->text, "");
}

TEST_F(ControlsTest, InputFieldTakesTypedTextAndShowsThePlaceholderWhileEmpty) {
    ConstructionBatch batch;  // children exist before the field wakes, as in content
    RectTransform* rt = Element("field", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(100, 100), Vec2(600, 80));
    rt->gameObject()->AddComponent<Image>();
    InputField* f = rt->gameObject()->AddComponent<InputField>();
    Text* placeholder = Element("Placeholder", f)->gameObject()->AddComponent<Text>();
    Text* shown = Element("Text", f)->gameObject()->AddComponent<Text>();
    f->characterLimit = 4;
    // The field wakes here and must find its two child texts itself, since nothing assigns them.
    batch.Finish();

    ASSERT_EQ(f->placeholderText(), placeholder);
    EXPECT_TRUE(placeholder->enabled());
    std::string ended;
    f->onEndEdit.Add([&ended](const std::string& s) { ended = s; });

    Pointers::typedText = "ignored";  // nothing has the focus yet
    Tap(Vec2(200, 120));
    EXPECT_TRUE(f->isFocused());
    EXPECT_TRUE(Pointers::textInputWanted);
    // The four letters take two bytes each in UTF-8, nine bytes with the exclamation mark, so a
    // limit counted in bytes would keep only two of them.
    Pointers::typedText = "سلام!";  // five code points: the limit keeps four
    Frame();
    EXPECT_EQ(f->text(), "سلام");
    EXPECT_EQ(shown->text, "سلام");
    EXPECT_FALSE(placeholder->enabled());
    Pointers::backspaces = 1;
    Frame();
    EXPECT_EQ(f->text(), "سلا") << "one code point, not one byte";

    // Losing the focus is what reports the edit: the listener gets the text as it stands after the
    // backspace, and text input is no longer asked for.
    Tap(Vec2(900, 1500));  // elsewhere: the edit ends
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "سلا");
    EXPECT_FALSE(Pointers::textInputWanted);
    f->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

}  // namespace
}  // namespace engine::uitest
