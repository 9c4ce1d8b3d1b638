/*
 * Shortens an amount by dividing it by 1000 until it fits a suffix, then formats what is left. The
 * two public functions share this path and differ in the number pattern they pick. The sign is set
 * aside first, so negative amounts scale like positive ones.
 */
#include "core/CurrencyFormatter.h"

#include <cmath>

#include "engine/text/NumberFormat.h"

namespace {

constexpr int kLastSuffix = static_cast<int>(CurrencyFormatter::Suffixes.size()) - 1;

template <class PickPattern>
std::string Format(double number, PickPattern pickPattern) {
    // Without this exit zero would take the pattern for amounts below 1 and show decimals.
    if (number == 0.0) return "0";
    std::string sign = number < 0.0 ? "-" : "";
    double x = std::fabs(number);
    int index = 0;
    // Stops at the last suffix however large the amount, so 5e33 shows as "5000N".
    while (x >= 1000.0 && index < kLastSuffix) {
        x /= 1000.0;
        ++index;
    }
    const engine::Culture& culture = engine::Culture::Instance();
    std::string text = engine::FormatNumber(x, pickPattern(x, index), culture);
    // 999.7 shows as "1000" before the suffix moves on; carry it to "1.0K".
    // The carried text is formatted in the culture too, so it matches its neighbours.
    if (text == "1000" && index < kLastSuffix) {
        ++index;
        text = engine::FormatNumber(1.0, pickPattern(1.0, index), culture);
    }
    return sign + text + std::string(CurrencyFormatter::Suffixes[static_cast<std::size_t>(index)]);
}

}  // namespace

std::string CurrencyFormatter::FormatMoney(double number) {
    return Format(number, [](double x, int index) -> std::string_view {
        if (index > 0) return x < 100.0 ? "0.0" : "0";
        return x < 1.0 ? "0.0" : "0";
    });
}

std::string CurrencyFormatter::FormatMoneyPrecise(double number) {
    // 1234 becomes 1.234 and shows as "1.23K", 12340 as "12.3K" and 123400 as "123K".
    return Format(number, [](double x, int index) -> std::string_view {
        if (index > 0) return x < 10.0 ? "0.00" : (x < 100.0 ? "0.0" : "0");
        return x < 1.0 ? "0.00" : "0";
    });
}
