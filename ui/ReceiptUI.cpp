#include "ui/ReceiptUI.h"

#include <algorithm>
#include <cmath>

#include "core/CaughtFish.h"
#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace {
std::string Text(std::string_view key) { return engine::Locale::GetString("Skills", key); }
double Round(double x) { return engine::RoundHalfToEven(x); }
}  // namespace

void ReceiptUI::ClearForNewDay() {
    lines.clear();
    fishRows.clear();
    receiptDayCounterText.clear();
}

double ReceiptUI::GenerateReceipt(const std::vector<CaughtFish>& caughtFish, float otherBonuses) {
    ClearForNewDay();
    GameManager* gm = GameManager::Instance();
    PlayerStats* stats = PlayerStats::Instance();
    ZoneData* zone = gm ? gm->currentZone : nullptr;

    receiptDayCounterText = engine::Format(Text("#ui.receipt.day.counter"), gm ? gm->CurrentDay() : 0);
    fishCaughtHeading = Text("#ui.receipt.fish.caught.title");

    // The fishing scene always has player stats; without them the fish sell at their plain value.
    double valueMultiplier = stats ? static_cast<double>(stats->FishValueMultiplier()) : 1.0;
    double synergy = stats && zone ? static_cast<double>(stats->GetFishValueZoneSynergyMultiplier(zone->currentLevel))
                                   : 1.0;
    double perfectMultiplier = stats ? static_cast<double>(stats->perfectCatchBonusMultiplier) : 1.0;

    basePrices = 0.0;
    perfectBonus = 0.0;
    perfectCount = 0;
    for (const CaughtFish& fish : caughtFish) {
        std::string key = fish.fishName + "_" + fish.rarityName;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const ReceiptLineItem& l) { return l.key == key; });
        if (it == lines.end()) {
            ReceiptLineItem line;
            line.key = key;
            line.fishName = fish.fish ? fish.fish->LocalizedName() : fish.fishName;
            line.rarityName = FishRarityExtensions::GetLocalizedText(fish.rarityData.rarity);
            lines.push_back(std::move(line));
            it = std::prev(lines.end());
        }
        int units = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
        // Each fish is rounded to whole gold before it is counted, so the
        // printed lines add up to the printed total.
        double h = Round(fish.value * valueMultiplier * synergy);
        double w = fish.isPerfectCatch ? Round(h * perfectMultiplier - h) : 0.0;
        it->quantity += units;
        it->totalBaseValue += h * units;
        it->totalPerfectBonus += w * units;
        if (fish.isPerfectCatch) {
            it->perfectCatchCount += units;
            perfectCount += units;
        }
        basePrices += h * units;
        perfectBonus += w * units;
    }

    double subtotal = perfectBonus + basePrices;
    double zoneBonus = zone ? Round(subtotal * static_cast<double>(zone->GetCurrentGoldBonusPercent())) : 0.0;
    double sponsorship = 0.0;
    if (otherBonuses > 0.0f && stats)
        sponsorship = Round(subtotal * (static_cast<double>(stats->SponsorshipAdditive()) * 0.01)) *
                      Round(static_cast<double>(stats->SponsorshipMultiplier()));
    otherBonusesTotal = zoneBonus + sponsorship;
    totalEarnings = subtotal + otherBonusesTotal;

    for (const ReceiptLineItem& line : lines) {
        FishRow row;
        row.name = line.quantity >= 2 ? engine::Format("{0}x {1}", line.quantity, line.fishName) : line.fishName;
        row.rarity = line.rarityName;
        row.moneyGained = ClampToInt(line.totalBaseValue);
        row.isPerfectCatch = line.perfectCatchCount > 0;
        row.perfectBonusMoney = ClampToInt(line.totalPerfectBonus);
        fishRows.push_back(std::move(row));
    }
    basePricesMoneyText = "> " + Text("#ui.receipt.base.prices") + FormatMoneyWithDots(basePrices, 7);
    perfectCatchCountText = "> " + Text("#ui.receipt.perfect.catch.bonus");
    perfectCatchBonusMoneyText = std::to_string(perfectCount) + "X" + FormatMoneyWithDots(perfectBonus, 16);
    otherBonusesMoneyText = "> " + Text("#ui.receipt.other.bonuses") + FormatMoneyWithDots(otherBonusesTotal, 5);
    totalEarningsMoneyText = CurrencyFormatter::FormatMoney(totalEarnings) + " " + Text("#ui.unit.gold");
    totalEarningsText = Text("#ui.receipt.total.earnings");

    engine::Log::Info("[ReceiptUI] " + std::to_string(fishRows.size()) + " receipt lines, total " +
                      totalEarningsMoneyText);
    return totalEarnings;
}

std::string ReceiptUI::FormatMoneyWithDots(double money, int width) const {
    std::string amount = CurrencyFormatter::FormatMoney(money) + " " + Text("#ui.unit.gold");
    if (width <= 0) width = _maxDotLength;
    auto length = static_cast<int>(engine::Utf16Length(amount));
    return std::string(static_cast<std::size_t>(std::max(0, width - length)), '.') + " " + amount;
}

int ReceiptUI::ClampToInt(double gold) {
    if (!(gold < 2147483647.0)) return gold >= 2147483647.0 ? 2147483647 : 0;
    return static_cast<int>(gold);
}
