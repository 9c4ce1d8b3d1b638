#pragma once
// Calendar time in UTC as the saves keep it: 100-nanosecond ticks since
// 0001-01-01T00:00:00 (proleptic Gregorian), or Unix milliseconds. The wall
// clock can be overridden so tests can move "now" backwards and forwards
// (offline income, review cool-downs). No local time: everything is UTC.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::int64_t TicksPerMillisecond = 10'000;
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31T23:59:59.9999999, the last representable instant.
inline constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

// True for 0..MaxTicks; stored ticks outside it are corrupt or clock-skewed.
constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }

// The wall clock, or the override when one is set.
std::int64_t UtcNowTicks();
std::int64_t UtcNowUnixMs();
// nullopt returns to the real clock.
void SetUtcNowOverride(std::optional<std::int64_t> ticks);
std::optional<std::int64_t> UtcNowOverride();

// Saturate instead of overflowing for absurd inputs.
std::int64_t TicksFromUnixMs(std::int64_t unixMs);
// Rounds toward the earlier millisecond, also before 1970.
std::int64_t UnixMsFromTicks(std::int64_t ticks);

struct CivilTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int subMillisecondTicks = 0;  // 0..9999, the ticks below the millisecond
    int dayOfWeek = 1;            // 0 Sunday .. 6 Saturday
    bool operator==(const CivilTime&) const = default;
};

// Ticks outside 0..MaxTicks are clamped into it first.
CivilTime CivilFromTicks(std::int64_t ticks);
// nullopt for a date or time that does not exist (2023-02-29, hour 24, year 0).
std::optional<std::int64_t> TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// Tokens: yyyy (yy, y), MM (M), dd (d), HH (H), mm (m), ss (s), f..fffffff
// (fractions of a second); text in '...' or "..." and a character after '\'
// are copied as they are, and so is any other character.
// FormatTicks(t, "yyyyMMdd_HHmmss") gives "20240131_235959".
std::string FormatTicks(std::int64_t ticks, std::string_view pattern);
// The short form, "yyyy-MM-dd HH:mm": save summaries and prompts.
std::string FormatShortDateTime(std::int64_t ticks);
// "yyyy-MM-ddTHH:mm:ss.fffZ": machine-readable logs.
std::string FormatIsoUtc(std::int64_t ticks);

}  // namespace engine
