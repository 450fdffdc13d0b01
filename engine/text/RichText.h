#pragma once
// Rich text: the colour tags <color=#RRGGBB>, <color=#RRGGBBAA> and </color> (nestable). A tag
// that does not parse, or a </color> with nothing open, stays in the text as written, the way a
// designer would see their typo on screen instead of losing characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Plain logical text with a colour per character and the places where tags stood.
struct StyledText {
    std::u32string chars;
    std::vector<Color> colors;         // one per char
    std::vector<uint8_t> tagBoundary;  // chars.size() + 1 entries: 1 when a tag stood just before char i

    size_t size() const { return chars.size(); }
    void Clear();
};

// Fills `out` (its buffers are reused). With `richText` off the tags are ordinary text.
void ParseRichText(std::string_view utf8, const Color& baseColor, bool richText, StyledText& out);

// "#RRGGBB" or "#RRGGBBAA", either case.
bool ParseHexColor(std::u32string_view text, Color& out);

}  // namespace engine
