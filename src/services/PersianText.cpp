/*
 * Builds Persian ordinals from word tables, gives weapons their display names and formats a
 * decimal for right-to-left text. The functions are independent and keep no state.
 */
#include "services/PersianText.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace game {

namespace {

constexpr std::array<std::string_view, 10> kUnits{"", "یک", "دو", "سه", "چهار", "پنج", "شش", "هفت", "هشت", "نه"};
constexpr std::array<std::string_view, 10> kOrdinalUnits{"",     "اول", "دوم",  "سوم",  "چهارم",
                                                         "پنجم", "ششم", "هفتم", "هشتم", "نهم"};
// Indexed by the tens digit. Entries 0 and 1 are empty because 10 to 19 come from kTeens, which is
// indexed by the remainder less 10.
constexpr std::array<std::string_view, 10> kTens{"", "", "بیست", "سی", "چهل", "پنجاه", "شصت", "هفتاد", "هشتاد", "نود"};
constexpr std::array<std::string_view, 10> kHundreds{"",      "صد",   "دویست", "سیصد",  "چهارصد",
                                                     "پانصد", "ششصد", "هفتصد", "هشتصد", "نهصد"};
constexpr std::array<std::string_view, 10> kTeens{"دهم",     "یازدهم",  "دوازدهم", "سیزدهم", "چهاردهم",
                                                  "پانزدهم", "شانزدهم", "هفدهم",   "هجدهم",  "نوزدهم"};
constexpr std::string_view kAnd = " و ";
constexpr std::string_view kSuffix = "م";

}  // namespace

// Only the last word takes the ordinal form; those before it stay cardinal and are joined by kAnd.
// 347 splits into 3, 4 and 7 and gives "سیصد و چهل و هفتم".
std::string PersianTextSolver::ToPersianWord(int number) {
    if (number < 1 || number > 1000) return "نامعتبر";
    if (number == 1000) return "هزارم";
    if (number == 1) return "اول";
    const int h = number / 100;
    const int r = number % 100;
    std::string out = number >= 100 ? std::string(kHundreds[size_t(h)]) : std::string();
    if (r == 0) return out.append(kSuffix);
    if (!out.empty()) out.append(kAnd);
    // A trailing one is "یکم", so 101 reads "صد و یکم"; "اول" is kept for 1 alone, returned above.
    if (r < 10) return out.append(r == 1 ? "یکم" : kOrdinalUnits[size_t(r)]);
    if (r < 20) return out.append(kTeens[size_t(r - 10)]);
    const int u = r % 10;
    const int t = r / 10;
    if (u == 0) {
        // 30 has its own form, since the plain suffix would give "سیم".
        if (r == 30) return out.append("سیام");
        if (r == 40) return out.append("چهلم");
        if (r == 50) return out.append("پنجاهم");
        return out.append(kTens[size_t(t)]).append(kSuffix);
    }
    out.append(kTens[size_t(t)]).append(kAnd);
    // Three is irregular: the suffix on its cardinal would give "سهم".
    if (u == 3) return out.append("سوم");
    if (u == 1) return out.append("یکم");
    return out.append(kUnits[size_t(u)]).append(kSuffix);
}

std::string PersianTranslatorHelper::GetWeaponDisplayName(WeaponType type) {
    switch (type) {
        case WeaponType::Gun:
            return "تکاوران";
        case WeaponType::Hydra:
            return "پهپاد";
        case WeaponType::Hellfire:
            return "خیبرشکن";
        default:
            return "سلاح";
    }
}

// Names shared with the overload above are written out again, so a change to one belongs in both.
std::string PersianTranslatorHelper::GetWeaponDisplayName(EquipmentType type) {
    switch (type) {
        case EquipmentType::Gun:
            return "تکاوران";
        case EquipmentType::Hydra:
            return "پهپاد";
        case EquipmentType::Hellfire:
            return "خیبرشکن";
        case EquipmentType::Drone:
            return "جوخه";
        default:
            return "سلاح";
    }
}

std::string NumberExtensions::SwapDecimalPartsToPersianPercent(float value) {
    // snprintf with "%.2f" uses the C locale's point: the game never changes LC_NUMERIC.
    char buf[64];
    // Rounding comes first, so 2.999 becomes "3.00" and is shown as "3". The buffer holds even the
    // largest float, which has 39 digits before the point.
    std::snprintf(buf, sizeof buf, "%.2f", double(value));
    const std::string text = buf;
    const size_t dot = text.find('.');
    // Infinity and NaN print without a point and are returned as they are, without the direction
    // mark.
    if (dot == std::string::npos || text.find('.', dot + 1) != std::string::npos) return text;
    const std::string whole = text.substr(0, dot);
    const std::string fraction = text.substr(dot + 1);
    std::string out = fraction == "00" ? whole : fraction + "/" + whole;
    return out.append("\u200E");
}

}  // namespace game
