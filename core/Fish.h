#pragma once
// A species: an authored content record that also carries its run-time level
// and XP. The record is shared by every zone, log and catch that names it, so
// all of them see the same progress; the fish log loads and saves it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/FishPreference.h"
#include "core/FishRarity.h"
#include "core/RarityData.h"
#include "core/RarityWeights.h"
#include "engine/math/Color.h"

class Fish {
public:
    // Levels stop here, far past any reachable one, so level arithmetic never
    // overflows; a save holding more is read as this.
    static constexpr int LevelCap = 10'000'000;

    std::string speciesName;
    std::string description;
    std::vector<FishPreference> preferences;
    std::int32_t currentLevel = 1;
    std::int32_t currentXp = 0;
    float xpCurveMultiplier = 1.0f;
    std::vector<RarityData> availableRarities;
    bool isBossFish = false;
    std::string bossBorderSprite;
    std::string bossBorderMaterial;
    engine::Color bossAccentColor = engine::Color::White();

    // "#fish.<key>.name" / ".desc" of the table "Skills", else the record's own text.
    std::string LocalizedName() const;
    std::string LocalizedDescription() const;

    int GetXpForNextLevel() const { return GetXpForNextLevel(currentLevel); }
    // floor((level^1.8 + 10) * xpCurveMultiplier), all in single precision.
    int GetXpForNextLevel(int level) const;

    // The exact rarity, else the highest one below it (first in list order on
    // ties); null when the species has nothing at or below the target. The
    // pointer lives as long as the record.
    const RarityData* GetRarityData(FishRarity targetRarity) const;

    // The global rarity percentages (skill bonus, no zone synergy) shifted
    // toward rarer tiers by the level; needs the drop-chance manager and player stats.
    RarityWeightTable GetLevelModifiedRarityWeights(int levelToCalculate) const;
    RarityWeightTable GetLevelModifiedRarityWeights(const RarityWeightTable& startingChances,
                                                    int levelToCalculate) const;
    // The entry for `rarity` of GetLevelModifiedRarityWeights(currentLevel).
    float GetLevelModifiedRarityWeight(FishRarity rarity) const;

private:
    // speciesName in invariant lower case with blanks as "_".
    std::string LocalizationKeyID() const;
};
