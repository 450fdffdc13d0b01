#pragma once
// A UI text element. The string is stored in logical order; right-to-left shaping, rich-text
// colour tags and the final glyph layout belong to the text layer, which the renderer runs on
// the draw list's text items. Layouts ask the measure hook for the preferred size.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // empty: the game's default font
    bool richText = true;
    float lineSpacing = 1.f;
    // Auto-size: the largest size between min and max that fits the rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Size of the laid-out text in canvas units; wrapWidth < 0 lays it out on unbroken lines.
    // The text layer installs the real measure; until then a rough estimate stands in.
    using MeasureFn = Vec2 (*)(const Text& text, float wrapWidth);
    static inline MeasureFn measure = nullptr;
    Vec2 PreferredSize(float wrapWidth) const;

    LayoutSizes GetLayoutSizes(int axis) const override;
    void FillDrawItem(UiDrawItem& item) const override;

    std::string_view ClassName() const override { return "Text"; }
    void Reflect(Fields& f) override;

private:
    // Last measure, kept while nothing it depends on changes (layouts ask every frame).
    mutable std::string measuredText_;
    mutable float measuredWidth_ = 0.f;
    mutable int measuredSize_ = -1;
    mutable float measuredSpacing_ = 0.f;
    mutable MeasureFn measuredWith_ = nullptr;
    mutable Vec2 measured_{0.f, 0.f};
};

}  // namespace engine
