#pragma once
// Rarity weight tables and the pure rules over them: the built-in weights,
// the rare-fish bonus, the zone synergy and the species level shift. Every
// operation returns a new table. Arithmetic is single precision.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/FishRarity.h"

// FishRarity -> float, walked in insertion order (ascending rarity for every
// table built from the built-in weights).
class RarityWeightTable {
public:
    using Entry = std::pair<FishRarity, float>;

    RarityWeightTable() = default;
    RarityWeightTable(std::initializer_list<Entry> entries);

    // A rarity already present keeps its place and takes the new weight.
    void Set(FishRarity rarity, float weight);
    float Get(FishRarity rarity) const;  // 0 when absent
    bool Contains(FishRarity rarity) const;
    void Remove(FishRarity rarity);
    float Sum() const;
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    float operator[](FishRarity rarity) const { return Get(rarity); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

namespace RarityWeights {

// Common 1000, Uncommon 150, Rare 25, Epic 5, Legendary 1.
const RarityWeightTable& BaseRarityChances();
// Each entry / sum × 100, in the same order; empty when the sum is not positive.
RarityWeightTable ToPercentages(const RarityWeightTable& table);
// The built-in weights with the rare-fish multiplier m (Uncommon × m, Rare × m²,
// Epic × m^1.5, Legendary × m) and every non-Common rarity × synergy, as percentages.
RarityWeightTable GlobalPercentages(float rareFishMultiplier, float synergy);
// The species level shift (Common -> Uncommon -> Rare -> Epic -> Legendary).
// A rarity missing from the table counts as weight 0 and stays missing unless
// weight moves into it. The total is unchanged.
RarityWeightTable ApplyLevelShift(const RarityWeightTable& table, int level);
// The global percentages with the current skill bonus (no synergy), shifted by
// `level`; what Fish::GetLevelModifiedRarityWeights returns.
RarityWeightTable LevelModifiedGlobalPercentages(int level);

}  // namespace RarityWeights
