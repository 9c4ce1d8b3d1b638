/*
 * Drives the achievement manager through its notify hooks, claims, reloads and resets, and checks
 * the flags, payouts, events and stored preferences that result. Launch builds the managers that
 * goals are measured against, loads the achievements last, and then collects both static events in
 * one list so that their order can be compared. A table of hook cases takes one goal at a time to
 * just short of its threshold and then over it. The remaining tests cover edges such as zero
 * thresholds, rounding, full counters and saves from an older format.
 */
#include "core/AchievementManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CaughtFish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace {

using nlohmann::json;
using R = FishRarity;

// Builds one achievement record in the catalogue's JSON form. With the default reward type "None"
// a claim pays `reward` as gold; a named bonus type applies it to a stat instead.
json Record(const std::string& id, const std::string& type, int value, const std::string& target = "",
            float reward = 0.0f, const std::string& rewardType = "None") {
    return {{"ID", id},
            {"achievementName", "Name of " + id},
            {"requirementType", type},
            {"requirementTarget", target},
            {"requirementValue", value},
            {"rewardValue", reward},
            {"rewardBonusType", rewardType}};
}

// Members are public so the hook table's actions can reach them.
class AchievementManagerTest : public SceneFixture {
public:
    // The two species share Common but differ in their second rarity: Rare for the minnow,
    // Legendary for the eel. The rarity and collection cases rest on that difference.
    void SetUp() override {
        SceneFixture::SetUp();
        minnow.speciesName = "Pebble Fry";
        for (R r : {R::Common, R::Rare}) minnow.availableRarities.push_back(RarityData{r, "", 1.0, 1, 1});
        eel.speciesName = "Glow Eel";
        for (R r : {R::Common, R::Legendary}) eel.availableRarities.push_back(RarityData{r, "", 1.0, 1, 1});
        pond.zoneName = "Quiet Pond";
        // Holds the addresses of the fixture's own fish, the same ones given to the fish log, so
        // catches and zone goals speak of the same species.
        pond.possibleCatches = {{&minnow, 1.0f}, {&eel, 1.0f}};
    }
    // The persistent managers, with these achievement records.
    AchievementManager* Launch(const json& records) {
        events.clear();
        auto& world = engine::World::Instance();
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        // Replaces the zone list with the one test pond, so zone goals do not depend on the real
        // content.
        game->allZones = {&pond};
        skills = world.CreateObject("Skills")->AddComponent<SkillManager>();
        // Skill "a" has two levels and "b" one, so maxing all skills takes three level-ups.
        skills->LoadSkillCatalogue(json::array({{{"ID", "a"}, {"MaxLevel", 2}}, {{"ID", "b"}, {"MaxLevel", 1}}}), "t");
        skills->LoadSkillData();
        fishLog = world.CreateObject("FishLog")->AddComponent<FishLogManager>();
        fishLog->allFish = {&minnow, &eel};
        // Comes after the game, skills and fish log because loading already measures goals: the
        // relaunch test has one complete from the saved fish count.
        manager = world.CreateObject("Achievements")->AddComponent<AchievementManager>();
        // Definitions go in before the saved data, whose flags are stored under each achievement's
        // ID.
        manager->LoadAchievements(records, "test-achievements");
        manager->LoadAchievementData();
        // Subscribed only after loading. The returned subscriptions are kept in members, and a
        // second Launch replaces them with new ones.
        completed = AchievementManager::OnAchievementCompleted.Add(
            [this](const Achievement& a) { events.push_back("completed " + a.ID); });
        claimed = AchievementManager::OnAchievementClaimed.Add(
            [this](const Achievement& a) { events.push_back("claimed " + a.ID); });
        return manager;
    }
    // The rarity lookup is dereferenced unchecked, so pass only a rarity that SetUp gave the
    // species.
    void LogCatch(Fish& species, R rarity) { fishLog->LogFish(CaughtFish(species, *species.GetRarityData(rarity))); }

    Fish minnow, eel;
    ZoneData pond;
    // Null until Launch, which points them at components of objects created in the world; a
    // relaunch overwrites them.
    GameManager* game = nullptr;
    SkillManager* skills = nullptr;
    FishLogManager* fishLog = nullptr;
    AchievementManager* manager = nullptr;
    std::vector<std::string> events;
    engine::Subscription completed, claimed;
};

// One row of the hook table: a goal's type, threshold and target, and the two actions that bring
// its measure up to the threshold. The target is a species, a rarity or a zone name, and stays
// empty for goals that need none.
struct HookCase {
    const char* name;
    const char* type;
    int value;
    const char* target;
    std::function<void(AchievementManagerTest&)> almost;  // leaves the measure just short
    std::function<void(AchievementManagerTest&)> finish;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class AchievementHookTest : public AchievementManagerTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(AchievementHookTest, CompletesWhenItsMeasureReachesTheThreshold) {
    const HookCase& c = GetParam();
    Launch(json::array({Record("goal", c.type, c.value, c.target)}));
    // Refers into the manager's own list, so it holds only as long as that list is not reloaded.
    const Achievement& goal = manager->allAchievements.front();
    c.almost(*this);
    EXPECT_FALSE(manager->IsAchievementCompleted("goal"));
    EXPECT_LT(manager->GetProgress(goal), 1.0f);
    c.finish(*this);
    EXPECT_TRUE(manager->IsAchievementCompleted("goal"));
    // Progress is capped at 1 even past the threshold: the money case ends at 99.9 + 0.2 = 100.1
    // out of 100.
    EXPECT_FLOAT_EQ(manager->GetProgress(goal), 1.0f);
    // Exactly one event is expected, including for cases whose last step calls several hooks.
    EXPECT_EQ(events, std::vector<std::string>{"completed goal"});
    EXPECT_EQ(engine::Prefs::GetInt("Ach_goal_Completed"), 1);
    EXPECT_TRUE(manager->HasUnclaimedAchievements());
}

using F = AchievementManagerTest;
// For goals with a threshold of 1 that a single call completes, where the untouched state is
// already "just short".
auto Nothing = [](F&) {};

// The first actions often slip in input that must not count. The money case adds 99.9 and then
// -50; were the loss subtracted, the final 0.2 could not reach 100. Streak cases break the run
// once, so 1, 0, 1 is still short of 2, and the multi streak then passes through a triple catch,
// which must not break it. The days case needs two day increments for a threshold of 1, as the
// first leaves the measure at 0.
INSTANTIATE_TEST_SUITE_P(
    Hooks, AchievementHookTest,
    ::testing::Values(
        HookCase{"money", "total_money_earned", 100, "", [](F& t) { t.manager->NotifyMoneyEarned(99.9); t.manager->NotifyMoneyEarned(-50); },
                 [](F& t) { t.manager->NotifyMoneyEarned(0.2); }},
        HookCase{"xp", "total_xp_earned", 50, "", [](F& t) { t.manager->NotifyXpEarned(49); t.manager->NotifyXpEarned(-5); },
                 [](F& t) { t.manager->NotifyXpEarned(1); }},
        HookCase{"perfect", "perfect_catches", 2, "", [](F& t) { t.manager->NotifyPerfectCatch(); },
                 [](F& t) { t.manager->NotifyPerfectCatch(); }},
        HookCase{"crits", "critical_clicks", 2, "", [](F& t) { t.manager->NotifyCriticalClick(); },
                 [](F& t) { t.manager->NotifyCriticalClick(); }},
        HookCase{"passive_gold", "passive_income_earned", 10, "", [](F& t) { t.manager->NotifyPassiveIncomeEarned(9); },
                 [](F& t) { t.manager->NotifyPassiveIncomeEarned(1); }},
        HookCase{"passive_fish", "passive_fish_caught", 1, "", Nothing, [](F& t) { t.manager->NotifyPassiveFishCaught(); }},
        HookCase{"energy", "energy_expended", 10, "", [](F& t) { t.manager->NotifyEnergyExpended(5); t.manager->NotifyEnergyExpended(0); },
                 [](F& t) { t.manager->NotifyEnergyExpended(5); }},
        HookCase{"multi", "multi_catches", 2, "", [](F& t) { t.manager->NotifyMultiCatch(); },
                 [](F& t) { t.manager->NotifyMultiCatch(); }},
        HookCase{"triple", "triple_catches", 1, "", Nothing, [](F& t) { t.manager->NotifyTripleCatch(); }},
        HookCase{"one_shot", "one_shot_catch", 1, "", Nothing, [](F& t) { t.manager->NotifyOneShotCatch(); }},
        HookCase{"perfect_streak", "perfect_catch_streak", 2, "",
                 [](F& t) { t.manager->NotifyPerfectCatch(); t.manager->NotifyNonPerfectCatch(); t.manager->NotifyPerfectCatch(); },
                 [](F& t) { t.manager->NotifyPerfectCatch(); }},
        HookCase{"multi_streak", "multi_catch_streak", 2, "",
                 [](F& t) { t.manager->NotifyMultiCatch(); t.manager->NotifyNonMultiCatch(); t.manager->NotifyMultiCatch(); },
                 [](F& t) { t.manager->NotifyTripleCatch(); t.manager->NotifyMultiCatch(); }},
        HookCase{"days", "days_completed", 1, "", [](F& t) { t.game->IncrementDayAndSave(); t.manager->NotifyDayCompleted(); },
                 [](F& t) { t.game->IncrementDayAndSave(); t.manager->NotifyDayCompleted(); }},
        HookCase{"skills", "skills_unlocked", 2, "", [](F& t) { t.skills->LevelUpSkill("a"); },
                 [](F& t) { t.skills->LevelUpSkill("b"); }},
        HookCase{"all_skills", "all_skills_maxed", 1, "", [](F& t) { t.skills->LevelUpSkill("a"); t.skills->LevelUpSkill("b"); },
                 [](F& t) { t.skills->LevelUpSkill("a"); }},
        HookCase{"total_fish", "total_fish_caught", 2, "", [](F& t) { t.LogCatch(t.minnow, R::Common); },
                 [](F& t) { t.LogCatch(t.eel, R::Common); }},
        HookCase{"species", "catch_specific_fish", 2, "Glow Eel", [](F& t) { t.LogCatch(t.eel, R::Common); t.LogCatch(t.minnow, R::Common); },
                 [](F& t) { t.LogCatch(t.eel, R::Legendary); }},
        HookCase{"rarity", "catch_rarity", 2, "Rare", [](F& t) { t.LogCatch(t.minnow, R::Rare); t.LogCatch(t.eel, R::Common); },
                 [](F& t) { t.LogCatch(t.minnow, R::Rare); }},
        HookCase{"zone_any_case", "catch_all_zone_species", 1, "quiet POND", [](F& t) { t.LogCatch(t.minnow, R::Common); },
                 [](F& t) { t.LogCatch(t.eel, R::Common); }},
        // The minnow never comes in Legendary, so it cannot hold the collection back.
        HookCase{"legendary_collection", "legendary_all_species", 1, "", [](F& t) { t.LogCatch(t.eel, R::Common); },
                 [](F& t) { t.LogCatch(t.eel, R::Legendary); }}),
    [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

TEST_F(AchievementManagerTest, ZeroThresholdWaitsForTheFirstCheckingHook) {
    // The measure, 0 clicks, meets the threshold of 0 from the start, so only the moment of
    // checking decides when it completes.
    Launch(json::array({Record("free", "critical_clicks", 0)}));
    manager->RefreshCompletionStatus();
    EXPECT_FALSE(manager->IsAchievementCompleted("free"));
    manager->NotifyNonPerfectCatch();  // does not check
    EXPECT_TRUE(events.empty());
    // The goal counts clicks but completes on the day hook, so a checking hook looks at goals of
    // other types too.
    manager->NotifyDayCompleted();
    EXPECT_EQ(events, std::vector<std::string>{"completed free"});
}

TEST_F(AchievementManagerTest, DaysAndMoneyMeasuresStayInRange) {
    Launch(json::array({Record("days", "days_completed", 5), Record("rich", "total_money_earned", INT_MAX)}));
    EXPECT_EQ(manager->GetCurrentValue(manager->allAchievements[0]), 0);  // day 0, never negative
    // Three billion is beyond INT_MAX (2147483647), and converting it to int unclamped would be
    // undefined, so the measure has to stop at the limit.
    manager->totalMoneyEarned = 3e9;
    EXPECT_EQ(manager->GetCurrentValue(manager->allAchievements[1]), INT_MAX);
    // The total was set directly rather than through NotifyMoneyEarned, so the check has to be
    // asked for.
    manager->CheckAllAchievements();
    EXPECT_TRUE(manager->IsAchievementCompleted("rich"));
}

TEST_F(AchievementManagerTest, ClaimsPayGoldHalfToEvenOrApplyTheStat) {
    // Rewards of 2.5 and 3.5 tell the rounding rules apart: half to even pays 2 and 4, 6 in total,
    // while half up would pay 3 and 4.
    Launch(json::array({Record("two", "critical_clicks", 1, "", 2.5f), Record("four", "critical_clicks", 1, "", 3.5f),
                        Record("zero", "critical_clicks", 1, "", 0.0f),
                        Record("stat", "critical_clicks", 1, "", 1.5f, "mult_fish_value"),
                        Record("later", "critical_clicks", 99, "", 100.0f)}));
    // Made before the claims, since the "stat" claim must show up in its fish value multiplier.
    auto* stats = engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    // One click completes the four goals with threshold 1 and leaves "later" at 1 of 99.
    manager->NotifyCriticalClick();
    events.clear();

    struct Case {
        const char* id;
        double money;  // after the claim
    };
    // The amounts are running totals, so the order matters: 2, then 2 + 4 = 6, then unchanged by
    // the zero reward and by the stat reward.
    for (Case c : {Case{"two", 2.0}, Case{"four", 6.0}, Case{"zero", 6.0}, Case{"stat", 6.0}}) {
        manager->ClaimAchievement(c.id);
        EXPECT_TRUE(manager->IsAchievementClaimed(c.id)) << c.id;
        EXPECT_EQ(game->totalMoney, c.money) << c.id;
        EXPECT_EQ(engine::Prefs::GetInt(std::string("Ach_") + c.id + "_Claimed"), 1);
    }
    EXPECT_FLOAT_EQ(stats->FishValueMultiplier(), 1.5f);
    // Claimed gold also counts as money earned, which is what lets a claim complete a money goal.
    EXPECT_DOUBLE_EQ(manager->totalMoneyEarned, 6.0);

    manager->ClaimAchievement("two");  // a second claim pays nothing
    EXPECT_EQ(game->totalMoney, 6.0);
    manager->ClaimAchievement("later");
    EXPECT_FALSE(manager->IsAchievementClaimed("later"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to claim 'later' but requirement not yet met."));
    // Every completed goal has been claimed by now, and "later" does not count because it is not
    // completed.
    EXPECT_FALSE(manager->HasUnclaimedAchievements());
}

TEST_F(AchievementManagerTest, GoldClaimCompletesAMoneyGoalBeforeItsOwnClaimEvent) {
    Launch(json::array({Record("gift", "critical_clicks", 1, "", 500.0f), Record("rich", "total_money_earned", 500)}));
    manager->NotifyCriticalClick();
    // The claim pays 500, which counts as earned and brings "rich" to its threshold. That
    // completion is raised inside the claim, ahead of the claim's own event, so listeners see it
    // first.
    manager->ClaimAchievement("gift");
    EXPECT_EQ(events, (std::vector<std::string>{"completed gift", "completed rich", "claimed gift"}));
}

TEST_F(AchievementManagerTest, StatisticsAndFlagsSurviveARelaunch) {
    // Each record comes back in a different way: "crit" from its saved flags, "old" from a single
    // older flag, and "caught" by being measured during the load.
    json records = json::array({Record("crit", "critical_clicks", 1, "", 1.0f, "add_click_power"),
                                Record("old", "critical_clicks", 50, "", 2.0f, "mult_fish_value"),
                                Record("caught", "total_fish_caught", 1)});
    Launch(records);
    manager->NotifyMoneyEarned(0.1);
    // Doubles near 1e15 lie 0.125 apart, so the sum keeps a trace of the first 0.1. Saving with
    // too few digits would lose it and fail the exact comparison below.
    manager->NotifyMoneyEarned(1e15);
    manager->NotifyCriticalClick();
    manager->NotifyPerfectCatch();
    manager->NotifyPerfectCatch();
    manager->ClaimAchievement("crit");
    manager->SaveAchievementData();
    double money = manager->totalMoneyEarned;
    engine::Prefs::SetInt("Ach_old_Unlocked", 1);  // an older save's single flag
    engine::Prefs::SetInt("TotalGlobalFishCaught", 4);  // measured at load: "caught" completes then
    // Writes the preferences out before Restart, so the relaunched managers find the two values
    // set by hand as well.
    engine::Prefs::Save();

    Restart();
    Launch(records);
    // Created after the achievements were loaded, yet it must still show the rewards claimed
    // earlier, so they cannot depend on being applied during the load.
    auto* stats = engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    EXPECT_EQ(manager->totalMoneyEarned, money);  // bit for bit
    EXPECT_EQ(manager->criticalClicks, 1);
    EXPECT_EQ(manager->bestPerfectStreak, 2);
    // Only the best streak is carried over; the run of two in progress starts again from 0.
    EXPECT_EQ(manager->currentPerfectStreak, 0);
    EXPECT_TRUE(manager->IsAchievementClaimed("crit"));
    // One click is far below the threshold of 50, so the older flag alone makes this goal
    // completed, and claimed as well.
    EXPECT_TRUE(manager->IsAchievementCompleted("old"));
    EXPECT_TRUE(manager->IsAchievementClaimed("old"));
    EXPECT_TRUE(manager->IsAchievementCompleted("caught"));
    // A goal completed during the load is stored at once, without waiting for a later hook.
    EXPECT_EQ(engine::Prefs::GetInt("Ach_caught_Completed"), 1);
    EXPECT_EQ(game->totalMoney, 0.0);  // the older save's reward applies without gold
    EXPECT_FLOAT_EQ(stats->FishValueMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(stats->ReelInClickPower(), 2.0f);
    EXPECT_TRUE(events.empty());  // loading raises nothing
}

TEST_F(AchievementManagerTest, MoneyStatisticReadsTheOlderKeyAndRejectsGarbage) {
    engine::Prefs::SetInt("AchStat_MoneyEarned", 750);
    Launch(json::array());
    EXPECT_EQ(manager->totalMoneyEarned, 750.0);
    // "NaN" and "Infinity" are included because number parsers may accept them, and either would
    // spoil each later sum. The older key was set to 750 above, yet unreadable text gives 0 and
    // does not fall back to it.
    for (const char* text : {"lots", "NaN", "Infinity"}) {
        engine::Prefs::SetString("AchStat_MoneyEarnedDbl", text);
        manager->LoadAchievementData();
        EXPECT_EQ(manager->totalMoneyEarned, 0.0) << text;
    }
    // Surrounding spaces, a capital E and a signed exponent must all be accepted: 1.5 times 1000
    // is 1500.
    engine::Prefs::SetString("AchStat_MoneyEarnedDbl", " 1.5E+3 ");
    manager->LoadAchievementData();
    EXPECT_EQ(manager->totalMoneyEarned, 1500.0);
}

TEST_F(AchievementManagerTest, CountersStopAtTheLargestInt) {
    // Stored before Launch, which reads the statistics. One counter starts at the limit and the
    // other one below it, so both adding 1 and adding 100 would overflow a plain int sum.
    engine::Prefs::SetInt("AchStat_CritClicks", INT_MAX);
    engine::Prefs::SetInt("AchStat_XpEarned", INT_MAX - 1);
    Launch(json::array());
    manager->NotifyCriticalClick();
    manager->NotifyXpEarned(100);
    EXPECT_EQ(manager->criticalClicks, INT_MAX);
    EXPECT_EQ(manager->totalXpEarned, INT_MAX);
}

TEST_F(AchievementManagerTest, ResetClearsFlagsAndStatistics) {
    Launch(json::array({Record("crit", "critical_clicks", 1, "", 1.0f, "add_click_power")}));
    manager->NotifyCriticalClick();
    manager->ClaimAchievement("crit");
    // Follows a completed and claimed goal, so that both flags and the click counter have
    // something to clear.
    manager->ResetAchievementData();
    EXPECT_FALSE(manager->IsAchievementCompleted("crit"));
    EXPECT_EQ(manager->criticalClicks, 0);
    // The default of -1 tells a stored 0 from a missing key: a reset must write zeros, not merely
    // drop the entries.
    EXPECT_EQ(engine::Prefs::GetInt("Ach_crit_Completed", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Ach_crit_Claimed", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("AchStat_CritClicks", -1), 0);
    EXPECT_TRUE(log.Contains("[AchievementManager] All achievement data reset for new game."));
}

TEST_F(AchievementManagerTest, RecordsWithoutIdAreSkipped) {
    json records = json::array({Record("", "critical_clicks", 1), Record("ok", "critical_clicks", 1)});
    // With no ID to report, the warning identifies the record by its name, so it gets one that is
    // easy to find in the log.
    records[0]["achievementName"] = "Ghost";
    Launch(records);
    // The record without an ID is dropped while the one after it still loads, and the logged total
    // counts only what was kept.
    EXPECT_EQ(manager->allAchievements.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AchievementManager] Achievement 'Ghost' has no ID"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AchievementManager] Loaded 1 achievements."));
}

}  // namespace
