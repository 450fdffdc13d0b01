/*
 * Checks calendar conversion, formatting and parsing of wall-clock times, all held as tick counts.
 * The first test goes from dates to ticks and text, then steers the clock by freezing, advancing
 * and shifting it. That state is shared by the whole process, so each change is undone before the
 * test ends. The second test feeds texts to the parser and compares the ticks.
 */
#include <gtest/gtest.h>

#include "engine/core/WallClock.h"

namespace engine::testing {
namespace {

TEST(WallClock, TicksCountFromYearOneAndDatesStartAtUtcMidnight) {
    EXPECT_EQ(WallClock::FromDate(1970, 1, 1), WallClock::UnixEpoch);
    EXPECT_EQ(WallClock::FromDate(1, 1, 1), 0);
    // The last second of a leap day: one more second must carry into 1 March.
    const Ticks t = WallClock::FromDate(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(WallClock::FormatIso8601(t), "2024-02-29T23:59:59Z");
    EXPECT_EQ(WallClock::FormatIso8601(t, true), "2024-02-29");
    EXPECT_EQ(WallClock::DateOf(t), WallClock::FromDate(2024, 2, 29));
    EXPECT_EQ(WallClock::DateOf(t + WallClock::TicksPerSecond), WallClock::FromDate(2024, 3, 1));

    WallClock::Freeze(t);
    WallClock::Advance(2);
    EXPECT_EQ(WallClock::Now(), t + 2 * WallClock::TicksPerSecond);
    EXPECT_EQ(WallClock::Today(), WallClock::FromDate(2024, 3, 1));
    WallClock::Unfreeze();

    const Ticks before = WallClock::Now();
    WallClock::SetOffsetSeconds(3600);
    const double shifted = WallClock::SecondsBetween(before, WallClock::Now());
    WallClock::SetOffsetSeconds(0);
    // The clock runs between the two readings, hence the tolerance of 5 seconds.
    EXPECT_NEAR(shifted, 3600.0, 5.0);
}

// The launch date is written in one invariant form; older texts in the usual culture forms are
// still read.
TEST(WallClock, ParsesItsOwnFormAndTheCommonOlderOnes) {
    // The row with a fraction expects whole seconds, so the parser drops the digits after the
    // point.
    const struct {
        const char* text;
        Ticks expected;
    } cases[] = {
        {"2027-01-02T22:41:39Z", WallClock::FromDate(2027, 1, 2, 22, 41, 39)},
        {"2027-01-02", WallClock::FromDate(2027, 1, 2)},
        {"2027-01-02 05:06:07.1234567", WallClock::FromDate(2027, 1, 2, 5, 6, 7)},
        {"1/2/2027 10:41:39 PM", WallClock::FromDate(2027, 1, 2, 22, 41, 39)},  // month first
        {"1/2/2027 12:00:00 AM", WallClock::FromDate(2027, 1, 2)},
        {"25/12/2026 08:00:00", WallClock::FromDate(2026, 12, 25, 8)},  // the day cannot be a month
        {"02.01.2027 00:00:00", WallClock::FromDate(2027, 1, 2)},       // dotted forms are day first
    };
    for (const auto& c : cases) {
        const auto parsed = WallClock::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    // 31/31 fits neither day-month order, and 30 February passes a simple range check but not the
    // calendar.
    for (const char* bad : {"", "yesterday", "2027-13-01", "2027-02-30", "31/31/2027", "12:00"})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
}

}  // namespace
}  // namespace engine::testing
