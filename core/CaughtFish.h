#pragma once
// One landed fish in the day's catch; never saved. The fishing loop sets the
// perfect and multi-catch flags and replaces xpValue by the catch's XP after
// the player's stats before the fish is logged.
#include <cstdint>
#include <string>

#include "core/Fish.h"
#include "core/RarityData.h"

class CaughtFish {
public:
    CaughtFish(Fish& species, const RarityData& data)
        : fish(&species),
          fishName(species.speciesName),
          rarityName(FishRarityName(data.rarity)),
          artwork(data.artwork),
          value(data.value),
          xpValue(data.xpValue),
          baseClicks(data.clicks),
          rarityData(data) {}

    Fish* fish;
    std::string fishName;    // the species' own name, never the localised one
    std::string rarityName;  // "Common" ... "Legendary", in every language
    std::string artwork;
    double value;
    std::int32_t xpValue;
    std::int32_t baseClicks;
    RarityData rarityData;
    bool isPerfectCatch = false;
    bool isDoubleCatch = false;
    bool isTripleCatch = false;
};
