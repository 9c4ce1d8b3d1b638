/*
 * The tests pin down how a caught fish gets its rarity: first the weight tables and their
 * percentages, then the roll that uses them. The table tests call RarityWeights directly with
 * fixed numbers and need no scene. The roll tests run on a fixture that puts a DropChanceManager
 * into the world, and add PlayerStats where a bonus or a switched-off rarity matters. A refused
 * roll comes back as an empty optional, so the captured log is what tells one refusal from
 * another.
 */
#include "core/DropChanceManager.h"

#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "core/Fish.h"
#include "core/PlayerStats.h"
#include "core/RarityWeights.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "tests/support/SceneFixture.h"

namespace {

using R = FishRarity;
using Row = std::array<float, 5>;  // Common .. Legendary

// ASSERT_EQ leaves this helper but not the calling test. It stands before the loop because a
// longer table would read past the end of expected.
void ExpectRow(const RarityWeightTable& table, const Row& expected, float tolerance, const std::string& what) {
    ASSERT_EQ(table.Count(), 5u) << what;
    std::size_t i = 0;
    for (const auto& [rarity, weight] : table) {
        EXPECT_EQ(rarity, kAllFishRarities[i]) << what;  // walked in ascending rarity
        EXPECT_NEAR(weight, expected[i], tolerance) << what << " " << FishRarityName(rarity);
        ++i;
    }
}

TEST(RarityWeightsTest, GlobalPercentagesWithTheRareFishBonus) {
    ExpectRow(RarityWeights::GlobalPercentages(1.0f, 1.0f), {84.674f, 12.701f, 2.117f, 0.423f, 0.085f}, 5e-4f, "m=1");
    // The first argument raises the tiers unevenly and leaves Common's weight alone: 1000, 150,
    // 25, 5, 1 become 1000, 300, 100, about 14.14 and 2. Common then holds 1000 / 1416.14 = 70.614
    // %.
    ExpectRow(RarityWeights::GlobalPercentages(2.0f, 1.0f), {70.614f, 21.184f, 7.061f, 0.999f, 0.141f}, 5e-4f, "m=2");
}

struct ShiftRow {
    int level;
    Row expected;
};
void PrintTo(const ShiftRow& row, std::ostream* os) { *os << "level " << row.level; }

class LevelShiftTable : public ::testing::TestWithParam<ShiftRow> {};

TEST_P(LevelShiftTable, MovesWeightTowardRarerTiers) {
    const ShiftRow& row = GetParam();
    RarityWeightTable shifted = RarityWeights::ApplyLevelShift(RarityWeights::GlobalPercentages(1.0f, 1.0f), row.level);
    ExpectRow(shifted, row.expected, 5e-4f, "level " + std::to_string(row.level));
    // The shift moves weight between tiers and neither creates nor loses it, so the sum stays at
    // 100 within float error.
    EXPECT_NEAR(shifted.Sum(), 100.0f, 1e-3f);
}

// Levels up to 1 shift nothing. Each level from 2 to 7 takes a sixth of the original Common share:
// level 2 moves 84.674 / 6 = 14.112 to Uncommon, giving 70.562 and 26.813. From level 3 Uncommon
// passes weight on in the same way, so a middle tier can grow first and shrink later. Levels 18
// and 60 share a row because the shift has reached its end by then.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelShiftTable,
    ::testing::Values(ShiftRow{-3, {84.674f, 12.701f, 2.117f, 0.423f, 0.085f}},
                      ShiftRow{0, {84.674f, 12.701f, 2.117f, 0.423f, 0.085f}},
                      ShiftRow{1, {84.674f, 12.701f, 2.117f, 0.423f, 0.085f}},
                      ShiftRow{2, {70.562f, 26.813f, 2.117f, 0.423f, 0.085f}},
                      ShiftRow{3, {56.449f, 35.912f, 7.130f, 0.423f, 0.085f}},
                      ShiftRow{5, {28.225f, 43.738f, 24.914f, 3.039f, 0.085f}},
                      ShiftRow{7, {0.0f, 37.733f, 44.158f, 16.673f, 1.437f}},
                      ShiftRow{10, {0.0f, 1.948f, 41.944f, 39.217f, 16.892f}},
                      ShiftRow{14, {0.0f, 1.948f, 4.877f, 37.236f, 55.939f}},
                      ShiftRow{18, {0.0f, 1.948f, 4.877f, 9.309f, 83.866f}},
                      ShiftRow{60, {0.0f, 1.948f, 4.877f, 9.309f, 83.866f}}),
    [](const ::testing::TestParamInfo<ShiftRow>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the minus
        // sign is spelled out: -3 becomes level_minus3 and stays distinct from level_3.
        int level = info.param.level;
        return (level < 0 ? "level_minus" : "level_") + std::to_string(level < 0 ? -level : level);
    });

TEST(RarityWeightsTest, CommonIsExactlyEmptyFromLevelSeven) {
    // The comparison is exact on purpose: a tiny rounding remainder would leave Common with a
    // small chance of being rolled.
    for (int level : {7, 8, 30}) EXPECT_EQ(RarityWeights::ApplyLevelShift(RarityWeights::BaseRarityChances(), level)[R::Common], 0.0f);
}

TEST(RarityWeightsTest, PercentagesOfAnEmptyOrZeroTableAreEmpty) {
    EXPECT_TRUE(RarityWeights::ToPercentages({}).Empty());
    // An entry of weight zero leaves nothing to divide by, so the result is an empty table and not
    // a NaN share for Rare.
    EXPECT_TRUE(RarityWeights::ToPercentages({{R::Rare, 0.0f}}).Empty());
}

class DropChanceTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        drops = engine::World::Instance().CreateObject("Drops")->AddComponent<DropChanceManager>();
    }
    // Player stats with a rare-chance zone synergy of `perLevel` per zone level.
    void StatsWithRareSynergy(float perLevel) {
        auto* sm = engine::World::Instance().CreateObject("Skills")->AddComponent<SkillManager>();
        sm->LoadSkillCatalogue(nlohmann::json::array({{{"ID", "syn"},
                                                       {"bonusType", "mult_rare_chance_based_on_zone_level"},
                                                       {"bonusValue", perLevel}}}),
                               "test-skills");
        sm->skillLevels["syn"] = 1;
        // PlayerStats is added last, when the catalogue is loaded and the skill already stands at
        // level 1.
        engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    }
    static Fish Species(const std::string& name, std::initializer_list<R> rarities) {
        Fish fish;
        fish.speciesName = name;
        // Repeated rarities in the list are kept, which lets a test build a species with duplicate
        // entries.
        for (R r : rarities) fish.availableRarities.push_back(RarityData{r, "", 10.0, 5, 5});
        return fish;
    }
    DropChanceManager* drops = nullptr;
};

TEST_F(DropChanceTest, ZoneSynergyScalesEveryRarityButCommon) {
    StatsWithRareSynergy(0.1f);
    for (int noSynergy : {0, -1})
        ExpectRow(drops->GetGlobalRarityPercentagesWithBonuses(noSynergy), {84.674f, 12.701f, 2.117f, 0.423f, 0.085f},
                  5e-4f, "zone level " + std::to_string(noSynergy));
    // Zone level 10: factor 2 on 150, 25, 5, 1.
    RarityWeightTable withSynergy = drops->GetGlobalRarityPercentagesWithBonuses(10);
    // The synergy factor is 1 + 0.1 x 10 = 2 and is the same for each tier above Common, unlike
    // the rare-fish bonus: 1000 + 300 + 50 + 10 + 2 = 1362.
    EXPECT_NEAR(withSynergy[R::Common], 1000.0f / 1362.0f * 100.0f, 1e-3f);
    EXPECT_NEAR(withSynergy[R::Uncommon], 300.0f / 1362.0f * 100.0f, 1e-3f);
}

TEST_F(DropChanceTest, ZoneTablesFollowTheOverrideList) {
    ZoneData zone;
    zone.overrideGlobalRarity = true;
    // With the override switched on but no entries to use, the zone falls back to the global
    // table.
    ExpectRow(drops->GetRarityPercentagesForZone(zone), {84.674f, 12.701f, 2.117f, 0.423f, 0.085f}, 5e-4f,
              "empty override list");

    // The second Rare entry replaces the first and keeps its place in the order. Rare 50 and
    // Common 50 add up to 100, so the percentages equal the weights; keeping 30 would give 37.5 %,
    // and adding both would give 61.5 %.
    zone.rarityOverrides = {{R::Rare, 30.0f}, {R::Common, 50.0f}, {R::Rare, 50.0f}};
    RarityWeightTable table = drops->GetRarityPercentagesForZone(zone);
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.begin()->first, R::Rare);  // walked Rare first, with the later weight
    EXPECT_FLOAT_EQ(table[R::Rare], 50.0f);

    Fish species = Species("Reed Eel", {R::Epic, R::Common, R::Common});
    RarityWeightTable forSpecies = drops->GetRarityPercentagesForSpeciesInZone(species, zone);
    // Common is the one rarity that both the zone and the species have, so it takes the whole 100
    // %. Its duplicate in the species adds no second entry.
    ASSERT_EQ(forSpecies.Count(), 1u);
    EXPECT_FLOAT_EQ(forSpecies[R::Common], 100.0f);
}

TEST_F(DropChanceTest, RollLandsAMissingRarityAtTheNextOneDown) {
    Fish species = Species("Gravel Chub", {R::Common, R::Epic});
    ZoneData zone;
    zone.zoneName = "Test Shallows";
    // The zone holds the address of the species, so the species has to outlive the roll.
    zone.possibleCatches = {{&species, 1.0f}};
    zone.overrideGlobalRarity = true;
    zone.rarityOverrides = {{R::Rare, 1.0f}};
    std::optional<CaughtFish> fish = drops->RollForFish(&zone);
    ASSERT_TRUE(fish);
    // The override makes Rare the sole outcome. The species lacks it, so the search goes down to
    // Common and never up to Epic.
    EXPECT_EQ(fish->rarityName, "Common");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rarity chances for fish 'Gravel Chub' in zone 'Test Shallows': Rare: 1"));
}

TEST_F(DropChanceTest, RollRefusals) {
    Fish highOnly = Species("Crown Carp", {R::Epic});
    ZoneData zone;
    zone.zoneName = "Test Deep";
    EXPECT_FALSE(drops->RollForFish(nullptr));
    EXPECT_FALSE(drops->RollForFish(&zone));  // no catches

    zone.possibleCatches = {{&highOnly, 0.0f}};
    EXPECT_FALSE(drops->RollForFish(&zone));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Total encounter weight for zone 'Test Deep' is zero."));

    zone.possibleCatches = {{&highOnly, 1.0f}};
    zone.overrideGlobalRarity = true;
    zone.rarityOverrides = {{R::Common, 1.0f}};
    // Common is the lowest tier, so there is nothing further down to land on, and the Epic entry
    // above it is not used instead.
    EXPECT_FALSE(drops->RollForFish(&zone));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Fish 'Crown Carp' has no data for rarity 'Common'."));

    // Every rarity the table can give is switched off: eight tries, then nothing, quietly.
    auto* stats = engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    ASSERT_TRUE(stats->SetRarityEnabled(R::Common, false));
    // The refusals above have logged errors of their own, which would spoil the count of zero
    // below.
    log.Clear();
    EXPECT_FALSE(drops->RollForFish(&zone));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
