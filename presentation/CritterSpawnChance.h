#pragma once
// How likely a scene's critter is to be there at all in one scene load.
#include <cstdint>

enum class CritterSpawnChance : std::uint8_t { Always = 0, VeryLikely = 1, Likely = 2, Sometimes = 3, Rare = 4, VeryRare = 5 };

class CritterSpawnChanceHelper {
public:
    // The probability of being present; a value outside the named ones counts as Always.
    static float GetValue(CritterSpawnChance chance);
};
