#pragma once
// The bridge from UI text elements to the text layer: the layout settings an element asks for
// (the renderer lays out the draw list's text items with them) and the real measure behind
// Text::measure, which layout groups and fitters use.

#include <memory>

#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"

namespace engine {

class FontCollection;
class Text;

// Settings for a text element drawn in a rect of `rectSize` canvas units at `pixelsPerUnit`.
// Texts are Persian first: the base direction is right to left.
TextSettings MakeTextSettings(const Text& text, const Vec2& rectSize, float pixelsPerUnit, const Color& color);

// Measures with these fonts from now on (null goes back to the rough estimate).
void InstallTextMeasure(std::shared_ptr<const FontCollection> fonts);

}  // namespace engine
