/*
 * Follows money and progress events through AnalyticsLogger into the CSV file and, beside it, into
 * the analytics events. The first tests use a bare logger to check number formats, reading back
 * through LogEntry, failed writes, the row limit and saving on pause. The hub and fishing day
 * tests then make real purchases, claims and a day's end, and compare what reaches both files.
 * Rows and events are buffered separately, so the logger has to be saved and the analytics backend
 * flushed before either file is read.
 */
#include "services/AnalyticsLogger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/AchievementManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/app/Application.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "tests/fishing/FishingSceneTest.h"
#include "tests/services/ServiceFakes.h"
#include "tests/ui/HubFixture.h"
#include "ui/EndOfDayPanel.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The event type is the fourth cell. The line is split as CSV rather than at commas, so a comma
// inside a quoted cell does not shift the columns; lines with fewer than four cells are skipped.
std::vector<std::string> DataRows(const std::string& path, const std::string& type) {
    std::vector<std::string> rows;
    for (const std::string& line : Lines(path))
        if (LogEntry::SplitRow(line).size() > 3 && LogEntry::SplitRow(line)[3] == type) rows.push_back(line);
    return rows;
}

class EconomyLogTest : public ServiceFixture {
protected:
    AnalyticsLogger* Logger() {
        return engine::World::Instance().CreateObject("AnalyticsLogger")->AddComponent<AnalyticsLogger>();
    }
    // A logger past its first frame, its Initial row written.
    AnalyticsLogger* RunningLogger() {
        AnalyticsLogger* logger = Logger();
        Step();
        logger->SaveLog();
        return logger;
    }
};

// Money to 15 significant digits, exponent form from 1E+15 and below 1E-04;
// catch time to 7 digits; the reader rounds money halves to even.
TEST_F(EconomyLogTest, CellsAreWrittenInTheGeneralFormat) {
    struct Case {
        double money;
        float duration;
        const char* moneyCell;
        const char* durationCell;
    };
    // The values sit at the edges of the format. 123456789012345.6 has 16 digits and is rounded to
    // 123456789012346; 1.0e15 is where the exponent form begins, and 0.0001 is still written in
    // full while 0.00001 is not. The float 12345678 has eight digits, one too many, and becomes
    // 1.234568E+07.
    const std::vector<Case> cases = {
        {1234.5, 1.5f, "1234.5", "1.5"},
        {-250.0, 0.1f, "-250", "0.1"},
        {123456789012345.6, 12345678.0f, "123456789012346", "1.234568E+07"},
        {1.0e15, 0.0f, "1E+15", "0"},
        {0.0001, 0.00001f, "0.0001", "1E-05"},
        {0.00001, 2.0f / 3.0f, "1E-05", "0.6666667"},
        {1.5e20, 100.25f, "1.5E+20", "100.25"},
    };
    AnalyticsLogger* logger = Logger();
    // The same amount goes in as the fish's value and as the money total, so three cells of the
    // row must show the same text.
    for (const Case& c : cases) logger->LogFishCaught("Perch", "Common", c.money, c.money, 3, c.duration);
    logger->SaveLog();
    std::vector<std::string> rows = DataRows(logger->FilePath(), "CaughtFish");
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        std::vector<std::string> cells = LogEntry::SplitRow(rows[i]);
        ASSERT_EQ(cells.size(), 21u);
        EXPECT_EQ(cells[1], cases[i].moneyCell);
        EXPECT_EQ(cells[2], cases[i].moneyCell);
        EXPECT_EQ(cells[6], cases[i].moneyCell);
        EXPECT_EQ(cells[7], "3");
        EXPECT_EQ(cells[20], cases[i].durationCell);
        // Game time, fixed with two decimals.
        ASSERT_GE(cells[0].size(), 4u);
        EXPECT_EQ(cells[0][cells[0].size() - 3], '.');
    }
}

TEST_F(EconomyLogTest, TheReaderTakesItsColumnsAndRoundsMoneyHalfToEven) {
    struct Case {
        const char* money;
        std::int64_t read;
    };
    // A half goes to the even neighbour: 1234.5 reads as 1234 but 1235.5 as 1236. Blanks around a
    // number are ignored, and text that is no number, NaN included, reads as 0. 9.3E+18 lies just
    // above the 64-bit maximum of about 9.22E+18.
    const std::vector<Case> cases = {
        {"1234.5", 1234},   {"1235.5", 1236},   {"-2.5", -2},         {" 7 ", 7},
        {"1.5E+3", 1500},   {"abc", 0},         {"", 0},               {"NaN", 0},
        // Beyond the 64-bit range: the nearest limit, never 0.
        {"1E+20", kMax},    {"-1E+20", kMin},   {"9.3E+18", kMax},     {"Infinity", kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        std::vector<std::string> row(21);
        // The four money columns: total, change, skill cost and money gained. They must all follow
        // the same rounding and limits.
        row[1] = row[2] = row[9] = row[14] = c.money;
        LogEntry entry(row);
        EXPECT_EQ(entry.TotalMoney, c.read);
        EXPECT_EQ(entry.ChangeAmount, c.read);
        EXPECT_EQ(entry.SkillCost, c.read);
        EXPECT_EQ(entry.MoneyGained, c.read);
    }
    // Cells by column; a short row leaves the rest at their defaults.
    LogEntry bought(LogEntry::SplitRow(
        R"(12.50,5,-150,BoughtUpgrade,"","","","",sturdy_reel,150,1,"","","","","","","","","","")"));
    EXPECT_FLOAT_EQ(bought.Timestamp, 12.5f);
    EXPECT_EQ(bought.EventType, "BoughtUpgrade");
    EXPECT_EQ(bought.SkillID, "sturdy_reel");
    EXPECT_EQ(bought.SkillCost, 150);
    EXPECT_EQ(bought.FishName, "");
    // The raw string needs its own delimiter, because the summary cell contains a closing bracket
    // followed by a quote, which would end a plain one. The last cell, x, is no number and leaves
    // the pond level at 0.
    LogEntry day(LogEntry::SplitRow(R"row(3.00,140,40,EndOfDay,"","","","","","","","Pond, East",7,"A(Common,Lvl3)",40,x)row"));
    EXPECT_EQ(day.AreaID, "Pond, East");
    EXPECT_EQ(day.ExpeditionCount, 7);
    EXPECT_EQ(day.FishCaughtSummary, "A(Common,Lvl3)");
    EXPECT_EQ(day.PondLevel, 0);
    // With two cells there is a time and a total; the reader must not reach for the columns that
    // are not there.
    LogEntry shortRow(LogEntry::SplitRow("1.00,5"));
    EXPECT_EQ(shortRow.TotalMoney, 5);
    EXPECT_EQ(shortRow.EventType, "");
    // A name with a quote reads back as it was written.
    EXPECT_EQ(LogEntry::SplitRow(R"(a,"The ""Big"" One",b)")[1], "The \"Big\" One");
}

TEST_F(EconomyLogTest, AFortuneBeyondTheIntegerRangeReadsBackAsTheLargest) {
    AnalyticsLogger* logger = Logger();
    // The file keeps the amounts as 1E+19 and 2E+19, and the limit applies on reading. The change
    // is the negative price, so it ends at the smallest value while the other two end at the
    // largest.
    logger->LogUpgradeBought("golden_reel", 1.0e19, 2.0e19, 4);
    logger->SaveLog();
    std::vector<std::string> rows = DataRows(logger->FilePath(), "BoughtUpgrade");
    ASSERT_EQ(rows.size(), 1u);
    LogEntry entry(LogEntry::SplitRow(rows[0]));
    EXPECT_EQ(entry.TotalMoney, kMax);
    EXPECT_EQ(entry.ChangeAmount, kMin);
    EXPECT_EQ(entry.SkillCost, kMax);
}

// A write that fails part-way leaves nothing behind; the retry writes the
// batch once, ahead of what was queued meanwhile, and waits a moment first.
TEST_F(EconomyLogTest, AFailedWriteIsRetriedWithoutDuplicatingRows) {
    AnalyticsLogger* logger = Logger();
    Step();  // the Initial row joins the batch
    logger->LogZoneEntered("Starter Pond", 1.0);
    logger->LogZoneEntered("Forest Lake", 2.0);
    logger->writeFaultAfterBytes = 300;  // past the header, into the rows
    logger->SaveLog();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to save analytics log: "));
    // The header was already out when the write broke off, and it is taken back too, so the retry
    // can start the file afresh with one header.
    EXPECT_EQ(Lines(logger->FilePath()).size(), 0u);
    // The Initial row and two zones are back in the queue.
    EXPECT_EQ(logger->PendingRowCount(), 3u);

    logger->writeFaultAfterBytes.reset();
    logger->LogZoneEntered("Murky Waters", 3.0);
    // With no interval an automatic save is due on the next frame, so the delay after a failure is
    // the one thing that can hold it back.
    logger->saveInterval = 0.0f;
    Step();  // within the retry delay: no attempt
    EXPECT_EQ(logger->PendingRowCount(), 4u);
    StepSeconds(AnalyticsLogger::RetryDelaySeconds + 0.5);
    EXPECT_EQ(logger->PendingRowCount(), 0u);

    std::vector<std::string> lines = Lines(logger->FilePath());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Timestamp,TotalMoney,", 0), 0u);
    std::vector<std::string> zones;
    for (const std::string& row : DataRows(logger->FilePath(), "EnteredZone")) zones.push_back(LogEntry(LogEntry::SplitRow(row)).AreaID);
    // The order shows that the failed batch went out ahead of the row logged after it, and that no
    // zone was written twice.
    EXPECT_EQ(zones, (std::vector<std::string>{"Starter Pond", "Forest Lake", "Murky Waters"}));
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i].rfind("Timestamp", 0), 0u) << "a second header";

    // A later failure cuts back only its own bytes.
    std::size_t before = Lines(logger->FilePath()).size();
    // This time the file already has content. Ten bytes end inside the new row, and the file must
    // go back to its former length instead of being emptied.
    logger->writeFaultAfterBytes = 10;
    logger->LogZoneEntered("Cave", 4.0);
    logger->SaveLog();
    EXPECT_EQ(Lines(logger->FilePath()).size(), before);
}

TEST_F(EconomyLogTest, RowsKeptWhileWritesFailAreBounded) {
    AnalyticsLogger* logger = Logger();
    logger->writeFaultAfterBytes = 0;
    // 25 rows more than the buffer takes. The count stops at the limit, and the 25 lost rows give
    // a single warning, not one each.
    for (std::size_t i = 0; i < AnalyticsLogger::MaxBufferedRows + 25; ++i) logger->LogZoneEntered("Pond", 1.0);
    EXPECT_EQ(logger->PendingRowCount(), AnalyticsLogger::MaxBufferedRows);
    // A failed save puts its rows back, which must neither lose rows nor push the count over the
    // limit.
    logger->SaveLog();
    EXPECT_EQ(logger->PendingRowCount(), AnalyticsLogger::MaxBufferedRows);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// A phone may end the game unseen once it is in the background: the rows are written then.
TEST_F(EconomyLogTest, RowsAreWrittenWhenTheGameIsPausedOrLosesFocus) {
    struct Case {
        const char* what;
        std::function<void(engine::Application&)> leave, back;
    };
    const std::vector<Case> cases = {
        {"focus lost", [](auto& app) { app.SetFocus(false); }, [](auto& app) { app.SetFocus(true); }},
        {"paused", [](auto& app) { app.SetPaused(true); }, [](auto& app) { app.SetPaused(false); }},
    };
    AnalyticsLogger* logger = RunningLogger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logger->LogZoneEntered(c.what, 1.0);
        ASSERT_EQ(logger->PendingRowCount(), 1u);
        // Leaving and coming back each get a frame, so the second case starts with the game in
        // front and running again.
        c.leave(engine::Application::Instance());
        Step();
        EXPECT_EQ(logger->PendingRowCount(), 0u);
        c.back(engine::Application::Instance());
        Step();
    }
    // One row per case: coming back does not write a row a second time.
    EXPECT_EQ(DataRows(logger->FilePath(), "EnteredZone").size(), 2u);
}

// Each moment also reaches the analytics events, with the same values.
TEST_F(EconomyLogTest, EachMomentAlsoSendsItsAnalyticsEvent) {
    auto backend = std::make_shared<FakeAnalyticsBackend>();
    // Set before the manager is created, so that it starts on the fake and the test can look at
    // the events in memory.
    FirebaseAnalyticsManager::SetBackend(backend);
    engine::World::Instance().CreateObject("Analytics")->AddComponent<FirebaseAnalyticsManager>();
    AnalyticsLogger* logger = Logger();
    struct Case {
        const char* row;
        std::function<void()> log;
        std::vector<std::string> events;
    };
    // Each call must queue one row and send just the events listed, in that order. The snapshot is
    // the exception that goes to the CSV file alone. With a single upgrade bought, no automatic
    // snapshot adds a row.
    const std::vector<Case> cases = {
        {"CaughtFish", [&] { logger->LogFishCaught("Perch", "Common", 10.0, 4.0, 2, 1.0f); }, {"fish_caught"}},
        {"MissedFish", [&] { logger->LogFishMissed("Perch", "Common", 10.0, 4.0, 2, 0.0f); }, {"fish_missed"}},
        {"BoughtUpgrade", [&] { logger->LogUpgradeBought("sturdy_reel", 150.0, 5.0, 1); }, {"skill_purchased"}},
        {"BoughtZone", [&] { logger->LogZoneBought("Nowhere", 500.0, 5.0); }, {"zone_unlocked"}},
        {"EnteredZone", [&] { logger->LogZoneEntered("Nowhere", 5.0); }, {"zone_entered"}},
        // A zone that is not in the game's list has no position, so no level is reached.
        {"EndOfDay", [&] { logger->LogEndOfDay("Nowhere", 0, {{"Perch", "Common", 1}}, 4.0, 1, 9.0); }, {"day_complete"}},
        {"StatusSnapshot", [&] { logger->LogStatusSnapshot(1.0, 0.0, 1.0, 1, 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        backend->events.clear();
        // Rows are never saved in this test, so they pile up and the check compares with the count
        // before the call.
        std::size_t rows = logger->PendingRowCount();
        c.log();
        EXPECT_EQ(logger->PendingRowCount(), rows + 1);
        EXPECT_EQ(backend->Names(), c.events);
    }
    // The last case sends no event, so the list is empty and index 0 below is the zone purchase.
    ASSERT_EQ(backend->events.size(), 0u);
    logger->LogZoneBought("Nowhere", 500.0, 5.0);
    // A zone outside the game's list is sent with position -1. std::get also checks that the value
    // is held as an integer, since it throws for another type.
    EXPECT_EQ(std::get<std::int64_t>(backend->events[0].parameters[1].Value), -1);
}

// The assembled hub: a bought skill level and a bought zone reach both files.
class EconomyLogHubTest : public HubFixture {
protected:
    // The backend is reset before the hub is built, because the managers in it start during the
    // base SetUp(). With null set, events go to the file in the data folder that AnalyticsEvents()
    // reads.
    void SetUp() override {
        FirebaseInitializer::ResetForTesting();
        FirebaseAnalyticsManager::SetBackend(nullptr);
        HubFixture::SetUp();
    }
    // Returns the parameters of the events with this name, in file order. A line that is not valid
    // JSON throws and so fails the test.
    std::vector<nlohmann::json> AnalyticsEvents(const std::string& name) {
        FirebaseAnalyticsManager::Instance()->Backend()->Flush();
        std::ifstream in(dataDir + "/analytics_events.jsonl");
        std::vector<nlohmann::json> found;
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line); j["event"] == name) found.push_back(j["params"]);
        return found;
    }
};

TEST_F(EconomyLogHubTest, ASkillPurchaseReachesTheEconomyLogAndTheAnalyticsFile) {
    SetLevel("first_cast", 1);
    Tree().UpdateTreeVisuals();
    double cost = Skills().CalculateUpgradeCost(SkillRecord("sturdy_reel"));
    // Five more than the price, so both files must report 5 as the money left, which shows that
    // they record the total after the purchase.
    SetMoney(cost + 5.0);
    ASSERT_TRUE(Tree().AttemptUnlockSkill(Node("sturdy_reel")));
    engine::Application::Instance().SetFocus(false);  // a flush point
    Step();

    std::vector<std::string> rows = DataRows(AnalyticsLogger::Instance()->FilePath(), "BoughtUpgrade");
    ASSERT_EQ(rows.size(), 1u);
    LogEntry entry(LogEntry::SplitRow(rows[0]));
    EXPECT_EQ(entry.SkillID, "sturdy_reel");
    EXPECT_EQ(entry.TotalMoney, 5);
    std::vector<nlohmann::json> events = AnalyticsEvents("skill_purchased");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["skill_id"], "sturdy_reel");
    EXPECT_EQ(events[0]["skill_level"], 1);
    EXPECT_DOUBLE_EQ(events[0]["cost"].get<double>(), cost);
    EXPECT_DOUBLE_EQ(events[0]["money_after"].get<double>(), 5.0);
    // The application object is shared, so the focus taken away above is given back.
    engine::Application::Instance().SetFocus(true);
}

TEST_F(EconomyLogHubTest, AZoneUnlockReachesTheEconomyLogAndTheAnalyticsFile) {
    ZoneData* zone = Zone("Forest Lake");
    ASSERT_NE(zone, nullptr);
    // The effective cost is asked from the game instead of being written here, so the 7 left over
    // holds whatever the zone's price is.
    double cost = Game().GetEffectiveZoneUnlockCost(zone);
    SetMoney(cost + 7.0);
    ASSERT_TRUE(Game().UnlockZone(zone));
    AnalyticsLogger::Instance()->SaveLog();

    std::vector<std::string> rows = DataRows(AnalyticsLogger::Instance()->FilePath(), "BoughtZone");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(LogEntry(LogEntry::SplitRow(rows[0])).AreaID, "Forest Lake");
    std::vector<nlohmann::json> events = AnalyticsEvents("zone_unlocked");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["zone_name"], "Forest Lake");
    // The zone's position in the game's list, where an unknown zone would give -1.
    EXPECT_EQ(events[0]["zone_index"], 1);
    EXPECT_DOUBLE_EQ(events[0]["money_after"].get<double>(), 7.0);
}

// Gold from outside a day's sale: the welcome-back reward and an achievement's reward.
TEST_F(EconomyLogHubTest, OfflineRewardsAndAchievementClaimsReachBothFiles) {
    SetMoney(100.0);
    Game().pendingOfflineReward = 40.0;
    Game().CollectOfflineEarnings();
    AchievementManager* achievements = AchievementManager::Instance();
    // Marked as completed directly, so the claim can be tested without catching a fish.
    achievements->completedState["first_catch"] = true;
    achievements->ClaimAchievement("first_catch");
    AnalyticsLogger::Instance()->SaveLog();

    std::vector<std::string> offline = DataRows(AnalyticsLogger::Instance()->FilePath(), "OfflineEarnings");
    ASSERT_EQ(offline.size(), 1u);
    LogEntry paid(LogEntry::SplitRow(offline[0]));
    // The totals build on each other: 100 + 40 offline gives 140, and the achievement's 10 brings
    // it to 150. Income is written as a positive change, unlike a purchase.
    EXPECT_EQ(paid.TotalMoney, 140);
    EXPECT_EQ(paid.ChangeAmount, 40);
    std::vector<std::string> claimed = DataRows(AnalyticsLogger::Instance()->FilePath(), "AchievementClaimed");
    ASSERT_EQ(claimed.size(), 1u);
    LogEntry claim(LogEntry::SplitRow(claimed[0]));
    // The achievement's id is stored in the area column of the row.
    EXPECT_EQ(claim.AreaID, "first_catch");
    EXPECT_EQ(claim.ChangeAmount, 10);
    EXPECT_EQ(claim.TotalMoney, 150);

    std::vector<nlohmann::json> offlineEvents = AnalyticsEvents("offline_earnings");
    ASSERT_EQ(offlineEvents.size(), 1u);
    EXPECT_DOUBLE_EQ(offlineEvents[0]["amount"].get<double>(), 40.0);
    std::vector<nlohmann::json> claimEvents = AnalyticsEvents("achievement_claimed");
    ASSERT_EQ(claimEvents.size(), 1u);
    EXPECT_EQ(claimEvents[0]["achievement_id"], "first_catch");
    EXPECT_DOUBLE_EQ(claimEvents[0]["reward"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ(claimEvents[0]["total_money"].get<double>(), 150.0);
}

// The end of a real fishing day: its row, the zone's first "level_reached" and "day_complete".
class EconomyLogDayTest : public FishingSceneTest {
protected:
    // The same order as in the hub tests: reset first, then let the base class build the scene
    // whose managers pick up the backend.
    void SetUp() override {
        FirebaseInitializer::ResetForTesting();
        FirebaseAnalyticsManager::SetBackend(nullptr);
        FishingSceneTest::SetUp();
    }
};

TEST_F(EconomyLogDayTest, TheEndOfADayReachesTheEconomyLogAndTheAnalyticsFile) {
    OpenFishing();
    GameManager* game = GameManager::Instance();
    ZoneData* zone = game->currentZone;
    Fish* species = zone->possibleCatches.front().fishSpecies;
    Inventory* inventory = day->inventory.Get();
    // Two fish are put straight into the inventory, so the day has a known catch without any
    // fishing.
    for (int i = 0; i < 2; ++i) inventory->caughtFish.emplace_back(*species, species->availableRarities.front());
    day->EndDay();
    auto* panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>(true);
    // The end of the day plays out over many frames; the buttons appearing marks the point at
    // which the row and the events are expected. The wait gives up after 15 s.
    ASSERT_TRUE(StepUntil([panel] { return panel->buttonsShown; }, 15.0));
    AnalyticsLogger::Instance()->SaveLog();
    FirebaseAnalyticsManager::Instance()->Backend()->Flush();

    std::vector<std::string> rows = DataRows(AnalyticsLogger::Instance()->FilePath(), "EndOfDay");
    ASSERT_EQ(rows.size(), 1u);
    LogEntry entry(LogEntry::SplitRow(rows[0]));
    EXPECT_EQ(entry.AreaID, zone->zoneName);
    // Looks for the name and the opening bracket only, since the rarity and level behind it depend
    // on the game's data.
    EXPECT_NE(entry.FishCaughtSummary.find(species->speciesName + "("), std::string::npos);
    std::ifstream in(dataDir + "/analytics_events.jsonl");
    std::vector<std::string> names;
    nlohmann::json dayComplete;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        // Names are kept in file order because the test also checks which event follows which.
        names.push_back(j["event"]);
        if (j["event"] == "day_complete") dayComplete = j["params"];
    }
    auto at = std::find(names.begin(), names.end(), "level_reached");
    ASSERT_NE(at, names.end());
    // Guards the next line, which would otherwise read past the end if "level_reached" were the
    // last event.
    ASSERT_NE(at + 1, names.end());
    EXPECT_EQ(*(at + 1), "day_complete");
    EXPECT_EQ(dayComplete["fish_caught"], 2);
    EXPECT_EQ(dayComplete["zone_name"], zone->zoneName);
}

}  // namespace
