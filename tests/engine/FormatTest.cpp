/*
 * Pins down the text that numbers, composite strings and text helpers produce, and the values
 * parsed back from text, mostly as tables of input and expected output. Number cases largely go
 * through ExpectTable, which uses the invariant culture unless given another. Calls without a
 * culture argument follow the current culture, which a CultureScope replaces until it is
 * destroyed. Number formatting rounds the exact binary value with halves away from zero, while the
 * RoundHalfToEven family sends halves to the even neighbour.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct NumberCase {
    double value;
    const char* format;
    const char* expected;
};

// The invariant default keeps the expected strings independent of the culture in force. All rows
// share one EXPECT line, so the streamed value and format are what identify a failing row.
void ExpectTable(const std::vector<NumberCase>& cases, const Culture& culture = Culture::Invariant()) {
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format, culture), c.expected)
            << "value " << c.value << " format \"" << c.format << "\"";
}

// Only values that binary holds exactly can be true midpoints. 0.125 is one, so F2 lifts it to
// 0.13. A carry may also add a digit: 99.96 with F1 becomes 100.0.
TEST(FormatNumberTest, FixedRoundsExactMidpointsAwayFromZero) {
    ExpectTable({
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {1.5, "F0", "2"},
        {0.125, "F2", "0.13"},
        {-0.125, "F2", "-0.13"},
        {1.005, "F2", "1.00"},   // the double is 1.00499999...
        {2.675, "F2", "2.67"},   // 2.67499999...
        {9.995, "F2", "9.99"},   // 9.99499999...
        {1.25, "F1", "1.3"},
        {0.0, "F3", "0.000"},
        {7.0, "F0", "7"},
        {1234.5678, "F3", "1234.568"},
        {1234.5678, "F", "1234.57"},  // no digits: two decimals
        {1e20, "F0", "100000000000000000000"},
        {99.96, "F1", "100.0"},
    });
}

// The sign has to be decided after rounding: -0.001 with F2 leaves only zero digits, so the minus
// is dropped. This holds for standard and custom formats alike.
TEST(FormatNumberTest, NeverPrintsNegativeZero) {
    ExpectTable({
        {-0.0, "F2", "0.00"},
        {-0.0, "", "0"},
        {-0.001, "F2", "0.00"},
        {-0.4, "F0", "0"},
        {-0.004, "0.##", "0"},
        {-0.0001, "N1", "0.0"},
        {-0.00001, "P1", "0.0%"},
    });
}

// Rounding comes before grouping. 999999.5 with N0 first becomes 1000000 and only then gets its
// separators; grouping the unrounded digits would miss the second one.
TEST(FormatNumberTest, GroupedUsesThousandsSeparators) {
    ExpectTable({
        {0.0, "N0", "0"},
        {999.0, "N0", "999"},
        {1000.0, "N0", "1,000"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234567.5, "N0", "-1,234,568"},
        {999999.5, "N0", "1,000,000"},
        {12.5, "N1", "12.5"},
    });
}

// In a pattern, 0 forces a digit and # shows one only if it is needed, so 2.0 gives "2" with 0.##
// but 1.5 gives "1.50" with 0.00. A comma between digit placeholders groups, while commas just
// before the point scale: 1234567 with 0,,.0 is divided twice to 1.234567 and prints 1.2. A %
// multiplies by 100, and quoted text is copied as it is.
TEST(FormatNumberTest, CustomPatterns) {
    ExpectTable({
        {7.0, "0", "7"},
        {999.4, "0", "999"},
        {999.7, "0", "1000"},
        {0.5, "0.0", "0.5"},
        {99.96, "0.0", "100.0"},   // money: the pattern applies before rounding
        {1.5, "0.00", "1.50"},
        {0.125, "0.00", "0.13"},
        {0.5, "0.##", "0.5"},
        {2.0, "0.##", "2"},
        {1.255, "0.##", "1.25"},   // 1.25499999...
        {1.2, "0.0#", "1.2"},
        {1.234, "0.0#", "1.23"},
        {1234567.0, "#,0", "1,234,567"},
        {12.0, "#,0", "12"},
        {5.0, "00", "05"},
        {0.5, "#.##", ".5"},
        {1234567.0, "0,,.0", "1.2"},   // each trailing comma divides by 1000
        {0.15, "0.0%", "15.0%"},
        {2e33 / 1e30, "0", "2000"},
        {12.3, "0.0'K'", "12.3K"},
        {-1.5, "0", "-2"},
    });
}

// The value is scaled by 100 before it is rounded and grouped: 12.3456 becomes 1234.56, then
// 1,234.6% with one decimal. Without a digit count, P prints two decimals.
TEST(FormatNumberTest, PercentMultipliesTheExactValue) {
    ExpectTable({
        {0.125, "P1", "12.5%"},
        {-0.1234, "P1", "-12.3%"},
        {0.045, "P1", "4.5%"},
        {1.0, "P0", "100%"},
        {12.3456, "P1", "1,234.6%"},
        {0.5, "P", "50.00%"},
    });
}

// G rounds to its significant digits first and then picks the notation from the resulting
// exponent. 999 with G2 rounds to 1000, whose exponent 3 is not below the precision 2, so it
// prints 1E+03 with the trailing zero dropped. At the small end, exponent -4 stays plain and -5
// switches to scientific. G writes at least two exponent digits, E three.
TEST(FormatNumberTest, GeneralWithSignificantDigits) {
    ExpectTable({
        {0.0, "G2", "0"},
        {0.5, "G2", "0.5"},
        {12.345, "G2", "12"},
        {1.25, "G2", "1.3"},
        {150.0, "G2", "1.5E+02"},   // the exponent reaches the precision
        {999.0, "G2", "1E+03"},
        {0.000012345, "G2", "1.2E-05"},
        {0.00012345, "G2", "0.00012"},
        {-3.75, "G2", "-3.8"},
        {1e15, "G15", "1E+15"},
        {123456789.123456789, "G15", "123456789.123457"},
        {0.1 + 0.2, "G15", "0.3"},
        {1234.5678, "E3", "1.235E+003"},
        {-0.00012, "E2", "-1.20E-004"},
    });
    // 8e14 has exponent 14, one below the precision of 15, so it is the largest power of ten still
    // written out in full; 1E+15 above is the first that is not.
    EXPECT_EQ(FormatGeneral15(8.0 * 1e14), "800000000000000");
    EXPECT_EQ(FormatGeneral15(4.045557735707907), "4.04555773570791");  // 1.15^10 in a cost formula
}

// R prints the fewest digits that still parse back to the same double. 0.1 needs one digit, but
// 0.1 + 0.2 is a different double from 0.3 and needs seventeen. An empty format gives the same
// text as R for 1234.5.
TEST(FormatNumberTest, RoundTripIsShortestAndParsesBack) {
    ExpectTable({
        {0.1, "R", "0.1"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1234.5, "R", "1234.5"},
        {1234.5, "", "1234.5"},
        {123456789012345.0, "R", "123456789012345"},
        {1e15, "R", "1E+15"},
        {1e20, "G", "1E+20"},
        {0.0001, "R", "0.0001"},
        {0.00001, "R", "1E-05"},
        {5e-324, "R", "5E-324"},
        {-2.5, "R", "-2.5"},
    });
    // The list reaches the edges of the range: 4.9e-324 is the smallest subnormal and
    // 2.2250738585072014e-308 the smallest normal double. The comparison is exact, since being off
    // by a single bit would already break the round trip.
    for (double v : {0.1, 1.0 / 3.0, 123456.789e200, 4.9e-324, -7.25e-9, 2.2250738585072014e-308}) {
        std::optional<double> back = ParseDoubleInvariant(FormatRoundTrip(v));
        // Stops the test before the dereference below if the printed text does not parse.
        ASSERT_TRUE(back.has_value()) << FormatRoundTrip(v);
        EXPECT_EQ(*back, v) << FormatRoundTrip(v);
    }
}

// The shortest form has to be sought among floats: 0.1f widened to double is 0.10000000149...,
// which would print as a long tail. A fixed format does show the widened value, as F10 does.
TEST(FormatNumberTest, FloatsWidenExactlyButPrintShortestAsFloats) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ(FormatNumber(0.1f, "", inv), "0.1");
    EXPECT_EQ(FormatNumber(0.1f, "R", inv), "0.1");
    EXPECT_EQ(FormatNumber(0.1f, "F10", inv), "0.1000000015");
    EXPECT_EQ(FormatNumber(2.5f, "F0", inv), "3");
    EXPECT_EQ(FormatNumber(0.125f, "0.00", inv), "0.13");
    EXPECT_EQ(FormatNumber(16777216.0f, "R", inv), "16777216");
}

// NaN and the infinities ignore the digit count and the pattern; only the sign of an infinity
// survives.
TEST(FormatNumberTest, NonFiniteValuesUseCultureSymbols) {
    double inf = std::numeric_limits<double>::infinity();
    ExpectTable({
        {std::nan(""), "F2", "NaN"},
        {inf, "0.0", "Infinity"},
        {-inf, "N0", "-Infinity"},
    });
}

TEST(FormatNumberTest, IntegersKeepEveryDigit) {
    const Culture& inv = Culture::Invariant();
    // The magnitude of this value, 9223372036854775808, does not fit in int64, so its digits can't
    // be made by simply negating it.
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int64_t>::min(), "N0", inv), "-9,223,372,036,854,775,808");
    // This is 2^53 + 1. A route through double would print 9007199254740992, so integers must be
    // formatted from their own digits.
    EXPECT_EQ(FormatInteger(9007199254740993, "", inv), "9007199254740993");  // not a double
    EXPECT_EQ(FormatUnsigned(18446744073709551615ull, "", inv), "18446744073709551615");
    EXPECT_EQ(FormatInteger(5, "F2", inv), "5.00");
    // The precision of D counts digits only, so the minus sign comes on top: -5 gives three digits
    // and the sign. For X, the case of the format letter picks the case of the digits.
    EXPECT_EQ(FormatInteger(-5, "D3", inv), "-005");
    EXPECT_EQ(FormatInteger(255, "X4", inv), "00FF");
    EXPECT_EQ(FormatInteger(255, "x", inv), "ff");
    EXPECT_EQ(FormatInteger(123, "G2", inv), "1.2E+02");
    EXPECT_EQ(FormatInteger(1500, "0,.0", inv), "1.5");
}

// An unknown format letter is treated as literal text in place of the number, and a negative value
// still puts its minus in front.
TEST(FormatNumberTest, UnknownFormatsDegradeToLiteralText) {
    ExpectTable({
        {5.0, "Q2", "Q2"},
        {-5.0, "Q2", "-Q2"},
        {5.0, "D2", "D2"},  // D and X are for integers
    });
}

TEST(FormatCultureTest, CurrentCultureIsHonoured) {
    std::optional<Culture> german = Culture::FromName("de-DE");
    ASSERT_TRUE(german.has_value());
    // From here to the end of the test, calls that name no culture use the German one, including
    // the exponent form and Format.
    CultureScope scope(*german);
    EXPECT_EQ(FormatNumber(1234567.891, "N2"), "1.234.567,89");
    EXPECT_EQ(FormatNumber(0.5, "0.0"), "0,5");
    // The percent sign follows a no-break space in this culture, so an ordinary space in the
    // expected text would not match.
    EXPECT_EQ(FormatNumber(0.125, "P1"), "12,5\u00A0%");
    EXPECT_EQ(FormatNumber(150.0, "G2"), "1,5E+02");
    EXPECT_EQ(Format("{0:F1} G", 2.25), "2,3 G");
    // The invariant culture stays what the preferences store needs.
    EXPECT_EQ(FormatRoundTrip(1234.5), "1234.5");
    // A culture passed explicitly wins over the current one, so this prints a comma for groups and
    // a point for decimals inside the German scope.
    EXPECT_EQ(Format(Culture::Invariant(), "{0:N1}", 1234.5), "1,234.5");
}

TEST(FormatCultureTest, ScopeRestoresThePreviousCulture) {
    // A copy, not a reference, because the scope below changes what Instance reports.
    std::string before = Culture::Instance().name;
    {
        // The inner block makes the destructor run before the checks that follow it. Restoring
        // must bring back the earlier culture by name and by separators.
        CultureScope scope(*Culture::FromName("fr-FR"));
        EXPECT_EQ(Culture::Instance().name, "fr-FR");
        EXPECT_EQ(FormatNumber(1234.5, "N1"), "1\u202F234,5");
    }
    EXPECT_EQ(Culture::Instance().name, before);
    EXPECT_EQ(Culture::Instance().decimalSeparator, ".");
}

// Lookup ignores case and takes an underscore for a hyphen, as "PT_br" shows, and a bare language
// such as "de" is enough. An unknown or empty name gives no culture instead of falling back to the
// invariant one, so callers have to test the result before using it.
TEST(FormatCultureTest, FromNameKnowsCommonNames) {
    struct Case {
        const char* name;
        const char* decimal;
        const char* group;
    } cases[] = {
        {"en-US", ".", ","}, {"de-DE", ",", "."}, {"de", ",", "."},
        {"PT_br", ",", "."}, {"ja-JP", ".", ","}, {"ru-RU", ",", "\u00A0"},
    };
    for (const Case& c : cases) {
        std::optional<Culture> culture = Culture::FromName(c.name);
        ASSERT_TRUE(culture.has_value()) << c.name;
        EXPECT_EQ(culture->decimalSeparator, c.decimal) << c.name;
        EXPECT_EQ(culture->groupSeparator, c.group) << c.name;
    }
    EXPECT_FALSE(Culture::FromName("xx-YY").has_value());
    EXPECT_FALSE(Culture::FromName("").has_value());
    // Turkish writes the percent sign before the number, so its position belongs to the culture
    // and can't be fixed in the formatter.
    EXPECT_EQ(FormatNumber(0.5, "P0", *Culture::FromName("tr-TR")), "%50");
}

TEST(FormatCompositeTest, PlaceholdersFormatsAndAlignment) {
    // Has to come before the table, because the Format calls run while the array is being built
    // and read the current culture then.
    CultureScope scope(Culture::Invariant());
    // A placeholder is index, optional width, optional format. A positive width pads on the left
    // and a negative one on the right, so {0,-6} adds four spaces after "ab". Formatting precedes
    // padding: 2.25 becomes "2.3" and then gets two spaces to fill a width of 5.
    struct Case {
        std::string actual;
        const char* expected;
    } cases[] = {
        {Format("{0}", 42), "42"},
        {Format("{1} then {0}", "a", "b"), "b then a"},
        {Format("{0:F3}", 1.0), "1.000"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:0.0}K", 12.345), "12.3K"},
        {Format("[{0,-6}]", "ab"), "[ab    ]"},
        {Format("[{0,6}]", "ab"), "[    ab]"},
        {Format("[{0,5:F1}]", 2.25), "[  2.3]"},
        {Format("[{0,3}]", "\u00E9\u00E9"), "[ \u00E9\u00E9]"},  // width counts characters, not bytes
        {Format("{0} {1} {2}", true, 'c', std::string("s")), "True c s"},
        {Format("{0}", 0.5), "0.5"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", -7LL), "-7"},
        {Format("{0}", 3u), "3"},
        {Format("{0:P1}", 0.125f), "12.5%"},
        {Format("no placeholders"), "no placeholders"},
        {Format("{0}{0}", "x"), "xx"},
        {Format("{ 0 }", "x"), "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatCompositeTest, EscapedBraces) {
    EXPECT_EQ(Format("{{0}}", 5), "{0}");
    // Read from the left: the first two braces give a literal one, {0} is then replaced by 5, and
    // the closing pair gives the last literal brace.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
}

// A placeholder that can't be filled is copied unchanged while valid ones around it still work. In
// "{0{1}" the first brace starts nothing valid, so "{0" stays as text and {1} becomes 2, giving
// "{02". The huge width is refused in the same way instead of producing a huge string.
TEST(FormatCompositeTest, BadPlaceholdersStayAsWrittenWithoutLogging) {
    // Created before the table, since that is where the Format calls run.
    LogCapture cap;
    struct Case {
        std::string actual;
        const char* expected;
    } cases[] = {
        {Format("{1}", "only one"), "{1}"},
        {Format("a {0", 5), "a {0"},
        {Format("{0{1}", 1, 2), "{02"},
        {Format("{x}", 1), "{x}"},
        {Format("{}", 1), "{}"},
        {Format("{-1}", 1), "{-1}"},
        {Format("{0,}", 1), "{0,}"},
        {Format("{0,abc}", 1), "{0,abc}"},
        {Format("{0,99999999}", 1), "{0,99999999}"},
        {Format("lone } brace", 1), "lone } brace"},
        {Format("{0} and {5}", "a"), "a and {5}"},
        {Format("{"), "{"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_TRUE(cap.Lines().empty());
}

// The awkward rows catch the shortcut of adding 0.5 and taking the floor. 0.49999999999999994 +
// 0.5 rounds to 1.0 in double arithmetic, and 4503599627370497 is 2^52 + 1, where adding 0.5 also
// lands on a neighbouring integer.
TEST(FormatRoundingTest, HalfToEven) {
    struct Case {
        double value;
        double expected;
    } cases[] = {
        {0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {-2.5, -2.0}, {-3.5, -4.0}, {2.4999999999999996, 2.0},
        {2.5000000000000004, 3.0}, {0.49999999999999994, 0.0}, {-0.49999999999999994, -0.0},
        {4503599627370497.0, 4503599627370497.0}, {1e300, 1e300}, {172.8, 173.0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
    // NaN compares unequal to itself, so it can't be a row in the table above.
    EXPECT_TRUE(std::isnan(RoundHalfToEven(std::nan(""))));
    EXPECT_EQ(RoundHalfToEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(RoundHalfToEven(2.5f), 2.0f);
    EXPECT_EQ(RoundHalfToEven(3.5f), 4.0f);
}

// Converting a double outside the target range to an integer is undefined behaviour in C++, so the
// limits must be checked before the cast. Values beyond them stick at the nearest limit, and NaN
// becomes 0.
TEST(FormatRoundingTest, ConversionsToIntegersSaturate) {
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
    constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
    constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
    double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundHalfToEvenToInt64(2.5), 2);
    EXPECT_EQ(RoundHalfToEvenToInt64(-7.5), -8);
    EXPECT_EQ(RoundHalfToEvenToInt64(std::nan("")), 0);
    EXPECT_EQ(RoundHalfToEvenToInt64(inf), i64max);
    EXPECT_EQ(RoundHalfToEvenToInt64(-inf), i64min);
    EXPECT_EQ(RoundHalfToEvenToInt64(9.3e18), i64max);
    // Exactly -2^63, which is in range and must come through by value. The upper limit is
    // different: 2^63 - 1 has no double of its own, and the nearest one, 2^63, is already too
    // large.
    EXPECT_EQ(RoundHalfToEvenToInt64(-9223372036854775808.0), i64min);
    // Rounding decides first: 2147483647.4 goes down to the largest int32 and still fits.
    EXPECT_EQ(RoundHalfToEvenToInt32(2147483647.4), i32max);
    EXPECT_EQ(RoundHalfToEvenToInt32(3e9), i32max);
    EXPECT_EQ(RoundHalfToEvenToInt32(-3e9), i32min);
    EXPECT_EQ(RoundHalfToEvenToInt32(std::nan("")), 0);
}

// Follows the same rule as the F formats but returns a number: 0.125 is an exact midpoint and goes
// to 0.13, while 1.005 is stored slightly low and goes to 1.0.
TEST(FormatRoundingTest, HalfAwayFromZeroOnTheExactDecimal) {
    struct Case {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 3.0}, {-2.5, 0, -3.0}, {0.125, 2, 0.13}, {1.005, 2, 1.0}, {1.23456, 3, 1.235},
        {1234.5, -1, 1235.0},  // negative digits count as 0
        {1e300, 2, 1e300}, {0.0004, 3, 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfAwayFromZero(c.value, c.digits), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(RoundHalfAwayFromZero(std::nan(""), 2)));
}

// The text is UTF-8 but the length is that of its UTF-16 form, so a character above U+FFFF counts
// as two: "a", the fish and "b" make 1 + 2 + 1 = 4. Malformed input is still counted, as
// replacement characters of one unit: the encoded surrogate yields one for each of its three
// bytes.
TEST(FormatUtf16Test, LengthsCountCodeUnits) {
    struct Case {
        const char* text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\u00E9", 1},         // two bytes, one unit
        {"\u20AC10", 3},       // three bytes, one unit
        {"\U0001F41F", 2},     // a fish emoji: a surrogate pair
        {"a\U0001F41Fb", 4},
        {"\xC3", 1},           // a truncated sequence is one replacement character
        {"\x80\x80", 2},       // stray continuation bytes
        {"\xED\xA0\x80", 3},   // an encoded surrogate is malformed
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

TEST(FormatUtf16Test, TruncationNeverSplitsACharacter) {
    EXPECT_EQ(Utf16Truncate("hello", 3), "hel");
    EXPECT_EQ(Utf16Truncate("hello", 10), "hello");
    EXPECT_EQ(Utf16Truncate("hello", 0), "");
    EXPECT_EQ(Utf16Truncate("a\U0001F41Fb", 2), "a");  // the pair would be cut
    EXPECT_EQ(Utf16Truncate("a\U0001F41Fb", 3), "a\U0001F41F");
    EXPECT_EQ(Utf16Truncate("\u00E9\u00E9\u00E9", 2), "\u00E9\u00E9");
    // Start and length are both in UTF-16 units. In the next case "a" is unit 0, the fish 1 and 2,
    // "b" 3: asking for units 2 and 3 drops the half character and leaves "b". A start past the
    // end gives an empty string.
    EXPECT_EQ(Utf16Substring("abcdef", 2, 3), "cde");
    EXPECT_EQ(Utf16Substring("a\U0001F41Fbc", 2, 2), "b");  // unit 2 is inside the pair
    EXPECT_EQ(Utf16Substring("abc", 5, 2), "");
}

TEST(FormatUtf8Test, DecodeAndAppendRoundTrip) {
    std::string text;
    for (char32_t cp : {U'a', U'\u00E9', U'\u20AC', U'\U0001F41F'}) AppendUtf8(text, cp);
    EXPECT_EQ(text, "a\u00E9\u20AC\U0001F41F");
    // DecodeUtf8 moves this position past what it has read, and the loop below ends only because
    // of that.
    std::size_t pos = 0;
    std::u32string decoded;
    while (pos < text.size()) decoded += DecodeUtf8(text, pos);
    EXPECT_EQ(decoded, U"a\u00E9\u20AC\U0001F41F");
    pos = 0;
    EXPECT_EQ(DecodeUtf8("\xC0\xAF", pos), U'\uFFFD');  // overlong form
    // Only the first byte of the malformed pair is consumed, so decoding resumes at the very next
    // byte and can't swallow a valid character after a bad one.
    EXPECT_EQ(pos, 1u);
}

TEST(FormatTextTest, Helpers) {
    // Only ASCII letters change case; the accented capital stays as it is.
    EXPECT_EQ(ToLowerInvariant("Common Carp \u00C9"), "common carp \u00C9");
    EXPECT_EQ(ToUpperInvariant("istanbul"), "ISTANBUL");  // no dotted capital I, whatever the locale
    EXPECT_TRUE(EqualsIgnoreCaseInvariant("LEGENDARY", "legendary"));
    EXPECT_FALSE(EqualsIgnoreCaseInvariant("rare", "rarer"));
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(TrimStart("  x "), "x ");
    EXPECT_EQ(TrimEnd("  x "), "  x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_TRUE(StartsWith("#ach.title", "#ach"));
    EXPECT_TRUE(EndsWith("Fish_Rare", "_Rare"));
    // Empty pieces are kept, so the result has one piece more than there are separators, and empty
    // text gives a single empty piece.
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("a;", ';'), (std::vector<std::string>{"a", ""}));
    std::vector<std::string> parts{"Carp(Common,Lvl1)", "Pike(Rare,Lvl2)"};
    EXPECT_EQ(Join(parts, ";"), "Carp(Common,Lvl1);Pike(Rare,Lvl2)");
    EXPECT_EQ(Join(std::vector<std::string>{}, ";"), "");
    EXPECT_EQ(Replace("golden koi", " ", "_"), "golden_koi");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // lone last one stays. An empty search text, as in the next case, changes nothing.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

// Numbers too large or too small for a double still parse, to infinity and to 0. A comma is
// rejected everywhere, so "1,5" can't be misread as 15, and the whole text apart from outer blanks
// has to be used up.
TEST(FormatParseTest, Doubles) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"0", 0.0},
        {"1234.5", 1234.5},
        {"  -2.5 \t", -2.5},
        {"+7", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E+20", 1e20},
        {"1.5e-3", 0.0015},
        {"0.30000000000000004", 0.30000000000000004},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"1,5", std::nullopt},
        {"1,000", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<double> got = ParseDoubleInvariant(c.text);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        // Values are compared only when both sides have one; the line above already reports a
        // mismatch.
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << '"' << c.text << '"';
        }
    }
    // Kept out of the table because NaN would fail the equality check even when parsed correctly.
    std::optional<double> nan = ParseDoubleInvariant("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

// Unlike doubles, integers out of range are refused, not clamped: one past the int64 maximum gives
// no value. The 18-digit row has more digits than a double can hold, so parsing must stay in
// integers.
TEST(FormatParseTest, Integers) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"0", 0},
        {" 638412345678901234 ", 638412345678901234},
        {"-42", -42},
        {"+42", 42},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1.0", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt64Invariant(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(ParseInt32Invariant("2147483647"), 2147483647);
    // The minimum has a magnitude one above the maximum, so parsing the digits as a positive int32
    // and negating would overflow here.
    EXPECT_EQ(ParseInt32Invariant(" -2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseInt32Invariant("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInt32Invariant("x"), std::nullopt);
}

}  // namespace
}  // namespace engine
