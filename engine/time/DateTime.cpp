/*
 * Converts between 100-nanosecond ticks, Unix milliseconds and calendar fields, and formats ticks
 * as text. Calendar work goes through a day number counted from 1970, which two helpers map to and
 * from year, month and day, while kDaysTo1970 shifts it to the tick origin in year 1. Formatting
 * first breaks the ticks into a CivilTime, then walks the pattern. The current time comes from the
 * system clock unless an override is stored in the shared atomic.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace engine {
namespace {

// The smallest 64-bit value marks that no override is set, so one atomic load yields both the flag
// and the value.
constexpr std::int64_t kNoOverride = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> g_override{kNoOverride};

constexpr std::int64_t kDaysTo1970 = UnixEpochTicks / TicksPerDay;

// Rounds toward negative infinity where plain division rounds toward zero: for -1 and 10000, q is
// 0 with a remainder of -1, so the result is -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080,
    // and the return value is 0.
    y -= m <= 2;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, the
    // sum is 146096 - 100 + 4 - 1 = 145999 and gives year 399; without the last term it would give
    // 400.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

}  // namespace

std::int64_t UtcNowTicks() {
    std::int64_t forced = g_override.load(std::memory_order_relaxed);
    if (forced != kNoOverride) return forced;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    auto sinceUnix = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return UnixEpochTicks + sinceUnix.count();
}

std::int64_t UtcNowUnixMs() { return UnixMsFromTicks(UtcNowTicks()); }

void SetUtcNowOverride(std::optional<std::int64_t> ticks) {
    g_override.store(ticks ? *ticks : kNoOverride, std::memory_order_relaxed);
}

std::optional<std::int64_t> UtcNowOverride() {
    std::int64_t forced = g_override.load(std::memory_order_relaxed);
    if (forced == kNoOverride) return std::nullopt;
    return forced;
}

std::int64_t TicksFromUnixMs(std::int64_t unixMs) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Checked before the arithmetic because signed overflow is undefined. The lower bound guards
    // just the multiplication, as adding the positive epoch to a negative product cannot overflow.
    if (unixMs > (kMax - UnixEpochTicks) / TicksPerMillisecond) return kMax;
    if (unixMs < kMin / TicksPerMillisecond) return kMin;
    return UnixEpochTicks + unixMs * TicksPerMillisecond;
}

std::int64_t UnixMsFromTicks(std::int64_t ticks) {
    // Dividing before subtracting keeps very negative ticks from overflowing. The epoch is a whole
    // number of milliseconds, so nothing is lost: one tick before it gives -1.
    return FloorDiv(ticks, TicksPerMillisecond) - UnixEpochTicks / TicksPerMillisecond;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

CivilTime CivilFromTicks(std::int64_t ticks) {
    // After the clamp, plain division and remainder suffice, since neither can go negative.
    ticks = std::clamp<std::int64_t>(ticks, 0, MaxTicks);
    std::int64_t days = ticks / TicksPerDay;
    std::int64_t rest = ticks % TicksPerDay;
    CivilTime t;
    CivilFromDays(days - kDaysTo1970, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / TicksPerHour);
    t.minute = static_cast<int>(rest / TicksPerMinute % 60);
    t.second = static_cast<int>(rest / TicksPerSecond % 60);
    t.millisecond = static_cast<int>(rest / TicksPerMillisecond % 1000);
    t.subMillisecondTicks = static_cast<int>(rest % TicksPerMillisecond);
    t.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
    return t;
}

std::optional<std::int64_t> TicksFromCivil(int year, int month, int day, int hour, int minute, int second,
                                           int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
           millisecond * TicksPerMillisecond;
}

std::string FormatTicks(std::int64_t ticks, std::string_view pattern) {
    CivilTime t = CivilFromTicks(ticks);
    // Clamped as in CivilFromTicks, so the fraction belongs to the same instant as the other
    // fields.
    std::int64_t fraction = std::clamp<std::int64_t>(ticks, 0, MaxTicks) % TicksPerSecond;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t close = pattern.find(c, i + 1);
            // An unclosed quote runs to the end of the pattern.
            if (close == std::string_view::npos) close = pattern.size();
            out.append(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        int n = static_cast<int>(run);
        int pad = std::min(n, 2);
        switch (c) {
            case 'y':
                // One or two letters keep the last two digits of the year, so 2005 gives "5" for y
                // and "05" for yy; longer runs pad the full year.
                if (n <= 2)
                    AppendPadded(out, t.year % 100, n);
                else
                    AppendPadded(out, t.year, n);
                break;
            case 'M': AppendPadded(out, t.month, pad); break;
            case 'd': AppendPadded(out, t.day, pad); break;
            case 'H': AppendPadded(out, t.hour, pad); break;
            case 'h': AppendPadded(out, t.hour % 12 == 0 ? 12 : t.hour % 12, pad); break;
            case 'm': AppendPadded(out, t.minute, pad); break;
            case 's': AppendPadded(out, t.second, pad); break;
            case 't': out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM"); break;
            case 'f': {
                std::string seven;
                AppendPadded(seven, fraction, 7);
                // Cuts digits off without rounding: 50000 ticks become "0050000", and fff yields
                // "005".
                out.append(seven, 0, std::min<std::size_t>(run, 7));
                break;
            }
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

std::string FormatShortDateTime(std::int64_t ticks) { return FormatTicks(ticks, "yyyy-MM-dd HH:mm"); }

std::string FormatIsoUtc(std::int64_t ticks) { return FormatTicks(ticks, "yyyy-MM-dd'T'HH:mm:ss.fff'Z'"); }

}  // namespace engine
