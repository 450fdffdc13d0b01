#pragma once
// Persian words for numbers and names: day ordinals, the weapons' display names, and a decimal
// written for a right-to-left percentage. Pure functions of their arguments.

#include <string>

#include "Types.h"

namespace game {

class PersianTextSolver {
public:
    PersianTextSolver() = delete;
    // The ordinal word of 1 to 1000 ("اول", "بیست و سوم", "هزارم"); "نامعتبر" outside.
    static std::string ToPersianWord(int number);
};

class PersianTranslatorHelper {
public:
    PersianTranslatorHelper() = delete;
    // "تکاوران", "پهپاد", "خیبرشکن"; "سلاح" for anything else.
    static std::string GetWeaponDisplayName(WeaponType type);
    // As above, and "جوخه" for the drone; "سلاح" for the support holders.
    static std::string GetWeaponDisplayName(EquipmentType type);
};

class NumberExtensions {
public:
    NumberExtensions() = delete;
    // Two decimals with the parts swapped for right-to-left reading ("50/12" for 12.5, "3" for
    // 3.0), followed by the left-to-right mark.
    static std::string SwapDecimalPartsToPersianPercent(float value);
};

}  // namespace game
