#pragma once
// One rarity of one species, as authored in the species' content record.
#include <cstdint>
#include <string>

#include "core/FishRarity.h"

struct RarityData {
    FishRarity rarity = FishRarity::Common;
    std::string artwork;  // art id drawn by the procedural fish painter
    double value = 0.0;   // base sale value in gold
    std::int32_t xpValue = 0;
    std::int32_t clicks = 0;  // base clicks the reel-in asks for
};
