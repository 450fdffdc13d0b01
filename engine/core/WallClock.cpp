/*
 * Supplies the current UTC time as ticks and converts ticks to and from calendar dates and text.
 * Now() returns either the frozen time, without the offset, or the system clock plus the offset;
 * these settings are atomics, so threads can read them without a lock. DaysFromCivil and
 * CivilFromDays are inverses over days counted from 0001-01-01. Parse checks a date before passing
 * it to FromDate, which does no checks itself.
 */
#include "engine/core/WallClock.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

std::atomic<int64_t> offsetSeconds{0};
std::atomic<bool> frozen{false};
std::atomic<Ticks> frozenAt{0};

// Days from 0001-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, which puts the leap day at its end; January and
    // February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4 and day 135080 of it, 719468 in all, so the result is 719162.
    return era * 146097 + int64_t(doe) - 719468 + 719162;  // 719162: days of 0001-01-01..1970-01-01
}

void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
    z -= 719162;  // to days since 1970-01-01
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days before dividing, so the last day of an era stays in its year: 146096
    // becomes 145999 / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Day 306 gives (1530 + 2) / 153 = 10, counted from March, so the month is January and the day
    // 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

bool ValidDate(int y, int m, int d) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d <= 28 || leap;
}

}  // namespace

Ticks WallClock::Now() {
    if (frozen.load()) return frozenAt.load();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return UnixEpoch + ticks + offsetSeconds.load() * TicksPerSecond;
}

void WallClock::SetOffsetSeconds(int64_t seconds) {
    offsetSeconds = seconds;
}
int64_t WallClock::OffsetSeconds() {
    return offsetSeconds.load();
}
void WallClock::Freeze(Ticks t) {
    // The time is stored before the flag, so a thread that sees the clock frozen by this call also
    // sees its time.
    frozenAt = t;
    frozen = true;
}
// Changes only the frozen time, so Now() is not affected while the clock runs.
void WallClock::Advance(int64_t seconds) {
    frozenAt = frozenAt.load() + seconds * TicksPerSecond;
}
void WallClock::Unfreeze() {
    frozen = false;
}
bool WallClock::Frozen() {
    return frozen.load();
}

Ticks WallClock::FromDate(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * TicksPerDay +
           (int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
}

std::string WallClock::FormatIso8601(Ticks t, bool dateOnly) {
    if (t < 0) t = 0;
    int y = 1;
    unsigned m = 1, d = 1;
    CivilFromDays(t / TicksPerDay, y, m, d);
    const int64_t secs = (t % TicksPerDay) / TicksPerSecond;
    char buf[32];
    if (dateOnly)
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", y, m, d, int(secs / 3600), int(secs / 60 % 60),
                      int(secs % 60));
    return buf;
}

std::optional<Ticks> WallClock::Parse(std::string_view text) {
    // Split into runs of digits, remembering what separated them.
    std::vector<int64_t> nums;
    std::vector<char> seps;  // separator before each number (0 for the first)
    bool pm = false, am = false;
    char sep = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            int64_t v = 0;
            size_t digits = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                // Nine digits at most are kept, so the value fits an int; the rest are skipped.
                if (digits++ < 9) v = v * 10 + (text[i] - '0');
                ++i;
            }
            nums.push_back(v);
            seps.push_back(sep);
            sep = 0;
            continue;
        }
        if ((c == 'P' || c == 'p') && i + 1 < text.size() && (text[i + 1] == 'M' || text[i + 1] == 'm')) pm = true;
        if ((c == 'A' || c == 'a') && i + 1 < text.size() && (text[i + 1] == 'M' || text[i + 1] == 'm')) am = true;
        if (c == '-' || c == '/' || c == '.' || c == ':' || c == 'T' || c == ' ') sep = sep ? sep : c;
        ++i;
    }
    if (nums.size() < 3) return std::nullopt;
    int y = 0, mo = 0, d = 0;
    if (seps[1] == '-' && nums[0] >= 1000) {  // ISO: year first
        y = int(nums[0]), mo = int(nums[1]), d = int(nums[2]);
    } else if (nums[2] >= 1000) {  // slash or dot forms: year last
        const int64_t a = nums[0], b = nums[1];
        // "1/2/2027" is January 2, "13/2/2027" is February 13 and "1.2.2027" is February 1.
        const bool dayFirst = seps[1] == '.' || a > 12;
        mo = int(dayFirst ? b : a);
        d = int(dayFirst ? a : b);
        y = int(nums[2]);
    } else if (nums[0] >= 1000) {
        y = int(nums[0]), mo = int(nums[1]), d = int(nums[2]);
    } else {
        return std::nullopt;
    }
    if (!ValidDate(y, mo, d)) return std::nullopt;
    // Missing time parts are zero, and a fraction after the seconds, the seventh number, is
    // ignored.
    int64_t h = nums.size() > 3 ? nums[3] : 0, mi = nums.size() > 4 ? nums[4] : 0, s = nums.size() > 5 ? nums[5] : 0;
    // 10 PM becomes 22, 12 PM stays 12 and 12 AM becomes 0.
    if (pm && h < 12) h += 12;
    if (am && h == 12) h = 0;
    // A leap second, 60, is accepted and stored as 59.
    if (h > 23 || mi > 59 || s > 60) return std::nullopt;
    return FromDate(y, mo, d, int(h), int(mi), int(s > 59 ? 59 : s));
}

}  // namespace engine
