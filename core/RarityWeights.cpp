/*
 * Turns the built-in rarity weights into catch percentages. GlobalPercentages scales the weights
 * by the rare-fish and synergy factors and normalises them through ToPercentages; ApplyLevelShift
 * then moves part of each rarity's share one step up the ladder. LevelModifiedGlobalPercentages
 * chains the two with the multiplier held by PlayerStats. Entries are searched linearly and keep
 * the order in which they were first set.
 */
#include "core/RarityWeights.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerStats.h"

RarityWeightTable::RarityWeightTable(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
}

void RarityWeightTable::Set(FishRarity rarity, float weight) {
    for (Entry& e : entries_)
        if (e.first == rarity) {
            e.second = weight;
            return;
        }
    entries_.emplace_back(rarity, weight);
}

float RarityWeightTable::Get(FishRarity rarity) const {
    for (const Entry& e : entries_)
        if (e.first == rarity) return e.second;
    return 0.0f;
}

bool RarityWeightTable::Contains(FishRarity rarity) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == rarity; });
}

void RarityWeightTable::Remove(FishRarity rarity) {
    std::erase_if(entries_, [&](const Entry& e) { return e.first == rarity; });
}

float RarityWeightTable::Sum() const {
    float sum = 0.0f;
    for (const Entry& e : entries_) sum += e.second;
    return sum;
}

namespace RarityWeights {

const RarityWeightTable& BaseRarityChances() {
    static const RarityWeightTable table{{FishRarity::Common, 1000.0f},
                                         {FishRarity::Uncommon, 150.0f},
                                         {FishRarity::Rare, 25.0f},
                                         {FishRarity::Epic, 5.0f},
                                         {FishRarity::Legendary, 1.0f}};
    return table;
}

RarityWeightTable ToPercentages(const RarityWeightTable& table) {
    float sum = table.Sum();
    RarityWeightTable result;
    // Written as a negation so that a NaN sum also ends here instead of reaching the division.
    if (!(sum > 0.0f)) return result;
    for (const auto& [rarity, weight] : table) result.Set(rarity, weight / sum * 100.0f);
    return result;
}

RarityWeightTable GlobalPercentages(float m, float synergy) {
    RarityWeightTable table;
    // Each entry is copied, so scaling the weight leaves the shared static table untouched.
    for (auto [rarity, weight] : BaseRarityChances()) {
        switch (rarity) {
            case FishRarity::Common: break;
            case FishRarity::Uncommon: weight *= m; break;
            // With m = 2 and synergy 1 the weights become 1000, 300, 100, about 14.1 and 2, so
            // Common drops from about 84.7 to 70.6 percent.
            case FishRarity::Rare: weight *= m * m; break;
            case FishRarity::Epic: weight *= std::pow(m, 1.5f); break;
            case FishRarity::Legendary: weight *= m; break;
        }
        if (rarity != FishRarity::Common) weight *= synergy;
        table.Set(rarity, weight);
    }
    return ToPercentages(table);
}

RarityWeightTable ApplyLevelShift(const RarityWeightTable& table, int level) {
    struct Step {
        FishRarity source, target;
        float a, d, f;
    };
    static constexpr Step kSteps[] = {
        {FishRarity::Common, FishRarity::Uncommon, 1.0f, 6.0f, 1.0f},
        {FishRarity::Uncommon, FishRarity::Rare, 2.0f, 8.0f, 0.98f},
        {FishRarity::Rare, FishRarity::Epic, 4.0f, 10.0f, 0.95f},
        {FishRarity::Epic, FishRarity::Legendary, 6.0f, 12.0f, 0.9f},
    };
    RarityWeightTable result = table;
    float L = static_cast<float>(level);
    // The steps share one result, so weight that has just arrived can move on in the same call. At
    // level 4, Common 80 and Uncommon 20 first become 40 and 60 (t = 0.5); then 0.25 * 0.98 * 60 =
    // 14.7 goes on to Rare.
    for (const Step& step : kSteps) {
        float t = std::clamp((L - step.a) / step.d, 0.0f, 1.0f);
        float source = result.Get(step.source);
        float moved = t * step.f * source;
        // Skipping an empty move keeps Set from adding a zero-weight entry for an absent target.
        if (moved == 0.0f) continue;
        result.Set(step.source, source - moved);
        result.Set(step.target, result.Get(step.target) + moved);
    }
    return result;
}

RarityWeightTable LevelModifiedGlobalPercentages(int level) {
    float m = 1.0f;
    if (PlayerStats* stats = PlayerStats::Instance()) m = stats->RareFishChanceMultiplier();
    return ApplyLevelShift(GlobalPercentages(m, 1.0f), level);
}

}  // namespace RarityWeights
