// A fishing day on the real scene: the whole day end to end, the gates of a
// cast, double and triple catches, the waits that must end, and time scales.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AchievementManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/locale/Locale.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/Bobber.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/NewFishDiscoveryPanel.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "story/CutsceneManager.h"
#include "story/DialogueManager.h"
#include "story/EndOfGamePanel.h"
#include "story/KrakenEventManager.h"
#include "tests/fishing/FishingSceneTest.h"
#include "ui/EndOfDayPanel.h"

namespace {

using State = FishingManager::FishingState;

// Drives the fishing scene with clicked tiles, timed presses and stepped frames, then checks the
// cast state, energy, catch and log behind them. The usual path is to open the scene, click a
// tile, press in the bite window, click through the reel and wait with a time limit, so a stuck
// stage fails instead of hanging. The managers are shared singletons, so a test with several cases
// puts back the flags it set or boots again between them. The last tests stop or speed up game
// time and compare what the loop does.
class FishingDayTest : public FishingSceneTest {
protected:
    // The tiles of a day, spread over the middle of the pond, clear of the HUD's panels.
    Tile* DayTile(int i) { return TileAt(4 + (i % 4) * 2, 1 + (i / 4) % 3); }
    // Looked up afresh on each call and not checked for null, so it needs an open fishing scene,
    // and the result must not be kept across a reboot.
    Inventory& DayCatch() { return *fishing->inventory.Get(); }
};

// Casts until the energy runs out, then follows the money through the receipt and starts a second
// day. DayTile gives twelve different tiles before it repeats, so casts 0 to 10 each get their
// own; cast 10, for example, goes to TileAt(8, 3).
TEST_F(FishingDayTest, AWholeDayFromClicksToTheEndOfDayPanel) {
    OpenFishing();
    GameManager* game = GameManager::Instance();
    AchievementManager* achievements = AchievementManager::Instance();
    FishLogManager* log = FishLogManager::Instance();
    ASSERT_EQ(day->currentEnergy, 11);  // the default allowance, one energy per cast
    EXPECT_EQ(game->CurrentDay(), 1);   // loading the scene counted the day
    double moneyBefore = game->totalMoney;

    int casts = 0;
    while (day->currentEnergy > 0) {
        // The assertion also ends the loop: a failed cast that spends no energy would otherwise
        // keep it running for ever.
        ASSERT_TRUE(PlayCast(DayTile(casts))) << "cast " << casts;
        ++casts;
    }
    EXPECT_EQ(casts, 11);
    EXPECT_TRUE(day->dayEnded);
    EXPECT_TRUE(EndOfDayPanel::IsVisible);
    // The ended day leaves the manager idle but switched off, which by itself refuses further
    // casts.
    EXPECT_EQ(fishing->currentState, State::Idle);
    EXPECT_FALSE(fishing->Enabled());
    ASSERT_EQ(DayCatch().caughtFish.size(), 11u);
    EXPECT_EQ(log->TotalGlobalFishCaught(), 11);
    EXPECT_EQ(DayCatch().caughtFish.front().rarityName, "Common");  // the first fish of a save
    for (const CaughtFish& fish : DayCatch().caughtFish) EXPECT_TRUE(fish.isPerfectCatch) << fish.fishName;
    EXPECT_EQ(achievements->energyExpended, 11);
    EXPECT_EQ(achievements->perfectCatches, 11);
    EXPECT_GT(achievements->totalXpEarned, 0);

    // The receipt pays the day once, then the panel offers the next day.
    auto* panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>();
    ASSERT_TRUE(StepUntil([panel] { return panel->buttonsShown; }, 10.0));
    EXPECT_GT(panel->_finalTotalEarnings, 0.0);
    // Compared with the balance from before the first cast, so a receipt that paid twice would
    // show a rise of twice the total and fail.
    EXPECT_DOUBLE_EQ(game->totalMoney, moneyBefore + panel->_finalTotalEarnings);

    panel->OnStartNewDay();
    EXPECT_FALSE(day->dayEnded);
    EXPECT_EQ(day->currentEnergy, 11);
    EXPECT_TRUE(DayCatch().caughtFish.empty());
    EXPECT_EQ(game->CurrentDay(), 1);  // a next day in the same scene is not a new load
    EXPECT_FALSE(EndOfDayPanel::IsVisible);
    // A real cast shows that the new day switched the manager back on, and its one energy takes
    // the allowance from 11 to 10.
    ClickTile(DayTile(0));
    EXPECT_EQ(fishing->currentState, State::Casting);
    EXPECT_EQ(day->currentEnergy, 10);
}

// Closes one gate at a time while the others stay open, so a refusal can only come from the gate
// named in the message. Each entry has to undo its own change, or the gates after it would pass
// for the wrong reason.
TEST_F(FishingDayTest, EveryGateRefusesACastAndChangesNothing) {
    OpenFishing();
    Tile* tile = DayTile(0);
    struct Gate {
        const char* name;
        std::function<void()> close;
        std::function<void()> open;
    };
    // The object carries no Bobber: a set reference alone has to block the cast.
    engine::GameObject* stray = engine::World::Instance().CreateObject("StrayBobber");
    // The cooldown entry puts the last cast 0.4 s back, short of the 0.5 s limit. Its opener uses
    // -1.0, which lies at least a second before any time on a clock that starts at zero.
    const std::vector<Gate> gates = {
        {"day ended", [&] { day->dayEnded = true; }, [&] { day->dayEnded = false; }},
        {"cooldown", [&] { fishing->lastCastTime = engine::Time::TimeSinceStart() - 0.4; },
         [&] { fishing->lastCastTime = -1.0; }},
        {"bobber out", [&] { fishing->currentBobberObject = engine::Ref<engine::GameObject>(stray); },
         [&] { fishing->currentBobberObject.Reset(); }},
        {"not idle", [&] { fishing->currentState = State::Casting; }, [&] { fishing->currentState = State::Idle; }},
        {"no casts left", [&] { day->currentEnergy = 0; }, [&] { day->currentEnergy = 11; }},
        {"dialogue", [] { DialogueManager::Instance()->isCutsceneActive = true; },
         [] { DialogueManager::Instance()->isCutsceneActive = false; }},
        {"blocking cutscene", [] { CutsceneManager::Instance()->IsBlockingFishing = true; },
         [] { CutsceneManager::Instance()->IsBlockingFishing = false; }},
        {"kraken sequence", [] { KrakenEventManager::Instance()->IsBossSequenceActive = true; },
         [] { KrakenEventManager::Instance()->IsBossSequenceActive = false; }},
        {"end-of-game screen", [] { EndOfGamePanel::IsVisible = true; }, [] { EndOfGamePanel::IsVisible = false; }},
        {"manager switched off", [&] { fishing->SetEnabled(false); }, [&] { fishing->SetEnabled(true); }},
    };
    for (const Gate& gate : gates) {
        gate.close();
        // Taken after the gate closes, because some gates change these very values: with no casts
        // left the energy is already 0, and the click must leave it at 0.
        int energy = day->currentEnergy;
        State state = fishing->currentState;
        double lastCast = fishing->lastCastTime;
        ClickTile(tile);
        EXPECT_EQ(day->currentEnergy, energy) << gate.name;
        EXPECT_EQ(fishing->currentState, state) << gate.name;
        EXPECT_EQ(fishing->lastCastTime, lastCast) << gate.name;
        EXPECT_TRUE(fishing->activeBobbers.empty()) << gate.name;
        gate.open();
    }
    // With every gate open the same click casts, and the cooldown passes at 0.5 s.
    fishing->lastCastTime = engine::Time::TimeSinceStart() - 0.5;
    ClickTile(tile);
    EXPECT_EQ(fishing->currentState, State::Casting);
    EXPECT_EQ(day->currentEnergy, 10);
    EXPECT_EQ(fishing->activeBobbers.size(), 1u);
}

// One energy is left but a cast costs two. The refused click must not count as the day's last
// cast, so five seconds later the energy is still 1 and the day still open.
TEST_F(FishingDayTest, ADayWhoseLastEnergyCannotPayACastStaysOpen) {
    OpenFishing();
    stats->baseEnergyCostPerCast = 2;
    stats->RecalculateAllStats();
    day->currentEnergy = 1;
    ClickTile(DayTile(0));
    StepSeconds(5.0);
    EXPECT_EQ(day->currentEnergy, 1);
    EXPECT_FALSE(day->dayEnded);
    EXPECT_EQ(fishing->currentState, State::Idle);
}

// A bonus of 100 makes the multi-catch certain, so the result does not hang on a roll. The
// inventory holds a single flagged entry, while the fish log counts the fish themselves: 2 for a
// double, 3 for a triple.
TEST_F(FishingDayTest, MultiCatchesLandOneEntryCountedTwiceOrThrice) {
    struct Case {
        SkillBonusType bonus;
        std::size_t bobbers;
        int logged;
        bool isDouble, isTriple;
    };
    for (Case c : {Case{SkillBonusType::add_double_catch_chance, 2, 2, true, false},
                   Case{SkillBonusType::add_triple_catch_chance, 3, 3, false, true}}) {
        SCOPED_TRACE(SkillBonusTypeName(c.bonus));
        OpenFishing();
        GiveBonus(c.bonus, 100.0f);
        Step(31);
        // DayTile(5) works out as TileAt(6, 2), inside the pond, so there are neighbouring tiles
        // for the extra bobbers.
        ClickTile(DayTile(5));
        EXPECT_EQ(fishing->activeBobbers.size(), c.bobbers);  // the extra bobbers are on neighbouring tiles
        ASSERT_TRUE(PressInBiteWindow(PerfectFrame()));
        ASSERT_TRUE(ClickThroughReel());
        ASSERT_TRUE(StepUntil([this] { return !DayCatch().caughtFish.empty(); }, 5.0));
        const CaughtFish& fish = DayCatch().caughtFish.back();
        EXPECT_EQ(DayCatch().caughtFish.size(), 1u);
        EXPECT_EQ(fish.isDoubleCatch, c.isDouble);
        EXPECT_EQ(fish.isTripleCatch, c.isTriple);
        EXPECT_EQ(FishLogManager::Instance()->TotalGlobalFishCaught(), c.logged);
        // A triple is a multi-catch too, so this counter reads 1 in both cases and only the next
        // one tells them apart.
        EXPECT_EQ(AchievementManager::Instance()->multiCatches, 1);
        EXPECT_EQ(AchievementManager::Instance()->tripleCatches, c.isTriple ? 1 : 0);
        // Shuts down before the saved data is deleted, then boots on an empty folder. With the
        // double's 2 fish still in the log, the triple's count would read 5 instead of 3.
        Shutdown();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Boot();
    }
}

TEST_F(FishingDayTest, ATemplateWithoutABobberEndsTheCastWithAWarning) {
    OpenFishing();
    // Builds an object without a Bobber, so no bite can ever arrive and the manager has to end the
    // cast on its own.
    fishing->bobberTemplate = [](engine::GameObject* parent) {
        return engine::World::Instance().CreateObject("NotABobber", parent);
    };
    ClickTile(DayTile(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no Bobber behaviour"));
    EXPECT_EQ(day->currentEnergy, 10);  // the cast stays spent
    EXPECT_TRUE(StepUntil([this] { return fishing->IsIdle(); }, 2.0));
    EXPECT_FALSE(fishing->IsFishing());
}

TEST_F(FishingDayTest, ABobberThatVanishesBeforeTheBiteEndsTheCast) {
    OpenFishing();
    ClickTile(DayTile(0));
    ASSERT_EQ(fishing->currentState, State::Casting);
    // Destroys the object without telling the manager, which has to notice the loss while it waits
    // for the bite.
    engine::Object::Destroy(fishing->currentBobberObject.Get());
    ASSERT_TRUE(StepUntil([this] { return fishing->IsIdle(); }, 20.0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "bobber vanished"));
}

TEST_F(FishingDayTest, TheCatchAlertFillsTheXpBarWithExactlyWhatTheSpeciesGained) {
    OpenFishing();
    GiveBonus(SkillBonusType::add_fish_catch_experience, 2.0f);
    std::optional<CaughtFish> logged;
    // Declared after logged, which the callback writes to by reference, so the subscription is
    // destroyed before the variable it uses.
    engine::Subscription sub = FishLogManager::OnFishLoggedWithData.Add([&](const CaughtFish& f) { logged = f; });
    ASSERT_TRUE(PlayCast(DayTile(0)));
    ASSERT_TRUE(logged.has_value());
    // A fresh save: the species started at level 1 with no XP.
    const Fish& species = *logged->fish;
    // Rebuilds the whole gain from where the species ended up: the XP inside its current level
    // plus the threshold of each level passed. A species at level 3 with 5 XP has gained 5 plus
    // the thresholds of levels 1 and 2.
    int gained = species.currentXp;
    for (int level = 1; level < species.currentLevel; ++level) gained += species.GetXpForNextLevel(level);
    EXPECT_EQ(gained, logged->xpValue + 2) << "the catch-XP bonus acts on the handed-over XP once more";
    EXPECT_EQ(FishCaughtAlert::Instance()->xpToShow, gained);
}

TEST_F(FishingDayTest, TheIdleHintFadesInAfterFiveIdleSecondsAndOutWhenACastStarts) {
    OpenFishing();
    engine::Label* hint = engine::World::Instance().Find("IdleHint")->GetComponent<engine::Label>();
    ASSERT_NE(hint, nullptr);
    const double idleSince = fishing->idleStartTime;
    // Steps to a moment counted from the start of the idle time, not by a further amount, so
    // rounding to whole frames does not add up from case to case. Time cannot run back, so the
    // cases must stay in rising order.
    auto alphaAt = [&](double secondsIdle) {
        StepSeconds(idleSince + secondsIdle - engine::Time::TimeSinceStart());
        return hint->color.a;
    };
    // Hidden for five seconds, then up at 2 a second: half way after 0.25 s.
    struct Case {
        double secondsIdle;
        float alpha;
    };
    // At 5.25 s the fade has run for 0.25 s at 2 a second, which gives 0.5; at 5.6 s it would
    // reach 1.2 and is held at 1. The tolerance of 0.04 is worth 0.02 s of fading.
    for (Case c : {Case{1.0, 0.0f}, Case{4.9, 0.0f}, Case{5.25, 0.5f}, Case{5.6, 1.0f}, Case{8.0, 1.0f}}) {
        SCOPED_TRACE(c.secondsIdle);
        EXPECT_NEAR(alphaAt(c.secondsIdle), c.alpha, 0.04f);
        EXPECT_EQ(hint->Text(), engine::Locale::GetString("Skills", "#ui.hud.idle.hint"));
    }
    // Without this, an empty string on both sides of the comparison in the loop would pass.
    EXPECT_FALSE(hint->Text().empty());

    ClickTile(DayTile(0));
    ASSERT_EQ(fishing->currentState, State::Casting);
    // The click's own frames have already begun the fade-out, so the next step is measured from
    // this value and not from 1.
    float fading = hint->color.a;
    EXPECT_LT(fading, 1.0f);
    EXPECT_GT(fading, 0.5f);
    // A quarter of a second takes off 0.5, which leaves less than 0.5. The 0.3 s that follow are
    // worth 0.6, so the alpha must stop at exactly 0.
    StepSeconds(0.25);
    EXPECT_NEAR(hint->color.a, fading - 0.5f, 0.04f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(hint->color.a, 0.0f);
    EXPECT_FALSE(hint->Text().empty());
}

TEST_F(FishingDayTest, ARevealThatNeverFinishesIsCutShort) {
    OpenFishing();
    // A million seconds cannot run out within the test, so the alert appears only if the reveal is
    // stopped from outside. The fish is the first of a fresh save, which is why there is a reveal
    // at all.
    fishing->discoveryPanel->waitDuration = 1.0e6f;
    Step(31);
    ClickTile(DayTile(0));
    ASSERT_TRUE(PressInBiteWindow(PerfectFrame()));
    ASSERT_TRUE(ClickThroughReel());
    ASSERT_TRUE(StepUntil([] { return FishCaughtAlert::IsVisible; }, 30.0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "new-species reveal did not finish"));
    EXPECT_TRUE(StepUntil([this] { return fishing->IsIdle(); }, 3.0));
}

TEST_F(FishingDayTest, TheEndOfTheDayWaitsForTheAlertAndTheKrakenButNotForEver) {
    struct Case {
        const char* name;
        std::function<void()> jam;
        const char* warning;
        double seconds;
    };
    // The first case stops the alert's routines, so it no longer closes by itself; the second
    // raises a flag that stays up until the case is over. The last number is about when the wait
    // should be given up, in seconds.
    const std::vector<Case> cases = {
        {"alert", [] { FishCaughtAlert::Instance()->StopAllRoutines(); }, "FishCaughtAlert timed out", 12.0},
        {"kraken", [] { KrakenEventManager::Instance()->IsBossSequenceActive = true; }, "Kraken sequence", 185.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFishing();
        // One energy makes this the day's last cast, which starts the end-of-day sequence.
        day->currentEnergy = 1;
        Step(31);
        ClickTile(DayTile(0));
        ASSERT_TRUE(PressInBiteWindow(PerfectFrame()));
        ASSERT_TRUE(ClickThroughReel());
        // The jam must wait for this moment: a boss flag raised sooner would hold the cast itself
        // instead of the end of the day.
        ASSERT_TRUE(StepUntil([this] { return fishing->isEndOfDaySequenceRunning && FishCaughtAlert::IsVisible; }, 30.0));
        c.jam();
        // Checks both sides of the limit. For the alert the day is still open after 8 s and must
        // end within 8 more, so between 8 and 16 s; for the kraken the range is 181 to 189 s.
        StepSeconds(c.seconds - 4.0);
        EXPECT_FALSE(day->dayEnded);
        ASSERT_TRUE(StepUntil([this] { return day->dayEnded; }, 8.0));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_FALSE(FishCaughtAlert::IsVisible);
        EXPECT_EQ(fishing->currentState, State::Idle);
        // The flag sits on a shared manager and refuses casts while it is up, so it must not
        // outlive the case.
        KrakenEventManager::Instance()->IsBossSequenceActive = false;
    }
}

TEST_F(FishingDayTest, ABossSequenceHoldsACastOnlyForItsOwnBound) {
    OpenFishing();
    ClickTile(DayTile(0));
    ASSERT_EQ(fishing->currentState, State::Casting);
    // The boss takes the bite over: no bite ever reaches the manager.
    fishing->currentBobber->onFishBite.RemoveAll();
    KrakenEventManager::Instance()->IsBossSequenceActive = true;
    StepSeconds(30.0);
    EXPECT_EQ(fishing->currentState, State::Casting);  // well past the bite bound, the fight still owns the cast
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "[FishingManager]"));
    // The flag is still up here, so it is the time limit that frees the cast, at most 210 s after
    // the boss took over.
    ASSERT_TRUE(StepUntil([this] { return fishing->IsIdle(); }, 180.0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Kraken sequence held the cast"));
    EXPECT_FALSE(fishing->IsFishing());
    KrakenEventManager::Instance()->IsBossSequenceActive = false;
}

TEST_F(FishingDayTest, StatsFromADamagedSaveCannotHoldACastForEver) {
    struct Case {
        const char* name;
        SkillBonusType type;
        float value;
        bool hook;  // press in the bite window, then never click the reel
    };
    // 3e38 is close to the largest float yet still finite, so a wait built on it would in practice
    // never end. Each row stretches another stage: the bite window, the reel and the wait for the
    // bite.
    const Case cases[] = {
        {"the largest reaction-time bonus, no press", SkillBonusType::add_reaction_time, 3e38f, false},
        {"the largest reel-in time bonus, no clicks", SkillBonusType::add_clicking_time, 3e38f, true},
        {"the largest bite-wait bonus", SkillBonusType::add_faster_catching, 3e38f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFishing();
        GiveBonus(c.type, c.value);
        Step(31);
        ClickTile(DayTile(0));
        if (c.hook) {
            ASSERT_TRUE(PressInBiteWindow(PerfectFrame()));
        }
        // The cast must still come back to idle, in far less time than the
        // stats alone would allow.
        ASSERT_TRUE(StepUntil([this] { return fishing->IsIdle(); }, 2.0 * FishingManager::MaxStageSeconds + 20.0));
        EXPECT_FALSE(fishing->IsFishing());
        Restart();
    }
}

TEST_F(FishingDayTest, TimeScaleZeroFreezesTheLoop) {
    OpenFishing();
    Step(31);
    ClickTile(DayTile(0));
    // With -1 the bite bar comes up but is not pressed, so the minigame is still running for the
    // checks that follow.
    ASSERT_TRUE(PressInBiteWindow(-1));
    Step(10);
    engine::Time::SetTimeScale(0.0f);
    float progress = bite->CurrentProgress();
    // The key goes down while time stands still, and it must neither move the bar nor end the
    // bite.
    E().Input().Injector().PressKey(engine::Key::Space);
    StepSeconds(10.0);
    EXPECT_TRUE(bite->IsMinigameActive());
    EXPECT_FLOAT_EQ(bite->CurrentProgress(), progress);
    EXPECT_EQ(fishing->currentState, State::BiteIndicator);
    // The scale is global: setting it back lets the bite finish and also leaves normal time for
    // later tests.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(StepUntil([this] { return !bite->IsMinigameActive(); }, 1.0));
}

// What a bot does each frame, from game time alone, so two runs that see the
// same game time do the same things.
std::vector<std::string> PlayDayByGameTime(FishingManager& fishing, PlayerManager& day,
                                           BiteIndicatorMinigame& bite, ReelInMinigame& reel, GameGrid& grid,
                                           const std::function<void()>& step) {
    // Each catch becomes one string of name, rarity and an optional perfect mark, so two whole
    // days can be compared with a single ==.
    std::vector<std::string> catches;
    engine::Subscription landed =
        fishing.OnFishLanded.Add([&](const CaughtFish& f) {
            catches.push_back(f.fishName + "/" + f.rarityName + (f.isPerfectCatch ? "/perfect" : ""));
        });
    int frame = 0, cast = 0;
    // The cap ends a day that would never close: 200000 frames of 1/64 s are 3125 s of game time.
    // A capped run returns the catches it has, and the caller's check for 11 shows the shortfall.
    while (!day.dayEnded && frame < 200000) {
        // 0.6 s leaves a margin over the 0.5 s cooldown, so a click is not refused for coming
        // early.
        if (fishing.IsIdle() && engine::Time::TimeSinceStart() - fishing.lastCastTime > 0.6) {
            const auto& tiles = grid.AllTiles();
            // The index moves on with each click, whether or not it is taken, and picks tiles 0,
            // 7, 14 and so on, wrapped at the grid's size.
            tiles[static_cast<std::size_t>(cast++ * 7) % tiles.size()]->PointerPressed();
        }
        if (bite.IsMinigameActive() && bite.CurrentProgress() >= 0.4f) bite.SimulateClick();
        // Counts frames, not real seconds. Both runs see the same game time per frame, so these
        // clicks fall at the same points of the reel.
        if (reel.IsActive() && frame % 5 == 0) reel.OnClick();
        step();
        ++frame;
    }
    return catches;
}

TEST_F(FishingDayTest, TimeScaleTwentyPlaysTheSameDayTwentyTimesFaster) {
    std::vector<std::string> runs[2];
    double realSeconds[2];
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            // The first run leaves a save with species already found. The second needs an empty
            // folder, or its day would start from other conditions.
            Shutdown();
            std::filesystem::remove_all(dataDir);
            std::filesystem::create_directories(dataDir);
            Boot();
        }
        // Both runs see 1/64 s of game time per frame: 1/64 at scale 1, 1/1280 at scale 20.
        E().GetFixedStepClock()->SetStep(run == 0 ? 1.0 / 64.0 : 1.0 / 1280.0);
        engine::Time::SetTimeScale(run == 0 ? 1.0f : 20.0f);
        OpenFishing();
        // Read after the scene has opened, so loading is left out of the comparison.
        double realStart = engine::Time::UnscaledTime();
        runs[run] = PlayDayByGameTime(*fishing, *day, *bite, *reel, *grid, [this] { Step(); });
        realSeconds[run] = engine::Time::UnscaledTime() - realStart;
    }
    // Rules out two empty or cut-short runs that happen to be equal.
    ASSERT_EQ(runs[0].size(), 11u);
    EXPECT_EQ(runs[0], runs[1]);
    // For the same n frames the real times are n/64 and n/1280 seconds, a ratio of 20.
    EXPECT_NEAR(realSeconds[0] / realSeconds[1], 20.0, 0.5);
}

}  // namespace
