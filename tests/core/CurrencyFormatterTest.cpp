#include "core/CurrencyFormatter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/text/NumberFormat.h"
#include "tests/support/CaseNames.h"

namespace {

struct MoneyCase {
    double input;
    const char* compact;
    const char* precise;
};
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << fmt::format("{}", c.input); }
// "minus1_5e33" for -1.5e+33.
std::string InputName(const ::testing::TestParamInfo<MoneyCase>& info) {
    std::string text = fmt::format("{}", info.param.input);
    std::string out;
    for (char ch : text) {
        if (ch == '-') out += "minus";
        else if (ch != '+') out += ch;
    }
    return CaseName(out);
}

// Point-decimal culture. The first block is the reference table; the rest pin
// where the patterns switch and how midpoints round (away from zero, on the
// exact decimal value of the double).
const MoneyCase kMoneyCases[] = {
    {0, "0", "0"},
    {-0.0, "0", "0"},
    {0.5, "0.5", "0.50"},
    {7, "7", "7"},
    {999.4, "999", "999"},
    {999.7, "1.0K", "1.00K"},
    {1500, "1.5K", "1.50K"},
    {12345, "12.3K", "12.3K"},
    {123456, "123K", "123K"},
    {999999, "1.0M", "1.00M"},
    {2500000, "2.5M", "2.50M"},
    {-1500, "-1.5K", "-1.50K"},
    {2e33, "2000N", "2000N"},
    // Pattern edges: "0.0" applies below 100 before rounding; only "1000" rolls over.
    {99960, "100.0K", "100.0K"},
    {9996, "10.0K", "10.00K"},
    {100000, "100K", "100K"},
    {1000, "1.0K", "1.00K"},
    {0.999, "1.0", "1.00"},
    {1, "1", "1"},
    // Midpoints round away from zero.
    {2.5, "3", "3"},
    {0.25, "0.3", "0.25"},
    {1250, "1.3K", "1.25K"},
    {-2.5, "-3", "-3"},
    {0.125, "0.1", "0.13"},
    // The last suffix keeps growing in digits instead of rolling over.
    {999.7e30, "1000N", "1000N"},
    {1.5e36, "1500000N", "1500000N"},
};

class CurrencyFormatterTable : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(CurrencyFormatterTable, FormatsAsTheTableSays) {
    engine::CultureScope english(*engine::Culture::FromName("en-US"));
    const MoneyCase& c = GetParam();
    EXPECT_EQ(CurrencyFormatter::FormatMoney(c.input), c.compact) << "input " << c.input;
    EXPECT_EQ(CurrencyFormatter::FormatMoneyPrecise(c.input), c.precise) << "input " << c.input;
}

INSTANTIATE_TEST_SUITE_P(CurrencyFormatter, CurrencyFormatterTable, ::testing::ValuesIn(kMoneyCases), InputName);

TEST(CurrencyFormatter, DecimalSeparatorFollowsTheCurrentCulture) {
    engine::CultureScope german(*engine::Culture::FromName("de-DE"));
    EXPECT_EQ(CurrencyFormatter::FormatMoney(1500), "1,5K");
    EXPECT_EQ(CurrencyFormatter::FormatMoneyPrecise(0.5), "0,50");
    // The carried text matches its neighbours instead of showing a lone point.
    EXPECT_EQ(CurrencyFormatter::FormatMoney(999.7), "1,0K");
    EXPECT_EQ(CurrencyFormatter::FormatMoneyPrecise(999999), "1,00M");
    // No group separator ever: the texts are short by design.
    EXPECT_EQ(CurrencyFormatter::FormatMoney(999.4), "999");
}

TEST(CurrencyFormatter, NonFiniteAmountsGiveTextInsteadOfHanging) {
    // The steps as written: NaN fails every comparison and prints as itself; an
    // infinity divides down through every suffix and keeps the last one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::string text, expected;
    };
    for (const Case& c : {Case{"NaN", CurrencyFormatter::FormatMoney(nan), "NaN"},
                          Case{"precise NaN", CurrencyFormatter::FormatMoneyPrecise(nan), "NaN"},
                          Case{"infinity", CurrencyFormatter::FormatMoney(inf), "InfinityN"},
                          Case{"precise infinity", CurrencyFormatter::FormatMoneyPrecise(inf), "InfinityN"},
                          Case{"minus infinity", CurrencyFormatter::FormatMoney(-inf), "-InfinityN"}})
        EXPECT_EQ(c.text, c.expected) << c.name;
}

}  // namespace
