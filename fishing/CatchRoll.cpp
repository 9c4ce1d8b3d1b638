/*
 * Draws one catch in stages that keep no state between calls. GetRandomFish first has RollSpecies
 * pick from the weights built by SpeciesWeights, then either hands out the first-ever Common or
 * draws a rarity from RarityTable. ApplyRarityProtection may lower that rarity before its data is
 * looked up. An empty optional means that no species, no enabled rarity or no rarity data was
 * found.
 */
#include "fishing/CatchRoll.h"

#include <algorithm>
#include <cmath>

#include "core/FishLogManager.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "fishing/FishHabitat.h"
#include "fishing/FishingRandom.h"

std::vector<CatchRoll::SpeciesWeight> CatchRoll::SpeciesWeights(const CatchRollContext& context) {
    std::vector<SpeciesWeight> table;
    if (!context.zone) return table;
    for (const FishEncounterData& entry : context.zone->possibleCatches) {
        Fish* species = entry.fishSpecies;
        if (!species) continue;
        if (std::any_of(table.begin(), table.end(), [species](const SpeciesWeight& w) { return w.species == species; }))
            continue;
        // Boosts are fractions and add up across habitats: 0.25 and 0.5 give (0.75 + 1) * 100 =
        // 175. Without a cast position the weight stays at the base of 100.
        float boost = 0.0f;
        if (context.castPosition)
            for (FishHabitat* habitat : context.habitats)
                if (habitat && habitat->IsAlive()) boost += habitat->GetBoostPercentage(species, *context.castPosition);
        float weight = (boost + 1.0f) * SpeciesBaseWeight;
        if (logSpeciesWeights)
            engine::Log::Info(engine::Format("Fish: {0} | Base: {1:F0} | Boost: +{2:F1}% | Final: {3:F1}",
                                             species->speciesName, SpeciesBaseWeight, boost * 100.0f, weight));
        table.push_back({species, weight});
    }
    return table;
}

std::vector<CatchRoll::SpeciesWeight> CatchRoll::SpeciesOdds(const CatchRollContext& context) {
    std::vector<SpeciesWeight> table = SpeciesWeights(context);
    float total = 0.0f;
    for (const SpeciesWeight& w : table) total += w.weight;
    // Leaves before the division below when the table is empty or its weights sum to nothing.
    if (total <= 0.0f) return {};
    // Weights of 100 and 300 become 25 and 75 percent.
    for (SpeciesWeight& w : table) w.weight = w.weight / total * 100.0f;
    return table;
}

Fish* CatchRoll::RollSpecies(const CatchRollContext& context) {
    const ZoneData* zone = context.zone;
    if (!zone || zone->possibleCatches.empty()) return nullptr;
    std::vector<SpeciesWeight> table = SpeciesWeights(context);
    float total = 0.0f;
    for (const SpeciesWeight& w : table) total += w.weight;
    if (total > 0.0f) {
        // Picks the first entry whose running sum reaches r. With weights 100 and 175 and r = 150,
        // the first sum of 100 falls short and the second, 275, takes it.
        float r = FishingRandom::Range(0.0f, total);
        float running = 0.0f;
        for (const SpeciesWeight& w : table) {
            running += w.weight;
            if (running >= r) return w.species;
        }
    }
    // Rounding left the walk short: any listed species, uniformly.
    const auto& list = zone->possibleCatches;
    Fish* picked = list[static_cast<std::size_t>(FishingRandom::Range(0, static_cast<int>(list.size())))].fishSpecies;
    // The raw list can hold entries without a species, so a null pick falls back to the first
    // weighted species. The result is null only when the list names no species at all.
    if (picked) return picked;
    return table.empty() ? nullptr : table.front().species;
}

RarityWeightTable CatchRoll::RarityTable(const Fish& species, const ZoneData& zone) {
    RarityWeightTable table = species.GetLevelModifiedRarityWeights(species.currentLevel);
    PlayerStats* stats = PlayerStats::Instance();
    if (stats && !stats->DisabledRarities().empty())
        for (FishRarity disabled : stats->DisabledRarities()) table.Remove(disabled);
    // Handing back the empty table lets GetRandomFish tell "nothing enabled" from weights that
    // merely sum to zero.
    if (table.Empty()) return table;
    float m = stats ? stats->GetRareChanceZoneSynergyMultiplier(zone.currentLevel) : 1.0f;
    RarityWeightTable scaled;
    // Common keeps its weight while the others scale, which shifts the odds. With a multiplier of
    // 2, Common 60 and Rare 40 become 60 and 80, so Rare goes from 40 to about 57 percent. A
    // negative multiplier counts as 0.
    for (const auto& [rarity, weight] : table)
        scaled.Set(rarity, rarity == FishRarity::Common ? weight : weight * std::max(m, 0.0f));
    return scaled;
}

std::optional<CaughtFish> CatchRoll::GetRandomFish(const CatchRollContext& context) {
    const ZoneData* zone = context.zone;
    Fish* species = RollSpecies(context);
    // RollSpecies gives null for a null zone, so past this line zone can be dereferenced.
    if (!species) return std::nullopt;

    FishLogManager* log = FishLogManager::Instance();
    if (log && log->TotalGlobalFishCaught() == 0) {
        std::vector<Fish*> candidates;
        for (const FishEncounterData& entry : zone->possibleCatches) {
            Fish* s = entry.fishSpecies;
            if (!s || std::find(candidates.begin(), candidates.end(), s) != candidates.end()) continue;
            const RarityData* common = s->GetRarityData(FishRarity::Common);
            // The row's own rarity is checked as well, so a row of another rarity returned for
            // this request does not pass as Common.
            if (common && common->rarity == FishRarity::Common && common->clicks <= FirstCatchClickLimit)
                candidates.push_back(s);
        }
        // With no Common easy enough, the species already rolled is used whatever its click count.
        // If it has no Common row either, the normal rarity roll below goes ahead.
        Fish* first = candidates.empty()
                          ? species
                          : candidates[static_cast<std::size_t>(FishingRandom::Range(0, static_cast<int>(candidates.size())))];
        const RarityData* common = first->GetRarityData(FishRarity::Common);
        if (common && common->rarity == FishRarity::Common) {
            engine::Log::Info(engine::Format("[FirstCatch] Guaranteeing Common {0} ({1} clicks) for first-ever catch",
                                             first->speciesName, common->clicks));
            return CaughtFish(*first, *common);
        }
    }

    RarityWeightTable table = RarityTable(*species, *zone);
    if (table.Empty()) {
        engine::Log::Info("[RarityFilter] '" + species->speciesName + "' has no enabled rarities — skipping cast.");
        return std::nullopt;
    }
    // Common stands if the weights sum to nothing or the walk below ends without reaching r.
    FishRarity rarity = FishRarity::Common;
    float total = table.Sum();
    if (total <= 0.0f) {
        engine::Log::Error("Total rarity chance for zone '" + zone->zoneName +
                           "' is zero. Falling back to Common. If using a Rarity Override, make sure the 'Rarity "
                           "Overrides' list is not empty and that at least one 'Chance Weight' is greater than 0.");
    } else {
        float r = FishingRandom::Range(0.0f, total);
        float running = 0.0f;
        for (const auto& [candidate, weight] : table) {
            running += weight;
            if (running >= r) {
                rarity = candidate;
                break;
            }
        }
    }
    // Protection runs before the data lookup, so the clicks and value come from the lowered
    // rarity.
    rarity = ApplyRarityProtection(rarity, *species, context.hasFailedThisTrip, context.maxFailedClicks);
    const RarityData* data = species->GetRarityData(rarity);
    if (!data) {
        engine::Log::Error("Fish '" + species->speciesName + "' has no rarity data at or below " +
                           FishRarityName(rarity) + "; no catch can be made.");
        return std::nullopt;
    }
    return CaughtFish(*species, *data);
}

FishRarity CatchRoll::ApplyRarityProtection(FishRarity rolled, const Fish& fish, bool hasFailedThisTrip,
                                            float maxFailedClicks) {
    if (rolled == FishRarity::Common || !hasFailedThisTrip) return rolled;
    PlayerStats* stats = PlayerStats::Instance();
    float m = stats ? stats->ClicksRequiredMultiplier() : 1.0f;
    // Failed clicks count as 90 percent of what the player can manage. A best failure of 18 gives
    // a capacity of about 20, so with a multiplier of 1 a rarity of 25 clicks is refused and one
    // of 15 accepted.
    float capacity = maxFailedClicks / RarityProtectionThreshold;
    FishRarity result = rolled;
    bool accepted = false;
    // Steps down from the rolled rarity and takes the first that is enabled and within capacity.
    // It stops at Uncommon because Common is accepted below without a click test.
    for (int r = static_cast<int>(rolled); r >= static_cast<int>(FishRarity::Uncommon); --r) {
        FishRarity candidate = static_cast<FishRarity>(r);
        if (stats && !stats->IsRarityEnabled(candidate)) continue;
        const RarityData* data = fish.GetRarityData(candidate);
        if (!data || m * static_cast<float>(data->clicks) > capacity) continue;
        result = candidate;
        accepted = true;
        break;
    }
    // When Common is disabled too, the rolled rarity stands, however hard it is.
    if (!accepted && (!stats || stats->IsRarityEnabled(FishRarity::Common))) result = FishRarity::Common;
    if (result != rolled) {
        const RarityData* rolledData = fish.GetRarityData(rolled);
        int needs = rolledData ? static_cast<int>(std::ceil(m * static_cast<float>(rolledData->clicks))) : 0;
        engine::Log::Info(engine::Format("[RarityProtection] Downgraded {0}→{1} for {2} ", FishRarityName(rolled),
                                         FishRarityName(result), fish.speciesName) +
                          engine::Format("(needs {0}, player max {1:F0}, capacity {2:F0})", needs, maxFailedClicks, capacity));
    }
    return result;
}
