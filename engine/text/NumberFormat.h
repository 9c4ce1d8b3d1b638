#pragma once
// Number texts in the style the game's strings use: standard formats ("F2",
// "N0", "P1", "G2", "R", "E3", "D4", "X"), custom patterns ("0.0", "0.##",
// "#,0", "0%") and invariant parsing for the values kept in the preferences
// store. Fixed and custom formats decide the midpoint on the exact decimal
// value of the double and round it away from zero: 2.5 -> "3", 0.125 "0.00"
// -> "0.13", but 1.005 "F2" -> "1.00" because that double is 1.00499999...
// A value that rounds to zero never shows a minus sign.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The separators and patterns of one culture. Group size is always 3.
struct Culture {
    std::string name;                    // "" for the invariant culture
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string percentPattern = "n%";   // 'n' marks where the number goes
    std::string negativeSign = "-";
    std::string nanSymbol = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";
    // The short date and short time pattern ("g"), for FormatTicks.
    std::string shortDateTimePattern = "M/d/yyyy h:mm tt";

    static const Culture& Invariant();
    // The device culture used by money texts and log numbers; starts as English ("en-US").
    static const Culture& Instance();
    static void SetCurrent(Culture culture);
    // A few common names ("en-US", "de-DE", "fr-FR", ...; a bare language such
    // as "de" works too). Unknown names give nullopt.
    static std::optional<Culture> FromName(std::string_view name);
};

// Sets the current culture for its lifetime and restores the previous one.
class CultureScope {
public:
    explicit CultureScope(Culture culture);
    ~CultureScope();
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    Culture previous_;
};

// An empty format, "G", "G0" and "R" give the shortest text that parses back to
// the same value, switching to "1E+15" style from 1e15 and below 1e-4.
// NaN and infinities give the culture's symbols whatever the format.
// A format that is neither standard nor a custom pattern with digit
// placeholders comes out as literal text (never an exception).
std::string FormatNumber(double value, std::string_view format, const Culture& culture);
std::string FormatNumber(double value, std::string_view format);  // current culture
// The float is widened exactly; only the shortest forms use float precision
// (0.1f gives "0.1", not "0.100000001490116").
std::string FormatNumber(float value, std::string_view format, const Culture& culture);
std::string FormatNumber(float value, std::string_view format);
// Integers keep every digit (no detour through double); "D" pads, "X" is hex.
std::string FormatInteger(std::int64_t value, std::string_view format, const Culture& culture);
std::string FormatInteger(std::int64_t value, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, std::string_view format, const Culture& culture);

// Up to 15 significant digits, "1E+15" style when the exponent is 15 or more
// or below -4: what the skill formulas write back into their expressions.
std::string FormatGeneral15(double value, const Culture& culture = Culture::Invariant());
// Shortest round-trip text in the invariant culture: what the preferences store keeps.
std::string FormatRoundTrip(double value);

// Round half to even. NaN and infinities come back unchanged; values of 2^52
// and more are already whole. A negative value that rounds to zero gives -0.0.
double RoundHalfToEven(double value);
float RoundHalfToEven(float value);
// Saturates instead of overflowing: NaN gives 0, values beyond the range give
// the nearest limit.
std::int64_t RoundHalfToEvenToInt64(double value);
std::int32_t RoundHalfToEvenToInt32(double value);
// Rounds to `digits` decimals (clamped to 0..300) on the exact decimal value,
// midpoints away from zero; the result is the double nearest that decimal.
// NaN and infinities come back unchanged.
double RoundHalfAwayFromZero(double value, int digits);

// Invariant parsing with surrounding white space allowed. Doubles take a sign,
// a decimal point and an exponent ("1.5E+20"), plus "NaN" and "Infinity"
// (any case) so callers can reject non-finite values themselves; a value too
// large for a double gives an infinity. Integers take a sign and digits and
// reject values outside their range. Empty text, garbage and trailing
// characters give nullopt.
std::optional<double> ParseDoubleInvariant(std::string_view text);
std::optional<std::int64_t> ParseInt64Invariant(std::string_view text);
std::optional<std::int32_t> ParseInt32Invariant(std::string_view text);

}  // namespace engine
