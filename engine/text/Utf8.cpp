/*
 * Converts between UTF-8 and UTF-32 one code point at a time, putting kReplacementChar where the
 * input is not a valid character. The Append functions do the work and extend the caller's string;
 * the To functions wrap them with a fresh string.
 */
#include "engine/text/Utf8.h"

namespace engine {

void AppendUtf32(std::string_view utf8, std::u32string& out) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        // ASCII bytes stand for themselves.
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        char32_t min;
        // The lead byte gives the sequence length, its own payload bits and the smallest value
        // that needs this length. For C3 A9, cp starts at 3 and the next byte makes it 0xE9.
        if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07, min = 0x10000;
        } else {
            // A stray continuation byte or a byte from F8 up cannot start a sequence, so it alone
            // is replaced.
            out.push_back(kReplacementChar);
            ++i;
            continue;
        }
        int k = 1;
        for (; k < len && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        if (k < len) {
            // Truncated sequence: replace what was read and resync on the next byte.
            out.push_back(kReplacementChar);
            // k is at least 1, so the loop always advances. E2 82 41 gives one replacement, then
            // 41 is decoded as 'A'.
            i += k;
            continue;
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
        out.push_back(cp);
        i += len;
    }
}

std::u32string ToUtf32(std::string_view utf8) {
    std::u32string out;
    // Each output character uses up at least one byte, so the byte count is enough capacity.
    out.reserve(utf8.size());
    AppendUtf32(utf8, out);
    return out;
}

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC is split into 4, 6 and 6 bits and written as E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    // This is only the minimum; non-ASCII text makes the string grow.
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(c, out);
    return out;
}

}  // namespace engine
