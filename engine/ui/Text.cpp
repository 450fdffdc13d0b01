/*
 * Answers layouts with a preferred size and passes the text on to the draw list. GetLayoutSizes
 * calls PreferredSize, which runs the installed measure function, or the estimate here, and keeps
 * the last result. Wrapped height depends on the rect's current width, so the width has to be
 * settled before the height is asked for.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Code points per line, rich-text tags left out; a stand-in until the text layer measures.
Vec2 Estimate(const Text& t, float wrapWidth) {
    // Every counted code point is taken as half the font size wide: at size 14 it advances 7, and
    // a line is 16.8 high at spacing 1.
    const float advance = 0.5f * float(t.fontSize);
    const float lineHeight = float(t.fontSize) * t.lineSpacing * 1.2f;
    float widest = 0.f, line = 0.f;
    int lines = 1;
    bool inTag = false;
    for (size_t i = 0; i < t.text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t.text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // Other tags are measured as ordinary characters. Once in a tag, everything up to the
        // closing bracket is left out, line breaks included.
        if (t.richText && c == '<' && (t.text.compare(i, 7, "<color=") == 0 || t.text.compare(i, 8, "</color>") == 0))
            inTag = true;
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
            continue;
        }
        // Breaks between code points, not words: width 20 with advance 7 holds two. The last test
        // keeps one on each line however narrow the width, so no empty lines arise.
        if (wrapWidth > 0.f && line + advance > wrapWidth && line > 0.f) {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
        }
        line += advance;
    }
    // The last line has no break to record it. An empty string still counts as one line high.
    widest = std::max(widest, line);
    return Vec2(widest, float(lines) * lineHeight);
}

}  // namespace

Vec2 Text::PreferredSize(float wrapWidth) const {
    const MeasureFn fn = measure ? measure : &Estimate;
    // The function is part of the key, so installing a real measure discards a kept estimate.
    if (measuredSize_ != fontSize || measuredWidth_ != wrapWidth || measuredSpacing_ != lineSpacing ||
        measuredWith_ != fn || measuredText_ != text) {
        measured_ = fn(*this, wrapWidth);
        measuredText_ = text;
        measuredWidth_ = wrapWidth;
        measuredSize_ = fontSize;
        measuredSpacing_ = lineSpacing;
        measuredWith_ = fn;
    }
    return measured_;
}

LayoutSizes Text::GetLayoutSizes(int axis) const {
    LayoutSizes s;
    s.min = 0.f;
    if (axis == 0) {
        s.preferred = PreferredSize(-1.f).x;
    } else {
        float width = -1.f;
        if (horizontalOverflow == HorizontalWrapMode::Wrap)
            if (const RectTransform* rt = rectTransform()) width = rt->rect().size.x;
        s.preferred = PreferredSize(width).y;
    }
    return s;
}

void Text::FillDrawItem(UiDrawItem& item) const {
    item.kind = UiDrawKind::Text;
    // The item points at this component, so it must not outlive it.
    item.text = this;
}

void Text::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("text", text);
    f("fontSize", fontSize);
    f("alignment", alignment);
    f("font", font);
    f("richText", richText);
    f("lineSpacing", lineSpacing);
    f("resizeTextForBestFit", resizeTextForBestFit);
    f("resizeTextMinSize", resizeTextMinSize);
    f("resizeTextMaxSize", resizeTextMaxSize);
    f("horizontalOverflow", horizontalOverflow);
    f("verticalOverflow", verticalOverflow);
}

}  // namespace engine
