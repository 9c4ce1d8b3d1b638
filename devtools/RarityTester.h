#pragma once
// A developer check of the rarity arithmetic, written to the log: the global
// rarity chances after the player's skills, then one species' chances to
// catch each rarity at a given fish level.
#include <optional>
#include <string>

#include "core/RarityWeights.h"

class Fish;

class RarityTester {
public:
    Fish* fishToTest = nullptr;

    void TestRarity(int fishLevel) const;

    // "GLOBAL CHANCES (After Skills): C: 60.00 %, ..." from the five percentages,
    // Common to Legendary; none when a rarity is missing.
    static std::optional<std::string> GlobalChancesLine(const RarityWeightTable& percents);
    // "<color=cyan>FINAL CHANCES (To Catch): C: ...</color>" for `fish` at `fishLevel`.
    static std::string FinalChancesLine(const Fish& fish, int fishLevel);
};
