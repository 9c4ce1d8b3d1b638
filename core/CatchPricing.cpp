/*
 * Prices a day's catch in one pass over the fish, then adds the bonuses reckoned on the finished
 * subtotal. The stat multipliers are read once before the loop, so the whole batch sells at the
 * same rates. The figures go back to the caller; no gold is credited here.
 */
#include "core/CatchPricing.h"

#include "core/CaughtFish.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "engine/text/NumberFormat.h"

DaySale PriceDaysCatch(const std::vector<CaughtFish>& caughtFish, bool sponsored) {
    auto round = [](double x) { return engine::RoundHalfToEven(x); };
    GameManager* game = GameManager::Instance();
    PlayerStats* stats = PlayerStats::Instance();
    ZoneData* zone = game ? game->currentZone : nullptr;
    double valueMultiplier = stats ? static_cast<double>(stats->FishValueMultiplier()) : 1.0;
    double synergy = stats && zone ? static_cast<double>(stats->GetFishValueZoneSynergyMultiplier(zone->currentLevel))
                                   : 1.0;
    double perfectMultiplier = stats ? static_cast<double>(stats->perfectCatchBonusMultiplier) : 1.0;

    DaySale sale;
    sale.fish.reserve(caughtFish.size());
    for (const CaughtFish& fish : caughtFish) {
        FishPrice price;
        price.units = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
        // With no synergy, a value of 10 at multiplier 1.25 gives 12.5, which rounds to 12. A
        // perfect multiplier of 1.5 then makes the bonus 12 * 1.5 - 12 = 6, and a double catch
        // adds 24 and 12 to the sums.
        price.base = round(fish.value * valueMultiplier * synergy);
        price.perfect = fish.isPerfectCatch ? round(price.base * perfectMultiplier - price.base) : 0.0;
        sale.basePrices += price.base * price.units;
        sale.perfectBonus += price.perfect * price.units;
        if (fish.isPerfectCatch) sale.perfectCount += price.units;
        sale.fish.push_back(price);
    }
    double subtotal = sale.Subtotal();
    if (zone) sale.zoneBonus = round(subtotal * static_cast<double>(zone->GetCurrentGoldBonusPercent()));
    if (sponsored && stats)
        sale.sponsorship = round(subtotal * (static_cast<double>(stats->SponsorshipAdditive()) * 0.01)) *
                           round(static_cast<double>(stats->SponsorshipMultiplier()));
    return sale;
}
