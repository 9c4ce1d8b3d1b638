// The simulation bot: its bounded wait, the reel driver's click rate, the
// recovery from refused casts, and whole runs through the game's own scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/FishingSceneBuilder.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "core/PlayerManager.h"
#include "devtools/BotRun.h"
#include "devtools/SimulationBot.h"
#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "fishing/FishingManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "story/CutsceneManager.h"
#include "tests/support/SceneFixture.h"

namespace {

int CountLines(const engine::LogCapture& log, const std::string& part) {
    int n = 0;
    for (const engine::LogLine& line : log.Lines()) n += line.text.find(part) != std::string::npos;
    return n;
}

class BotTest : public SceneFixture {
protected:
    SimulationBot* MakeBot() {
        return engine::World::Instance().CreateObject("SimulationBot")->AddComponent<SimulationBot>();
    }
    // A whole bot run from the hub of a new game; the summary line, or empty
    // when it did not finish within `frames`.
    std::string RunToTarget(double target, long frames = 400000) {
        LoadScene("MenuScene");
        return RunFromHub(target, frames);
    }
    std::string RunFromHub(double target, long frames) {
        // The fixture's folder is thrown away, as a bot run's own is.
        E().Prefs().SetSyncOnSave(false);
        SimulationBot* bot = devtools::LaunchBotRun(target);
        bool done = false;
        engine::Subscription ended = bot->OnSimulationEnded.Add([&done] { done = true; });
        for (long i = 0; i < frames && !done; ++i) Step();
        if (!done) return {};
        return devtools::BotSummary(*SimulationBot::Instance());
    }
};

}  // namespace

// The wait is judged on the frame it looks: a condition met on the frame the
// elapsed real time reaches the bound counts as missed.
TEST_F(BotTest, WaitUntilOrTimeoutEndsAtItsBoundInRealTime) {
    struct Case {
        int trueFromFrame;  // -1: never
        bool met;
        int framesTaken;
    };
    // Steps of 0.25 real seconds against a bound of 0.5 seconds.
    const std::vector<Case> cases = {
        {0, true, 0},    // already true
        {1, true, 1},    // true with 0.25 s elapsed
        {2, false, 2},   // true just as 0.5 s is reached: too late
        {-1, false, 2},  // never true: stops at the bound
    };
    E().GetFixedStepClock()->SetStep(0.25);
    engine::Time::SetTimeScale(20.0f);  // the bound counts real time, whatever the scale
    Step();
    SimulationBot* bot = MakeBot();
    for (const Case& c : cases) {
        std::int64_t start = engine::Time::FrameCount();
        std::optional<bool> result;
        bot->StartRoutine(SimulationBot::WaitUntilOrTimeout(
            [&] { return c.trueFromFrame >= 0 && engine::Time::FrameCount() - start >= c.trueFromFrame; }, 0.5f,
            [&](bool met) { result = met; }));
        int frame = 0;
        while (!result && frame < 10) {
            Step();
            ++frame;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.met) << "true from frame " << c.trueFromFrame;
        EXPECT_EQ(frame, c.framesTaken) << "true from frame " << c.trueFromFrame;
    }
}

// 8 clicks per game second at time scale 20 and 60 frames a second: 8/3
// clicks a frame, the fraction carried.
TEST_F(BotTest, TheReelDriverClicksTwoThreeThreeAFrameAtScaleTwenty) {
    engine::Time::SetTimeScale(20.0f);
    Step(2);
    ClickAccumulator clicks;
    std::vector<int> perFrame;
    for (int i = 0; i < 9; ++i) {
        Step();
        perFrame.push_back(clicks.Take(engine::Time::DeltaTime(), 8));
    }
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 3, 2, 3, 3, 2, 3, 3}));
}

TEST_F(BotTest, ThreeRefusedCastsInARowForceAResetAndEachResetStartsTheCountAgain) {
    // A player past the first days' story, so nothing but the test blocks the casts.
    for (int day = 1; day <= 3; ++day) {
        engine::Prefs::SetInt(CutsceneManager::DaySeenKey(day), 1);
        engine::Prefs::SetInt(CutsceneManager::ZoneSeenKey("Starter Pond", day), 1);
    }
    brindlecove::SetFishingStartZone("Starter Pond");
    LoadScene("FishingScene");
    Step(5);
    SimulationBot* bot = MakeBot();
    bot->RefreshReferences();
    ASSERT_TRUE(bot->playerManager);
    // A cutscene that blocks fishing refuses every cast without touching the casts left.
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    ASSERT_NE(cutscenes, nullptr);
    int energy = bot->playerManager->currentEnergy;
    cutscenes->IsBlockingFishing = true;
    bot->StartRoutine(bot->SimulateFishingDaySafe());
    for (int i = 0; i < 600; ++i) {
        cutscenes->IsBlockingFishing = true;
        Step();
    }
    int refused = CountLines(log, "was REJECTED!");
    int resets = CountLines(log, "Too many rejected casts");
    EXPECT_GE(refused, 6);
    EXPECT_EQ(resets, refused / 3) << "a reset after every third refusal in a row";
    EXPECT_EQ(CountLines(log, "CAST BLOCKER DUMP"), refused + CountLines(log, "Still not Idle"));
    EXPECT_GE(CountLines(log, "  CutsceneManager block:  True"), refused);
    EXPECT_EQ(bot->playerManager->currentEnergy, energy);
    cutscenes->IsBlockingFishing = false;
    brindlecove::SetFishingStartZone("");
}

// A new game played by the bot from the hub to the default target, twice on
// the same seed: the same run, the same summary.
TEST_F(BotTest, ABotRunFromANewGameReachesTheTargetTheSameWayOnTheSameSeed) {
    std::string first = RunToTarget(1500.0);
    ASSERT_FALSE(first.empty()) << "the run did not finish";
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_GE(gm->totalMoney, 1500.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the time scale is given back";
    EXPECT_FALSE(SimulationBot::Instance()->isRunning);
    EXPECT_GT(SimulationBot::Instance()->expeditionCount, 0);
    EXPECT_EQ(engine::Engine::Instance().Scenes().ActiveSceneName(), "MenuScene");
    EXPECT_EQ(CountLines(log, "[Bot CRASH]"), 0);
    EXPECT_EQ(CountLines(log, "Timed out waiting for Pond Scene"), 0);
    // The run log: header and the opening row, in the invariant number format.
    std::string csv = ReadWholeFile((std::filesystem::path(dataDir) / SimulationBot::kRunLogFile).string());
    EXPECT_EQ(csv.rfind(std::string(SimulationBot::kRunLogHeader) + "\n", 0), 0u) << csv;
    std::string row = csv.substr(csv.find('\n') + 1);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << csv;
    EXPECT_NE(row.find(",0,0,Initial,,,,0\n"), std::string::npos) << csv;
    EXPECT_GE(std::stod(row), 0.1) << "after the loop's opening wait";
    EXPECT_EQ(row.find_first_of(",", 0), row.find('.') + 3) << "two decimals after a point: " << row;

    // The same seed on a fresh folder.
    Shutdown();
    TempDir second;
    std::string firstDir = dataDir;
    dataDir = second.Path();
    Boot();
    std::string again = RunToTarget(1500.0);
    dataDir = firstDir;
    EXPECT_EQ(again, first);
}

TEST_F(BotTest, ARunWhoseTargetIsReachedWritesTheHeaderAndTheOpeningRowOnly) {
    LoadScene("MenuScene");
    Step(5);
    GameManager::Instance()->totalMoney = 2000.0;
    std::string summary = RunFromHub(1500.0, 200);
    EXPECT_FALSE(summary.empty());
    EXPECT_EQ(SimulationBot::Instance()->expeditionCount, 0);
    EXPECT_EQ(CountLines(log, "is already >= targetMoney"), 1);
    EXPECT_EQ(CountLines(log, "GameLoop while-condition is FALSE immediately"), 1);
    std::string csv = ReadWholeFile((std::filesystem::path(dataDir) / SimulationBot::kRunLogFile).string());
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << csv;
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// After a day with no fish the bot fishes one zone lower, unless it is already
// in the first zone; either way it travels by the map's own buttons.
TEST_F(BotTest, AfterAnEmptyDayTheBotRetreatsOneZoneButNeverBelowTheFirst) {
    struct Case {
        int unlocked;  // zones open from the start of the list
        bool failed;
        int expected;  // list position of the zone fished
    };
    const std::vector<Case> cases = {{3, true, 1}, {3, false, 2}, {1, true, 0}};
    brindlecove::SetFishingStartZone("");  // the scene opens in the zone chosen on the map
    for (const Case& c : cases) {
        Shutdown();
        TempDir folder;
        std::string kept = dataDir;
        dataDir = folder.Path();
        Boot();
        LoadScene("MenuScene");
        Step(30);
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_GE(gm->allZones.size(), 3u);
        // Bought and saved, so no later reload of the save closes them again.
        gm->totalMoney = 1e9;
        for (int i = 1; i < c.unlocked; ++i) ASSERT_TRUE(gm->UnlockZone(gm->allZones[static_cast<std::size_t>(i)]));
        SimulationBot* bot = MakeBot();
        bot->RefreshReferences();
        bot->isRunning = true;
        bot->lastExpeditionFailed = c.failed;
        bool arrived = false;
        bot->StartRoutine([](SimulationBot* b, bool* done) -> engine::Routine {
            co_await b->GoToHighestPond();
            *done = true;
        }(bot, &arrived));
        for (int i = 0; i < 2000 && !arrived; ++i) Step();
        ASSERT_TRUE(arrived);
        ZoneData* expected = gm->allZones[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(engine::Engine::Instance().Scenes().ActiveSceneName(), "FishingScene");
        EXPECT_EQ(GameManager::Instance()->currentZone, expected) << "unlocked " << c.unlocked << " failed " << c.failed;
        EXPECT_EQ(CountLines(log, "Retreating to: " + expected->zoneName), c.failed && c.expected > 0 ? 1 : 0);
        EXPECT_FALSE(GameManager::Instance()->isPassiveIncomePaused);
        bot->isRunning = false;
        Shutdown();
        dataDir = kept;
        Boot();
        log.Clear();
    }
}
