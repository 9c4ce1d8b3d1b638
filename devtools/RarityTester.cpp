/*
 * Writes two lines of rarity odds to the log. TestRarity first formats the global percentages,
 * then the tested fish's weights at a given level, and stops with an error if the global table or
 * the fish is unavailable. Both formatters walk kRarities, which fixes the order of the printed
 * values.
 */
#include "devtools/RarityTester.h"

#include <array>

#include "core/DropChanceManager.h"
#include "core/Fish.h"
#include "core/FishRarity.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace {

constexpr std::array<FishRarity, 5> kRarities{FishRarity::Common, FishRarity::Uncommon, FishRarity::Rare,
                                              FishRarity::Epic, FishRarity::Legendary};

}  // namespace

std::optional<std::string> RarityTester::GlobalChancesLine(const RarityWeightTable& percents) {
    std::array<double, 5> f{};
    for (std::size_t i = 0; i < kRarities.size(); ++i) {
        // One missing rarity rejects the whole line, so no gap is printed as zero.
        if (!percents.Contains(kRarities[i])) return std::nullopt;
        // P2 multiplies by 100 itself, so 60 becomes 0.6 here and prints as 60.00 %.
        f[i] = percents.Get(kRarities[i]) / 100.0;
    }
    return engine::Format("GLOBAL CHANCES (After Skills): C: {0:P2}, U: {1:P2}, R: {2:P2}, E: {3:P2}, L: {4:P2}", f[0],
                          f[1], f[2], f[3], f[4]);
}

std::string RarityTester::FinalChancesLine(const Fish& fish, int fishLevel) {
    RarityWeightTable weights = fish.GetLevelModifiedRarityWeights(fishLevel);
    double total = 0.0;
    for (FishRarity r : kRarities) total += weights.Get(r);
    std::array<double, 5> f{};
    // Weights need not add up to 100: 30 out of a total of 40 gives 0.75. A total of zero yields
    // zeros instead of a division by zero.
    for (std::size_t i = 0; i < kRarities.size(); ++i) f[i] = total > 0.0 ? weights.Get(kRarities[i]) / total : 0.0;
    return engine::Format(
        "<color=cyan>FINAL CHANCES (To Catch): C: {0:P2}, U: {1:P2}, R: {2:P2}, E: {3:P2}, L: {4:P2}</color>", f[0],
        f[1], f[2], f[3], f[4]);
}

void RarityTester::TestRarity(int fishLevel) const {
    engine::Log::Info("--- STARTING RARITY TEST (Player Skills) ---");
    DropChanceManager* drops = DropChanceManager::Instance();
    std::optional<std::string> global;
    if (drops) global = GlobalChancesLine(drops->GetGlobalRarityPercentagesWithBonuses(-1));
    // Covers both a missing manager and an incomplete table.
    if (!global) {
        engine::Log::Error("[RarityTester] The global rarity table lacks a rarity; the test stops.");
        return;
    }
    engine::Log::Info(*global);
    engine::Log::Info(engine::Format("--- APPLYING FISH LEVEL SHIFT (Fish Level: {0}) ---", fishLevel));
    if (!fishToTest) {
        engine::Log::Error("[RarityTester] No fish to test; the test stops.");
        return;
    }
    engine::Log::Info(FinalChancesLine(*fishToTest, fishLevel));
}
