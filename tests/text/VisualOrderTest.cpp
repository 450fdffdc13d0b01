// The visual order of composed Persian UI strings: what a reader sees left to right.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TextTestUtil.h"
#include "engine/text/Bidi.h"
#include "engine/text/RichText.h"

namespace {

using engine::TextDirection;
using engine::ToVisualString;
using texttest::Rev;

struct Case {
    const char* name;
    std::string logical;
    std::string visual;
    TextDirection direction = TextDirection::RightToLeft;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class VisualOrderTable : public ::testing::TestWithParam<Case> {};

TEST_P(VisualOrderTable, ReadsCorrectly) {
    const Case& c = GetParam();
    EXPECT_EQ(ToVisualString(c.logical, c.direction), c.visual) << c.name;
}

const std::string kToman = "تومان";

INSTANTIATE_TEST_SUITE_P(
    NumberRule, VisualOrderTable,
    ::testing::Values(
        // Countdowns composed seconds first.
        Case{"mm_ss", "05:02", "02:05"}, Case{"hh_mm_ss", "05:04:03", "03:04:05"},
        // Currency groups composed last group first, then the word.
        Case{"currency", "567,234,1 " + kToman, Rev(" " + kToman) + "1,234,567"},
        Case{"currency_one_group", "999 " + kToman, Rev(" " + kToman) + "999"},
        // "10/" + n and "{0}/{1}" with the total first.
        Case{"of_ten", "10/3", "3/10"}, Case{"of_ten_zero", "10/0", "0/10"}, Case{"of_total", "5/2", "2/5"},
        // The grey "/10" span followed by the energy.
        Case{"energy", "<color=#878787>/10</color>7", "7/10"},
        // Tags alone split digit runs.
        Case{"tag_split", "<color=#ff0000>12</color>34", "3412"},
        // Swapped decimal parts with the left-to-right mark, inside the probability heading.
        Case{"swapped_decimal", "50/12\u200E", "12/50"},
        Case{"probability_heading", "احتمال دریافت هر کارت: 50/12\u200E درصد",
             Rev(" درصد") + "12/50" + Rev("احتمال دریافت هر کارت: ")},
        // Not separators: the decimal point and the signs stay with their number.
        Case{"decimal_point", "12.5 درصد", Rev(" درصد") + "12.5"}, Case{"percent", "25% تخفیف", Rev(" تخفیف") + "25%"},
        Case{"plus_after", "500 +", "+ 500"},
        // A number keeps its sign where it is written, after Persian letters too.
        Case{"goal_percent", "اهداف: 27%", "27%" + Rev("اهداف: ")},
        Case{"arabic_percent", "اهداف: 27٪", "27٪" + Rev("اهداف: ")}, Case{"percent_alone", "100%", "100%"},
        Case{"heal_plus", "+5", "+5"}, Case{"minus_after_word", "تغییر: -12", "-12" + Rev("تغییر: ")},
        Case{"percent_then_word", "اهداف 40% کامل", Rev(" کامل") + "40%" + Rev("اهداف ")},
        Case{"dash_between_numbers_is_no_sign", "فاصله 3-5", "5-3" + Rev("فاصله ")},
        Case{"paragraphs", "05:02\n10/3", "02:05\n3/10"},
        // A progress out of 100 is composed total first; written the other
        // way round it reads mirrored, which is why no screen does that.
        Case{"of_hundred", "100/0", "0/100"}, Case{"of_hundred_full", "100/100", "100/100"},
        Case{"natural_order_reads_mirrored", "0/100", "100/0"}, Case{"persian_digits", "۳۶/۱۶", "۱۶/۳۶"},
        Case{"of_hundred_after_words", "جایزه نهایی 100/36", "36/100" + Rev("جایزه نهایی ")},
        Case{"decimal_point_between_words", "ارزش 16.36 درصد", Rev(" درصد") + "16.36" + Rev("ارزش ")}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    PlainText, VisualOrderTable,
    ::testing::Values(Case{"persian_words", "سلام دنیا", Rev("سلام دنیا")},
                      Case{"number_between_words", "سلام 123 دنیا", Rev(" دنیا") + "123" + Rev("سلام ")},
                      Case{"latin_phrase_with_number", "من 12 بار Level 2 را بردم",
                           Rev(" را بردم") + "Level 2" + Rev(" بار ") + "12" + Rev("من ")},
                      // Digits after a Latin letter belong to the Latin text: no swap.
                      Case{"latin_number_kept", "Level 10/3", "Level 10/3"}, Case{"zoom", "X2", "X2"},
                      Case{"label_then_time", "زمان: 12:30", "30:12" + Rev("زمان: ")},
                      Case{"mirrored_brackets", "(بتا) 2.5", "2.5 (" + Rev("بتا") + ")"},
                      Case{"zwnj_kept", "می\u200Cروم", Rev("می\u200Cروم")},
                      Case{"two_numbers_in_words", "1 ساعت و 5 دقیقه", Rev(" دقیقه") + "5" + Rev(" ساعت و ") + "1"},
                      Case{"ltr_paragraph_untouched", "05:02 10/3", "05:02 10/3", TextDirection::LeftToRight},
                      Case{"ltr_paragraph_with_persian", "Gold: " + kToman + " 5", "Gold: 5 " + Rev(kToman),
                           TextDirection::LeftToRight},
                      Case{"auto_takes_first_strong", "abc " + kToman, "abc " + Rev(kToman), TextDirection::Auto}),
    CaseName);

TEST(VisualOrder, EnergyKeepsTheGreySlashAndTenTogether) {
    engine::StyledText text;
    const engine::Color base{1, 1, 1, 1};
    engine::ParseRichText("<color=#878787>/10</color>7", base, true, text);
    std::vector<int> order;
    engine::VisualOrder(text, TextDirection::RightToLeft, order);
    ASSERT_EQ(order.size(), 4u);
    const float grey = 0x87 / 255.f;
    std::u32string seen;
    for (size_t k = 0; k < order.size(); ++k) {
        seen.push_back(text.chars[order[k]]);
        const engine::Color expected = k == 0 ? base : engine::Color{grey, grey, grey, 1};
        EXPECT_EQ(text.colors[order[k]], expected) << "visual position " << k;
    }
    EXPECT_EQ(seen, U"7/10");
}

TEST(VisualOrder, EachLineIsReorderedOnItsOwn) {
    engine::BidiParagraph para;
    const std::u32string s = U"567,234,1 \u062A\u0648 abc ";
    para.Analyze(s, nullptr, TextDirection::RightToLeft);
    std::vector<int> line;
    para.ReorderLine(0, 5, line);  // "567,2"
    EXPECT_EQ(line, (std::vector<int>{4, 3, 0, 1, 2}));
    para.ReorderLine(5, 11, line);  // "34,1 " and the first letter
    EXPECT_EQ(line, (std::vector<int>{10, 9, 8, 7, 5, 6}));
    // A trailing space goes to the paragraph's side (the left), not inside the Latin word.
    para.ReorderLine(13, 17, line);  // "abc "
    EXPECT_EQ(line, (std::vector<int>{16, 13, 14, 15}));
}

}  // namespace
