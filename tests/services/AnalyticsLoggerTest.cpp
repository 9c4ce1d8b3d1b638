/*
 * Checks the CSV file that AnalyticsLogger writes, from the logging calls to the text on disk. Log
 * calls queue rows in memory and SaveLog() appends them to the file, so the tests save before they
 * read the lines back. A logger that has run a frame also queues an Initial row, which is why the
 * expected line counts differ between tests that call Step() and tests that do not.
 */
#include "services/AnalyticsLogger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "tests/support/SceneFixture.h"

namespace {

class AnalyticsLoggerTest : public SceneFixture {
protected:
    AnalyticsLogger* Logger() {
        return engine::World::Instance().CreateObject("AnalyticsLogger")->AddComponent<AnalyticsLogger>();
    }
    // A missing file gives no lines rather than an error.
    static std::vector<std::string> Lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsLoggerTest, FirstWriteCreatesTheFileWithItsHeaderAndLaterWritesAppend) {
    AnalyticsLogger* logger = Logger();
    Step();  // the Initial row is queued at the end of the first frame
    logger->LogZoneEntered("Starter Pond", 12.5);
    logger->SaveLog();
    logger->LogZoneBought("Forest Lake", 250.0, 1.0e20);
    logger->SaveLog();

    auto lines = Lines(logger->FilePath());
    // Header, Initial row and the two zone rows; the second save adds no header of its own.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 37), "Timestamp,TotalMoney,ChangeAmount,Eve");
    EXPECT_NE(lines[1].find(",0,0,Initial,"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(",12.5,0,EnteredZone,\"\",\"\","), std::string::npos) << lines[2];
    // Spending is written as a negative change, so the price of 250 becomes -250, and very large
    // sums take the exponent form.
    EXPECT_NE(lines[3].find(",1E+20,-250,BoughtZone,"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find(",Forest Lake,"), std::string::npos) << lines[3];
    EXPECT_EQ(logger->PendingRowCount(), 0u);
}

TEST_F(AnalyticsLoggerTest, CellsWithCommasOrQuotesAreQuoted) {
    struct Case {
        std::optional<std::string> cell;
        const char* written;
    };
    // A missing value and an empty text are both written as a pair of quotes. A comma, a quote or
    // a line feed puts the cell in quotes and doubles the quotes inside it, while a lone carriage
    // return does not.
    for (const Case& c : std::vector<Case>{{std::nullopt, "\"\""},
                                           {"", "\"\""},
                                           {"Pike", "Pike"},
                                           {"Pike, Northern", "\"Pike, Northern\""},
                                           {"The \"Big\" One", "\"The \"\"Big\"\" One\""},
                                           {"two\nlines", "\"two\nlines\""},
                                           {"carriage\rreturn", "carriage\rreturn"}})
        EXPECT_EQ(AnalyticsLogger::EscapeCsvField(c.cell), c.written);
}

TEST_F(AnalyticsLoggerTest, EndOfDaySummarisesTheDaysFish) {
    AnalyticsLogger* logger = Logger();
    logger->LogEndOfDay("Starter Pond", 0, {{"Perch", "Common", 3}, {"Pike", "Rare", 1}}, 40.0, 2, 140.0);
    logger->LogEndOfDay("Starter Pond", 0, {}, 0.0, 2, 140.0);
    logger->SaveLog();
    auto lines = Lines(logger->FilePath());
    ASSERT_EQ(lines.size(), 3u);
    // Fish are joined with semicolons as Name(Rarity,LvlN). The comma inside the brackets forces
    // quotes around the whole cell; a day without fish leaves it empty.
    EXPECT_NE(lines[1].find(",\"Perch(Common,Lvl3);Pike(Rare,Lvl1)\",40,2,"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(",Starter Pond,0,\"\",0,2,"), std::string::npos) << lines[2];
}

// A purchase row carries the price as a negative change; every 5th purchase of
// a launch is followed by a snapshot of the player's numbers (no game manager
// here: the snapshot's defaults).
TEST_F(AnalyticsLoggerTest, PurchasesAndTheSnapshotAfterEveryFifth) {
    AnalyticsLogger* logger = Logger();
    // Money falls by one per purchase, so the first row must read 999.
    for (int i = 1; i <= 10; ++i) logger->LogUpgradeBought("sturdy_reel", 150.0, 1000.0 - i, i);
    logger->SaveLog();
    auto lines = Lines(logger->FilePath());
    ASSERT_EQ(lines.size(), 13u);  // header, 10 purchases, 2 snapshots
    EXPECT_NE(lines[1].find(",999,-150,BoughtUpgrade,\"\",\"\",\"\",\"\",sturdy_reel,150,1,\"\","), std::string::npos)
        << lines[1];
    for (int row : {6, 12}) {
        EXPECT_NE(lines[static_cast<std::size_t>(row)].find(",StatusSnapshot,"), std::string::npos) << row;
        EXPECT_NE(lines[static_cast<std::size_t>(row)].find(",0,0,1,0,\"\""), std::string::npos) << lines[row];
    }
    EXPECT_NE(lines[5].find(",BoughtUpgrade,"), std::string::npos);
    EXPECT_NE(lines[7].find(",BoughtUpgrade,"), std::string::npos);
}

TEST_F(AnalyticsLoggerTest, NothingWaitingTouchesNoFile) {
    AnalyticsLogger* logger = Logger();
    logger->SaveLog();
    // The header is written together with the first rows, so an empty queue does not even create
    // the file.
    EXPECT_FALSE(std::ifstream(logger->FilePath()).good());
}

}  // namespace
