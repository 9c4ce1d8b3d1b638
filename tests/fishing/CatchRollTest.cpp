// The catch roll against the exact weights: species with habitat boosts,
// rarities from the level-shifted table with the filter and the zone synergy,
// the first catch of a save and rarity protection. Fixed seed throughout.
#include <array>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/app/Random.h"
#include "engine/object/World.h"
#include "fishing/CatchRoll.h"
#include "fishing/FishHabitat.h"
#include "tests/support/SceneFixture.h"

namespace {

using R = FishRarity;

// Entry r of clicks is the click count of rarity r in enum order, and a count of zero or less
// leaves that rarity out. The list therefore runs from Common upwards, which lets a test drop
// Legendary with pop_back on a full species.
Fish Species(const char* name, std::array<int, 5> clicks) {
    Fish fish;
    fish.speciesName = name;
    for (int r = 0; r < 5; ++r)
        if (clicks[static_cast<std::size_t>(r)] > 0)
            fish.availableRarities.push_back({static_cast<R>(r), "", 10.0 * (r + 1), 5, clicks[static_cast<std::size_t>(r)]});
    return fish;
}

class CatchRollTest : public SceneFixture {
protected:
    // Seeding comes after the base setup, so nothing drawn there can shift the sequence. Each test
    // starts from the same seed and gives the same rolls whichever tests ran before it.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Random::InitState(2024);
    }
    // Built anew on each call from the fixture's current zone and habitats, so a test can change
    // either between rolls. Without an argument the cast has no position.
    CatchRollContext Context(std::optional<engine::Vec2> at = std::nullopt) {
        CatchRollContext c;
        c.zone = &zone;
        c.castPosition = at;
        c.habitats = habitats;
        return c;
    }
    // Places a habitat in the world and adds it to the list that Context hands to the roll. It
    // boosts one species, and that species need not be in the zone.
    FishHabitat* Habitat(engine::Vec2 at, Fish* species, FishHabitat::BoostStrength strength, float radius = 5.0f,
                         FishHabitat::FalloffType falloff = FishHabitat::FalloffType::Linear) {
        auto* h = engine::World::Instance().CreateObject("Habitat")->AddComponent<FishHabitat>();
        h->gameObject()->SetPosition(at);
        h->radius = radius;
        h->falloff = falloff;
        h->fishBoosts.push_back({species, strength});
        habitats.push_back(h);
        return h;
    }
    PlayerStats* Stats() { return engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>(); }

    // Rolls at castAt and returns each key's share. The divisor is the number of rolls, not of
    // catches, so a roll without a fish would pull the sum below 1. A key that never came up is
    // missing from the map, and reading it with [] gives 0. Key appears only in the return type,
    // so callers must name it.
    template <class Key, class F>
    std::map<Key, double> Frequencies(int rolls, F keyOf) {
        std::map<Key, double> counts;
        for (int i = 0; i < rolls; ++i)
            if (std::optional<CaughtFish> fish = CatchRoll::GetRandomFish(Context(castAt))) counts[keyOf(*fish)] += 1.0;
        for (auto& [key, count] : counts) count /= rolls;
        return counts;
    }

    // The species are members because the zone and the habitats keep pointers to them. The
    // minnow's 7-click Common is what the first-catch test counts as easy.
    Fish minnow = Species("Minnow", {7, 8, 10, 13, 17});
    Fish perch = Species("Perch", {7, 9, 11, 13, 17});
    Fish carp = Species("Carp", {7, 9, 11, 13, 17});
    ZoneData zone;
    std::vector<FishHabitat*> habitats;
    std::optional<engine::Vec2> castAt;
};

TEST_F(CatchRollTest, SpeciesAreDrawnByHabitatBoostedWeights) {
    zone.possibleCatches = {{&minnow, 40}, {&perch, 5}, {&carp, 1}};  // encounter weights take no part
    Habitat({0, 0}, &perch, FishHabitat::BoostStrength::Moderate);
    castAt = engine::Vec2{0, 0};
    auto weights = CatchRoll::SpeciesWeights(Context(castAt));
    ASSERT_EQ(weights.size(), 3u);
    // Standing on the habitat's centre lifts Perch from the base weight of 100 to 185, while the
    // unboosted species stay at 100. The total is 385, so Perch should come in 48 % of rolls and
    // each of the others in 26 %.
    EXPECT_FLOAT_EQ(weights[1].weight, 185.0f);
    EXPECT_FLOAT_EQ(weights[0].weight, 100.0f);

    auto freq = Frequencies<std::string>(30000, [](const CaughtFish& f) { return f.fishName; });
    // Over 30000 rolls the standard deviation of a 48 % share is about 0.003, so 0.01 leaves room
    // for some three and a half of them.
    EXPECT_NEAR(freq["Perch"], 185.0 / 385.0, 0.01);
    EXPECT_NEAR(freq["Minnow"], 100.0 / 385.0, 0.01);
    EXPECT_NEAR(freq["Carp"], 100.0 / 385.0, 0.01);
}

TEST_F(CatchRollTest, ASpeciesListedTwiceIsOneEntryAndASingleSpeciesAlwaysComes) {
    zone.possibleCatches = {{&minnow, 1}, {nullptr, 1}, {&minnow, 1}, {&perch, 1}};
    auto weights = CatchRoll::SpeciesWeights(Context());
    // Four entries leave two weights: the null one is dropped and the repeated minnow merged. Had
    // the repeat counted, Minnow would come in two thirds of the rolls instead of half.
    ASSERT_EQ(weights.size(), 2u);
    auto freq = Frequencies<std::string>(20000, [](const CaughtFish& f) { return f.fishName; });
    EXPECT_NEAR(freq["Minnow"], 0.5, 0.015);
    EXPECT_NEAR(freq["Perch"], 0.5, 0.015);

    zone.possibleCatches = {{&carp, 1}};
    // The boost goes to a species the zone does not list. A habitat may shift weights but must not
    // bring a fish in, so all 500 rolls still give Carp.
    Habitat({0, 0}, &minnow, FishHabitat::BoostStrength::VeryStrong);
    castAt = engine::Vec2{0, 0};
    freq = Frequencies<std::string>(500, [](const CaughtFish& f) { return f.fishName; });
    EXPECT_DOUBLE_EQ(freq["Carp"], 1.0);
}

TEST_F(CatchRollTest, RaritiesFollowTheLevelShiftedPercentages) {
    zone.possibleCatches = {{&minnow, 1}};
    struct Case {
        int level;
        std::array<double, 5> percent;
    };
    // Each row adds up to 100 within rounding, so a percentage can be compared with a rolled share
    // directly. Common falls from 84.674 at level 1 to nothing at level 7.
    for (Case c : {Case{1, {84.674, 12.701, 2.117, 0.423, 0.085}}, Case{5, {28.225, 43.738, 24.914, 3.039, 0.085}},
                   Case{7, {0, 37.733, 44.158, 16.673, 1.437}}}) {
        SCOPED_TRACE(c.level);
        minnow.currentLevel = c.level;
        RarityWeightTable table = CatchRoll::RarityTable(minnow, zone);
        for (int r = 0; r < 5; ++r) EXPECT_NEAR(table.Get(static_cast<R>(r)), c.percent[static_cast<std::size_t>(r)], 2e-3);
        auto freq = Frequencies<int>(100000, [](const CaughtFish& f) { return static_cast<int>(f.rarityData.rarity); });
        for (int r = 0; r < 5; ++r) {
            double p = c.percent[static_cast<std::size_t>(r)] / 100.0;
            // The margin is four standard deviations plus a small floor. For p = 0.84674 that is 4
            // * 0.00114 + 0.0001, about 0.0047. For p = 0 the deviation vanishes and only the
            // floor remains.
            EXPECT_NEAR(freq[r], p, 4.0 * std::sqrt(p * (1 - p) / 100000.0) + 1e-4) << FishRarityName(static_cast<R>(r));
        }
    }
}

TEST_F(CatchRollTest, TheFilterRemovesRaritiesAndTheSynergyScalesAllButCommon) {
    zone.possibleCatches = {{&minnow, 1}};
    zone.currentLevel = 5;
    PlayerStats* stats = Stats();
    RarityWeightTable plain = CatchRoll::RarityTable(minnow, zone);
    ASSERT_TRUE(stats->SetRarityEnabled(R::Common, false));
    RarityWeightTable filtered = CatchRoll::RarityTable(minnow, zone);
    EXPECT_FALSE(filtered.Contains(R::Common));
    // Filtering removes an entry without rescaling the rest to 100, so the table's total shrinks
    // by Common's share.
    EXPECT_FLOAT_EQ(filtered.Get(R::Rare), plain.Get(R::Rare));
    auto freq = Frequencies<int>(5000, [](const CaughtFish& f) { return static_cast<int>(f.rarityData.rarity); });
    EXPECT_EQ(freq.count(0), 0u);

    for (R r : {R::Uncommon, R::Rare, R::Epic}) ASSERT_TRUE(stats->SetRarityEnabled(r, false));
    ASSERT_FALSE(stats->SetRarityEnabled(R::Legendary, false));  // the last one stays catchable
    // Only Legendary is left to roll; a species without it lands at the highest rarity below.
    minnow.availableRarities.pop_back();
    std::optional<CaughtFish> fish = CatchRoll::GetRandomFish(Context());
    ASSERT_TRUE(fish.has_value());
    // Epic was switched off above and is still the result: the step down to a rarity the species
    // has does not consult the filter.
    EXPECT_EQ(fish->rarityData.rarity, R::Epic);
}

TEST_F(CatchRollTest, TheZoneSynergyMultipliesUncommonToLegendary) {
    zone.possibleCatches = {{&minnow, 1}};
    zone.currentLevel = 5;
    // Taken before the skill and the stats exist, so this table is the unscaled baseline.
    RarityWeightTable without = CatchRoll::RarityTable(minnow, zone);
    // A synergy skill of 1.1: +0.1 per zone level, x1.5 at level 5.
    auto* skills = engine::World::Instance().CreateObject("Skills")->AddComponent<SkillManager>();
    nlohmann::json records = nlohmann::json::array(
        {{{"ID", "synergy"}, {"skillName", "Synergy"}, {"MaxLevel", 1}, {"CostFormula", "1"},
          {"bonusType", "mult_rare_chance_based_on_zone_level"}, {"bonusValue", 1.1}}});
    skills->LoadSkillCatalogue(records, "test");
    skills->LevelUpSkill("synergy");
    PlayerStats* stats = Stats();
    ASSERT_FLOAT_EQ(stats->GetRareChanceZoneSynergyMultiplier(5), 1.5f);
    RarityWeightTable with = CatchRoll::RarityTable(minnow, zone);
    // Common keeps its weight while the other four grow by half, so the total rises and Common's
    // share falls. The values are weights here, not percentages of a fixed 100.
    EXPECT_FLOAT_EQ(with.Get(R::Common), without.Get(R::Common));
    for (R r : {R::Uncommon, R::Rare, R::Epic, R::Legendary}) EXPECT_FLOAT_EQ(with.Get(r), without.Get(r) * 1.5f);
}

TEST_F(CatchRollTest, TheFirstFishOfASaveIsAnEasyCommon) {
    Fish hard = Species("Hard", {16, 20, 25, 30, 40});
    // Hard outweighs Minnow by 100 to 1, yet Minnow must win each time, because its Common takes 7
    // clicks and Hard's takes 16.
    zone.possibleCatches = {{&hard, 100}, {&minnow, 1}};
    auto* fishLog = engine::World::Instance().CreateObject("Log")->AddComponent<FishLogManager>();
    ASSERT_EQ(fishLog->TotalGlobalFishCaught(), 0);
    PlayerStats* stats = Stats();
    ASSERT_TRUE(stats->SetRarityEnabled(R::Common, false));  // the first catch ignores the filter
    // No catch is logged in the loop, so the log stays at zero and each of the 200 rolls still
    // counts as the first.
    for (int i = 0; i < 200; ++i) {
        std::optional<CaughtFish> fish = CatchRoll::GetRandomFish(Context());
        ASSERT_TRUE(fish);
        EXPECT_EQ(fish->fishName, "Minnow");
        EXPECT_EQ(fish->rarityData.rarity, R::Common);
    }
    // Without an easy species the drawn one still comes as Common.
    zone.possibleCatches = {{&hard, 1}};
    std::optional<CaughtFish> fish = CatchRoll::GetRandomFish(Context());
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->rarityData.rarity, R::Common);
    EXPECT_TRUE(log.Contains("[FirstCatch] Guaranteeing Common Hard (16 clicks)"));
}

TEST_F(CatchRollTest, RarityProtectionLowersOnlyWhatTheFailuresShowIsOutOfReach) {
    Fish fish = Species("Grouper", {10, 25, 40, 60, 90});
    struct Case {
        R rolled;
        bool failed;
        float maxFailed;
        R expected;
    };
    // The capacity is about 1.11 times the largest failed click count: 40 gives 44.4 and 5 gives
    // about 5.6. The rarity steps down until its clicks fit, and Common is the landing place even
    // when its own 10 clicks do not.
    for (Case c : {Case{R::Epic, true, 40.0f, R::Rare},        // capacity 44.4: Epic 60 no, Rare 40 yes
                   Case{R::Epic, false, 40.0f, R::Epic},       // no failure this visit
                   Case{R::Common, true, 1.0f, R::Common},     // a Common is never touched
                   Case{R::Legendary, true, 5.0f, R::Common},  // nothing down to Uncommon fits
                   Case{R::Rare, true, 100.0f, R::Rare}}) {    // never raised
        EXPECT_EQ(CatchRoll::ApplyRarityProtection(c.rolled, fish, c.failed, c.maxFailed), c.expected)
            << FishRarityName(c.rolled) << " " << c.maxFailed;
    }
    PlayerStats* stats = Stats();
    ASSERT_TRUE(stats->SetRarityEnabled(R::Rare, false));
    // Epic needs 60 clicks against a capacity of 44.4. Rare at 40 would fit but is switched off,
    // so the search goes on to Uncommon at 25.
    EXPECT_EQ(CatchRoll::ApplyRarityProtection(R::Epic, fish, true, 40.0f), R::Uncommon);  // disabled Rare skipped
    ASSERT_TRUE(stats->SetRarityEnabled(R::Uncommon, false));
    ASSERT_TRUE(stats->SetRarityEnabled(R::Common, false));
    // With Rare, Uncommon and Common all off there is no lower rarity to land on, so the roll is
    // kept although 60 clicks are far out of reach.
    EXPECT_EQ(CatchRoll::ApplyRarityProtection(R::Epic, fish, true, 5.0f), R::Epic);  // nowhere to go
    EXPECT_TRUE(log.Contains("[RarityProtection] Downgraded Epic→Rare for Grouper"));
}

TEST_F(CatchRollTest, AZoneWithoutCatchesGivesNoFish) {
    EXPECT_FALSE(CatchRoll::GetRandomFish(Context()).has_value());
    // A context left at its defaults has no zone set at all, unlike the one above, whose zone
    // merely lists no catches.
    CatchRollContext none;
    EXPECT_FALSE(CatchRoll::GetRandomFish(none).has_value());
}

}  // namespace
