#pragma once
// The game's one wall clock: UTC in 100-nanosecond ticks counted from 0001-01-01T00:00:00Z,
// the form profiles store their dates in (tick 0, the minimum, means "unset"). Energy, VIP,
// login days and the daily features all read it, so tests can set the time and a developer
// can shift it (--clock-offset) to try time-based features by hand.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Ticks = int64_t;

class WallClock {
public:
    static constexpr Ticks TicksPerSecond = 10'000'000;
    static constexpr Ticks TicksPerDay = 86'400 * TicksPerSecond;
    // Ticks of 1970-01-01T00:00:00Z.
    static constexpr Ticks UnixEpoch = 621'355'968'000'000'000;

    // Now: the system's UTC time plus the offset, or the fixed time when one is set.
    static Ticks Now();
    // UTC midnight of Now().
    static Ticks Today() { return DateOf(Now()); }

    // Shifts Now() by whole seconds (debug flag, tests); 0 removes the shift.
    static void SetOffsetSeconds(int64_t seconds);
    static int64_t OffsetSeconds();
    // Freezes Now() at `t` (tests); Unfreeze() goes back to the system clock.
    static void Freeze(Ticks t);
    static void Advance(int64_t seconds);  // moves a frozen clock on
    static void Unfreeze();
    static bool Frozen();

    static Ticks FromUnixSeconds(int64_t s) { return UnixEpoch + s * TicksPerSecond; }
    static Ticks FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Ticks DateOf(Ticks t) { return t - t % TicksPerDay; }
    static double SecondsBetween(Ticks from, Ticks to) { return double(to - from) / double(TicksPerSecond); }

    // "2027-01-02T22:41:39Z" (date only: "2027-01-02"); invariant, independent of the locale.
    static std::string FormatIso8601(Ticks t, bool dateOnly = false);
    // Reads the forms FormatIso8601 writes, with or without time, "T" or a space, fractions and
    // "Z", plus the day-first and month-first slash forms older builds wrote ("1/2/2027
    // 10:41:39 PM": month first unless the first number cannot be a month).
    static std::optional<Ticks> Parse(std::string_view text);
};

}  // namespace engine
