/*
 * Turns a Text element's fields into TextSettings and answers size queries from layout with real
 * fonts. InstallTextMeasure fills the single shared layouter and points Text::measure at Measure,
 * which reads that layouter when called.
 */
#include "engine/ui/UiText.h"

#include "engine/text/FontCollection.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::unique_ptr<TextLayouter>& Layouter() {
    static std::unique_ptr<TextLayouter> layouter;
    return layouter;
}

// Measures at one pixel per unit with a rect height of 0. When the text does not wrap, -1 is
// passed as the wrap width in place of the caller's, and without a layouter the size is zero.
Vec2 Measure(const Text& text, float wrapWidth) {
    TextLayouter* l = Layouter().get();
    if (!l) return Vec2(0.f);
    const TextSettings s = MakeTextSettings(text, Vec2(wrapWidth, 0.f), 1.f, text.color);
    return l->Measure(text.text, s, text.horizontalOverflow == HorizontalWrapMode::Wrap ? wrapWidth : -1.f);
}

}  // namespace

TextSettings MakeTextSettings(const Text& text, const Vec2& rectSize, float pixelsPerUnit, const Color& color) {
    TextSettings s;
    s.size = rectSize;
    s.fontSize = float(text.fontSize);
    s.autoSize = text.resizeTextForBestFit;
    s.minSize = text.resizeTextMinSize;
    s.maxSize = text.resizeTextMaxSize;
    // Alignment values run row by row, three to a row: 5 gives 5 % 3 = 2 across and 5 / 3 = 1
    // down. This holds only while the three enums keep that order.
    const int a = int(text.alignment);
    s.horizontal = HorizontalAlign(a % 3);
    s.vertical = VerticalAlign(a / 3);
    s.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    s.richText = text.richText;
    s.direction = TextDirection::RightToLeft;
    s.lineSpacing = text.lineSpacing;
    s.color = color;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

void InstallTextMeasure(std::shared_ptr<const FontCollection> fonts) {
    if (!fonts) {
        Layouter().reset();
        Text::measure = nullptr;
        return;
    }
    Layouter() = std::make_unique<TextLayouter>(std::move(fonts));
    Text::measure = &Measure;
}

}  // namespace engine
