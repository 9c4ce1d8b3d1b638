/*
 * Checks the conversions between ticks, calendar fields and Unix milliseconds, the text formats,
 * and the override of the current time. A tick is 100 ns, 10,000 to the millisecond, and tick 0 is
 * midnight on 0001-01-01. The conversions depend on their arguments, so those tests need no
 * fixture. The override is shared by the whole process, so the clock test has a fixture that takes
 * it back.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Pairs calendar fields with their tick count, so one row can be checked in both directions. The
// last number in the civil part is the weekday with Sunday as 0: 1970-01-01, a Thursday, has 4.
struct KnownDate {
    CivilTime civil;
    std::int64_t ticks;
};

// Ticks checked against an independent calendar implementation.
const KnownDate kKnownDates[] = {
    {{1, 1, 1, 0, 0, 0, 0, 0, 1}, 0},
    {{1970, 1, 1, 0, 0, 0, 0, 0, 4}, 621355968000000000},
    {{1900, 3, 1, 0, 0, 0, 0, 0, 4}, 599317056000000000},           // 1900 is not a leap year
    {{2000, 2, 29, 12, 0, 0, 0, 0, 2}, 630874224000000000},         // 2000 is
    {{2024, 1, 31, 23, 59, 59, 0, 0, 3}, 638423423990000000},
    {{2100, 2, 28, 6, 30, 15, 250, 0, 0}, 662430762152500000},
    {{9999, 12, 31, 23, 59, 59, 0, 0, 5}, 3155378975990000000},
};

class DateTimeClockTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so a frozen clock can't reach the
    // tests that follow.
    void TearDown() override { SetUtcNowOverride(std::nullopt); }
};

TEST(DateTimeTest, KnownDatesToTicksAndBack) {
    for (const KnownDate& d : kKnownDates) {
        const CivilTime& c = d.civil;
        EXPECT_EQ(TicksFromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond), d.ticks)
            << c.year << "-" << c.month << "-" << c.day;
        // Compares the weekday as well, which was not passed in above and has to be worked out
        // from the ticks.
        EXPECT_EQ(CivilFromTicks(d.ticks), c) << d.ticks;
    }
}

TEST(DateTimeTest, LastTickAndSubMillisecondParts) {
    CivilTime last = CivilFromTicks(MaxTicks);
    EXPECT_EQ(last.year, 9999);
    EXPECT_EQ(last.second, 59);
    EXPECT_EQ(last.millisecond, 999);
    // One tick short of a full millisecond, as MaxTicks is the last tick before the year 10000.
    EXPECT_EQ(last.subMillisecondTicks, 9999);
    EXPECT_EQ(CivilFromTicks(-5), CivilFromTicks(0));  // clamped, not undefined
    // Values beyond the upper end are clamped to MaxTicks, just as negative ones are to 0.
    EXPECT_EQ(CivilFromTicks(std::numeric_limits<std::int64_t>::max()), last);
}

TEST(DateTimeTest, InvalidCivilDatesAreRefused) {
    // A date that does not exist gives nullopt; it does not roll over to 1 March.
    EXPECT_EQ(TicksFromCivil(2023, 2, 29), std::nullopt);
    EXPECT_EQ(TicksFromCivil(2024, 13, 1), std::nullopt);
    EXPECT_EQ(TicksFromCivil(2024, 4, 31), std::nullopt);
    EXPECT_EQ(TicksFromCivil(0, 1, 1), std::nullopt);
    EXPECT_EQ(TicksFromCivil(10000, 1, 1), std::nullopt);
    EXPECT_EQ(TicksFromCivil(2024, 1, 1, 24), std::nullopt);
    EXPECT_EQ(TicksFromCivil(2024, 1, 1, 0, 60), std::nullopt);
    EXPECT_TRUE(TicksFromCivil(2024, 2, 29).has_value());
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    // A month outside 1 to 12 has no days, so a day check against this result fails for every day.
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
}

TEST(DateTimeTest, ValidRange) {
    // Both ends belong to the range, and one step past either is out.
    EXPECT_TRUE(IsValidTicks(0));
    EXPECT_TRUE(IsValidTicks(MaxTicks));
    EXPECT_FALSE(IsValidTicks(-1));
    EXPECT_FALSE(IsValidTicks(MaxTicks + 1));
}

TEST(DateTimeTest, UnixMillisecondsConvertBothWays) {
    struct Case {
        std::int64_t unixMs;
        std::int64_t ticks;
    } cases[] = {
        {0, UnixEpochTicks},
        {1, UnixEpochTicks + 10'000},
        {1706745599000, 638423423990000000},
        {-1, UnixEpochTicks - 10'000},
        {-62135596800000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TicksFromUnixMs(c.unixMs), c.ticks);
        EXPECT_EQ(UnixMsFromTicks(c.ticks), c.unixMs);
    }
    // Partial milliseconds go to the earlier one, also before 1970.
    EXPECT_EQ(UnixMsFromTicks(UnixEpochTicks + 9'999), 0);
    // One tick before 1970 belongs to millisecond -1. Plain integer division rounds toward zero
    // and would give 0, putting times on both sides of the epoch into the same millisecond.
    EXPECT_EQ(UnixMsFromTicks(UnixEpochTicks - 1), -1);
    // Multiplying such values by 10,000 would overflow 64 bits, so the result stops at the limit
    // on the same side.
    EXPECT_EQ(TicksFromUnixMs(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TicksFromUnixMs(std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::min());
}

TEST(DateTimeTest, Formatting) {
    std::int64_t t = 662430762152500000 + 1234;  // 2100-02-28 06:30:15.2501234
    // A doubled letter pads to two digits and a single one doesn't: February is "02" or "2".
    // Fractions are cut to the number of f's, not rounded. Text in quotes or after a backslash is
    // copied, so "\\y" prints a y and no year.
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyyMMdd_HHmmss", "21000228_063015"},
        {"yyyy-MM-dd HH:mm", "2100-02-28 06:30"},
        {"d/M/yy H:m:s", "28/2/00 6:30:15"},
        {"HH:mm:ss.fff", "06:30:15.250"},
        {"fffffff", "2501234"},
        {"hh", "06"},
        {"h:mm tt", "6:30 AM"},
        {"t", "A"},
        {"'day' dd", "day 28"},
        {"\\y yyyy", "y 2100"},
        {"[yyyy]", "[2100]"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatTicks(t, c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(FormatTicks(0, "yyyy-MM-dd"), "0001-01-01");
    // 06:30 plus 12 hours is 18:30, which the 12-hour clock shows as 6:30 PM.
    EXPECT_EQ(FormatTicks(t + 12 * TicksPerHour, "h:mm tt"), "6:30 PM");
    // Six hours earlier it is 00:30, and hour 0 must print as 12, not 0.
    EXPECT_EQ(FormatTicks(t - 6 * TicksPerHour, "h tt"), "12 AM");
    // The time is 23:59:59; the seconds are dropped, not rounded up to the next day.
    EXPECT_EQ(FormatShortDateTime(638423423990000000), "2024-01-31 23:59");
    EXPECT_EQ(FormatIsoUtc(UnixEpochTicks + 1234 * TicksPerMillisecond), "1970-01-01T00:00:01.234Z");
}

TEST_F(DateTimeClockTest, OverrideMovesNowBothWays) {
    std::int64_t real = UtcNowTicks();
    // Shows that the clock is the real one before any override, as a leftover from the 2024 dates
    // used below could not be told from the override itself.
    EXPECT_GT(real, *TicksFromCivil(2020, 1, 1));
    EXPECT_EQ(UtcNowOverride(), std::nullopt);

    std::int64_t t = *TicksFromCivil(2024, 6, 1, 12);
    SetUtcNowOverride(t);
    EXPECT_EQ(UtcNowTicks(), t);
    EXPECT_EQ(UtcNowUnixMs(), UnixMsFromTicks(t));
    // Nothing may hold the clock to its latest value: an earlier override has to be taken as it
    // is.
    SetUtcNowOverride(t - TicksPerDay);  // the clock went backwards
    EXPECT_EQ(UtcNowTicks(), t - TicksPerDay);
    SetUtcNowOverride(t + 8 * TicksPerHour);
    EXPECT_EQ((UtcNowTicks() - t) / TicksPerHour, 8);

    SetUtcNowOverride(std::nullopt);
    // Passing nullopt gives the real clock back, which can't be behind the reading taken at the
    // start.
    EXPECT_GE(UtcNowTicks(), real);
}

}  // namespace
}  // namespace engine
