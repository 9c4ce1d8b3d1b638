/*
 * Checks how skill levels and claimed achievement rewards are turned into player stats, and how
 * the rarity filter is changed and stored. StatsWith writes bonuses into a SkillManager and an
 * AchievementManager, then has a new PlayerStats recalculate from them. A table of small cases
 * pins one rule per row, and further tests cover unclaimed rewards, stats without skills, and
 * extreme values that must stay finite and bounded. The filter tests need no skills and work
 * through the component and the prefs.
 */
#include "core/PlayerStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/AchievementManager.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace {

using nlohmann::json;
using T = SkillBonusType;

// One bonus given to a skill or a reward. For the mult kinds the value is a factor such as 1.1 or
// a bare step such as 0.05; for the add kinds it is the amount per level.
struct Bonus {
    T type;
    float value;
    int level;  // skills only; rewards apply once
};

// One row of the table: the bonuses to apply, the stat to read and the value it should have.
struct StatCase {
    const char* name;
    std::vector<Bonus> skills;
    std::vector<Bonus> claimedRewards;
    // Returns float for whole-number and on/off stats too, so that one table can hold them all.
    std::function<float(const PlayerStats&)> stat;
    float expected;
};

// GoogleTest finds this by its name and prints the case name in a failure instead of the raw bytes
// of the struct.
void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

// Builds its managers in the world on demand, so a test that calls StatsWith twice has to shut
// down and boot in between.
class PlayerStatsTest : public SceneFixture {
protected:
    // A skill catalogue and claimed achievement rewards made of the given bonuses.
    PlayerStats* StatsWith(const std::vector<Bonus>& skills, const std::vector<Bonus>& claimed,
                           const std::vector<Bonus>& unclaimed = {}) {
        auto& world = engine::World::Instance();
        auto* sm = world.CreateObject("SkillManager")->AddComponent<SkillManager>();
        // Without any skill record the stats stay at their bases and no reward applies.
        json skillRecords = json::array({{{"ID", "root"}, {"bonusType", "init_skill"}}});
        // IDs are numbered by position, so two bonuses of the same type become two separate
        // skills. The type goes in by name, as in real content, which also exercises the parsing
        // of that name.
        for (std::size_t i = 0; i < skills.size(); ++i)
            skillRecords.push_back({{"ID", "skill" + std::to_string(i)},
                                    {"MaxLevel", 100},
                                    {"bonusType", std::string(SkillBonusTypeName(skills[i].type))},
                                    {"bonusValue", skills[i].value}});
        sm->LoadSkillCatalogue(skillRecords, "test-skills");
        sm->LoadSkillData();
        // Levels are written straight into the map, after the load so that it cannot replace them.
        // This passes by price, prerequisites and MaxLevel, which is how a test can use level
        // 2147483647 with a MaxLevel of 100.
        for (std::size_t i = 0; i < skills.size(); ++i) sm->skillLevels["skill" + std::to_string(i)] = skills[i].level;

        auto* am = world.CreateObject("AchievementManager")->AddComponent<AchievementManager>();
        json achievementRecords = json::array();
        // The prefix keeps claimed and unclaimed IDs apart. The requirement of 1000 days is far
        // from met in a test, so the states set by hand below decide which rewards count.
        auto addRewards = [&](const std::vector<Bonus>& rewards, const char* prefix) {
            for (std::size_t i = 0; i < rewards.size(); ++i)
                achievementRecords.push_back({{"ID", prefix + std::to_string(i)},
                                              {"requirementType", "days_completed"},
                                              {"requirementValue", 1000},
                                              {"rewardBonusType", std::string(SkillBonusTypeName(rewards[i].type))},
                                              {"rewardValue", rewards[i].value}});
        };
        addRewards(claimed, "claimed");
        addRewards(unclaimed, "done");
        am->LoadAchievements(achievementRecords, "test-achievements");
        am->LoadAchievementData();
        // A reward that counts is both completed and claimed. The unclaimed ones below are marked
        // completed and no more, which isolates the claim as the condition.
        for (std::size_t i = 0; i < claimed.size(); ++i) {
            am->completedState["claimed" + std::to_string(i)] = true;
            am->claimedState["claimed" + std::to_string(i)] = true;
        }
        for (std::size_t i = 0; i < unclaimed.size(); ++i) am->completedState["done" + std::to_string(i)] = true;

        // Created last and recalculated explicitly, so the result reflects the levels and claims
        // just written and depends on no frame or event.
        auto* stats = world.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
        stats->RecalculateAllStats();
        return stats;
    }
};

// Runs the fixture once for each row of the table.
class StatTable : public PlayerStatsTest, public ::testing::WithParamInterface<StatCase> {};

// The tolerance absorbs rounding in sums of float steps such as 3 x 0.1.
TEST_P(StatTable, RecalculatesFromSkillsAndClaimedRewards) {
    const StatCase& c = GetParam();
    PlayerStats* stats = StatsWith(c.skills, c.claimedRewards);
    EXPECT_NEAR(c.stat(*stats), c.expected, 1e-5f);
}

// Wraps a getter without arguments for the table. Getters that take a zone level, and rows that
// combine two stats, write their own lambda.
#define STAT(getter) [](const PlayerStats& s) { return static_cast<float>(s.getter()); }

// Factors add their steps instead of compounding: 1.1 at level 3 gives 1 + 3 x 0.1 = 1.3, not
// 1.331, and two 1.5 rewards give 2.0. Cost factors fall the same way to a floor of 0.1, and the
// all-costs factor is applied after that floor, so 0.1 x 0.95 = 0.095 is right. Flat bonuses join
// the base before the multiplier: (1 + 4) x 1.5 = 7.5 click power. Rounding differs by stat: a
// crit chance of 7.5 becomes 7, while a passive strength of 2.6 becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, StatTable,
    ::testing::Values(
        StatCase{"factor_steps_add_up", {{T::mult_fish_value, 1.1f, 3}}, {}, STAT(FishValueMultiplier), 1.3f},
        StatCase{"small_factor_is_its_own_step", {{T::mult_fish_value, 0.05f, 2}}, {}, STAT(FishValueMultiplier), 1.1f},
        StatCase{"cost_factor_falls", {{T::mult_skill_cost, 0.9f, 3}}, {}, STAT(SkillCostMultiplier), 0.7f},
        StatCase{"cost_factor_floor", {{T::mult_skill_cost, 0.9f, 10}}, {}, STAT(SkillCostMultiplier), 0.1f},
        StatCase{"all_costs_scale_skill_costs",
                 {{T::mult_skill_cost, 0.9f, 10}, {T::mult_all_costs, 0.95f, 1}}, {}, STAT(SkillCostMultiplier), 0.095f},
        StatCase{"all_costs_scale_zone_costs", {{T::mult_all_costs, 0.95f, 1}, {T::mult_pond_unlock_cost, 0.9f, 2}}, {},
                 STAT(PondUnlockCostMultiplier), 0.95f * 0.8f},
        StatCase{"clicks_required_is_a_cost_kind", {{T::mult_clicks_required, 0.95f, 5}}, {},
                 STAT(ClicksRequiredMultiplier), 0.75f},
        StatCase{"crit_chance_whole_points", {{T::add_crit_click_chance, 2.5f, 3}}, {}, STAT(CritClickChance), 7.0f},
        StatCase{"crit_power_adds", {{T::add_crit_click_mult, 0.25f, 2}}, {}, STAT(CritClickMultiplier), 2.5f},
        StatCase{"click_power", {{T::add_click_power, 1.0f, 4}, {T::mult_click_power, 1.1f, 5}}, {},
                 STAT(ReelInClickPower), 7.5f},
        StatCase{"click_power_factor_exposed", {{T::mult_click_power, 1.1f, 5}}, {}, STAT(ClickPowerMultiplier), 1.5f},
        StatCase{"passive_strength_never_below_one", {{T::add_passive_click_strength, -5.0f, 1}}, {},
                 STAT(PassiveClickStrength), 1.0f},
        StatCase{"passive_strength_rounds_up",
                 {{T::add_passive_click_strength, 1.0f, 1}, {T::mult_passive_click_strength, 1.3f, 1}}, {},
                 STAT(PassiveClickStrength), 3.0f},  // ceil(1.3 x 2)
        StatCase{"passive_clicks_whole", {{T::add_passive_clicks, 1.9f, 1}}, {}, STAT(PassiveClicks), 1.0f},
        StatCase{"passive_clicks_not_negative", {{T::add_passive_clicks, -3.0f, 1}}, {}, STAT(PassiveClicks), 0.0f},
        StatCase{"passive_speed_floor", {{T::add_passive_click_speed, -2.0f, 1}}, {}, STAT(PassiveClickSpeed), 0.1f},
        StatCase{"reaction_time", {{T::add_reaction_time, 0.05f, 6}}, {}, STAT(ReactionTime), 1.0f},
        StatCase{"bobber_synergy_feeds_auto_hook", {{T::add_bobber_synergy, 2.0f, 3}, {T::add_auto_hook_chance, 3.0f, 1}},
                 {}, STAT(AutoHookChance), 9.0f},
        StatCase{"bobber_synergy_feeds_double_catch", {{T::add_bobber_synergy, 2.0f, 3}}, {}, STAT(DoubleCatchChance), 6.0f},
        StatCase{"bobber_reward_feeds_nothing", {}, {{T::add_bobber_synergy, 5.0f, 1}}, STAT(DoubleCatchChance), 0.0f},
        StatCase{"triple_catch", {{T::add_triple_catch_chance, 1.0f, 3}}, {{T::add_triple_catch_chance, 1.0f, 1}},
                 STAT(TripleCatchChance), 4.0f},
        StatCase{"reel_time_from_both_kinds", {{T::add_clicking_time, 0.5f, 2}, {T::add_catch_time, 0.5f, 1}}, {},
                 STAT(ReelInTimeLimit), 4.5f},
        StatCase{"max_reel_duration_from_both_kinds", {{T::add_clicking_time, 0.5f, 2}, {T::add_catch_time, 0.5f, 1}}, {},
                 STAT(MaxReelInDuration), 11.5f},
        StatCase{"sponsorship_product", {{T::add_sponsorship_bonus, 2.0f, 5}, {T::mult_sponsorship_bonus, 1.1f, 2}}, {},
                 STAT(SponsorShipBonus), 12.0f},
        StatCase{"passive_income_additive", {{T::add_passive_income, 0.05f, 8}}, {}, STAT(PassiveIncomeAdditive), 0.4f},
        StatCase{"one_income_reward", {}, {{T::mult_passive_income, 1.5f, 1}}, STAT(PassiveIncomeMultiplier), 1.5f},
        StatCase{"two_income_rewards", {}, {{T::mult_passive_income, 1.5f, 1}, {T::mult_passive_income, 1.5f, 1}},
                 STAT(PassiveIncomeMultiplier), 2.0f},
        StatCase{"experience_factors", {{T::mult_experience_gain, 1.1f, 2}, {T::mult_fish_catch_experience, 0.25f, 1}},
                 {}, [](const PlayerStats& s) { return s.ExperienceGainMultiplier() * s.FishCatchExperienceMultiplier(); },
                 1.2f * 1.25f},
        StatCase{"zone_synergy", {{T::mult_fish_value_based_on_zone_level, 0.02f, 5}}, {},
                 [](const PlayerStats& s) { return s.GetFishValueZoneSynergyMultiplier(3); }, 1.3f},
        StatCase{"rare_synergy", {{T::mult_rare_chance_based_on_zone_level, 0.01f, 2}}, {},
                 [](const PlayerStats& s) { return s.GetRareChanceZoneSynergyMultiplier(10); }, 1.2f},
        StatCase{"tier3_alone", {{T::enable_tracker_tier3, 1.0f, 1}}, {}, STAT(FishTrackerTier), 3.0f},
        StatCase{"tier_adds_past_the_switches", {{T::enable_tracker_tier3, 1.0f, 1}, {T::add_fish_tracker_tier, 4.0f, 1}},
                 {}, STAT(FishTrackerTier), 5.0f},
        StatCase{"tier_switch_from_a_reward", {}, {{T::enable_tracker_tier2, 1.0f, 1}}, STAT(FishTrackerTier), 2.0f},
        StatCase{"hold_to_reel_from_a_skill", {{T::enable_hold_to_reel, 1.0f, 1}}, {}, STAT(IsHoldToReelEnabled), 1.0f},
        StatCase{"hold_to_reel_not_from_a_reward", {}, {{T::enable_hold_to_reel, 1.0f, 1}}, STAT(IsHoldToReelEnabled),
                 0.0f},
        StatCase{"perfect_window", {{T::add_perfect_catch_time, 0.03f, 2}, {T::add_perfect_start_progress, 0.05f, 2}}, {},
                 [](const PlayerStats& s) { return s.PerfectCatchTimeWindow() + s.PerfectStartProgressBonus(); },
                 0.06f + 0.2f},
        StatCase{"unbought_skill_counts_nothing", {{T::mult_fish_value, 2.0f, 0}}, {}, STAT(FishValueMultiplier), 1.0f},
        StatCase{"energy_is_fixed", {{T::add_click_power, 1.0f, 1}}, {},
                 [](const PlayerStats& s) { return static_cast<float>(s.MaxEnergy() * 100 + s.EnergyCostPerCast()); },
                 1105.0f}),
    [](const ::testing::TestParamInfo<StatCase>& info) { return std::string(info.param.name); });

#undef STAT

// The reward is completed but not claimed. If it counted, the multiplier would be 2 instead of 1.
TEST_F(PlayerStatsTest, AnUnclaimedRewardAppliesNothing) {
    PlayerStats* stats = StatsWith({}, {}, {{T::mult_fish_value, 2.0f, 1}});
    EXPECT_FLOAT_EQ(stats->FishValueMultiplier(), 1.0f);
}

// The bases must hold both in a bare object outside the world and in a component with no
// SkillManager to read from, because other code may ask for a stat before the first recalculation.
TEST_F(PlayerStatsTest, StatsAreSoundBeforeTheFirstRecalculationAndWithoutSkills) {
    PlayerStats unattached;  // never woken
    EXPECT_EQ(unattached.MaxEnergy(), 11);
    EXPECT_EQ(unattached.EnergyCostPerCast(), 5);
    EXPECT_FLOAT_EQ(unattached.SkillCostMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(unattached.ReelInTimeLimit(), 3.0f);
    EXPECT_EQ(unattached.FishTrackerTier(), 1);

    auto* stats = engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    EXPECT_EQ(stats->MaxEnergy(), 11);
    EXPECT_FLOAT_EQ(stats->ReelInClickPower(), 1.0f);
    EXPECT_FLOAT_EQ(stats->FishValueMultiplier(), 1.0f);
}

TEST_F(PlayerStatsTest, ExtremeLevelsAndBonusesStillGiveFiniteBoundedStats) {
    // Every bonus kind at once, so a single case covers every derived stat.
    auto everyKind = [](float value, int level) {
        std::vector<Bonus> bonuses;
        for (int t = 1; t < kSkillBonusTypeCount; ++t) bonuses.push_back({static_cast<T>(t), value, level});
        return bonuses;
    };
    // Skills and rewards are separate lists because they are summed separately and can overflow in
    // different ways.
    struct Case {
        const char* name;
        std::vector<Bonus> skills;
        std::vector<Bonus> rewards;
    };
    // Float ends near 3.4e38, so 3e38 is still finite, but times a large level it is infinite in
    // float, as is the sum of two such rewards. The fifth case sets a positive infinite total
    // against a negative one: adding those in float gives NaN, which an ordinary clamp may let
    // through.
    const Case cases[] = {
        {"a small bonus at level 2^31-1", everyKind(0.1f, 2147483647), {}},
        {"the largest float bonus", everyKind(3e38f, 1), {}},
        {"the most negative float bonus", everyKind(-3e38f, 1), {}},
        {"the largest bonus at the largest level", everyKind(3e38f, 2147483647), {}},
        {"opposite infinite totals of one kind", {{T::add_reaction_time, 3e38f, 2147483647}},
         {{T::add_reaction_time, -3e38f, 1}, {T::add_reaction_time, -3e38f, 1}}},
        {"the largest float as achievement rewards", {}, everyKind(3e38f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStats* stats = StatsWith(c.skills, c.rewards);
        // This list is written by hand, so a new float getter has to be added to be covered. The
        // last entry multiplies by the highest zone level, because a stat that is finite alone
        // could still overflow there.
        const float floats[] = {
            stats->ReelInClickPower(),        stats->ReactionTime(),          stats->ClicksRequiredMultiplier(),
            stats->CritClickChance(),         stats->CritClickMultiplier(),   stats->PassiveClickSpeed(),
            stats->RareFishChanceMultiplier(), stats->FishValueMultiplier(),  stats->PondUnlockCostMultiplier(),
            stats->SkillCostMultiplier(),     stats->AutoHookChance(),        stats->DoubleCatchChance(),
            stats->TripleCatchChance(),       stats->FishValueZoneSynergyBonus(), stats->RareChanceZoneSynergyBonus(),
            stats->FishCatchExperienceAdditive(), stats->FishCatchExperienceMultiplier(),
            stats->PondExperienceAdditive(),  stats->PondExperienceMultiplier(), stats->ExperienceGainMultiplier(),
            stats->FasterCatchingBonus(),     stats->PerfectCatchTimeWindow(), stats->PerfectStartProgressBonus(),
            stats->SponsorShipBonus(),        stats->PassiveIncomeAdditive(), stats->PassiveIncomeMultiplier(),
            stats->ReelInTimeLimit(),         stats->HoldClickRate(),         stats->TimePerCrit(),
            stats->MaxReelInDuration(),       stats->PerfectCatchTimeRefund(), stats->TrackerPulseSpeedBonus(),
            stats->GetFishValueZoneSynergyMultiplier(ZoneData::LevelCap),
        };
        for (float f : floats) EXPECT_TRUE(std::isfinite(f)) << f;
        // Stats measured in seconds need a tighter rule than being finite: their size may not
        // exceed StatSecondsLimit in either direction.
        for (float seconds : {stats->ReactionTime(), stats->ReelInTimeLimit(), stats->MaxReelInDuration(),
                              stats->TimePerCrit(), stats->PerfectCatchTimeWindow(), stats->PerfectCatchTimeRefund(),
                              stats->FasterCatchingBonus()})
            EXPECT_LE(std::fabs(seconds), PlayerStats::StatSecondsLimit);
        // These are whole numbers. Converting an infinite or too large float to int is undefined
        // in C++, so the limits have to be applied before the conversion.
        EXPECT_GE(stats->PassiveClicks(), 0);
        EXPECT_GE(stats->PassiveClickStrength(), 1);
        // Gives the next case a new world, since StatsWith creates its managers and stats again.
        Shutdown();
        Boot();
    }
}

// At least one rarity has to stay enabled. Four are switched off in turn, which leaves Common as
// the last, and switching that off must be refused.
TEST_F(PlayerStatsTest, RarityFilterRefusesToDisableTheLastRarity) {
    auto* stats = engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    int raised = 0;
    // The subscription is kept in a variable so that the handler stays connected while the changes
    // are made.
    engine::Subscription s = PlayerStats::OnRarityFilterChanged.Add([&] { ++raised; });
    for (FishRarity r : {FishRarity::Uncommon, FishRarity::Rare, FishRarity::Epic, FishRarity::Legendary})
        EXPECT_TRUE(stats->SetRarityEnabled(r, false));
    EXPECT_EQ(raised, 4);
    // A refusal returns false, changes nothing and raises no event; the count is still 4 further
    // down.
    EXPECT_FALSE(stats->SetRarityEnabled(FishRarity::Common, false));
    EXPECT_TRUE(stats->IsRarityEnabled(FishRarity::Common));
    // The result says whether the rarity is now in the requested state, not whether it changed. So
    // a repeated request returns true but raises no event.
    EXPECT_TRUE(stats->SetRarityEnabled(FishRarity::Common, true));  // already enabled: no change
    EXPECT_TRUE(stats->SetRarityEnabled(FishRarity::Epic, false));   // already disabled: no change
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(engine::Prefs::GetString("DisabledRarities"), "Uncommon,Rare,Epic,Legendary");
    // Enabling a rarity takes its name out of the stored list at once and leaves the others in
    // order.
    EXPECT_TRUE(stats->SetRarityEnabled(FishRarity::Rare, true));
    EXPECT_EQ(engine::Prefs::GetString("DisabledRarities"), "Uncommon,Epic,Legendary");
}

// Spaces around a name are trimmed, and empty entries and unknown names such as Golden are
// dropped, so a damaged list still yields the one real rarity in it.
TEST_F(PlayerStatsTest, StoredFilterKeepsOnlyRealRarityNames) {
    // Stored before the component is added, because the filter is read from the prefs when the
    // component starts.
    engine::Prefs::SetString("DisabledRarities", " Epic ,,Golden, ");
    auto* stats = engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    EXPECT_EQ(stats->DisabledRarities(), std::set<FishRarity>{FishRarity::Epic});
}

}  // namespace
