#pragma once
// Gold amounts as the short texts shown wherever money appears: about three
// significant digits and a thousands suffix ("1.5K", "12.3K", "2.50M").
// Digits follow the current culture's decimal separator.
#include <array>
#include <string>
#include <string_view>

class CurrencyFormatter {
public:
    // Index = number of divisions by 1000.
    static constexpr std::array<std::string_view, 11> Suffixes{"", "K", "M", "B", "T", "Q", "Qn", "S", "SE", "O", "N"};

    // Compact text: receipts, catch alerts, zone cards.
    static std::string FormatMoney(double number);
    // One more decimal below 10 of a suffix: running totals and the welcome-back amount.
    static std::string FormatMoneyPrecise(double number);
};
