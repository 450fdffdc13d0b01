// Persian ordinals, the weapons' display names and the right-to-left percent.
#include <gtest/gtest.h>

#include "services/PersianText.h"

namespace game::testing {
namespace {

TEST(PersianText, OrdinalWordsOfATableOfNumbers) {
    // The range is 1 to 1000; anything outside it gives one fixed word. In a compound only the
    // last part takes the ordinal form: 999 keeps the plain words for 900 and 90 and ends in the
    // word for 9th.
    const std::pair<int, const char*> rows[] = {
        {0, "نامعتبر"},     {1001, "نامعتبر"},
        {-5, "نامعتبر"},    {1, "اول"},
        {2, "دوم"},         {3, "سوم"},
        {9, "نهم"},         {10, "دهم"},
        {11, "یازدهم"},     {19, "نوزدهم"},
        {20, "بیستم"},      {21, "بیست و یکم"},
        {23, "بیست و سوم"}, {25, "بیست و پنجم"},
        {30, "سیام"},       {40, "چهلم"},
        {50, "پنجاهم"},     {60, "شصتم"},
        {90, "نودم"},       {100, "صدم"},
        {101, "صد و یکم"},  {111, "صد و یازدهم"},
        {130, "صد و سیام"}, {203, "دویست و سوم"},
        {300, "سیصدم"},     {999, "نهصد و نود و نهم"},
        {1000, "هزارم"},
    };
    for (const auto& [n, word] : rows) EXPECT_EQ(PersianTextSolver::ToPersianWord(n), word) << n;
}

TEST(PersianText, WeaponNamesAndTheSwappedPercent) {
    EXPECT_EQ(PersianTranslatorHelper::GetWeaponDisplayName(WeaponType::Gun), "تکاوران");
    EXPECT_EQ(PersianTranslatorHelper::GetWeaponDisplayName(WeaponType::Hellfire), "خیبرشکن");
    // Values without a name of their own, here None, DontUse_Support and SuperWeapon, fall back to
    // the general word for a weapon.
    EXPECT_EQ(PersianTranslatorHelper::GetWeaponDisplayName(WeaponType::None), "سلاح");
    EXPECT_EQ(PersianTranslatorHelper::GetWeaponDisplayName(WeaponType::DontUse_Support), "سلاح");
    EXPECT_EQ(PersianTranslatorHelper::GetWeaponDisplayName(EquipmentType::Hydra), "پهپاد");
    EXPECT_EQ(PersianTranslatorHelper::GetWeaponDisplayName(EquipmentType::Drone), "جوخه");
    EXPECT_EQ(PersianTranslatorHelper::GetWeaponDisplayName(EquipmentType::SuperWeapon), "سلاح");
    // The left-to-right mark is invisible in a failure message, yet it is part of the result.
    const std::string lrm = "\u200E";
    // The two decimals come first, padded with a zero, then the slash and the whole part.
    EXPECT_EQ(NumberExtensions::SwapDecimalPartsToPersianPercent(12.5f), "50/12" + lrm);
    EXPECT_EQ(NumberExtensions::SwapDecimalPartsToPersianPercent(3.f), "3" + lrm);
    EXPECT_EQ(NumberExtensions::SwapDecimalPartsToPersianPercent(0.25f), "25/0" + lrm);
    // Rounding comes before the split: 99.999 becomes 100.00, which then drops its decimals as 3
    // does.
    EXPECT_EQ(NumberExtensions::SwapDecimalPartsToPersianPercent(99.999f), "100" + lrm) << "rounded to two decimals";
}

}  // namespace
}  // namespace game::testing
