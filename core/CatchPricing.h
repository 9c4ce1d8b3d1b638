#pragma once
// What the day's catch sells for. The sale receipt prints it and the Kraken's
// payout pays it, so both reckon it here: each fish rounded to whole gold
// (halves to even) before it counts, then the zone and sponsorship bonuses on
// the subtotal.
#include <vector>

class CaughtFish;

struct FishPrice {
    int units = 1;         // 3 for a triple catch, 2 for a double, else 1
    double base = 0.0;     // one unit's value after the value multiplier and zone synergy
    double perfect = 0.0;  // one unit's perfect-catch bonus
};

struct DaySale {
    std::vector<FishPrice> fish;  // in catch order
    double basePrices = 0.0;
    double perfectBonus = 0.0;
    int perfectCount = 0;  // perfect units
    double zoneBonus = 0.0;
    double sponsorship = 0.0;
    double Subtotal() const { return perfectBonus + basePrices; }
    double OtherBonuses() const { return zoneBonus + sponsorship; }
    double Total() const { return Subtotal() + OtherBonuses(); }
};

// Prices with the player's stats and the current zone; without stats the fish
// sell at their plain value, without a zone there is no synergy or zone bonus.
// `sponsored`: whether the sponsorship bonus applies at all.
DaySale PriceDaysCatch(const std::vector<CaughtFish>& caughtFish, bool sponsored);
