// The developer settings record (jump target, checkpoints, the debug switch
// and its reload after a failed read), the overlays' text formats, and the
// developer checks of the catch-timing skills and of the rarity shift.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DropChanceManager.h"
#include "core/Fish.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "devtools/DebugOverlayUI.h"
#include "devtools/FPSCounterTMP.h"
#include "devtools/NewSkillEffectsTest.h"
#include "devtools/QuavSettings.h"
#include "devtools/RarityTester.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/object/World.h"
#include "engine/text/NumberFormat.h"
#include "tests/support/SceneFixture.h"

namespace {

using R = FishRarity;

// Flags are indexed by the numeric value of GameLevel, so the order in which the levels are listed
// here has no effect.
QuavSettings WithFlags(std::initializer_list<GameLevel> levels) {
    QuavSettings settings;
    for (GameLevel level : levels) settings.jumpFlags[static_cast<std::size_t>(level)] = true;
    return settings;
}

TEST(QuavSettingsTest, TheFirstSetFlagInZoneOrderIsTheJumpTarget) {
    struct Case {
        std::initializer_list<GameLevel> flags;
        bool found;
        CheckpointIdentifier checkpoint;
        GameLevel level;
    };
    // The first case names CaveLevel before ForestLake and still expects ForestLake: zone order
    // decides, not the order of setting. The last case has no flags and expects defined outputs
    // along with the false result.
    const Case cases[] = {
        {{GameLevel::CaveLevel, GameLevel::ForestLake}, true, CheckpointIdentifier::ForestLakeStart, GameLevel::ForestLake},
        {{GameLevel::OceanTrench}, true, CheckpointIdentifier::OceanTrenchStart, GameLevel::OceanTrench},
        {{GameLevel::StarterPond, GameLevel::OceanTrench}, true, CheckpointIdentifier::StarterPondStart,
         GameLevel::StarterPond},
        {{}, false, CheckpointIdentifier::None, GameLevel::StarterPond},
    };
    for (const Case& c : cases) {
        QuavSettings settings = WithFlags(c.flags);
        // Both outputs start at IcePond values that no case expects, so a call that left them
        // untouched would fail the comparisons.
        CheckpointIdentifier checkpoint = CheckpointIdentifier::IcePondStart;
        GameLevel level = GameLevel::IcePond;
        EXPECT_EQ(settings.GetJumpTarget(checkpoint, level), c.found);
        EXPECT_EQ(checkpoint, c.checkpoint) << CheckpointIdentifierName(checkpoint);
        EXPECT_EQ(level, c.level) << GameLevelName(level);
    }
    // Pins the enum numbers, so that inserting or reordering a zone is noticed. For this zone the
    // checkpoint number is one above the level number, 14 against 13, so the two cannot be cast
    // into each other.
    EXPECT_EQ(static_cast<int>(CheckpointIdentifier::OceanTrenchStart), 14);
    EXPECT_EQ(static_cast<int>(GameLevel::OceanTrench), 13);

    QuavSettings settings = WithFlags({GameLevel::IcePond, GameLevel::IslandLevel});
    settings.ClearAllCheckpoints();
    CheckpointIdentifier checkpoint;
    GameLevel level;
    EXPECT_FALSE(settings.GetJumpTarget(checkpoint, level));
}

TEST(QuavSettingsTest, RecordFieldsReadByName) {
    // The zone fields are matched to jump flags by name. "openOcean" is present but false and must
    // not count as set, which leaves the lighthouse as the target.
    QuavSettings settings =
        QuavSettings::FromJson({{"debugLogging", true}, {"lighthouseLevel", true}, {"openOcean", false}});
    EXPECT_TRUE(settings.debugLogging);
    CheckpointIdentifier checkpoint;
    GameLevel level;
    ASSERT_TRUE(settings.GetJumpTarget(checkpoint, level));
    EXPECT_EQ(checkpoint, CheckpointIdentifier::LighthouseLevelStart);
    EXPECT_EQ(CheckpointIdentifierName(checkpoint), "LighthouseLevelStart");
}

class QuavSettingsPackTest : public SceneFixture {};

TEST_F(QuavSettingsPackTest, DebugFollowsTheBuildOrThePacksSwitch) {
    engine::Application::Instance().SetDevelopmentBuild(false);
    QuavSettings* settings = QuavSettings::Instance();
    ASSERT_NE(settings, nullptr);  // the game's pack ships the record, every switch off
    EXPECT_FALSE(settings->debugLogging);
    CheckpointIdentifier checkpoint;
    GameLevel level;
    EXPECT_FALSE(settings->GetJumpTarget(checkpoint, level));
    EXPECT_FALSE(QuavSettings::IsDebug());  // a release build with debugLogging off
    // Either switch alone is enough for IsDebug. The record's switch is tried here with the build
    // flag off, then put back so that the final check rests on the build flag alone.
    settings->debugLogging = true;
    EXPECT_TRUE(QuavSettings::IsDebug());
    settings->debugLogging = false;
    engine::Application::Instance().SetDevelopmentBuild(true);
    EXPECT_TRUE(QuavSettings::IsDebug());
}

TEST_F(QuavSettingsPackTest, AMissingRecordIsLookedForAgainOnTheNextUse) {
    TempDir pack;
    // The content directory has to be changed before Restart, so that the new engine starts on the
    // empty pack.
    contentDir = pack.Path();
    Restart();
    EXPECT_EQ(QuavSettings::Instance(), nullptr);
    // IsDebug has to cope with a null record and answers false here.
    EXPECT_FALSE(QuavSettings::IsDebug());
    std::ofstream(pack.Path() + "/QuavSettings.json") << R"({"debugLogging": true, "icePond": true})";
    // The file appeared after the failed lookup, so the content cache is emptied before asking
    // again. QuavSettings itself must not hold on to the earlier null, or the next line would
    // fail.
    E().Content().ClearCache();
    ASSERT_NE(QuavSettings::Instance(), nullptr);
    EXPECT_TRUE(QuavSettings::IsDebug());
    EXPECT_TRUE(QuavSettings::Instance()->jumpFlags[static_cast<std::size_t>(GameLevel::IcePond)]);
}

TEST(DebugOverlayFormatTest, PlayTimeCutsToWholeSecondsAndShowsHoursFromTheFirstHour) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 307 s is 5 * 60 + 7, hence "5:07" with padded seconds. 3599.5 is cut, not rounded, and so
    // stays below the hour. The last value is 108061 s = 30 h 1 min 1 s: hours run on past 24
    // instead of turning into days.
    for (const Case& c : {Case{0.0, "0:00"}, Case{59.9, "0:59"}, Case{307.0, "5:07"}, Case{3599.5, "59:59"},
                          Case{3600.0, "1:00:00"}, Case{3723.0, "1:02:03"}, Case{36000.0 * 3 + 61.0, "30:01:01"}})
        EXPECT_EQ(DebugOverlayUI::FormatPlayTime(c.seconds), c.text) << c.seconds;
}

TEST(DebugOverlayFormatTest, FrameRateRoundsHalvesToEven) {
    struct Case {
        float rate;
        const char* text;
    };
    // 62.5 and 63.5 both lie halfway and go to the even neighbours 62 and 64; rounding halves up
    // would show 63 for the first.
    for (const Case& c : {Case{62.5f, "FPS: 62"}, Case{63.5f, "FPS: 64"}, Case{62.4f, "FPS: 62"}, Case{59.6f, "FPS: 60"},
                          Case{0.0f, "FPS: 0"}})
        EXPECT_EQ(FPSCounterTMP::FormatRate(c.rate), c.text) << c.rate;
}

class FPSCounterTest : public SceneFixture {};

TEST_F(FPSCounterTest, ThirtyOneFramesInHalfASecondRead62AndStartAFreshCount) {
    auto* counter = engine::World::Instance().CreateObject("FPS")->AddComponent<FPSCounterTMP>();
    ASSERT_EQ(FPSCounterTMP::Instance(), counter);
    // The count is put back to a known start, and the text is emptied so that the check after 30
    // frames can tell that no reading has been written yet.
    counter->timer = 0.0f;
    counter->frames = 0;
    counter->text.clear();
    // 1/64 and 1/32 are exact in binary, so the sum 30/64 + 2/64 reaches 0.5 without rounding
    // error. The reading is then 31 / 0.5 = 62.
    for (int i = 0; i < 30; ++i) counter->CountFrame(1.0f / 64.0f);  // 0.46875 s
    EXPECT_EQ(counter->text, "");
    counter->CountFrame(1.0f / 32.0f);  // 0.5 s exactly, 31 frames
    EXPECT_EQ(counter->text, "FPS: 62");
    EXPECT_EQ(counter->frames, 0);
    EXPECT_EQ(counter->timer, 0.0f);
    // A second counter leaves the first one live.
    engine::World::Instance().CreateObject("FPS 2")->AddComponent<FPSCounterTMP>();
    EXPECT_EQ(FPSCounterTMP::Instance(), counter);
}

class DeveloperChecksTest : public SceneFixture {
protected:
    // Player stats with one level of each catch-timing skill.
    PlayerStats* StatsWithTimingSkills() {
        // The records carry just an id and a bonus, since prices and prerequisites play no part
        // here; the loader has to accept the missing fields.
        auto* skills = engine::World::Instance().CreateObject("Skills")->AddComponent<SkillManager>();
        skills->LoadSkillCatalogue(nlohmann::json::array({
                                       {{"ID", "fast"}, {"bonusType", "add_faster_catching"}, {"bonusValue", 0.5}},
                                       {{"ID", "window"}, {"bonusType", "add_perfect_catch_time"}, {"bonusValue", 0.25}},
                                       {{"ID", "start"}, {"bonusType", "add_perfect_start_progress"}, {"bonusValue", 0.125}},
                                   }),
                                   "test-skills");
        // Levels are set before PlayerStats is created, so the bonuses are already there when the
        // stats come into being.
        for (const char* id : {"fast", "window", "start"}) skills->skillLevels[id] = 1;
        return engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
    }
};

TEST_F(DeveloperChecksTest, SkillEffectsRaiseTheTimingStatsFromTheirBases) {
    // With no PlayerStats in the world the check must warn and still run to its closing line, not
    // stop halfway.
    NewSkillEffectsTest::TestNewSkillEffectTypes();  // no player stats yet
    EXPECT_TRUE(log.Contains("[NewSkillEffectsTest] ✓ New enum values exist: add_faster_catching, "
                             "add_perfect_catch_time, add_perfect_start_progress"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[NewSkillEffectsTest] PlayerStats.Instance is null - cannot test properties"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[NewSkillEffectsTest] PlayerStats.Instance is null - cannot test skill calculations"));
    EXPECT_TRUE(log.Contains("[NewSkillEffectsTest] ===== ALL TESTS COMPLETED ====="));

    PlayerStats* stats = StatsWithTimingSkills();
    stats->baseFasterCatching = 0.25f;
    stats->basePerfectCatchTime = 0.5f;
    // The bases are plain fields written from outside, so the derived values are recalculated
    // explicitly: 0.25 + 0.5 and 0.5 + 0.25 both give 0.75.
    stats->RecalculateAllStats();
    // Each derived value is its base plus the skill's bonus.
    EXPECT_FLOAT_EQ(stats->FasterCatchingBonus(), 0.75f);
    EXPECT_FLOAT_EQ(stats->PerfectCatchTimeWindow(), 0.75f);
    // This base keeps its own value, shown in the log lines below as 0.1, which makes 0.1 + 0.125
    // = 0.225.
    EXPECT_FLOAT_EQ(stats->PerfectStartProgressBonus(), stats->basePerfectStartProgress + 0.125f);
    // Emptied so that lines from the first run cannot satisfy the checks on the second.
    log.Clear();
    NewSkillEffectsTest::TestNewSkillEffectTypes();
    const std::vector<std::string> lines = {
        "[NewSkillEffectsTest] ✓ Base values accessible:",
        "  - baseFasterCatching: 0.25",
        "  - basePerfectCatchTime: 0.5",
        "  - basePerfectStartProgress: 0.1",
        "[NewSkillEffectsTest] ✓ Properties after recalculation:",
        "  - FasterCatchingBonus: 0.75",
        "  - PerfectCatchTimeWindow: 0.75",
        "  - PerfectStartProgressBonus: 0.225",
        "[NewSkillEffectsTest] ✓ Skill calculation integration test passed!",
    };
    for (const std::string& line : lines) EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "✗"));
}

TEST_F(DeveloperChecksTest, PerfectCatchWindowComparison) {
    struct Case {
        float sinceBite, window;
        bool perfect;
    };
    // The window includes its end: a catch 0.2 s after the bite is perfect in a 0.2 s window,
    // while 0.25 s is too late.
    for (const Case& c : {Case{0.1f, 0.2f, true}, Case{0.2f, 0.2f, true}, Case{0.25f, 0.2f, false},
                          Case{0.2f, 0.1f, false}})
        EXPECT_EQ(NewSkillEffectsTest::IsPerfect(c.sinceBite, c.window), c.perfect) << c.sinceBite << " " << c.window;
    NewSkillEffectsTest::TestPerfectCatchLogic();
    EXPECT_TRUE(log.Contains("  - Perfect window: 0.2s"));
    EXPECT_TRUE(log.Contains("  - Would be perfect: True"));
}

TEST_F(DeveloperChecksTest, RarityLinesShowTheGlobalChancesAndAFishsLevelShift) {
    // The percent sign and its spacing are the current culture's.
    const RarityWeightTable global{{R::Common, 60.0f}, {R::Uncommon, 25.0f}, {R::Rare, 10.0f}, {R::Epic, 4.0f},
                                   {R::Legendary, 1.0f}};
    EXPECT_EQ(RarityTester::GlobalChancesLine(global),
              "GLOBAL CHANCES (After Skills): C: 60.00%, U: 25.00%, R: 10.00%, E: 4.00%, L: 1.00%");
    {
        // The scope confines the German culture to this block. The same table then prints with a
        // decimal comma and a no-break space before the percent sign.
        engine::CultureScope german(*engine::Culture::FromName("de-DE"));
        EXPECT_EQ(RarityTester::GlobalChancesLine(global),
                  "GLOBAL CHANCES (After Skills): C: 60,00\u00A0%, U: 25,00\u00A0%, R: 10,00\u00A0%, E: 4,00\u00A0%, "
                  "L: 1,00\u00A0%");
    }
    // A table that lacks some of the rarities gives no line at all, rather than one with gaps or
    // zeros.
    EXPECT_EQ(RarityTester::GlobalChancesLine({{R::Common, 60.0f}, {R::Rare, 40.0f}}), std::nullopt);

    Fish fish;
    fish.speciesName = "Test Perch";
    // The fish offers every rarity with identical details, so differences between the final
    // chances do not come from the fish's own entries.
    for (R r : kAllFishRarities) fish.availableRarities.push_back(RarityData{r, "", 10.0, 5, 5});
    // Level 5 moves weight from Common up to Rare (the level-shift table's row).
    EXPECT_EQ(RarityTester::FinalChancesLine(fish, 5),
              "<color=cyan>FINAL CHANCES (To Catch): C: 28.22%, U: 43.74%, R: 24.91%, E: 3.04%, L: 0.08%</color>");

    RarityTester tester;
    tester.fishToTest = &fish;
    tester.TestRarity(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[RarityTester]"));  // no drop-chance manager
    // The run must end at the error, before the level-shift stage is announced.
    EXPECT_FALSE(log.Contains("--- APPLYING FISH LEVEL SHIFT"));
    log.Clear();
    // With the manager present the same call goes through all its stages: the heading, the global
    // chances, the shift and the final chances.
    engine::World::Instance().CreateObject("Drops")->AddComponent<DropChanceManager>();
    tester.TestRarity(5);
    EXPECT_TRUE(log.Contains("--- STARTING RARITY TEST (Player Skills) ---"));
    EXPECT_TRUE(log.Contains("GLOBAL CHANCES (After Skills): C: 84.67%, U: 12.70%, R: 2.12%, E: 0.42%, L: 0.08%"));
    EXPECT_TRUE(log.Contains("--- APPLYING FISH LEVEL SHIFT (Fish Level: 5) ---"));
    EXPECT_TRUE(log.Contains("FINAL CHANCES (To Catch): C: 28.22%"));
}

}  // namespace
