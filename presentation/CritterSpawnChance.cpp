/*
 * Maps each spawn chance to a fixed probability through a switch, whose default gives 1.0, so
 * Always needs no case of its own.
 */
#include "presentation/CritterSpawnChance.h"

float CritterSpawnChanceHelper::GetValue(CritterSpawnChance chance) {
    switch (chance) {
        case CritterSpawnChance::VeryLikely: return 0.8f;
        case CritterSpawnChance::Likely: return 0.6f;
        case CritterSpawnChance::Sometimes: return 0.4f;
        case CritterSpawnChance::Rare: return 0.2f;
        case CritterSpawnChance::VeryRare: return 0.1f;
        default: return 1.0f;
    }
}
