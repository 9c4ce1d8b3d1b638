/*
 * Turns a species record into what the game shows and rolls with: localised texts, the XP needed
 * for a level, rarity data and level-shifted weights. Text lookups fall back to the record's own
 * words, and the weight methods hand the arithmetic to RarityWeights. Nothing here alters the
 * record's level or XP.
 */
#include "core/Fish.h"

#include <climits>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/locale/Locale.h"

namespace {

// The table's text when it has a non-empty entry, else the fallback. These
// lookups do not treat a leading "#" as missing.
std::string LookUp(const std::string& key, const std::string& fallback) {
    if (!engine::Engine::HasCurrent()) return fallback;
    std::string text = engine::Locale::GetString("Skills", key);
    return text.empty() ? fallback : text;
}

std::string LowerAscii(std::string text) {
    // Bytes outside A to Z pass unchanged, so accented letters in UTF-8 stay intact and keep their
    // case in the key.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string FishRarityExtensions::GetLocalizedText(FishRarity rarity) {
    std::string name = FishRarityName(rarity);
    return LookUp("#fish.rarity." + LowerAscii(name), name);
}

std::string Fish::LocalizationKeyID() const {
    std::string key = LowerAscii(speciesName);
    for (char& c : key)
        if (c == ' ') c = '_';
    return key;
}

std::string Fish::LocalizedName() const { return LookUp("#fish." + LocalizationKeyID() + ".name", speciesName); }

std::string Fish::LocalizedDescription() const {
    return LookUp("#fish." + LocalizationKeyID() + ".desc", description);
}

int Fish::GetXpForNextLevel(int level) const {
    // Levels below 0 have no real power of 1.8; they count as level 0.
    double base = level < 0 ? 0.0 : static_cast<double>(level);
    // At level 10 with a curve multiplier of 1, the power is about 63.1, so the result is
    // floor(73.1) = 73.
    float power = static_cast<float>(std::pow(base, static_cast<double>(1.8f)));
    float requirement = std::floor((power + 10.0f) * xpCurveMultiplier);
    if (std::isnan(requirement)) return 0;
    // Converting a float outside the int range is undefined, so both ends are clamped first; the
    // upper test uses 2^31 because a float can't hold INT_MAX exactly.
    if (requirement <= -2147483648.0f) return INT_MIN;
    if (requirement >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(requirement);
}

const RarityData* Fish::GetRarityData(FishRarity targetRarity) const {
    const RarityData* below = nullptr;
    for (const RarityData& data : availableRarities) {
        if (data.rarity == targetRarity) return &data;
        if (data.rarity < targetRarity && (!below || data.rarity > below->rarity)) below = &data;
    }
    return below;
}

RarityWeightTable Fish::GetLevelModifiedRarityWeights(int levelToCalculate) const {
    // The result depends on the level passed and the global percentages, not on this species.
    return RarityWeights::LevelModifiedGlobalPercentages(levelToCalculate);
}

RarityWeightTable Fish::GetLevelModifiedRarityWeights(const RarityWeightTable& startingChances,
                                                      int levelToCalculate) const {
    return RarityWeights::ApplyLevelShift(startingChances, levelToCalculate);
}

float Fish::GetLevelModifiedRarityWeight(FishRarity rarity) const {
    return GetLevelModifiedRarityWeights(currentLevel).Get(rarity);
}
