/*
 * Turns numbers into text under one-letter formats or custom patterns, and reads culture-free text
 * back into numbers. Floating-point values and integers both become a Source, which yields decimal
 * digits that are rounded once and then laid out with a culture's separators. FormatSource chooses
 * the route: special values first, then the standard letters, and the custom pattern for
 * everything else. Overloads without a culture read the current one, kept in HostServices, at each
 * call. The rounding helpers and parsers at the end ignore the culture.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/app/HostServices.h"

namespace engine {
namespace {

// A decimal number as digits and a point position: 0.d1d2d3... x 10^point.
// The formatter rounds and lays out these digits itself so that every format
// shares one rounding rule.
struct Decimal {
    // May remain set when rounding leaves no digits; Sign drops the minus then, so -0.001 at two
    // decimals prints as 0.00 with no sign.
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty means zero
    // 12.5 is held as digits 125 with point 2, and 0.05 as digit 5 with point -1.
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

constexpr int kMaxPrecision = 100;
constexpr int kMaxCustomDecimals = 300;
// A threshold no exponent reaches, so the shortest text of an integer is written out in full.
constexpr int kNoScientific = std::numeric_limits<int>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads to_chars output: an optional '-', digits with an optional point, an
// optional exponent.
Decimal ReadChars(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    std::string raw;
    int intDigits = 0;
    bool afterPoint = false;
    int exponent = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            raw += c;
            if (!afterPoint) ++intDigits;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == 'e' || c == 'E') {
            // The sign is skipped and applied by hand because from_chars does not accept a '+'.
            std::size_t j = i + 1;
            bool negExp = j < text.size() && text[j] == '-';
            if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
            std::from_chars(text.data() + j, text.data() + text.size(), exponent);
            if (negExp) exponent = -exponent;
            break;
        }
    }
    // Stripping leading zeros moves the point. For 0.0050, raw is 00050 with one integer digit;
    // three leading zeros go, leaving digit 5 and point 1 - 3 = -2, which is 0.5 x 10^-2.
    std::size_t lead = 0;
    while (lead < raw.size() && raw[lead] == '0') ++lead;
    std::size_t end = raw.size();
    while (end > lead && raw[end - 1] == '0') --end;
    d.digits = raw.substr(lead, end - lead);
    d.point = d.digits.empty() ? 0 : intDigits - static_cast<int>(lead) + exponent;
    return d;
}

// Takes the magnitude apart from the sign so that the lowest 64-bit integer, whose magnitude does
// not fit a signed type, can be represented.
Decimal DecimalFromUnsigned(std::uint64_t magnitude, bool negative) {
    std::array<char, 24> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
    Decimal d = ReadChars(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
    d.negative = negative;
    return d;
}

// Drops digits from index `cut` on; the first dropped digit decides, which on
// exact digits is round half away from zero.
void RoundAtIndex(Decimal& d, int cut) {
    if (cut >= static_cast<int>(d.digits.size())) return;
    // The cut lies at least one place before the first digit, so the value is under a tenth of the
    // rounding unit and becomes zero. A cut of exactly 0 goes on, since the first digit can still
    // round up: 0.6 at no decimals becomes 1.
    if (cut < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(cut)] >= '5';
    d.digits.resize(static_cast<std::size_t>(cut));
    if (up) {
        // Carries through nines. 9.99 at one decimal keeps 99 and rounds up to 00; the carry runs
        // off the front, so a 1 is inserted and the point moves from 1 to 2, giving 10.
        int i = cut - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

void RoundAtFraction(Decimal& d, int decimals) { RoundAtIndex(d, d.point + decimals); }
void RoundAtSignificant(Decimal& d, int significant) { RoundAtIndex(d, significant); }

// Binary digits after the point in a finite double: its exact decimal text
// has exactly that many decimals (the last one a 5), or none when it is <= 0.
int FractionalBits(double v) {
    if (v == 0.0) return 0;
    int e = 0;
    // For 0.375, frexp gives 0.75 and e = -1; the 53-bit mantissa is 3 x 2^51, so the result is 53
    // + 1 - 51 = 3, matching its three decimals.
    double m = std::frexp(std::fabs(v), &e);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    return 53 - e - std::countr_zero(mantissa);
}

Decimal FixedChars(double v, int precision) {
    // Fixed text of a double needs at most 309 integer digits, or 1074 decimals
    // with a single integer digit, never both.
    std::array<char, 1600> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, precision);
    return ReadChars(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
}

// A whole-valued double can have a negative bit count, so precision is held at zero or more.
Decimal ExactDecimal(double v) { return FixedChars(v, std::max(0, FractionalBits(v))); }

// The double rounded to `decimals` (may be negative) half away from zero.
// to_chars already rounds correctly to nearest on the exact value; it only
// differs from us on a true tie, and a tie at d decimals means the exact
// value has d + 1 decimals.
Decimal DoubleRoundedAt(double v, int decimals) {
    int bits = FractionalBits(v);
    // 2.5 at no decimals has one fractional bit, a true tie, so it takes the exact path and gives
    // 3 where to_chars would give 2. 2.675 at two decimals is no tie: the stored double lies just
    // below it and gives 2.67. Negative counts also need the exact digits, as rounding left of the
    // point is beyond to_chars: 1250 at -2 becomes 1300.
    if (decimals < 0 || bits == decimals + 1) {
        Decimal d = ExactDecimal(v);
        RoundAtFraction(d, decimals);
        return d;
    }
    return FixedChars(v, decimals);
}

// What is being formatted: a double (possibly widened from a float) or an
// integer already held as exact digits.
struct Source {
    bool isDouble = false;
    // Selects the shortest digits that identify the value as a float; 0.1f would otherwise print
    // as 0.10000000149011612.
    bool isFloat = false;
    double value = 0.0;
    // Read only when isDouble is false.
    Decimal exact;

    Decimal RoundedAt(int decimals) const {
        if (isDouble) return DoubleRoundedAt(value, decimals);
        Decimal d = exact;
        RoundAtFraction(d, decimals);
        return d;
    }
    Decimal Exact() const { return isDouble ? ExactDecimal(value) : exact; }
    Decimal Shortest() const {
        if (!isDouble) return exact;
        // Scientific form keeps the text short at any magnitude, so a small buffer is enough.
        std::array<char, 64> buf{};
        auto r = isFloat ? std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<float>(value),
                                         std::chars_format::scientific)
                         : std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                         std::chars_format::scientific);
        return ReadChars(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
    }
    // Sign of the source itself, for texts that never show digits.
    bool Negative() const { return isDouble ? std::signbit(value) && value != 0.0 : exact.negative && !exact.IsZero(); }
};

std::string Sign(const Decimal& d, const Culture& c) { return d.negative && !d.IsZero() ? c.negativeSign : std::string(); }

// The integer digits, empty when the integer part is zero.
std::string IntegerDigits(const Decimal& d) {
    // Zeros missing between the last digit and the point are restored: digits 12 with point 4 give
    // 1200.
    if (d.point <= 0) return {};
    auto size = static_cast<int>(d.digits.size());
    std::string out = d.digits.substr(0, static_cast<std::size_t>(std::min(d.point, size)));
    if (d.point > size) out.append(static_cast<std::size_t>(d.point - size), '0');
    return out;
}

// Positions outside the stored digits read as zero, on either side. For 0.05, index 0 maps to -1
// and gives '0', and index 1 maps to 0 and gives '5'.
char FractionDigit(const Decimal& d, int i) {
    int index = d.point + i;
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string Grouped(const std::string& digits, const Culture& c) {
    if (digits.size() <= 3) return digits;
    std::string out;
    // The first group takes the remainder, so 1234567 splits as 1, 234, 567. A remainder of zero
    // becomes a full group of three, or the text would begin with a separator.
    std::size_t first = digits.size() % 3;
    if (first == 0) first = 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += c.groupSeparator;
        out.append(digits, i, 3);
    }
    return out;
}

// Expects digits already rounded to this many decimals; any beyond them would simply be cut off.
std::string FixedText(const Decimal& d, int decimals, bool grouped, const Culture& c) {
    std::string ip = IntegerDigits(d);
    if (ip.empty()) ip = "0";
    std::string out = Sign(d, c) + (grouped ? Grouped(ip, c) : ip);
    if (decimals > 0) {
        out += c.decimalSeparator;
        for (int i = 0; i < decimals; ++i) out += FractionDigit(d, i);
    }
    return out;
}

std::string ExponentText(int exponent, int minDigits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits - static_cast<int>(digits.size())), '0');
    return std::string("E") + (exponent < 0 ? "-" : "+") + digits;
}

// General layout of already rounded digits: fixed while -5 < exponent <
// scientificFrom, otherwise d.dddE+XX; no trailing zeros either way.
std::string GeneralText(const Decimal& d, int scientificFrom, const Culture& c) {
    if (d.IsZero()) return "0";
    // The power of ten of the leading digit, one less than point: 0.0001 has exponent -4 and stays
    // fixed, while 0.00001 has -5 and becomes 1E-05.
    int exponent = d.point - 1;
    std::string out = Sign(d, c);
    if (exponent > -5 && exponent < scientificFrom) {
        std::string ip = IntegerDigits(d);
        out += ip.empty() ? "0" : ip;
        // Negative for values such as 1200, whose two digits end before the point; no fraction is
        // written then.
        int decimals = static_cast<int>(d.digits.size()) - d.point;
        if (decimals > 0) {
            out += c.decimalSeparator;
            for (int i = 0; i < decimals; ++i) out += FractionDigit(d, i);
        }
    } else {
        out += d.digits[0];
        if (d.digits.size() > 1) out += c.decimalSeparator + d.digits.substr(1);
        out += ExponentText(exponent, 2);
    }
    return out;
}

std::string ScientificText(Decimal d, int decimals, const Culture& c) {
    // One digit stands before the separator, so decimals + 1 are kept: 1234.5 at two decimals
    // keeps 123 and gives 1.23E+003.
    RoundAtSignificant(d, decimals + 1);
    std::string out = Sign(d, c);
    int exponent = d.IsZero() ? 0 : d.point - 1;
    std::string digits = d.digits;
    // Pads the digits stripped as trailing zeros, and gives a zero value its digits, so the
    // indexing below is valid.
    digits.resize(static_cast<std::size_t>(decimals + 1), '0');
    out += digits[0];
    if (decimals > 0) out += c.decimalSeparator + digits.substr(1);
    return out + ExponentText(exponent, 3);
}

std::string PercentText(Decimal d, const Culture& c, int decimals) {
    // Moving the point multiplies by 100 without a second rounding; the caller has already rounded
    // at decimals + 2. With one decimal, 0.1234 arrives as 0.123 and prints 12.3.
    if (!d.IsZero()) d.point += 2;
    std::string out = Sign(d, c);
    // The sign already stands before the whole pattern, so it must not appear again inside the
    // number; a pattern of %n gives -%12.
    d.negative = false;
    std::string number = FixedText(d, decimals, true, c);
    for (char ch : c.percentPattern) {
        if (ch == 'n')
            out += number;
        else
            out += ch;
    }
    return out;
}

// A custom pattern made of '0' and '#' placeholders, one '.', grouping and
// thousands-scaling commas, '%', quoted or escaped literals around the number.
struct CustomPattern {
    std::string prefix;
    std::string suffix;
    int minInteger = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
    bool grouped = false;
    // Commas that end the integer part; each one divides the value by 1000.
    int thousandsScale = 0;
    int percent = 0;
    bool hasNumber = false;
};

// Splits the pattern into literal text and digit counts in one pass. "#,##0.0#" gives grouping, at
// least one integer digit, and between one and two decimals.
CustomPattern ParseCustom(std::string_view f) {
    CustomPattern p;
    bool inFraction = false;
    bool seenIntegerPlaceholder = false;
    bool seenZero = false;
    int pendingCommas = 0;
    auto literal = [&](std::string_view text) {
        // The first placeholder or point divides the literals: text met before it precedes the
        // number, and text met after it follows the number.
        if (p.hasNumber)
            p.suffix += text;
        else
            p.prefix += text;
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        if (ch == '\'' || ch == '"') {
            std::size_t close = f.find(ch, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (close == std::string_view::npos) close = f.size();
            literal(f.substr(i + 1, close - i - 1));
            i = close;
        } else if (ch == '\\' && i + 1 < f.size()) {
            literal(f.substr(++i, 1));
        } else if (ch == '0' || ch == '#') {
            p.hasNumber = true;
            if (inFraction) {
                ++p.maxDecimals;
                // The last '0' in the fraction sets the minimum, so a '#' before it counts as
                // required too: ".#0" always shows two decimals.
                if (ch == '0') p.minDecimals = p.maxDecimals;
            } else {
                // A comma with placeholders on both sides means grouping, and is cleared so that
                // it does not also scale the value.
                if (pendingCommas > 0 && seenIntegerPlaceholder) p.grouped = true;
                pendingCommas = 0;
                seenIntegerPlaceholder = true;
                if (ch == '0') seenZero = true;
                // After the first '0', each '#' counts as a required digit as well: "0##" pads to
                // three.
                if (seenZero) ++p.minInteger;
            }
        } else if (ch == '.' && !inFraction) {
            inFraction = true;
            p.hasNumber = true;
            p.thousandsScale += pendingCommas;
            pendingCommas = 0;
        } else if (ch == ',') {
            if (!inFraction && seenIntegerPlaceholder)
                ++pendingCommas;
            else if (!inFraction)
                literal(",");
        } else if (ch == '%') {
            ++p.percent;
            literal("%");
        } else {
            literal(f.substr(i, 1));
        }
    }
    // Commas that end a pattern without a point scale as well: "0," shows 12000 as 12.
    p.thousandsScale += pendingCommas;
    p.maxDecimals = std::min(p.maxDecimals, kMaxCustomDecimals);
    p.minDecimals = std::min(p.minDecimals, p.maxDecimals);
    return p;
}

std::string CustomText(const Source& src, std::string_view format, const Culture& c) {
    CustomPattern p = ParseCustom(format);
    // A pattern without placeholders prints only its literals, yet a negative value still keeps
    // its minus.
    if (!p.hasNumber) return (src.Negative() ? c.negativeSign : std::string()) + p.prefix + p.suffix;
    // Percent signs and scaling commas become one shift of the point. Rounding happens on the
    // unshifted value at the matching place: "0.0%" shifts by 2, so 0.12345 is rounded at three
    // decimals to 0.123 and shown as 12.3%. "0,.0" shifts by -3, so 12345 is rounded to hundreds,
    // 12300, and shown as 12.3.
    int shift = 2 * p.percent - 3 * p.thousandsScale;
    Decimal d = src.RoundedAt(p.maxDecimals + shift);
    if (!d.IsZero()) d.point += shift;
    // Empty for values below one, so with no required integer digit "#.0" shows 0.5 as .5.
    std::string ip = IntegerDigits(d);
    if (static_cast<int>(ip.size()) < p.minInteger)
        ip.insert(0, static_cast<std::size_t>(p.minInteger - static_cast<int>(ip.size())), '0');
    // Grouping follows the padding so that added zeros are grouped too: "0,000" shows 12 as 0,012.
    if (p.grouped) ip = Grouped(ip, c);
    std::string fraction;
    // Decimals are produced up to the maximum, then optional zeros are trimmed back to the
    // minimum: "0.0#" shows 1.5 as 1.5 and 1.25 as 1.25.
    for (int i = 0; i < p.maxDecimals; ++i) fraction += FractionDigit(d, i);
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();
    std::string out = Sign(d, c) + p.prefix + ip;
    if (!fraction.empty()) out += c.decimalSeparator + fraction;
    return out + p.suffix;
}

struct StandardFormat {
    char letter = 0;   // upper case
    // Stays -1 when no digits follow the letter, which lets each format apply its own default.
    int precision = -1;
};

std::optional<StandardFormat> ParseStandard(std::string_view f) {
    // A standard format is one letter and at most three digits; longer text, an unlisted letter or
    // a non-digit sends the caller to the custom pattern. F999 is accepted, with its precision
    // lowered to 100.
    if (f.empty() || f.size() > 4) return std::nullopt;
    char letter = f[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (std::string_view("FNPGREDX").find(letter) == std::string_view::npos) return std::nullopt;
    StandardFormat s{letter, -1};
    if (f.size() > 1) {
        int precision = 0;
        for (char ch : f.substr(1)) {
            if (!IsDigit(ch)) return std::nullopt;
            precision = precision * 10 + (ch - '0');
        }
        s.precision = std::min(precision, kMaxPrecision);
    }
    return s;
}

std::string HexText(std::uint64_t bits, int precision, bool lower) {
    std::array<char, 20> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), bits, 16);
    std::string out(buf.data(), r.ptr);
    if (!lower)
        for (char& ch : out)
            if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
    // Precision is a minimum width; a longer value is never cut.
    if (static_cast<int>(out.size()) < precision)
        out.insert(0, static_cast<std::size_t>(precision - static_cast<int>(out.size())), '0');
    return out;
}

// integerBits serves only the X format, which needs the raw two's complement bits rather than a
// sign and digits; callers with a double pass 0.
std::string FormatSource(const Source& src, std::string_view format, const Culture& c, std::uint64_t integerBits) {
    if (src.isDouble) {
        // These values have no digits, so they must leave before any conversion; the format is
        // ignored for them.
        if (std::isnan(src.value)) return c.nanSymbol;
        if (std::isinf(src.value)) return src.value < 0 ? c.negativeInfinity : c.positiveInfinity;
    }
    // A double switches to an exponent from 1E+15 upwards, while 123456789012345, with exponent
    // 14, is still written out.
    int shortestScientificFrom = src.isDouble ? 15 : kNoScientific;
    if (format.empty()) return GeneralText(src.Shortest(), shortestScientificFrom, c);
    std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard) return CustomText(src, format, c);
    int precision = standard->precision;
    switch (standard->letter) {
        case 'F':
        case 'N': {
            int decimals = precision < 0 ? 2 : precision;
            return FixedText(src.RoundedAt(decimals), decimals, standard->letter == 'N', c);
        }
        case 'P': {
            int decimals = precision < 0 ? 2 : precision;
            // Two extra decimals, because the percent text moves the point two places afterwards.
            return PercentText(src.RoundedAt(decimals + 2), c, decimals);
        }
        case 'G':
            if (precision <= 0) return GeneralText(src.Shortest(), shortestScientificFrom, c);
            {
                // Rounding starts from the exact value, not the shortest text, so digits are never
                // rounded twice. G3 turns 1234 into 1.23E+03, since exponent 3 is not below the
                // precision.
                Decimal d = src.Exact();
                RoundAtSignificant(d, precision);
                return GeneralText(d, precision, c);
            }
        case 'R':
            return GeneralText(src.Shortest(), shortestScientificFrom, c);
        case 'E':
            return ScientificText(src.Exact(), precision < 0 ? 6 : precision, c);
        case 'D':
            // D applies to integers only; a double leaves the switch and is treated as a custom
            // pattern.
            if (src.isDouble) break;
            {
                std::string digits = IntegerDigits(src.exact);
                if (digits.empty()) digits = "0";
                // Precision counts digits without the sign, so D3 shows -7 as -007.
                if (static_cast<int>(digits.size()) < precision)
                    digits.insert(0, static_cast<std::size_t>(precision - static_cast<int>(digits.size())), '0');
                return Sign(src.exact, c) + digits;
            }
        case 'X':
            if (src.isDouble) break;
            return HexText(integerBits, precision, format[0] == 'x');
    }
    return CustomText(src, format, c);
}

Source DoubleSource(double value, bool isFloat) {
    Source s;
    s.isDouble = true;
    s.isFloat = isFloat;
    s.value = value;
    return s;
}

// Folds ASCII letters only, which keeps the result independent of the C locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

struct CultureEntry {
    std::string_view name;
    std::string_view decimal;
    std::string_view group;
    std::string_view percent;
    std::string_view shortDateTime;
};

// "\u00A0" is a no-break space, "\u202F" a narrow one.
constexpr CultureEntry kCultures[] = {
    {"en-US", ".", ",", "n%", "M/d/yyyy h:mm tt"},
    {"en-GB", ".", ",", "n%", "dd/MM/yyyy HH:mm"},
    {"de-DE", ",", ".", "n\u00A0%", "dd.MM.yyyy HH:mm"},
    {"fr-FR", ",", "\u202F", "n\u00A0%", "dd/MM/yyyy HH:mm"},
    {"es-ES", ",", ".", "n\u00A0%", "dd/MM/yyyy H:mm"},
    {"it-IT", ",", ".", "n%", "dd/MM/yyyy HH:mm"},
    {"pt-BR", ",", ".", "n%", "dd/MM/yyyy HH:mm"},
    {"nl-NL", ",", ".", "n%", "d-M-yyyy HH:mm"},
    {"pl-PL", ",", "\u00A0", "n%", "dd.MM.yyyy HH:mm"},
    {"ru-RU", ",", "\u00A0", "n\u00A0%", "dd.MM.yyyy H:mm"},
    {"tr-TR", ",", ".", "%n", "d.MM.yyyy HH:mm"},
    {"ja-JP", ".", ",", "n%", "yyyy/MM/dd H:mm"},
    {"zh-CN", ".", ",", "n%", "yyyy/M/d H:mm"},
    {"ko-KR", ".", ",", "n%", "yyyy-MM-dd HH:mm"},
};

Culture& CurrentStorage() { return HostServices::Instance().culture; }

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant = [] {
        // Only the date pattern is set here; the other fields keep the defaults of Culture.
        Culture c;
        c.shortDateTimePattern = "MM/dd/yyyy HH:mm";
        return c;
    }();
    return invariant;
}

// Returns a reference to the stored culture, so a later SetCurrent changes what a caller still
// holding it sees.
const Culture& Culture::Instance() { return CurrentStorage(); }

void Culture::SetCurrent(Culture culture) { CurrentStorage() = std::move(culture); }

std::optional<Culture> Culture::FromName(std::string_view name) {
    std::string wanted(name);
    std::replace(wanted.begin(), wanted.end(), '_', '-');
    for (const CultureEntry& e : kCultures) {
        bool full = EqualsIgnoreCase(e.name, wanted);
        // A bare two-letter language takes the first table row that starts with it, so row order
        // matters: "en" finds en-US, not en-GB. The result then keeps the short name. Underscores
        // count as hyphens, so "de_de" finds de-DE.
        bool language = wanted.size() == 2 && EqualsIgnoreCase(e.name.substr(0, 2), wanted);
        if (!full && !language) continue;
        Culture c;
        c.name = full ? std::string(e.name) : std::string(e.name.substr(0, 2));
        c.decimalSeparator = e.decimal;
        c.groupSeparator = e.group;
        c.percentPattern = e.percent;
        c.shortDateTimePattern = e.shortDateTime;
        return c;
    }
    return std::nullopt;
}

// The old culture is saved before the new one is set, and restored on destruction; nested scopes
// must therefore end in reverse order.
CultureScope::CultureScope(Culture culture) : previous_(Culture::Instance()) { Culture::SetCurrent(std::move(culture)); }
CultureScope::~CultureScope() { Culture::SetCurrent(std::move(previous_)); }

std::string FormatNumber(double value, std::string_view format, const Culture& culture) {
    return FormatSource(DoubleSource(value, false), format, culture, 0);
}
std::string FormatNumber(double value, std::string_view format) { return FormatNumber(value, format, Culture::Instance()); }
std::string FormatNumber(float value, std::string_view format, const Culture& culture) {
    // Widening to double is exact; the flag keeps the shortest text that of a float.
    return FormatSource(DoubleSource(static_cast<double>(value), true), format, culture, 0);
}
std::string FormatNumber(float value, std::string_view format) { return FormatNumber(value, format, Culture::Instance()); }

std::string FormatInteger(std::int64_t value, std::string_view format, const Culture& culture) {
    Source s;
    // Negates in unsigned arithmetic, where wrapping is defined; negating the lowest 64-bit value
    // as signed would overflow.
    auto magnitude = value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    s.exact = DecimalFromUnsigned(magnitude, value < 0);
    // The cast keeps the two's complement bits, so X shows -1 as sixteen F digits.
    return FormatSource(s, format, culture, static_cast<std::uint64_t>(value));
}
std::string FormatInteger(std::int64_t value, std::string_view format) {
    return FormatInteger(value, format, Culture::Instance());
}
std::string FormatUnsigned(std::uint64_t value, std::string_view format, const Culture& culture) {
    Source s;
    s.exact = DecimalFromUnsigned(value, false);
    return FormatSource(s, format, culture, value);
}

// Fifteen significant digits hide the usual binary residue: the sum 0.1 + 0.2 prints as 0.3.
std::string FormatGeneral15(double value, const Culture& culture) { return FormatNumber(value, "G15", culture); }
std::string FormatRoundTrip(double value) { return FormatNumber(value, "R", Culture::Invariant()); }

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    double magnitude = std::fabs(value);
    if (magnitude >= 4503599627370496.0) return value;  // 2^52: no fraction bits left
    // On the magnitude floor and the subtraction are exact; on a negative value
    // 1 - 0.4999... could round to a false tie.
    double whole = std::floor(magnitude);
    double fraction = magnitude - whole;
    // A tie goes up only when the whole part is odd: 2.5 gives 2 and 3.5 gives 4.
    bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0);
    // copysign restores the sign even on zero, so -0.4 gives -0.0.
    return std::copysign(up ? whole + 1.0 : whole, value);
}

float RoundHalfToEven(float value) { return static_cast<float>(RoundHalfToEven(static_cast<double>(value))); }

std::int64_t RoundHalfToEvenToInt64(double value) {
    if (std::isnan(value)) return 0;
    double r = RoundHalfToEven(value);
    // The largest 64-bit integer has no exact double; the nearest is 2^63, already out of range.
    // Hence >= here, since casting an out-of-range value is undefined.
    if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

std::int32_t RoundHalfToEvenToInt32(double value) {
    if (std::isnan(value)) return 0;
    double r = RoundHalfToEven(value);
    // Both 32-bit limits are exact doubles, so plain comparisons suffice. Rounding comes first, so
    // 2147483647.4 converts normally.
    if (r > 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r < -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

double RoundHalfAwayFromZero(double value, int digits) {
    if (!std::isfinite(value)) return value;
    // Negative digit counts act as zero, so this never rounds to tens or hundreds.
    digits = std::clamp(digits, 0, kMaxCustomDecimals);
    Decimal d = DoubleRoundedAt(value, digits);
    // A value rounded away to nothing keeps its sign as a signed zero.
    if (d.IsZero()) return std::copysign(0.0, value);
    // Parsing the rounded digits gives the double nearest to them, where scaling by a power of ten
    // could add an error: 2.5 at no decimals becomes "0.3e1" and reads as 3.
    std::string text = "0." + d.digits + "e" + std::to_string(d.point);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return d.negative ? -result : result;
}

std::optional<double> ParseDoubleInvariant(std::string_view text) {
    text = TrimWhite(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    // from_chars rejects a leading '+', so the sign is removed here and applied to the result,
    // which also keeps -0.
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (EqualsIgnoreCase(text, "nan")) return std::numeric_limits<double>::quiet_NaN();

    // Checked by hand first: from_chars would also take "inf" and stops
    // quietly before trailing garbage.
    std::size_t i = 0;
    int intDigits = 0, fracDigits = 0, leadingZeros = 0;
    bool nonzeroSeen = false;
    while (i < text.size() && IsDigit(text[i])) {
        if (text[i] != '0') nonzeroSeen = true;
        if (!nonzeroSeen) ++leadingZeros;
        ++intDigits;
        ++i;
    }
    int fractionZeros = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (text[i] != '0') nonzeroSeen = true;
            if (!nonzeroSeen) ++fractionZeros;
            ++fracDigits;
            ++i;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (intDigits + fracDigits == 0) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
        int expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // Capped so that a long run of exponent digits cannot overflow.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) return std::nullopt;
        if (negExp) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow alike, so the decimal magnitude tells them
        // apart. 1e400 gives 400 + 1 and becomes infinity; 0.001e-400 gives -400 - 2 and becomes
        // zero.
        long magnitude = exponent + (intDigits > leadingZeros ? intDigits - leadingZeros : -fractionZeros);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

namespace {
// Accepts surrounding white space, one optional sign and digits only. A value outside the range of
// Int gives no result rather than a clamped one, so "2147483648" fails as 32-bit.
template <class Int>
std::optional<Int> ParseIntegerInvariant(std::string_view text) {
    text = TrimWhite(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    // The check for digits also guarantees that text is not empty before text[0] is read, and
    // rejects doubled signs such as "+-5".
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    // from_chars takes the '-' but not a '+'.
    std::string_view number = text[0] == '+' ? digits : text;
    Int value{};
    auto r = std::from_chars(number.data(), number.data() + number.size(), value);
    if (r.ec != std::errc() || r.ptr != number.data() + number.size()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<std::int64_t> ParseInt64Invariant(std::string_view text) {
    return ParseIntegerInvariant<std::int64_t>(text);
}
std::optional<std::int32_t> ParseInt32Invariant(std::string_view text) {
    return ParseIntegerInvariant<std::int32_t>(text);
}

}  // namespace engine
