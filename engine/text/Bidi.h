#pragma once
// Bidirectional order of one paragraph: logical characters in, visual (left-to-right on
// screen) order out. FriBidi resolves the levels; on top of it sits the number rule below.
//
// Number rule. Our Persian UI texts that combine several numbers are written least
// significant part first: "05:02" is 5 seconds and 2 minutes, "567,234,1" is 1,234,567,
// "10/" + n means n of 10. Plain Unicode bidi would keep each of those in logical order, so
// in a paragraph whose base direction is right to left we apply, after the standard levels:
//   1. A digit (0-9, U+0660-0669, U+06F0-06F9) is a number digit when the nearest strong
//      letter before it in the paragraph is right-to-left, or there is none. Digits inside
//      Latin text ("Level 10/3") are not: they stay in the Latin text's order.
//   2. A separator ':' '/' ',' directly between two number digits is laid out as a right-to-
//      left character, so the digit runs around it and the separators are ordered right to
//      left while each run keeps its digits left to right: "05:02" shows 02:05,
//      "567,234,1" shows 1,234,567, "10/3" shows 3/10, "05:04:03" shows 03:04:05.
//      The decimal point and the signs ('.', '%', '+', ...) are not separators: "12.5" and
//      "45%" stay as they are.
//   3. A colour tag between two number digits splits them the same way:
//      "<color=#f00>12</color>34" shows 34 then the red 12.
//   4. A separator that opens or closes a tag span (a tag stands on its other side) and
//      touches number digits inside that span belongs to those digits, the span reading as
//      one unit: "<color=#878787>/10</color>7" shows 7 then the grey /10, i.e. 7/10.
//   5. A number keeps its sign on the side it is written: a percent sign ('%', U+066A, U+2030)
//      right after a number's digits stays on the number's right, a plus or minus ('+', '-',
//      U+2212) right before them (and not between two numbers) stays on its left, whatever
//      letters stand around: "اهداف: 27%" shows 27% (standard bidi after Persian letters
//      would put the sign on the left, %27), "+5" shows +5. Every screen writes a number with
//      its sign this way, so the rule lives here once.
//   6. Everything else is standard bidi: Persian words right to left, Latin words left to
//      right, mirrored brackets, trailing spaces of a line at the paragraph level. Left-to-
//      right paragraphs get no number rule at all.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StyledText;

enum class TextDirection : uint8_t {
    RightToLeft,  // the Persian UI
    LeftToRight,
    Auto  // first strong letter decides; right to left when there is none
};

class BidiParagraph {
public:
    // `tagBoundary` is null for text without tags, else chars.size() + 1 entries that are 1
    // where a tag stood just before char i.
    void Analyze(std::u32string_view chars, const uint8_t* tagBoundary, TextDirection direction);

    // Visual order (left to right) of the logical chars [begin, end) of one line: writes the
    // logical indices into `out` (cleared first).
    void ReorderLine(int begin, int end, std::vector<int>& out) const;

    int size() const { return static_cast<int>(levels_.size()); }
    bool rightToLeft() const { return (baseLevel_ & 1) != 0; }
    int baseLevel() const { return baseLevel_; }
    // Resolved level of char i after the number rule; odd is right to left.
    int level(int i) const { return levels_[i]; }
    // Chars of one split number part share an id; the parts are separate units in the
    // visual order even where their levels match. -1 elsewhere.
    int piece(int i) const { return pieces_[i]; }
    // Whitespace and invisible bidi controls (they go to the paragraph level at a line end).
    bool trailingSpace(int i) const { return (flags_[i] & kTrailing) != 0; }
    // Invisible bidi marks and embedding controls (LRM, RLM, ALM, LRE ... PDI).
    bool bidiControl(int i) const { return (flags_[i] & kControl) != 0; }
    // First index of the whitespace run that ends [begin, end), or `end` when there is none.
    int TrailingSpaceStart(int begin, int end) const;

private:
    static constexpr uint8_t kTrailing = 1, kControl = 2;
    std::vector<uint8_t> levels_;
    std::vector<int32_t> pieces_;
    std::vector<uint8_t> flags_;
    int baseLevel_ = 1;
    // Scratch kept across calls so relayouts do not allocate.
    std::vector<uint32_t> types_;
    std::vector<uint32_t> brackets_;
    std::vector<int8_t> rawLevels_;
    std::vector<uint8_t> numberDigit_;
    struct Atom {
        int begin, end;
        int level;
    };
    mutable std::vector<Atom> atoms_;
};

// Mirror image of a bracket-like char for right-to-left display, or the char itself.
char32_t MirrorChar(char32_t c);

// Visual order of a whole styled text, paragraph by paragraph: logical indices into
// `text.chars` left to right; each '\n' stays between its paragraphs.
void VisualOrder(const StyledText& text, TextDirection direction, std::vector<int>& out);

// The text as it appears on screen read left to right: colour tags removed, bidi marks
// dropped, brackets in right-to-left runs mirrored, paragraphs kept on their own lines.
std::string ToVisualString(std::string_view richText, TextDirection direction = TextDirection::RightToLeft);

}  // namespace engine
