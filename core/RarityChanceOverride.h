#pragma once
// One entry of a zone's own rarity table, used instead of the built-in
// weights when the zone sets overrideGlobalRarity.
#include "core/FishRarity.h"

struct RarityChanceOverride {
    FishRarity rarity = FishRarity::Common;
    float chanceWeight = 0.0f;  // relative, on the scale of the built-in weights
};
