/*
 * Ends fishing days in the assembled scene and checks what the end-of-day panel pays, shows and
 * changes, and when. A scene case calls Open first, since the other helpers use the pointers it
 * fills, then Land to stock the inventory, EndTheDay to start the panel and WaitForButtons to run
 * its sequence to the end. Checks placed between timed steps pin the order: gold is paid early,
 * while the texts and zone XP catch up later. The EndOfDayZonePreview cases call static helpers
 * directly and need no scene.
 */
#include "ui/EndOfDayPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CaughtFish.h"
#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/fishing/FishingSceneTest.h"
#include "ui/FishMasteryRowUI.h"
#include "ui/ReceiptUI.h"

namespace {

// The real fishing scene, its day's catch put in by hand so each case knows what it sold.
class EndOfDayPanelTest : public FishingSceneTest {
protected:
    void Open() {
        OpenFishing();
        game = GameManager::Instance();
        inventory = day->inventory.Get();
        panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>(true);
        ASSERT_TRUE(game && inventory && panel && game->currentZone);
        zone = game->currentZone;
    }
    // A catch of the zone's first species.
    void Land(int count, bool perfect = false) {
        // Every fish gets the same species and rarity, so any number landed makes a single receipt
        // entry and a single mastery row.
        Fish* species = zone->possibleCatches.front().fishSpecies;
        for (int i = 0; i < count; ++i) {
            CaughtFish fish(*species, species->availableRarities.front());
            fish.isPerfectCatch = perfect;
            inventory->caughtFish.push_back(fish);
        }
    }
    // Sets the energy outright instead of subtracting from what is left, so earlier days don't
    // matter. With 6 energy at 1 a cast, 2 casts used leave 4.
    void EndTheDay(int castsUsed) {
        day->currentEnergy = stats->MaxEnergy() - castsUsed * stats->EnergyCostPerCast();
        day->EndDay();
    }
    // Returns false if the buttons haven't shown within 15 seconds, so callers assert on it before
    // reading final values.
    bool WaitForButtons() {
        return StepUntil([this] { return panel->buttonsShown; }, 15.0);
    }

    GameManager* game = nullptr;
    Inventory* inventory = nullptr;
    EndOfDayPanel* panel = nullptr;
    ZoneData* zone = nullptr;
};

TEST_F(EndOfDayPanelTest, TheDayIsPaidOnceWhileTheGoldCountsUp) {
    Open();
    Land(3, true);
    double before = game->totalMoney;
    EndTheDay(3);
    EXPECT_TRUE(EndOfDayPanel::IsVisible);
    // No frame has run since EndDay, so the count must start from zero and not from an earlier or
    // final amount.
    EXPECT_EQ(panel->totalGoldText->Text(), "0 G");
    StepSeconds(0.5);  // the receipt has been printed and paid
    double total = panel->_finalTotalEarnings;
    ASSERT_GT(total, 0.0);
    EXPECT_DOUBLE_EQ(total, panel->fishingReceiptUI->totalEarnings);
    EXPECT_DOUBLE_EQ(game->totalMoney, before + total);
    EXPECT_NE(panel->totalGoldText->Text(), CurrencyFormatter::FormatMoney(total) + " G") << "still counting up";

    ASSERT_TRUE(WaitForButtons());
    // Time for the count-up to finish, and for a second payment to show if there were one.
    StepSeconds(2.0);
    EXPECT_DOUBLE_EQ(game->totalMoney, before + total) << "paid once";
    EXPECT_EQ(panel->totalGoldText->Text(), CurrencyFormatter::FormatMoney(total) + " G");
}

TEST_F(EndOfDayPanelTest, ZoneXpIsAddedOnlyAfterTheBarHasRun) {
    Open();
    Land(4);
    int startXp = zone->currentXp, startLevel = zone->currentLevel;
    int dayXp = inventory->CalculateTotalXp(1.0f);
    ASSERT_GT(dayXp, 0);
    EndTheDay(4);
    StepSeconds(1.2);  // paid and the mastery rows are showing; the bar has not run yet
    EXPECT_EQ(zone->currentXp, startXp);
    EXPECT_EQ(zone->currentLevel, startLevel);
    ASSERT_TRUE(WaitForButtons());
    // Works out the expected level by hand: pay the current level's cost, move up, repeat while
    // the XP covers it. With costs of 100, 120 and 144, 350 XP from level 1 leaves 130 at level 3.
    int level = startLevel, xp = startXp + dayXp;
    while (xp >= ZoneData::GetXpForNextLevel(level)) xp -= ZoneData::GetXpForNextLevel(level++);
    EXPECT_EQ(zone->currentLevel, level);
    EXPECT_EQ(zone->currentXp, xp);
    EXPECT_EQ(panel->zoneXpAdded, dayXp);
    // The bar ends at the leftover XP over the new level's cost. The casts matter: leftover is
    // below the cost, so integer division would give 0.
    EXPECT_FLOAT_EQ(panel->zoneXpBar->fillAmount,
                    static_cast<float>(zone->currentXp) / static_cast<float>(zone->GetXpForNextLevel()));
}

TEST_F(EndOfDayPanelTest, NextDayRefillsTheCastsInTheSameDay) {
    Open();
    Land(2);
    int dayNumber = game->CurrentDay();
    EndTheDay(2);
    ASSERT_TRUE(WaitForButtons());
    // Two fish of one species share an entry. This also proves there is something to clear before
    // the next evening is checked.
    ASSERT_EQ(panel->fishingReceiptUI->fishEntries.size(), 1u);
    panel->startNewDayButton->onClick.Invoke();
    EXPECT_FALSE(EndOfDayPanel::IsVisible);
    EXPECT_FALSE(panel->panelRoot->ActiveSelf());
    EXPECT_EQ(day->currentEnergy, PlayerManager::GetChosenMaxEnergy());
    // Starting again refills the energy but doesn't advance the day counter.
    EXPECT_EQ(game->CurrentDay(), dayNumber);
    EXPECT_TRUE(inventory->caughtFish.empty());

    // The next evening's receipt starts from nothing.
    EndTheDay(1);
    // Nothing was landed this time, so any entry, row or earnings found below would be left over
    // from the first evening.
    StepSeconds(0.1);
    EXPECT_TRUE(panel->fishingReceiptUI->fishEntries.empty());
    EXPECT_EQ(panel->masteryListParent->ChildCount(), 0u);
    ASSERT_TRUE(WaitForButtons());
    EXPECT_DOUBLE_EQ(panel->_finalTotalEarnings, 0.0);
}

TEST_F(EndOfDayPanelTest, AnEmptyDayShowsNothingEarnedAndMakesNoOffer) {
    Open();
    // A roll of 0 would win the offer, so a missing offer can only come from the day being empty.
    // The log check below shows that the roll wasn't even made.
    panel->forcedOfferRoll = 0.0f;
    double before = game->totalMoney;
    EndTheDay(1);
    ASSERT_TRUE(WaitForButtons());
    EXPECT_EQ(panel->totalGoldText->Text(), "0 G");
    EXPECT_DOUBLE_EQ(game->totalMoney, before);
    EXPECT_FALSE(log.Contains("Double-earnings offer roll"));
    EXPECT_FALSE(panel->doubleEarningsButton->gameObject()->ActiveSelf());
}

TEST_F(EndOfDayPanelTest, WithoutAReadyAdTheDoubleButtonSaysSoAndTheDayEndsNormally) {
    Open();
    // Something must be sold, or the offer roll is skipped altogether.
    Land(2);
    panel->forcedOfferRoll = panel->doubleEarningsOfferChance;  // a roll of exactly the chance still offers
    EndTheDay(2);
    ASSERT_TRUE(WaitForButtons());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Double-earnings offer roll: 33.0% (needs <= 33.0% to offer)"));
    engine::Button* twice = panel->doubleEarningsButton.Get();
    EXPECT_TRUE(twice->gameObject()->ActiveSelf());
    // The offer stays visible but can't be pressed, and the new day button is there beside it, so
    // a missing ad never blocks the player.
    EXPECT_FALSE(twice->Interactable());
    EXPECT_EQ(panel->doubleEarningsLabel->Text(), "No ad ready right now");
    EXPECT_TRUE(panel->startNewDayButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel->_earningsDoubled);
}

TEST_F(EndOfDayPanelTest, TheMasteryRowsShowEachSpeciesCaughtToday) {
    Open();
    Land(3);
    // The last catch in the zone stands for a second species; the two rows expected below rely on
    // it differing from the first.
    Fish* other = zone->possibleCatches.back().fishSpecies;
    inventory->caughtFish.emplace_back(*other, other->availableRarities.front());
    EndTheDay(4);
    // One frame is enough to build the rows, but they start transparent and fade in before the
    // buttons show.
    Step();
    std::vector<FishMasteryRowUI*> rows;
    panel->masteryListParent->GetComponentsInChildren(rows, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->rowCanvasGroup->alpha, 0.0f);
    ASSERT_TRUE(WaitForButtons());
    EXPECT_FLOAT_EQ(rows[1]->rowCanvasGroup->alpha, 1.0f);
}

TEST_F(EndOfDayPanelTest, CastUsageScalesThePondBonusInQuarters) {
    Open();
    struct Case {
        int cost, used;
        float fraction;
    };
    // Four casts earn the full bonus and more add nothing: 2 casts give 0.5, and 6 still give 1.
    // Only whole casts count, so 3 energy at 2 a cast is one cast and 0.25, not 0.375.
    const std::vector<Case> cases{{1, 0, 0.0f}, {1, 2, 0.5f}, {1, 6, 1.0f}, {2, 8, 1.0f}, {2, 3, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.used) + " energy at " + std::to_string(c.cost) + " a cast");
        stats->baseEnergyCostPerCast = c.cost;
        // Must come before the energy is set, so that the stats read from here on follow the new
        // base cost.
        stats->RecalculateAllStats();
        day->currentEnergy = stats->MaxEnergy() - c.used;
        EXPECT_FLOAT_EQ(EndOfDayPanel::CastUsageFraction(day), c.fraction);
    }
    // Without a player the fraction is 0 instead of a crash.
    EXPECT_FLOAT_EQ(EndOfDayPanel::CastUsageFraction(nullptr), 0.0f);
}

// Zero is a case of its own, printing 0.0 although it lies below a tenth. Trailing zeros are
// dropped, so 0.05 doesn't become 0.050, and the subtraction checks that float error doesn't leak
// into the text.
TEST(EndOfDayZonePreview, IncomeTextsNeverShowARealIncomeAsZero) {
    struct Case {
        const char* name;
        float amount;
        std::string text;
    };
    // One decimal from a tenth up; below it two significant digits (departing
    // from one decimal everywhere, which prints the first zones' 0.01/s as 0.0).
    const std::vector<Case> cases{
        {"nothing", 0.0f, "0.0"},
        {"first zone at level 1", 0.01f, "0.01"},
        {"a gain of a hundredth", 0.02f - 0.01f, "0.01"},
        {"two significant digits", 0.024f, "0.024"},
        {"just under a tenth", 0.05f, "0.05"},
        {"a tenth", 0.1f, "0.1"},
        {"one decimal", 12.34f, "12.3"},
        {"money format from a thousand", 1500.0f, CurrencyFormatter::FormatMoney(1500.0f)},
    };
    for (const Case& c : cases) EXPECT_EQ(EndOfDayPanel::PassiveIncomeText(c.amount), c.text) << c.name;
}

// XP in hand and XP gained are pooled, and meeting a cost exactly is enough. From level 1 with 50
// + 170 = 220, paying 100 and then 120 leaves 0 and reaches level 3, while 99 stays at level 1.
TEST(EndOfDayZonePreview, LevelsReachedFromTheXpInHand) {
    struct Case {
        int level, xp, gained, expected;
    };
    // 100, 120, 144 XP for levels 1, 2, 3.
    const std::vector<Case> cases{{1, 0, 350, 3}, {1, 0, 99, 1}, {1, 0, 100, 2}, {1, 50, 170, 3}, {2, 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "+" + std::to_string(c.gained));
        EXPECT_EQ(EndOfDayPanel::PredictZoneLevel(c.level, c.xp, c.gained), c.expected);
    }
}

TEST_F(EndOfDayPanelTest, AZoneAboutToLevelPreviewsTheNewLevelAndIncome) {
    Open();
    zone->currentLevel = 1;
    // Five short of the 100 that level 1 costs, so the assertion below on at least 5 XP guarantees
    // a level-up.
    zone->currentXp = 95;
    Land(4);
    ASSERT_GE(inventory->CalculateTotalXp(1.0f), 5);
    EndTheDay(4);
    // Read before any frame runs: the preview is a prediction, made while the zone's own level is
    // still 1. A find result of 0 means the text starts with it.
    EXPECT_EQ(panel->zoneLevelText->Text().find("Lv 1 -> <color=#FFD700>"), 0u) << panel->zoneLevelText->Text();
    EXPECT_NE(panel->zoneIncomeText->Text().find("-> <color=#00FF00>"), std::string::npos);
    // The starter pond earns a hundredth of gold a second per level: the gain shows.
    EXPECT_EQ(panel->zoneIncomeText->Text().find("(+0.0)"), std::string::npos) << panel->zoneIncomeText->Text();
    EXPECT_TRUE(panel->zoneLevelUpBadge->gameObject()->ActiveSelf());
    ASSERT_TRUE(WaitForButtons());
    // The catch may be worth more than one level, so the exact level is left open and the label is
    // compared with whatever the zone reached.
    EXPECT_GE(zone->currentLevel, 2);
    EXPECT_EQ(panel->zoneCurrentLevelText->Text(), "Lv " + std::to_string(zone->currentLevel));
}

}  // namespace
