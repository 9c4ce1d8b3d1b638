/*
 * Drives a fishing day through PlayerManager in a world built by hand: the energy allowance,
 * casts, the end of the day and the next day in the same scene. OpenFishingScene() creates the
 * managers, wires the inventory and a fishing component into PlayerManager, and steps so that the
 * day starts. Tests then act on the day and read the results from the inventory, the fish log, the
 * achievement counters and the recorded energy announcements. Some prepare prefs or skills before
 * the scene opens.
 */
#include "core/PlayerManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AchievementManager.h"
#include "core/CaughtFish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace {

using R = FishRarity;

// Has no behaviour of its own; its enabled flag shows whether PlayerManager has switched fishing
// on or off.
struct FakeFishingManager : engine::Behaviour {};

class DayTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        bass.speciesName = "Bass";
        // The fourth value, 10, is the XP of one catch, which the totals below count on.
        for (R r : {R::Common, R::Rare}) bass.availableRarities.push_back(RarityData{r, "", 10.0, 10, 5});
    }
    // The managers of a fishing scene; the day starts on the next frame.
    void OpenFishingScene() {
        auto& world = engine::World::Instance();
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        achievements = world.CreateObject("AchievementManager")->AddComponent<AchievementManager>();
        fishLog = world.CreateObject("FishLog")->AddComponent<FishLogManager>();
        // The log gets the address of a fixture member, so bass has to stay alive and in place
        // while the scene runs.
        fishLog->allFish.push_back(&bass);
        stats = world.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
        GameObject* player = world.CreateObject("Player");
        inventory = player->AddComponent<Inventory>();
        fishing = player->AddComponent<FakeFishingManager>();
        day = player->AddComponent<PlayerManager>();
        day->inventory = engine::Ref<Inventory>(inventory);
        day->fishingManager = engine::Ref<engine::Behaviour>(fishing);
        // Subscribed before Step(), so the announcement made at the start of the day is recorded
        // too.
        casts = day->OnCastsChanged.Add([this](int current, int max) { announced.emplace_back(current, max); });
        Step();
    }
    // The flags mark a double or triple; the result is still one entry. The rarity must be Common
    // or Rare, because GetRarityData() is dereferenced and SetUp() adds no others.
    CaughtFish Catch(R rarity, int amount = 1) {
        CaughtFish fish(bass, *bass.GetRarityData(rarity));
        fish.isDoubleCatch = amount == 2;
        fish.isTripleCatch = amount == 3;
        return fish;
    }

    using GameObject = engine::GameObject;
    Fish bass;
    GameManager* game = nullptr;
    AchievementManager* achievements = nullptr;
    FishLogManager* fishLog = nullptr;
    PlayerStats* stats = nullptr;
    Inventory* inventory = nullptr;
    FakeFishingManager* fishing = nullptr;
    PlayerManager* day = nullptr;
    engine::Subscription casts;
    std::vector<std::pair<int, int>> announced;
};

TEST_F(DayTest, DayStartsWithTheAllowanceAndCountsADay) {
    OpenFishingScene();
    EXPECT_EQ(day->currentEnergy, 11);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{11, 11}}));
    EXPECT_EQ(game->CurrentDay(), 1);
    EXPECT_EQ(day->energyText, "Energy: 11 / 11");
}

TEST_F(DayTest, ChosenAllowanceIsCappedAndStoredAtLeastOne) {
    struct Case {
        int stored;  // 0: no key
        int expected;
    };
    // A stored -1 gives the same result as no key. Without player stats the fallback is 4, and 25
    // passes uncapped.
    for (Case c : {Case{0, 4}, Case{-1, 4}, Case{25, 25}, Case{3, 3}}) {  // no player stats yet
        engine::Prefs::DeleteKey("ChosenMaxEnergy");
        if (c.stored != 0) engine::Prefs::SetInt("ChosenMaxEnergy", c.stored);
        EXPECT_EQ(PlayerManager::GetChosenMaxEnergy(), c.expected) << c.stored;
    }
    OpenFishingScene();
    // With the stats present, no choice gives 11 while a stored 25 is cut to 10: the default and
    // the cap are separate values.
    for (Case c : {Case{0, 11}, Case{-1, 11}, Case{25, 10}, Case{3, 3}}) {
        engine::Prefs::DeleteKey("ChosenMaxEnergy");
        if (c.stored != 0) engine::Prefs::SetInt("ChosenMaxEnergy", c.stored);
        EXPECT_EQ(PlayerManager::GetChosenMaxEnergy(), c.expected) << c.stored;
    }
    // The setter clamps before storing: 0 and -4 become 1, and 25 becomes 10.
    for (auto [asked, stored] : {std::pair{0, 1}, std::pair{-4, 1}, std::pair{25, 10}, std::pair{7, 7}}) {
        PlayerManager::SetChosenMaxEnergy(asked);
        EXPECT_EQ(engine::Prefs::GetInt("ChosenMaxEnergy"), stored) << asked;
    }
}

TEST_F(DayTest, CastsSpendEnergyAndTheDayThatCannotEndByItself) {
    OpenFishingScene();
    day->UseEnergy();
    day->UseEnergy();
    EXPECT_EQ(day->currentEnergy, 1);  // 11 - 2 x 5
    EXPECT_EQ(announced.back(), std::make_pair(1, 11));
    EXPECT_EQ(achievements->energyExpended, 10);
    EXPECT_EQ(day->energyText, "Energy: 1 / 11");

    // One energy left, a cast costs five: nothing ends this day by itself...
    StepSeconds(5.0);
    EXPECT_FALSE(day->dayEnded);
    EXPECT_TRUE(fishing->Enabled());

    // ...until the pause menu's end-day button does.
    int ended = 0;
    engine::Subscription onEnd = day->onDayEnd.Add([&] { ++ended; });
    // Called twice on purpose: an ended day ignores the second call, so the listener has counted
    // 1.
    day->EndDay();
    day->EndDay();
    EXPECT_TRUE(day->dayEnded);
    EXPECT_FALSE(fishing->Enabled());
    EXPECT_EQ(ended, 1);
}

TEST_F(DayTest, LoweringTheAllowanceCutsTheRunningDayOnly) {
    // Stored before the scene opens, so the day starts with 5. Raising the choice to 8 leaves the
    // running day at 5; lowering it to 3 cuts it to 3.
    engine::Prefs::SetInt("ChosenMaxEnergy", 5);
    OpenFishingScene();
    PlayerManager::SetChosenMaxEnergy(8);
    EXPECT_EQ(day->currentEnergy, 5);
    PlayerManager::SetChosenMaxEnergy(3);
    EXPECT_EQ(day->currentEnergy, 3);
    EXPECT_EQ(announced.back(), std::make_pair(3, 10));  // the cap, from the node
}

TEST_F(DayTest, NextDayRefillsInTheSameSceneWithoutCountingADay) {
    OpenFishingScene();
    bool hidden = false;
    day->hideEndOfDayPanel = [&] { hidden = true; };
    inventory->AddFish(Catch(R::Common));
    // Leaves 11 - 5 = 6, so the refill to 11 is a visible change.
    day->UseEnergy();
    day->EndDay();
    // Switches fishing back on, clears the catch and hides the panel, yet the day number stays at
    // the 1 counted when the scene started.
    day->StartNewDay();
    EXPECT_FALSE(day->dayEnded);
    EXPECT_EQ(day->currentEnergy, 11);
    EXPECT_EQ(announced.back(), std::make_pair(11, 11));
    EXPECT_TRUE(inventory->caughtFish.empty());
    EXPECT_TRUE(fishing->Enabled());
    EXPECT_TRUE(hidden);
    EXPECT_EQ(game->CurrentDay(), 1);
}

TEST_F(DayTest, AFailingEndOfDayListenerIsLoggedAndTheDayStillEnds) {
    OpenFishingScene();
    bool panelShown = false;
    // Comparing addresses shows that the panel gets the player's own inventory, not a copy.
    day->showEndOfDayPanel = [&](PlayerManager&, Inventory& shown) { panelShown = &shown == inventory; };
    // EndDay() has to catch this throw; if it escaped, the test would stop there and the panel
    // check would not be reached.
    engine::Subscription bad = day->onDayEnd.Add([] { throw std::runtime_error("reel jammed"); });
    day->EndDay();
    EXPECT_TRUE(day->dayEnded);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "reel jammed"));
}

TEST_F(DayTest, DoubleAndTripleCatchesAreOneEntryEachAndCountTheirFish) {
    OpenFishingScene();
    // The fishing loop's landing order for each catch.
    auto land = [&](CaughtFish fish, bool perfect) {
        fish.isPerfectCatch = perfect;
        inventory->AddFish(fish);
        achievements->NotifyXpEarned(fish.xpValue);
        fishLog->LogFish(fish);
        perfect ? achievements->NotifyPerfectCatch() : achievements->NotifyNonPerfectCatch();
        // Triple is tested first, so amount is 3 whenever that flag is set, and 1 when neither
        // flag is.
        int amount = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
        if (amount > 1) {
            achievements->NotifyMultiCatch();
            if (amount == 3) achievements->NotifyTripleCatch();
        } else {
            achievements->NotifyNonMultiCatch();
        }
    };
    // The fish add up to 2 + 3 + 1 = 6, with Common 2 + 1 = 3 and Rare 3. The last catch, single
    // and not perfect, resets both current streaks to 0 while the best ones keep 2.
    land(Catch(R::Common, 2), true);
    land(Catch(R::Rare, 3), true);
    land(Catch(R::Common), false);

    EXPECT_EQ(inventory->caughtFish.size(), 3u);
    EXPECT_EQ(fishLog->TotalGlobalFishCaught(), 6);
    EXPECT_EQ(fishLog->GetCatchCount("Bass", "Common"), 3);
    EXPECT_EQ(fishLog->GetCatchCount("Bass", "Rare"), 3);
    EXPECT_EQ(achievements->multiCatches, 2);
    EXPECT_EQ(achievements->tripleCatches, 1);
    EXPECT_EQ(achievements->bestMultiCatchStreak, 2);
    EXPECT_EQ(achievements->currentMultiCatchStreak, 0);
    EXPECT_EQ(achievements->bestPerfectStreak, 2);
    EXPECT_EQ(achievements->currentPerfectStreak, 0);
    EXPECT_EQ(inventory->CalculateTotalXp(), 30);  // a multi-catch counts its XP once here

    auto groups = inventory->GetFishCounts();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, "Bass (Common)");
    // Groups count entries, not fish: the double and the single Common make 2, though three fish
    // were logged. The group's sample is the first of them, the double.
    EXPECT_EQ(groups[0].second.second, 2);
    EXPECT_TRUE(groups[0].second.first.isDoubleCatch);
}

TEST_F(DayTest, DayCatchListing) {
    OpenFishingScene();
    inventory->showInventoryText = true;
    // Clearing an already empty inventory still rebuilds the text, which gives the empty listing
    // to compare.
    inventory->ClearInventory();
    EXPECT_EQ(inventory->inventoryText, "Caught Fish:\n- Empty -");
    inventory->AddFish(Catch(R::Common));
    inventory->AddFish(Catch(R::Rare));
    inventory->AddFish(Catch(R::Common));
    EXPECT_EQ(inventory->inventoryText, "Caught Fish:\n- Bass (Common) x2\n- Bass (Rare) x1\n");
}

TEST_F(DayTest, ZoneXpOfTheDay) {
    auto* sm = engine::World::Instance().CreateObject("Skills")->AddComponent<SkillManager>();
    sm->LoadSkillCatalogue(nlohmann::json::array({{{"ID", "pond"},
                                                   {"MaxLevel", 5},
                                                   {"bonusType", "add_pond_experience"},
                                                   {"bonusValue", 5.0}}}),
                           "test-skills");
    // Level 1 of a skill worth 5.0 makes the full bonus 5 XP.
    sm->skillLevels["pond"] = 1;
    OpenFishingScene();
    struct Case {
        std::vector<int> xp;
        float scale;
        int expected;
    };
    // The scale applies to the skill bonus alone and is limited to 0..1. For 25 XP at 0.5 the sum
    // is 25 + 2.5 = 27.5, rounded to 28; for 24 XP it is 26.5, rounded to 26, so halves go to the
    // even number. A scale of 2.0 acts as 1 (30), -1.0 acts as 0 (25), and an empty catch still
    // earns the bonus of 5.
    for (const Case& c : {Case{{10, 15}, 0.5f, 28}, Case{{10, 14}, 0.5f, 26}, Case{{10, 15}, 2.0f, 30},
                          Case{{10, 15}, -1.0f, 25}, Case{{}, 1.0f, 5}}) {
        inventory->ClearInventory();
        for (int xp : c.xp) inventory->AddFish(CaughtFish(bass, RarityData{R::Common, "", 1.0, xp, 1}));
        EXPECT_EQ(inventory->CalculateTotalXp(c.scale), c.expected) << c.scale;
    }
}

TEST_F(DayTest, FishingSceneWithoutGameManagerGoesToTheHub) {
    // No Step() follows: the warning and the null Instance() are expected as soon as
    // AddComponent() returns.
    engine::World::Instance().CreateObject("Player")->AddComponent<PlayerManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GameManager not found! Redirecting to MenuScene..."));
    EXPECT_EQ(PlayerManager::Instance(), nullptr);
}

}  // namespace
