// The day simulator in the assembled fishing scene: how many casts it plays,
// where the catch goes, what it reports, and the day's end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Inventory.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "devtools/FishingSimulator.h"
#include "engine/object/World.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

// Checks the day simulator first as plain arithmetic on energy and cost, then by running
// SimulateDay in the open fishing scene. The scene tests set the cost and the energy before the
// call, because those two decide how many casts are played. What happened is then read back from
// the day, the inventory, the fish log and the simulator's record of its last run.
TEST(FishingSimulatorCasts, WholeCastsTheEnergyPaysFor) {
    struct Case {
        int energy, cost, casts;
    };
    // Division drops the remainder, so 23 energy at 5 a cast gives 4. A cost of zero or less
    // counts as 1, which turns 7 energy into 7 casts. Negative energy is not raised to zero: -3 at
    // 1 gives -3.
    for (Case c : std::vector<Case>{{23, 5, 4}, {25, 5, 5}, {4, 5, 0}, {0, 1, 0}, {7, 0, 7}, {7, -2, 7}, {-3, 1, -3}})
        EXPECT_EQ(FishingSimulator::CastCount(c.energy, c.cost), c.casts) << c.energy << " / " << c.cost;
}

class FishingSimulatorTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        simulator = engine::World::Instance().FindObjectOfType<FishingSimulator>();
        ASSERT_NE(simulator, nullptr) << "the fishing scene carries the day simulator";
        inventory = day->inventory.Get();
        ASSERT_NE(inventory, nullptr);
    }
    // The base cost takes effect through the recalculation. The check at the end confirms that no
    // other stat has shifted the cost the test relies on.
    void CostPerCast(int cost) {
        stats->baseEnergyCostPerCast = cost;
        stats->RecalculateAllStats();
        ASSERT_EQ(stats->EnergyCostPerCast(), cost);
    }
    FishingSimulator* simulator = nullptr;
    Inventory* inventory = nullptr;
};

TEST_F(FishingSimulatorTest, PlaysEveryWholeCastLeftIntoTheDaysCatchAndEndsTheDay) {
    CostPerCast(5);
    day->currentEnergy = 23;
    const std::size_t before = inventory->caughtFish.size();
    // Adds up the zone's species, because the roll may land any of them.
    auto logged = [] {
        int total = 0;
        for (const FishEncounterData& species : GameManager::Instance()->currentZone->possibleCatches)
            total += FishLogManager::Instance()->GetTotalCatchCountForSpecies(species.fishSpecies->speciesName);
        return total;
    };
    // The log and the inventory may already hold fish, so both are compared with their state
    // before the run.
    const int loggedBefore = logged();
    simulator->SimulateDay();
    EXPECT_EQ(logged(), loggedBefore + 4) << "each catch goes into the fish log";
    // Four casts at 5 use 20 of the 23; the 3 left do not pay for another.
    EXPECT_EQ(day->currentEnergy, 3);
    EXPECT_TRUE(day->dayEnded);
    ASSERT_EQ(inventory->caughtFish.size(), before + 4) << "every roll in the starter pond lands a fish";

    double money = 0.0;
    int xp = 0;
    std::vector<std::string> rarities;
    // New fish are appended, so those from index before onward are this run's catch, and their
    // sums must match what the simulator reports.
    for (std::size_t i = before; i < inventory->caughtFish.size(); ++i) {
        money += inventory->caughtFish[i].value;
        xp += inventory->caughtFish[i].xpValue;
    }
    EXPECT_DOUBLE_EQ(simulator->lastSimulatedMoney, money);
    EXPECT_EQ(simulator->lastSimulatedXP, xp);
    EXPECT_FALSE(simulator->rarityDistribution.empty());

    const std::vector<std::string>& report = simulator->lastReport;
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0], "<color=cyan>--- STARTING SIMULATION: 4 CASTS ---</color>");
    EXPECT_EQ(report[1], FishingSimulator::kRollNote);
    EXPECT_NE(report[1].find("simplified encounter-weight roll"), std::string::npos);
    EXPECT_NE(report[1].find("not the live roll"), std::string::npos);
    // rfind with position 0 is a prefix test: it gives 0 only when the text starts with these
    // words.
    EXPECT_EQ(report[2].rfind("<b>SIMULATION COMPLETE</b>\nTotal Money: <color=green>", 0), 0u);
    // Gold, in the game's own unit.
    EXPECT_NE(report[2].find(" G</color>\nTotal XP: <color=yellow>" + std::to_string(xp) + "</color>\nBreakdown: " +
                             simulator->rarityDistribution),
              std::string::npos);
    EXPECT_EQ(report[2].find('$'), std::string::npos);
    EXPECT_TRUE(log.Contains("--- STARTING SIMULATION: 4 CASTS ---"));
    EXPECT_TRUE(log.Contains("SIMULATION COMPLETE"));
}

TEST_F(FishingSimulatorTest, WithoutAWholeCastOrItsManagersNothingChanges) {
    CostPerCast(5);
    day->currentEnergy = 4;
    simulator->SimulateDay();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not enough energy to simulate a day!"));
    EXPECT_EQ(day->currentEnergy, 4);
    EXPECT_FALSE(day->dayEnded);

    // Clears the simulator's reference alone. The test's own day pointer remains, so the day can
    // still be checked.
    simulator->playerManager = {};
    simulator->SimulateDay();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Managers not found! Make sure you are in the Gameplay Scene."));
    EXPECT_FALSE(day->dayEnded);
}

TEST_F(FishingSimulatorTest, AFreeCastCountsAsOneAndWithoutAZoneNoFishComes) {
    CostPerCast(0);
    day->currentEnergy = 3;
    // The casts are still counted and the day still ends; the missing zone just leaves nothing to
    // catch.
    GameManager::Instance()->currentZone = nullptr;
    simulator->SimulateDay();
    EXPECT_TRUE(log.Contains("--- STARTING SIMULATION: 3 CASTS ---"));
    EXPECT_EQ(simulator->lastSimulatedMoney, 0.0);
    EXPECT_EQ(simulator->rarityDistribution, "");
    EXPECT_TRUE(day->dayEnded);
}

}  // namespace
