#pragma once
// Owner of the built-in rarity weights: the global percentages with the
// player's rare-fish bonus and zone synergy, a zone's own table, and a complete
// catch roll for a zone (used by developer tools; the live roll is the fishing scene's).
#include <optional>

#include "core/CaughtFish.h"
#include "core/RarityWeights.h"
#include "engine/object/SingleInstance.h"

class Fish;
class ZoneData;

class DropChanceManager : public engine::SingleInstance<DropChanceManager> {
public:
    void Awake() override;

    // Percentages; pass -1 (or 0) for no zone synergy. Without PlayerStats the
    // bonus is 1 and there is no synergy.
    RarityWeightTable GetGlobalRarityPercentagesWithBonuses(int zoneLevel) const;
    // A species by encounter weight and a rarity from its level-shifted zone
    // table without the disabled rarities (up to 8 tries); none on failure.
    std::optional<CaughtFish> RollForFish(const ZoneData* zone) const;
    RarityWeightTable GetRarityPercentagesForZone(const ZoneData& zone) const;
    RarityWeightTable GetRarityPercentagesForSpeciesInZone(const Fish& species, const ZoneData& zone) const;

    const RarityWeightTable& baseRarityChances() const { return RarityWeights::BaseRarityChances(); }

private:
    RarityWeightTable GetModifiedRarityChances(const ZoneData& zone) const;
    Fish* RollForSpecies(const ZoneData& zone) const;
    FishRarity RollForRarity(const RarityWeightTable& table) const;
};
