/*
 * Turns logical text into the order in which it is drawn from left to right. Analyze takes
 * embedding levels from FriBidi and then, for right-to-left paragraphs, edits them and hands out
 * piece ids so that numbers read as the header describes. ReorderLine permutes one line from those
 * results, so Analyze has to run first; several lines of one paragraph can then be ordered from a
 * single analysis. VisualOrder and ToVisualString share OrderParagraphs, which runs both steps on
 * each '\n'-separated paragraph as one line.
 */
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <algorithm>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool IsNumberSeparator(char32_t c) {
    return c == ':' || c == '/' || c == ',';
}

bool IsTrailingSign(char32_t c) {
    return c == '%' || c == 0x066A || c == 0x2030;  // percent, Arabic percent, per mille
}

bool IsLeadingSign(char32_t c) {
    return c == '+' || c == '-' || c == 0x2212;  // plus, hyphen-minus, minus
}

}  // namespace

char32_t MirrorChar(char32_t c) {
    FriBidiChar m = c;
    return fribidi_get_mirror_char(c, &m) ? static_cast<char32_t>(m) : c;
}

void BidiParagraph::Analyze(std::u32string_view chars, const uint8_t* tagBoundary, TextDirection direction) {
    const int n = static_cast<int>(chars.size());
    types_.resize(n);
    brackets_.resize(n);
    rawLevels_.resize(n);
    levels_.resize(n);
    pieces_.assign(n, -1);
    flags_.assign(n, 0);
    numberDigit_.assign(n, 0);

    // The header names no FriBidi type, so its uint32_t buffers are cast for the calls below;
    // these checks stop the build where the sizes differ.
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t) && sizeof(FriBidiBracketType) == sizeof(uint32_t));
    const auto* str = reinterpret_cast<const FriBidiChar*>(chars.data());
    auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
    fribidi_get_bidi_types(str, n, types);
    fribidi_get_bracket_types(str, n, types, reinterpret_cast<FriBidiBracketType*>(brackets_.data()));

    FriBidiParType base = direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                          : direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                    : FRIBIDI_PAR_WRTL;
    // base is input and output: for Auto it comes back as the resolved direction. A zero result
    // means failure, and the characters then take the base level. An empty paragraph skips the
    // call, so Auto stays right to left there.
    const bool ok =
        n == 0 || fribidi_get_par_embedding_levels_ex(types, reinterpret_cast<FriBidiBracketType*>(brackets_.data()), n,
                                                      &base, rawLevels_.data()) != 0;
    baseLevel_ = FRIBIDI_DIR_TO_LEVEL(base);
    for (int i = 0; i < n; ++i) {
        levels_[i] = ok ? static_cast<uint8_t>(rawLevels_[i]) : static_cast<uint8_t>(baseLevel_);
        const FriBidiCharType t = types[i];
        if (FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(t) || FRIBIDI_IS_ISOLATE(t)) flags_[i] |= kTrailing;
        // LRM, RLM and ALM have the strong types L, R and AL, which the type macros do not catch,
        // so they are tested by code point.
        if (FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t) || chars[i] == 0x200E || chars[i] == 0x200F ||
            chars[i] == 0x061C)
            flags_[i] |= kControl;
    }
    if (!rightToLeft() || n == 0) return;

    // Rule 1: digits whose nearest strong letter before them is right to left.
    bool rtlContext = true;
    for (int i = 0; i < n; ++i) {
        const FriBidiCharType t = types[i];
        if (FRIBIDI_IS_LETTER(t)) rtlContext = FRIBIDI_IS_RTL(t) != 0;
        // Levels in a right-to-left paragraph start at 1, so a digit on an even level has at least
        // 2. The separator step below relies on that when it subtracts 1.
        numberDigit_[i] = rtlContext && IsDigit(chars[i]) && (levels_[i] & 1) == 0;
    }
    auto digit = [&](int i) { return i >= 0 && i < n && numberDigit_[i] != 0; };
    // The array needs an entry past the last character: for a separator at the paragraph's end,
    // tagAt(i + 1) reads index n.
    auto tagAt = [&](int i) { return tagBoundary != nullptr && tagBoundary[i] != 0; };

    // Rules 2 and 4, separators.
    for (int i = 0; i < n; ++i) {
        if (!IsNumberSeparator(chars[i])) continue;
        const bool before = digit(i - 1), after = digit(i + 1);
        if (before && after) {
            // "05:02" goes from levels 2 2 2 2 2 to 2 2 1 2 2, so the two numbers change places
            // around the colon. This case comes first, so a separator between two digits is
            // lowered even beside a tag.
            levels_[i] = static_cast<uint8_t>(levels_[i - 1] - 1);
        } else if (after && tagAt(i) && !tagAt(i + 1)) {
            // With a tag around "/10" and a 7 after it, the slash rises from level 1 to 2 and
            // joins the 10.
            levels_[i] = levels_[i + 1];
        } else if (before && tagAt(i + 1) && !tagAt(i)) {
            levels_[i] = levels_[i - 1];
        }
    }

    // Rule 5, signs: a percent sign after a number and a plus or minus before it join the number.
    for (int i = 0; i < n; ++i) {
        // The neighbour's level can be copied at once, because neither this loop nor the one
        // before changes the level of a digit.
        if (IsTrailingSign(chars[i]) && digit(i - 1))
            levels_[i] = levels_[i - 1];
        else if (IsLeadingSign(chars[i]) && digit(i + 1) && !digit(i - 1))
            levels_[i] = levels_[i + 1];
    }

    // Rule 3: a tag between two number digits splits their run into pieces.
    int nextPiece = 0;
    for (int s = 0; s < n;) {
        int e = s + 1;
        while (e < n && levels_[e] == levels_[s]) ++e;
        bool split = false;
        for (int i = s + 1; i < e && !split; ++i) split = tagAt(i) && digit(i - 1) && digit(i);
        if (split && (levels_[s] & 1) == 0) {
            // Ids keep counting across runs, so adjacent pieces differ and ReorderLine cannot
            // merge them. "/107" with a tag before the 7 gets the ids 0 0 0 1.
            int id = nextPiece++;
            for (int i = s; i < e; ++i) {
                if (i > s && tagAt(i) && digit(i - 1) && digit(i)) id = nextPiece++;
                pieces_[i] = id;
            }
        }
        s = e;
    }
}

int BidiParagraph::TrailingSpaceStart(int begin, int end) const {
    int ws = end;
    while (ws > begin && (flags_[ws - 1] & kTrailing)) --ws;
    return ws;
}

// Builds atoms, single characters or whole pieces, and reverses them level by level. For "05:02"
// the pass at level 2 gives the indices 1 0 2 4 3 and the pass at level 1 gives 3 4 2 0 1, which
// reads 02:05. Although const, it writes the shared scratch atoms_.
void BidiParagraph::ReorderLine(int begin, int end, std::vector<int>& out) const {
    out.clear();
    atoms_.clear();
    const int ws = TrailingSpaceStart(begin, end);
    // Without an odd level minOdd stays 255, the reversal loop does not run and the line keeps its
    // logical order.
    int maxLevel = 0, minOdd = 255;
    for (int i = begin; i < end;) {
        Atom a{i, i + 1, i >= ws ? baseLevel_ : levels_[i]};
        if (i < ws && pieces_[i] >= 0) {
            while (a.end < ws && pieces_[a.end] == pieces_[i]) ++a.end;
            a.level = levels_[i] - 1;  // the piece is one unit of the enclosing right-to-left run
        }
        maxLevel = std::max(maxLevel, a.level);
        if (a.level & 1) minOdd = std::min(minOdd, a.level);
        atoms_.push_back(a);
        i = a.end;
    }
    // L2: from the highest level down to the lowest odd one, reverse every run at or above it.
    for (int k = maxLevel; k >= minOdd && k > 0; --k) {
        for (size_t s = 0; s < atoms_.size();) {
            if (atoms_[s].level < k) {
                ++s;
                continue;
            }
            size_t e = s + 1;
            while (e < atoms_.size() && atoms_[e].level >= k) ++e;
            std::reverse(atoms_.begin() + static_cast<std::ptrdiff_t>(s),
                         atoms_.begin() + static_cast<std::ptrdiff_t>(e));
            s = e;
        }
    }
    // A piece is written out forwards, so its digits keep their order however often the atoms
    // around it were reversed.
    for (const Atom& a : atoms_)
        for (int i = a.begin; i < a.end; ++i) out.push_back(i);
}

namespace {

// Calls emit(paragraph, paragraphStart, visualLine) for each '\n'-separated paragraph, with
// newline(index) between them.
template <class Emit, class Newline>
void OrderParagraphs(const StyledText& text, TextDirection direction, Emit emit, Newline newline) {
    BidiParagraph para;
    std::vector<int> line;
    const std::u32string_view all(text.chars);
    const int n = static_cast<int>(all.size());
    // The test is s <= n so that empty text, or the end after a final '\n', still yields an empty
    // paragraph: "a\n" gives "a" and "".
    for (int s = 0; s <= n;) {
        int e = s;
        while (e < n && all[e] != '\n') ++e;
        // The tag pointer moves with the paragraph. Its entry just past the end is the one for the
        // '\n' or the end of the text, so a tag closing there is still seen.
        para.Analyze(all.substr(s, e - s), text.tagBoundary.empty() ? nullptr : text.tagBoundary.data() + s, direction);
        para.ReorderLine(0, e - s, line);
        emit(para, s, line);
        if (e < n) newline(e);
        s = e + 1;
    }
}

}  // namespace

void VisualOrder(const StyledText& text, TextDirection direction, std::vector<int>& out) {
    out.clear();
    OrderParagraphs(
        text, direction,
        [&](const BidiParagraph&, int start, const std::vector<int>& line) {
            for (int i : line) out.push_back(start + i);
        },
        [&](int newlineIndex) { out.push_back(newlineIndex); });
}

std::string ToVisualString(std::string_view richText, TextDirection direction) {
    StyledText text;
    // The base colour does not matter here, since just the characters and tag boundaries are read
    // afterwards.
    ParseRichText(richText, Color{}, true, text);
    std::string out;
    OrderParagraphs(
        text, direction,
        [&](const BidiParagraph& para, int start, const std::vector<int>& line) {
            for (int i : line) {
                if (para.bidiControl(i)) continue;
                const char32_t c = text.chars[start + i];
                AppendUtf8((para.level(i) & 1) ? MirrorChar(c) : c, out);
            }
        },
        [&](int) { out.push_back('\n'); });
    return out;
}

}  // namespace engine
