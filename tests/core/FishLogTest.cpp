/*
 * The tests cover the record of caught fish: counts per species and rarity, the lifetime total,
 * the flag for new species, and the XP and level a species gains from its catches. Launch resets
 * the fixture's fish, hands them to a new FishLogManager and loads the log, so what a test sees
 * afterwards comes from the stored preferences or from its own catches. Most tests build a catch,
 * pass it to LogFish and then read the manager, the Fish object and the preference keys. With a
 * curve multiplier of 1, levels 1, 2 and 3 ask for 11, 13 and 17 XP, and the expected numbers rest
 * on that.
 */
#include "core/FishLogManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace {

using R = FishRarity;

Fish Species(const std::string& name, float curve = 1.0f) {
    Fish fish;
    fish.speciesName = name;
    fish.xpCurveMultiplier = curve;
    // Epic and Legendary are left out, which the relaunch test relies on when it plants an Epic
    // count for a species that cannot have one.
    for (R r : {R::Common, R::Uncommon, R::Rare}) fish.availableRarities.push_back(RarityData{r, "", 10.0, 10, 5});
    return fish;
}

class FishLogTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        fishLog = Launch();
    }
    FishLogManager* Launch() {
        // The fish are members of the fixture and outlive a restart. Without this reset a relaunch
        // test would pass on leftover values even if nothing had been saved.
        for (Fish* f : {&trout, &pike, &pikeGold, &flat}) {
            f->currentLevel = 1;
            f->currentXp = 0;
        }
        auto* manager = engine::World::Instance().CreateObject("FishLog")->AddComponent<FishLogManager>();
        // The species list has to be set before LoadLog, which restores level and XP into these
        // same Fish objects.
        manager->allFish = {&trout, &pike, &pikeGold, &flat};
        manager->LoadLog();
        return manager;
    }
    // Player stats whose only bonus is a catch-XP additive.
    void StatsWithCatchXp(float additive) {
        auto* sm = engine::World::Instance().CreateObject("Skills")->AddComponent<SkillManager>();
        sm->LoadSkillCatalogue(nlohmann::json::array({{{"ID", "xp"},
                                                       {"MaxLevel", 5},
                                                       {"bonusType", "add_fish_catch_experience"},
                                                       {"bonusValue", additive}}}),
                               "test-skills");
        // At skill level 1 the bonus equals the additive passed in.
        sm->skillLevels["xp"] = 1;
        engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    }
    CaughtFish Catch(Fish& species, R rarity, int xp = 10, int amount = 1) {
        RarityData data{rarity, "", 10.0, xp, 5};
        CaughtFish fish(species, data);
        // The size of a catch travels as two flags, so an amount other than 2 or 3 counts as a
        // single fish.
        fish.isDoubleCatch = amount == 2;
        fish.isTripleCatch = amount == 3;
        return fish;
    }

    Fish trout = Species("Trout");
    Fish pike = Species("Pike");
    Fish pikeGold = Species("Pike_Gold");
    Fish flat = Species("Flat Fish", 0.0f);  // a curve multiplier that asks 0 XP per level
    FishLogManager* fishLog = nullptr;
};

TEST_F(FishLogTest, FirstCatchOfASaveIsADoubleRareTrout) {
    std::vector<std::string> events;
    // Both subscriptions are declared after events, so they are destroyed before the vector their
    // handlers write to.
    engine::Subscription updated = fishLog->OnLogUpdated.Add([&] { events.push_back("updated"); });
    engine::Subscription logged =
        FishLogManager::OnFishLoggedWithData.Add([&](const CaughtFish& f) { events.push_back("logged " + f.fishName); });

    fishLog->LogFish(Catch(trout, R::Rare, 10, 2));

    EXPECT_EQ(fishLog->GetCatchCount("Trout", "Rare"), 2);
    EXPECT_EQ(fishLog->TotalGlobalFishCaught(), 2);
    EXPECT_TRUE(fishLog->IsFishNew("Trout"));
    // The order is part of the contract: a listener that receives the fish data can already read
    // the updated log.
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "updated", "logged Trout"}));
    EXPECT_EQ(engine::Prefs::GetInt("FishLog_Trout_Rare"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("TotalGlobalFishCaught"), 2);

    // Once a species has been marked as seen, a later catch must not make it new again, even in a
    // rarity not caught before.
    fishLog->MarkFishAsSeen("Trout", true);
    fishLog->LogFish(Catch(trout, R::Common));
    EXPECT_FALSE(fishLog->IsFishNew("Trout"));
    EXPECT_EQ(fishLog->GetTotalCatchCountForSpecies("Trout"), 3);
}

struct XpCase {
    const char* name;
    float additive;  // catch-XP bonus from the stats; 0: no stats at all
    int xp;          // the rarity's base XP
    int amount;      // 1, 2 or 3 fish
    int expectedLevel;
    int expectedXp;
};

void PrintTo(const XpCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface and not through TestWithParam.
class FishXpTable : public FishLogTest, public ::testing::WithParamInterface<XpCase> {};

TEST_P(FishXpTable, GainsXpAndLevels) {
    const XpCase& c = GetParam();
    if (c.additive != 0.0f) StatsWithCatchXp(c.additive);
    fishLog->LogFish(Catch(trout, R::Common, c.xp, c.amount));
    EXPECT_EQ(trout.currentLevel, c.expectedLevel);
    EXPECT_EQ(trout.currentXp, c.expectedXp);
    EXPECT_EQ(engine::Prefs::GetInt("FishLevel_Trout"), c.expectedLevel);
}

// The multi-catch factor applies to the base XP before the bonus is added: 2 x 10 + 2 = 22, which
// leaves 11 after level 1. Adding the bonus first would give 24 and reach level 3 with nothing
// left.
INSTANTIATE_TEST_SUITE_P(
    Catches, FishXpTable,
    ::testing::Values(XpCase{"two_levels_in_one_catch", 0, 30, 1, 3, 6},  // 11 and 13 leave levels 1 and 2
                      XpCase{"double_catch_counts_twice", 0, 15, 2, 3, 6},
                      XpCase{"triple_catch_counts_thrice", 0, 10, 3, 3, 6},
                      XpCase{"not_quite_a_level", 0, 10, 1, 1, 10},
                      XpCase{"half_rounds_down_to_even", 0.5f, 2, 1, 1, 2},  // 2.5 -> 2
                      XpCase{"half_rounds_up_to_even", 0.5f, 3, 1, 1, 4},    // 3.5 -> 4
                      XpCase{"additive_after_the_multi_catch", 2.0f, 10, 2, 2, 11}),  // 20 + 2 = 22
    [](const ::testing::TestParamInfo<XpCase>& info) { return std::string(info.param.name); });

TEST_F(FishLogTest, TheSpeciesGainsTheXpItsCatchCarriesWithTheCatchXpStatsOnTop) {
    // Base XP 10 and a catch-XP bonus of 2: the fishing loop hands over 12,
    // and the log adds the bonus again on the way to the species.
    StatsWithCatchXp(2.0f);
    struct Case {
        const char* name;
        int amount;
        int gain;  // XP the species gains
        int level, xp;
    };
    for (Case c : {Case{"plain catch", 1, 14, 2, 3},      // 12 + 2; 11 to level 2
                   Case{"double catch", 2, 26, 3, 2}}) {  // 2 x 12 + 2; 11 and 13
        SCOPED_TRACE(c.name);
        // Both cases share the one trout, so the second would otherwise start from the level the
        // first one reached.
        trout.currentLevel = 1;
        trout.currentXp = 0;
        CaughtFish fish = Catch(trout, R::Common, 10, c.amount);
        // This value covers one fish with the bonus and leaves out the multi-catch factor, so it
        // is 12 for the double catch too. GetSpeciesXpGain applies the factor afterwards.
        fish.xpValue = fishLog->GetFinalXPGain(fish);  // what the fishing loop hands over
        EXPECT_EQ(fish.xpValue, 12);
        EXPECT_EQ(fishLog->GetSpeciesXpGain(fish), c.gain);
        fishLog->LogFish(fish);
        EXPECT_EQ(trout.currentLevel, c.level);
        EXPECT_EQ(trout.currentXp, c.xp);
    }
}

TEST_F(FishLogTest, LevelLoopEndsForASpeciesThatNeedsNoXp) {
    // The zero requirement is checked first because the test depends on it: a loop that subtracts
    // 0 XP per level would never end. With a floor of 1 XP, 5 XP buy five levels, from 1 to 6.
    ASSERT_EQ(flat.GetXpForNextLevel(), 0);
    fishLog->LogFish(Catch(flat, R::Common, 5));
    EXPECT_EQ(flat.currentLevel, 6);  // each level takes at least 1 XP
    EXPECT_EQ(flat.currentXp, 0);
}

TEST_F(FishLogTest, PredictionLeavesTheSpeciesAsItWas) {
    FishLogManager::LevelPrediction p = fishLog->PredictLevelUp("Trout", 30.0f);
    EXPECT_EQ(p.newLevel, 3);
    // 30 XP less 11 and 13 leaves 6 of the 17 that level 3 asks for, so the bar is about 35 %
    // full.
    EXPECT_FLOAT_EQ(p.xpFillAmount, 6.0f / 17.0f);
    EXPECT_EQ(trout.currentLevel, 1);
    EXPECT_EQ(trout.currentXp, 0);
    FishLogManager::LevelPrediction none = fishLog->PredictLevelUp("Nobody", 30.0f);
    // An unknown name gives level 0, which no real species has, so a caller can tell it from a
    // prediction.
    EXPECT_EQ(none.newLevel, 0);
    EXPECT_EQ(none.xpFillAmount, 0.0f);
}

TEST_F(FishLogTest, SpeciesNameThatPrefixesAnotherCountsOnlyItsOwn) {
    // The stored key FishLog_Pike_Gold_Common also begins with FishLog_Pike_, so counting by key
    // prefix would credit this catch to Pike.
    fishLog->LogFish(Catch(pikeGold, R::Common));
    EXPECT_EQ(fishLog->GetTotalCatchCountForSpecies("Pike"), 0);
    EXPECT_FALSE(fishLog->HasCaughtSpecies("Pike"));
    EXPECT_EQ(fishLog->GetTotalCatchCountForSpecies("Pike_Gold"), 1);
}

TEST_F(FishLogTest, LifetimeCountersStopAtTheLargestInt) {
    engine::Prefs::SetInt("TotalGlobalFishCaught", INT_MAX - 1);
    engine::Prefs::SetInt("FishLog_Trout_Common", INT_MAX - 1);
    engine::Prefs::SetInt("FishXP_Trout", INT_MAX - 5);
    engine::Prefs::SetInt("FishLevel_Trout", 1000000);
    // The keys were written behind the manager's back, so the log has to be loaded again before
    // they take effect.
    fishLog->LoadLog();
    // Three fish on top of INT_MAX - 1 would wrap to a negative number. The counters stop at
    // INT_MAX instead, while the XP, which would overflow as well, is turned into levels.
    fishLog->LogFish(Catch(trout, R::Common, 100, 3));
    EXPECT_EQ(fishLog->TotalGlobalFishCaught(), INT_MAX);
    EXPECT_EQ(fishLog->GetCatchCount("Trout", "Common"), INT_MAX);
    EXPECT_GE(trout.currentXp, 0);
    EXPECT_GT(trout.currentLevel, 1000000);
}

TEST_F(FishLogTest, UnknownSpeciesStillCountsWithoutXp) {
    // This fish is not in allFish. Counts and the new flag go by name and still work, but XP needs
    // a listed species, so the level reads as the default of 1.
    Fish stranger = Species("Stranger");
    fishLog->LogFish(Catch(stranger, R::Rare));
    EXPECT_EQ(fishLog->GetCatchCount("Stranger", "Rare"), 1);
    EXPECT_TRUE(fishLog->IsFishNew("Stranger"));
    EXPECT_EQ(stranger.currentXp, 0);
    EXPECT_EQ(fishLog->GetFishLevel("Stranger"), 1);
}

TEST_F(FishLogTest, LogSurvivesARelaunchAndReset) {
    fishLog->LogFish(Catch(trout, R::Uncommon, 30, 1));
    engine::Prefs::SetInt("FishLog_Trout_Epic", 3);  // Trout never comes in Epic
    // The planted Epic key is saved before the restart, so the count of 0 below means that it was
    // ignored and not merely lost.
    engine::Prefs::Save();
    Restart();
    // Launch builds a new manager, and the pointer has to move to it before the checks.
    fishLog = Launch();
    EXPECT_EQ(fishLog->GetCatchCount("Trout", "Uncommon"), 1);
    EXPECT_EQ(fishLog->GetCatchCount("Trout", "Epic"), 0);
    EXPECT_EQ(fishLog->GetFishLevel("Trout"), 3);
    EXPECT_EQ(fishLog->GetFishXP("Trout"), 6);
    EXPECT_TRUE(fishLog->HasAnyNewFish());

    fishLog->ResetLog();
    EXPECT_EQ(fishLog->GetTotalCatchCountForSpecies("Trout"), 0);
    EXPECT_EQ(fishLog->TotalGlobalFishCaught(), 0);
    EXPECT_EQ(trout.currentLevel, 1);
    // The default of -1 tells a stored zero from a missing key: the reset writes the 0 to the
    // preferences as well as clearing memory.
    EXPECT_EQ(engine::Prefs::GetInt("FishXP_Trout", -1), 0);
    EXPECT_TRUE(fishLog->IsFishNew("Trout"));  // the new flags are the new game's business
}

TEST_F(FishLogTest, MarkingASeenSpeciesWritesAndRaisesNothing) {
    int raised = 0;
    engine::Subscription s = fishLog->OnLogUpdated.Add([&] { ++raised; });
    // Pike was never caught and so is not new. Marking it changes nothing, and a call without a
    // change must neither notify listeners nor create a key.
    fishLog->MarkFishAsSeen("Pike", true);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("FishNew_Pike"));
}

}  // namespace
