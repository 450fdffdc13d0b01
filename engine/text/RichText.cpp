/*
 * Splits marked-up text into characters, a colour for each and flags for where tags stood.
 * ParseRichText decodes to UTF-32, then walks the buffer once, keeping open colours on a stack
 * while ParseTag judges each candidate tag. Afterwards chars and colors have equal length and
 * tagBoundary has one entry more, the layout the bidi code indexes.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Folds just the first argument, so b has to be lower-case ASCII.
bool EqualsNoCase(std::u32string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char32_t c = a[i];
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c != static_cast<char32_t>(b[i])) return false;
    }
    return true;
}

// The tag body between '<' and '>'; returns 1 for an opening colour (filled), -1 for a close.
int ParseTag(std::u32string_view body, Color& color) {
    if (EqualsNoCase(body, "/color")) return -1;
    constexpr std::string_view kOpen = "color=";
    if (body.size() <= kOpen.size() || !EqualsNoCase(body.substr(0, kOpen.size()), kOpen)) return 0;
    std::u32string_view value = body.substr(kOpen.size());
    // Quotes around the value are optional, but they must come as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return ParseHexColor(value, color) ? 1 : 0;
}

}  // namespace

void StyledText::Clear() {
    chars.clear();
    colors.clear();
    tagBoundary.clear();
}

// Accepts '#' with six or eight hex digits; alpha is 1 when left out. "#878787" gives 135 / 255,
// about 0.53, in each colour channel. On failure out is left unchanged.
bool ParseHexColor(std::u32string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channel[4] = {0, 0, 0, 1};
    for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        const int hi = HexDigit(text[1 + k * 2]);
        const int lo = HexDigit(text[2 + k * 2]);
        if (hi < 0 || lo < 0) return false;
        channel[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Color{channel[0], channel[1], channel[2], channel[3]};
    return true;
}

// "<color=#878787>/10</color>7" becomes the characters "/107" with tagBoundary 1 0 0 1 0. With
// richText false, '<' is ordinary text, though '\r' is still dropped.
void ParseRichText(std::string_view utf8, const Color& baseColor, bool richText, StyledText& out) {
    out.Clear();
    // Decode into the char buffer first, then compact it in place while reading tags.
    AppendUtf32(utf8, out.chars);
    std::u32string& s = out.chars;
    const size_t n = s.size();
    out.colors.reserve(n);
    out.tagBoundary.reserve(n + 1);

    // Colour stack kept small and inline: nesting deeper than this just reuses the top slot.
    constexpr int kMaxDepth = 16;
    Color stack[kMaxDepth];
    int depth = 0;
    int overflow = 0;  // opens beyond kMaxDepth, so their closes still pair up
    bool boundary = false;
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = s[i];
        if (c == '\r') continue;
        if (richText && c == '<') {
            // The search also stops at another '<', so in "a < b <color=#878787>" the lone sign
            // stays text and the real tag is still found.
            size_t close = i + 1;
            while (close < n && s[close] != '>' && s[close] != '<' && s[close] != '\n') ++close;
            if (close < n && s[close] == '>') {
                Color color;
                const int kind = ParseTag(std::u32string_view(s).substr(i + 1, close - i - 1), color);
                if (kind == 1) {
                    if (depth < kMaxDepth)
                        stack[depth++] = color;
                    else
                        ++overflow;
                    boundary = true;
                    i = close;
                    continue;
                }
                // A close with nothing open falls through and is kept as text, like an unknown
                // tag. Overflowed opens are closed first, as they are the innermost.
                if (kind == -1 && (depth > 0 || overflow > 0)) {
                    if (overflow > 0)
                        --overflow;
                    else
                        --depth;
                    boundary = true;
                    i = close;
                    continue;
                }
            }
        }
        // w never passes i, so writing here cannot overwrite characters that are still to be read.
        s[w++] = c;
        out.colors.push_back(depth > 0 ? stack[depth - 1] : baseColor);
        out.tagBoundary.push_back(boundary ? 1 : 0);
        boundary = false;
    }
    s.resize(w);
    // The extra entry records a tag after the last character, which has no character of its own to
    // carry the flag.
    out.tagBoundary.push_back(boundary ? 1 : 0);
}

}  // namespace engine
