/*
 * The tests cover the core game state: money, zones and their XP, days, play time, passive income,
 * and how all of it is saved and loaded. Launch gives a new GameManager the three test zones,
 * loads the stored preferences and then empties the list of money events. Relaunch does the same
 * after a restart and a reset of the zones, so the values it finds must have come from the save.
 * Tests change the manager or the zones directly, call one operation, and check the model, the
 * money events and the preference keys together. The frame tests at the end set up a zone that
 * earns and step the engine clock.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "core/PlayerStats.h"
#include "engine/app/Application.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

// Three small zones owned by the test, so the numbers do not move with the
// content pack. A relaunch resets their run-time fields, as a new process would.
class GameManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        pond.zoneName = "Test Pond";
        pond.unlockCost = 0;
        lake.zoneName = "Test Lake";
        lake.unlockCost = 150;
        marsh.zoneName = "Test Marsh";
        marsh.unlockCost = 500;
        // The event belongs to the class and not to an instance, so this one subscription serves
        // each manager a test launches.
        moneyEvents = GameManager::OnMoneyChanged.Add([this](double total) { raised.push_back(total); });
    }

    GameManager* Launch() {
        auto* gm = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
        // The zones have to be in place before LoadGameData, which writes their saved lock, level
        // and XP into them.
        gm->allZones = {&pond, &lake, &marsh};
        gm->LoadGameData();
        // Events raised while loading are dropped, so a test counts just the ones its own actions
        // cause.
        raised.clear();
        return gm;
    }

    GameManager* Relaunch() {
        Restart();
        // The zones are reset before Launch loads the save. Doing it afterwards would wipe the
        // restored values.
        for (ZoneData* z : {&pond, &lake, &marsh}) {
            z->isUnlocked = false;
            z->currentLevel = 1;
            z->currentXp = 0;
        }
        return Launch();
    }

    ZoneData pond, lake, marsh;
    std::vector<double> raised;
    // Members are destroyed in reverse order, so the subscription goes before the vector its
    // handler writes to. Keep it declared after raised.
    engine::Subscription moneyEvents;
};

TEST_F(GameManagerTest, SaveAndRelaunchRestoresEveryCoreNumber) {
    GameManager* gm = Launch();
    gm->totalMoney = 1234.5678901234;
    lake.isUnlocked = true;
    lake.currentLevel = 4;
    lake.currentXp = 37;
    gm->totalPlayTime = 4321.25;
    // Each call adds one day, so the day after the relaunch is 2.
    gm->IncrementDayAndSave();
    gm->IncrementDayAndSave();
    gm->SaveGameData();

    gm = Relaunch();
    // Money is compared exactly because it is stored as text. Play time is stored as a float, and
    // 4321.25 was chosen to fit one without rounding.
    EXPECT_EQ(gm->totalMoney, 1234.5678901234);
    EXPECT_TRUE(pond.isUnlocked);
    EXPECT_TRUE(lake.isUnlocked);
    EXPECT_EQ(lake.currentLevel, 4);
    EXPECT_EQ(lake.currentXp, 37);
    EXPECT_FALSE(marsh.isUnlocked);
    EXPECT_EQ(gm->CurrentDay(), 2);
    EXPECT_DOUBLE_EQ(gm->totalPlayTime, 4321.25);
    EXPECT_EQ(engine::Prefs::GetInt("HasSavedGame"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SaveVersion"), GameManager::CurrentSaveVersion);
    EXPECT_EQ(engine::Prefs::Type("TotalPlayTime"), engine::PrefType::Float);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "All game data saved!"));
}

TEST_F(GameManagerTest, MoneySurvivesSaveAndLoadBitForBit) {
    // The amounts include the largest finite double, the smallest positive one, and
    // 0.30000000000000004, which needs 17 significant digits to differ from 0.3.
    const double amounts[] = {0.1, 1234.5678, 1e15 + 0.5, 123456789012345678901.0, 1.7976931348623157e308,
                              5e-324, 0.0, 0.30000000000000004};
    for (double amount : amounts) {
        SCOPED_TRACE(amount);
        GameManager* gm = Launch();
        gm->totalMoney = amount;
        gm->SaveGameData();
        gm = Relaunch();
        EXPECT_EQ(gm->totalMoney, amount);
        // The manager from Relaunch has to go before the next pass, because a second one beside it
        // would destroy itself.
        Restart();
    }
}

TEST_F(GameManagerTest, OldIntegerMoneyLoadsAndIsRewrittenAsText) {
    // Only the old integer key is present here, so the load falls back to it. The next save writes
    // the text key, without a decimal point for a whole amount.
    engine::Prefs::SetInt("TotalMoney", 777);
    GameManager* gm = Launch();
    EXPECT_EQ(gm->totalMoney, 777.0);
    gm->SaveGameData();
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "777");
}

TEST_F(GameManagerTest, DamagedMoneyTextLoadsAsZeroWithAWarning) {
    // The list mixes text that is no number, a number with trailing letters, values that parse but
    // are not finite, and 1e999, which is too large for a double. A partial parse of 12gold must
    // not yield 12.
    for (const char* text : {"abc", "12gold", "", "NaN", "Infinity", "-Infinity", "1e999"}) {
        SCOPED_TRACE(text);
        // Without this, the warning from an earlier text would satisfy the check for a later one.
        log.Clear();
        engine::Prefs::SetString("TotalMoneyDouble", text);
        GameManager* gm = Launch();
        EXPECT_EQ(gm->totalMoney, 0.0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Save] TotalMoneyDouble"));
        engine::Object::Destroy(gm->gameObject());
        // The step lets the destruction finish, so the next Launch does not meet a manager that is
        // still registered.
        Step();
    }
}

TEST_F(GameManagerTest, FreeZoneIsOpenEvenWhenTheSaveSaysLocked) {
    // Pond costs 0, so its price outweighs the stored lock. Lake has a price, so its stored lock
    // counts.
    engine::Prefs::SetInt("Test Pond_unlocked", 0);
    engine::Prefs::SetInt("Test Lake_unlocked", 0);
    Launch();
    EXPECT_TRUE(pond.isUnlocked);
    EXPECT_FALSE(lake.isUnlocked);
}

TEST_F(GameManagerTest, DamagedZoneProgressLoadsAsAFreshLevel) {
    engine::Prefs::SetInt("Zone_Test Lake_Level", -3);
    engine::Prefs::SetInt("Zone_Test Lake_XP", -50);
    Launch();
    // Values below the valid range are raised to it, to level 1 and 0 XP, and are not taken over
    // as negative progress.
    EXPECT_EQ(lake.currentLevel, 1);
    EXPECT_EQ(lake.currentXp, 0);
}

TEST_F(GameManagerTest, SpendMoneyTakesOnlyWhatThePlayerHas) {
    struct Case {
        double cost;
        bool spent;
        double left;
    };
    // Comparisons with NaN are false, so a check for a cost above the balance would let it through
    // and turn the money into NaN for good.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {100, true, 0}, {100.01, false, 100}, {0, true, 100}, {-5, false, 100}, {nan, false, 100}, {40, true, 60},
    };
    GameManager* gm = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        // The balance is restored for each case, so the cases do not depend on their order.
        gm->totalMoney = 100;
        raised.clear();
        EXPECT_EQ(gm->SpendMoney(c.cost, "test"), c.spent);
        EXPECT_EQ(gm->totalMoney, c.left);
        EXPECT_EQ(raised, std::vector<double>{c.left});  // raised once, also when refused
    }
}

TEST_F(GameManagerTest, EarningsAddAnySignAndRefuseNonFiniteAmounts) {
    GameManager* gm = Launch();
    gm->AddEarnings(25.5, "test");
    // A negative amount is accepted here, unlike in SpendMoney: 25.5 - 5.5 = 20.
    gm->AddMoney(-5.5);
    EXPECT_EQ(gm->totalMoney, 20.0);
    EXPECT_EQ(raised, (std::vector<double>{25.5, 20.0}));

    raised.clear();
    gm->AddEarnings(std::numeric_limits<double>::quiet_NaN(), "test");
    gm->AddMoney(std::numeric_limits<double>::infinity());
    EXPECT_EQ(gm->totalMoney, 20.0);
    // A refused earning raises no event, whereas a refused purchase does. A single infinity added
    // to the total could not be undone by later spending.
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GameManager] AddEarnings refused a non-finite amount"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GameManager] AddMoney refused a non-finite amount"));
}

TEST_F(GameManagerTest, UnlockZoneChargesOnceAndSaves) {
    GameManager* gm = Launch();
    gm->totalMoney = 100;
    // The player holds 100 and the zone costs 150. The refusal still announces the unchanged
    // total, but it writes no save.
    EXPECT_FALSE(gm->UnlockZone(&lake));
    EXPECT_EQ(gm->totalMoney, 100.0);
    EXPECT_FALSE(lake.isUnlocked);
    EXPECT_EQ(raised, std::vector<double>{100});
    EXPECT_FALSE(engine::Prefs::HasKey("HasSavedGame"));

    gm->totalMoney = 200;
    raised.clear();
    EXPECT_TRUE(gm->UnlockZone(&lake));
    EXPECT_EQ(gm->totalMoney, 50.0);
    EXPECT_TRUE(lake.isUnlocked);
    EXPECT_EQ(raised, std::vector<double>{50});
    // The purchase and the reduced balance reach the preferences together, so a later load cannot
    // find one without the other.
    EXPECT_EQ(engine::Prefs::GetInt("Test Lake_unlocked"), 1);
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "50");

    // A repeat purchase of an open zone (or of the free one) charges nothing.
    gm->totalMoney = 1000;
    // False here means that nothing was bought, not that the zone is locked: lake and pond are
    // both open at this point.
    EXPECT_FALSE(gm->UnlockZone(&lake));
    EXPECT_FALSE(gm->UnlockZone(&pond));
    EXPECT_FALSE(gm->UnlockZone(nullptr));
    EXPECT_EQ(gm->totalMoney, 1000.0);
}

TEST_F(GameManagerTest, UnlockPricesRoundHalfToEvenAfterTheClampedDiscount) {
    struct Case {
        double cost;
        float multiplier;
        double price;
    };
    // The multiplier is held between 1 % and 100 %, and NaN counts as the full price. In exact
    // arithmetic 1 % of 150 is 1.5 and would round to 2, but the float for 0.01 lies slightly
    // below it, so the result is 1.
    const Case cases[] = {
        {25, 0.5f, 12},       // 12.5 goes to the even neighbour
        {35, 0.5f, 18},       // 17.5 likewise
        {45, 0.5f, 22},
        {1000, 0.0f, 10},     // clamped to 1 %: never free
        {1000, -3.0f, 10},
        {150, 0.0f, 1},       // 1.4999998 with the single-precision 1 %
        {35, 2.0f, 35},       // never above the full price
        {151.5, 1.0f, 152},
        {150.5, 1.0f, 150},
        {35, std::numeric_limits<float>::quiet_NaN(), 35},
        {0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " x " << c.multiplier);
        EXPECT_EQ(GameManager::DiscountedUnlockCost(c.cost, c.multiplier), c.price);
    }
    GameManager* gm = Launch();
    lake.unlockCost = 150.5;
    // The undiscounted price goes through the same rounding: 150.5 lies halfway and goes to the
    // even 150.
    EXPECT_EQ(gm->GetEffectiveZoneUnlockCost(&lake), 150.0);  // no player stats: the whole price
}

TEST_F(GameManagerTest, ZoneXpLevelsUpAndKeepsTheRest) {
    struct Case {
        int startLevel;
        int startXp;
        int gain;
        int levels;
        int endLevel;
        int endXp;
    };
    // Each level asks for 1.2 times the XP of the one before, cut to a whole number: 100, 120,
    // 144, then 172 from 172.8. Cutting matters in the fourth case, where 171 + 1 is just enough.
    const Case cases[] = {
        {1, 0, 250, 2, 3, 30},  // 100 leave level 1, 120 leave level 2, 30 < 144
        {1, 0, 99, 0, 1, 99},
        {1, 0, 100, 1, 2, 0},
        {4, 171, 1, 1, 5, 0},   // level 4 needs 172, not 172.8 rounded
        {1, 10, -50, 0, 1, 0},  // XP never drops below zero
        {3, INT_MAX - 5, INT_MAX, 0, 0, 0},  // filled in below: no overflow, bar below the next requirement
    };
    GameManager* gm = Launch();
    // Without a current zone the XP is dropped and no level is reported. A launch leaves the
    // current zone unset.
    EXPECT_EQ(gm->AddXpToCurrentZone(500), 0);  // no current zone

    gm->currentZone = &lake;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.startLevel << " + " << c.gain);
        lake.currentLevel = c.startLevel;
        lake.currentXp = c.startXp;
        int levels = gm->AddXpToCurrentZone(c.gain);
        // An endLevel of 0 marks the overflow case, whose exact result is not pinned down. It must
        // gain levels, and the XP left over must lie between 0 and the next requirement.
        if (c.endLevel == 0) {
            EXPECT_GT(levels, 0);
            EXPECT_GE(lake.currentXp, 0);
            EXPECT_LT(lake.currentXp, lake.GetXpForNextLevel());
            continue;
        }
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(lake.currentLevel, c.endLevel);
        EXPECT_EQ(lake.currentXp, c.endXp);
    }
    EXPECT_FALSE(engine::Prefs::HasKey("Zone_Test Lake_XP"));  // the next core save writes it
}

TEST_F(GameManagerTest, EachDayIsOnDiskAtOnce) {
    GameManager* gm = Launch();
    gm->IncrementDayAndSave();
    gm->IncrementDayAndSave();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "--- DAY 2 STARTED ---"));
    // SaveGameData is never called here, so the day can only come from the save inside
    // IncrementDayAndSave.
    gm = Relaunch();
    EXPECT_EQ(gm->CurrentDay(), 2);
}

TEST_F(GameManagerTest, NewGameResetsTheModelAndForgetsOfflineGold) {
    GameManager* gm = Launch();
    gm->totalMoney = 500;
    gm->uncollectedPassiveIncome = 0.7;
    gm->totalPlayTime = 99;
    gm->IncrementDayAndSave();
    gm->pendingOfflineReward = 300;
    lake.isUnlocked = true;
    lake.currentLevel = 3;
    lake.currentXp = 20;
    lake.expeditionCount = 4;
    // The save of 500 gives the check after ResetData something to find: the reset clears memory
    // and leaves the stored game alone.
    gm->SaveGameData();
    raised.clear();

    gm->ResetData();
    EXPECT_EQ(gm->totalMoney, 0.0);
    EXPECT_EQ(gm->uncollectedPassiveIncome, 0.0);
    EXPECT_EQ(gm->CurrentDay(), 0);
    EXPECT_EQ(gm->totalPlayTime, 0.0);
    EXPECT_EQ(gm->pendingOfflineReward, 0.0);
    EXPECT_TRUE(gm->isNewGamePending);
    // Income stays paused while the new game is pending, so no gold builds up before
    // FinalizeNewGame lifts the pause.
    EXPECT_TRUE(gm->isPassiveIncomePaused);
    EXPECT_TRUE(pond.isUnlocked);
    EXPECT_FALSE(lake.isUnlocked);
    EXPECT_EQ(lake.currentLevel, 1);
    EXPECT_EQ(lake.currentXp, 0);
    EXPECT_EQ(lake.expeditionCount, 0);
    EXPECT_EQ(raised, std::vector<double>{0});
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "500");  // the reset writes nothing itself

    // Money gained between the reset and the start of the new game is discarded, and the second
    // event announces the zero again.
    gm->totalMoney = 12;
    gm->FinalizeNewGame();
    EXPECT_EQ(gm->totalMoney, 0.0);
    EXPECT_FALSE(gm->isNewGamePending);
    EXPECT_FALSE(gm->isPassiveIncomePaused);
    EXPECT_EQ(raised, (std::vector<double>{0, 0}));
}

TEST_F(GameManagerTest, OutdatedSaveIsOneWithoutAVersion) {
    struct Case {
        bool hasSave;
        int version;  // -1: no key
        bool outdated;
    };
    // A version key without a save does not count as outdated, and a stored version 0 is treated
    // like a missing one. A save is current from version 1 on.
    const Case cases[] = {{false, -1, false}, {false, 0, false}, {true, -1, true}, {true, 0, true}, {true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasSave << " " << c.version);
        // The cases share one preference store, so keys from the case before have to go first.
        engine::Prefs::DeleteAll();
        if (c.hasSave) engine::Prefs::SetInt("HasSavedGame", 1);
        if (c.version >= 0) engine::Prefs::SetInt("SaveVersion", c.version);
        EXPECT_EQ(GameManager::IsSaveOutdated(), c.outdated);
    }
}

TEST_F(GameManagerTest, SelectZoneIgnoresLockedZonesAndSavesOnAChoice) {
    GameManager* gm = Launch();
    // Lake is still locked and null is no zone, so neither call selects anything or writes a save.
    gm->SelectZone(&lake);
    gm->SelectZone(nullptr);
    EXPECT_EQ(gm->currentZone, nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey("HasSavedGame"));

    gm->SelectZone(&pond);
    EXPECT_EQ(gm->currentZone, &pond);
    EXPECT_EQ(engine::Prefs::GetInt("HasSavedGame"), 1);
    // The scene change does not finish inside SelectZone, so a few frames run before the active
    // scene is read.
    Step(3);
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "FishingScene");
    EXPECT_EQ(GameManager::Instance(), gm);  // survives the scene change
}

TEST_F(GameManagerTest, AKillBetweenSavesKeepsTheLastSave) {
    GameManager* gm = Launch();
    gm->totalMoney = 100;
    gm->SaveGameData();
    gm->totalMoney = 999;  // never saved
    // The engine goes down without SaveGameData, so the 999 exists in memory alone and the stored
    // 100 comes back.
    Shutdown();
    Boot();
    gm = Launch();
    EXPECT_EQ(gm->totalMoney, 100.0);
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST_F(GameManagerTest, PauseAndQuitSave) {
    GameManager* gm = Launch();
    gm->totalMoney = 5;
    // Pausing and quitting each save on their own. The two different amounts show that the second
    // value was not left over from the first save.
    engine::Application::Instance().SetPaused(true);
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "5");
    gm->totalMoney = 6;
    engine::Application::Instance().NotifyQuit();
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "6");
}

TEST_F(GameManagerTest, ASecondManagerDestroysItself) {
    GameManager* first = Launch();
    auto* secondObject = engine::World::Instance().CreateObject("GameManager (copy)");
    secondObject->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    // The whole object is dead and not just its component, and this already holds without a frame
    // in between.
    EXPECT_FALSE(secondObject->IsAlive());
}

// ---------------------------------------------------------------- per frame

class GameManagerFrameTest : public GameManagerTest {
protected:
    GameManager* LaunchEarning(float perLevel) {
        GameManager* gm = Launch();
        // The zone is set up after Launch because loading sets its lock and level. Level 1 earns
        // nothing, so at level 2 the zone yields exactly perLevel gold per second.
        lake.isUnlocked = true;
        lake.currentLevel = 2;
        lake.passiveIncomePerLevel = perLevel;
        return gm;
    }
};

TEST_F(GameManagerFrameTest, PassiveIncomeCarriesTheFractionAcrossFrames) {
    GameManager* gm = LaunchEarning(0.3f);  // 0.3 gold per second at 60 frames per second
    EXPECT_NEAR(gm->GetPassiveIncomePerSecond(), 0.3, 1e-6);
    // Only whole coins are paid out. 3.2 s earn 0.96 and pay nothing, 3.4 s earn 1.02 and pay 1,
    // and 10 s earn 3.0 and pay 3.
    StepSeconds(3.2);
    EXPECT_EQ(gm->totalMoney, 0.0);
    StepSeconds(0.2);
    EXPECT_EQ(gm->totalMoney, 1.0);
    StepSeconds(6.6);
    EXPECT_EQ(gm->totalMoney, 3.0);
    // At 10 s the sum of many small steps can end just under 3. The third coin is paid all the
    // same, which can leave the remainder a hair below zero.
    EXPECT_GT(gm->uncollectedPassiveIncome, -1e-6);
    EXPECT_LT(gm->uncollectedPassiveIncome, 1.0);
}

TEST_F(GameManagerFrameTest, LockedZonesAndLevelOneEarnNothing) {
    GameManager* gm = LaunchEarning(5.0f);
    lake.isUnlocked = false;
    pond.passiveIncomePerLevel = 5.0f;  // open, but still at level 1
    EXPECT_EQ(gm->GetPassiveIncomePerSecond(), 0.0);
    StepSeconds(2);
    EXPECT_EQ(gm->totalMoney, 0.0);
}

TEST_F(GameManagerFrameTest, TimeScaleZeroStopsIncomeAndTheEventButNotPlayTime) {
    GameManager* gm = LaunchEarning(10.0f);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(2);
    EXPECT_EQ(gm->totalMoney, 0.0);
    EXPECT_TRUE(raised.empty());
    // Play time follows real time and keeps running while the time scale is zero. Income follows
    // scaled time.
    EXPECT_NEAR(gm->totalPlayTime, 2.0, 0.05);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1);
    EXPECT_NEAR(gm->totalMoney, 10.0, 1.0);
}

TEST_F(GameManagerFrameTest, PausedIncomeDoesNotAccrue) {
    GameManager* gm = LaunchEarning(10.0f);
    gm->isPassiveIncomePaused = true;
    StepSeconds(2);
    EXPECT_EQ(gm->totalMoney, 0.0);
    // Income lost to the pause is not saved up either, so lifting the pause brings no lump sum.
    EXPECT_EQ(gm->uncollectedPassiveIncome, 0.0);
}

TEST_F(GameManagerFrameTest, MoneyEventIsThrottledToTheUpdateFrequency) {
    GameManager* gm = LaunchEarning(0.0f);
    StepSeconds(1);
    EXPECT_EQ(raised.size(), 1u);  // the first tick reports the loaded total once

    lake.passiveIncomePerLevel = 100.0f;  // money changes every frame now
    raised.clear();
    StepSeconds(1);
    // 100 gold per second is more than one coin per frame at 60 frames, so without the throttle
    // there would be about 60 events. About ten are expected, with one either way for the phase of
    // the timer.
    EXPECT_GE(raised.size(), 9u);
    EXPECT_LE(raised.size(), 11u);
    EXPECT_EQ(raised.back(), gm->totalMoney);
}

TEST_F(GameManagerFrameTest, PlayerStatsScaleAndAddToPassiveIncome) {
    GameManager* gm = LaunchEarning(0.3f);
    auto* stats = engine::World::Instance().CreateObject("PlayerStats")->AddComponent<PlayerStats>();
    stats->basePassiveIncomeMultiplier = 2.0f;
    stats->basePassiveIncomeAdditive = 0.5f;
    // The base fields take effect only once the stats are recalculated.
    stats->RecalculateAllStats();
    // The multiplier applies to the zone income and the additive comes on top. With factors of 2
    // and 0.5 that makes 0.3 x 2 + 0.5 = 1.1, whereas adding first would give 1.6.
    EXPECT_NEAR(gm->GetPassiveIncomePerSecond(),
                0.3 * stats->PassiveIncomeMultiplier() + stats->PassiveIncomeAdditive(), 1e-6);
    EXPECT_GT(gm->GetPassiveIncomePerSecond(), 0.3);
}

TEST_F(GameManagerFrameTest, PlayTimeKeepsCountingAfterHundredsOfHours) {
    GameManager* gm = Launch();
    // 600 hours are 2,160,000 s, where neighbouring floats lie 0.25 apart. A frame of 1/60 s is
    // less than half of that gap and would be rounded away each time, so the running sum has to be
    // a double.
    gm->totalPlayTime = 600.0 * 3600.0;  // far past where a float sum stops growing
    StepSeconds(1);
    EXPECT_NEAR(gm->totalPlayTime, 600.0 * 3600.0 + 1.0, 0.05);
    gm->SaveGameData();
    EXPECT_EQ(engine::Prefs::Type("TotalPlayTime"), engine::PrefType::Float);
    // The stored value is a float and can be off by up to half of that 0.25 gap, hence the wider
    // tolerance than for the total in memory.
    EXPECT_NEAR(engine::Prefs::GetFloat("TotalPlayTime"), 600.0 * 3600.0 + 1.0, 0.5);
}

}  // namespace
