#pragma once
// The end-of-day sale receipt: prices the day's catch, groups it into one line
// per species and rarity, adds the perfect-catch, zone and sponsorship bonuses
// and returns the total, which is exactly what the printed receipt shows and
// what the end-of-day panel pays. The receipt changes no game state.
//
// The till-roll drawing and its print animation come with the widget toolkit;
// until then the lines and the summary are kept as data and texts, and the
// print is logged.
#include <string>
#include <vector>

#include "engine/object/Object.h"

class CaughtFish;

class ReceiptUI : public engine::Behaviour {
public:
    struct ReceiptLineItem {
        std::string key;  // fishName + "_" + rarityName
        std::string fishName;    // localised species name
        std::string rarityName;  // localised rarity name
        int quantity = 0;
        double totalBaseValue = 0.0;
        double totalPerfectBonus = 0.0;
        int perfectCatchCount = 0;
    };

    // One row as FishEntryUI::Setup would receive it.
    struct FishRow {
        std::string name;
        std::string rarity;
        int moneyGained = 0;
        bool isPerfectCatch = false;
        int perfectBonusMoney = 0;
    };

    // `otherBonuses` is the caller's sponsorship bonus; only whether it is above 0 matters.
    double GenerateReceipt(const std::vector<CaughtFish>& caughtFish, float otherBonuses);
    void ClearForNewDay();

    // The last receipt, as printed.
    std::vector<ReceiptLineItem> lines;
    std::vector<FishRow> fishRows;
    double basePrices = 0.0;
    double perfectBonus = 0.0;
    int perfectCount = 0;
    double otherBonusesTotal = 0.0;
    double totalEarnings = 0.0;

    std::string receiptDayCounterText;
    std::string fishCaughtHeading;
    std::string basePricesMoneyText;
    std::string perfectCatchCountText;
    std::string perfectCatchBonusMoneyText;
    std::string otherBonusesMoneyText;
    std::string totalEarningsMoneyText;
    std::string totalEarningsText;

    int _maxDotLength = 8;

    // Dot leader: full stops up to `width` characters, a space, then money + " " + gold unit.
    std::string FormatMoneyWithDots(double money, int width) const;

private:
    static int ClampToInt(double gold);
};
