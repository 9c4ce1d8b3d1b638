/*
 * Rolls a catch in two weighted draws, first a species from the zone's encounter list and then a
 * rarity from a table shifted by that species' level. The same zone table, either the zone's
 * overrides or the base chances, also feeds the zone percentage queries. The player's rare-fish
 * bonus and zone synergy enter through the global percentages, not through the catch roll.
 */
#include "core/DropChanceManager.h"

#include <vector>

#include "core/Fish.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/app/Random.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace {
constexpr int kRollAttempts = 8;
}

void DropChanceManager::Awake() { ClaimInstance(/*persistent=*/true); }

RarityWeightTable DropChanceManager::GetGlobalRarityPercentagesWithBonuses(int zoneLevel) const {
    float m = 1.0f;
    float synergy = 1.0f;
    if (PlayerStats* stats = PlayerStats::Instance()) {
        m = stats->RareFishChanceMultiplier();
        if (zoneLevel >= 1) synergy = stats->GetRareChanceZoneSynergyMultiplier(zoneLevel);
    }
    return RarityWeights::GlobalPercentages(m, synergy);
}

RarityWeightTable DropChanceManager::GetModifiedRarityChances(const ZoneData& zone) const {
    // A zone with the flag set but no overrides still uses the base chances. Once overrides apply,
    // a rarity they don't list is absent from the table.
    if (!zone.overrideGlobalRarity || zone.rarityOverrides.empty()) return RarityWeights::BaseRarityChances();
    RarityWeightTable table;
    for (const RarityChanceOverride& entry : zone.rarityOverrides) table.Set(entry.rarity, entry.chanceWeight);
    return table;
}

Fish* DropChanceManager::RollForSpecies(const ZoneData& zone) const {
    float total = 0.0f;
    for (const FishEncounterData& entry : zone.possibleCatches) total += entry.encounterWeight;
    // Written as a negation so that a NaN total is turned away together with zero and negative
    // ones.
    if (!(total > 0.0f)) {
        engine::Log::Error("Total encounter weight for zone '" + zone.zoneName + "' is zero. No fish can be selected.");
        return nullptr;
    }
    float r = engine::Random::Range(0.0f, total);
    float running = 0.0f;
    for (const FishEncounterData& entry : zone.possibleCatches) {
        // With weights 3 and 1 the total is 4: a draw of 2.5 stops at the first entry, 3.5 at the
        // second.
        running += entry.encounterWeight;
        if (r <= running) return entry.fishSpecies;
    }
    return nullptr;
}

FishRarity DropChanceManager::RollForRarity(const RarityWeightTable& table) const {
    float total = table.Sum();
    if (!(total > 0.0f)) return FishRarity::Common;
    float r = engine::Random::Range(0.0f, total);
    float running = 0.0f;
    for (const auto& [rarity, weight] : table) {
        running += weight;
        if (r <= running) return rarity;
    }
    return FishRarity::Common;
}

std::optional<CaughtFish> DropChanceManager::RollForFish(const ZoneData* zone) const {
    if (!zone || zone->possibleCatches.empty()) return std::nullopt;
    Fish* species = nullptr;
    RarityWeightTable table;
    // A species whose table ends up empty or without weight is discarded and another is drawn; the
    // same one may come up again and use a further try.
    for (int attempt = 0; attempt < kRollAttempts && !species; ++attempt) {
        Fish* candidate = RollForSpecies(*zone);
        if (!candidate) return std::nullopt;
        // Disabled rarities are taken out after the shift, so the shift still sees the full table.
        RarityWeightTable shifted = RarityWeights::ApplyLevelShift(GetModifiedRarityChances(*zone), candidate->currentLevel);
        if (PlayerStats* stats = PlayerStats::Instance())
            for (FishRarity disabled : stats->DisabledRarities()) shifted.Remove(disabled);
        if (!shifted.Empty() && shifted.Sum() > 0.0f) {
            species = candidate;
            table = std::move(shifted);
        }
    }
    if (!species) return std::nullopt;

    std::vector<std::string> parts;
    for (const auto& [rarity, weight] : table) parts.push_back(engine::Format("{0}: {1}", FishRarityName(rarity), weight));
    engine::Log::Info("Rarity chances for fish '" + species->speciesName + "' in zone '" + zone->zoneName +
                      "': " + engine::Join(parts, ", "));

    FishRarity rarity = RollForRarity(table);
    // A species without the rolled rarity gives its highest one below it, so the catch can be of a
    // lower tier than the roll.
    const RarityData* data = species->GetRarityData(rarity);
    if (!data) {
        engine::Log::Error(engine::Format("Fish '{0}' has no data for rarity '{1}'.", species->speciesName,
                                          FishRarityName(rarity)));
        return std::nullopt;
    }
    return CaughtFish(*species, *data);
}

RarityWeightTable DropChanceManager::GetRarityPercentagesForZone(const ZoneData& zone) const {
    return RarityWeights::ToPercentages(GetModifiedRarityChances(zone));
}

RarityWeightTable DropChanceManager::GetRarityPercentagesForSpeciesInZone(const Fish& species,
                                                                          const ZoneData& zone) const {
    // Starts from the unshifted zone table, so neither the species' level nor the disabled
    // rarities show in these percentages.
    RarityWeightTable zoneTable = GetModifiedRarityChances(zone);
    RarityWeightTable table;
    for (const RarityData& data : species.availableRarities)
        if (zoneTable.Contains(data.rarity) && !table.Contains(data.rarity))
            table.Set(data.rarity, zoneTable.Get(data.rarity));
    return RarityWeights::ToPercentages(table);
}
