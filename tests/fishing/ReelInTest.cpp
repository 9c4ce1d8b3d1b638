// The reel-in minigame on the fishing scene, run without a fishing manager as
// the boss fight runs it: wins, losses, critical and passive clicks, and the
// numbers a reel starts from.
#include <optional>
#include <vector>

#include "core/AchievementManager.h"
#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/ui/Image.h"
#include "engine/time/Time.h"
#include "fishing/CameraController.h"
#include "fishing/FishingManager.h"
#include "fishing/ReelInMinigame.h"
#include "presentation/SoundManager.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

// Runs the minigame on the opened fishing scene, with fishing used just as the object that runs
// the coroutine. StartReel builds a fish, starts the reel and steps to the first frame of play;
// the tests then click through injected input or through OnClick, and WaitForResult steps until
// the completion event has filled result. Tests that start several reels wait for each result
// first, since one result slot serves them all.
class ReelInTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        species.speciesName = "Test Gudgeon";
        results = ReelInMinigame::OnReelInComplete.Add([this](bool success) { result = success; });
    }
    // The species gets a single Common rarity, so clicks is the base requirement. Stats can still
    // change it: 20 with a multiplier of 0.85 becomes 17.
    CaughtFish FishNeeding(int clicks) {
        species.availableRarities = {RarityData{FishRarity::Common, "", 5.0, 5, clicks}};
        return CaughtFish(species, species.availableRarities.front());
    }
    // Starts a reel and steps to the start of play.
    void StartReel(int clicks, bool perfect = false) {
        // Cleared before the start, or WaitForResult would return at once with the outcome of the
        // reel before.
        result.reset();
        fishing->StartRoutine(reel->StartMinigame(FishNeeding(clicks), nullptr, {0, 0}, perfect));
        // A failed ASSERT leaves this helper and not the calling test, which then runs on without
        // a reel in play.
        ASSERT_TRUE(StepUntil([this] { return reel->IsActive(); }, 2.0));
    }
    bool WaitForResult(double seconds = 20.0) {
        return StepUntil([this] { return result.has_value(); }, seconds);
    }
    // At 60 frames a second the default spacing of 4 frames is 0.067 s, just enough for each press
    // to count; two presses 2 frames apart count as one.
    void Click(int times, int framesBetween = 4) {
        for (int i = 0; i < times; ++i) {
            E().Input().Injector().Click({960, 540});
            Step(framesBetween);
        }
    }
    // One-shots of the clip behind a sound id.
    std::size_t Played(std::string_view soundID) {
        // Counts by the clip of the first entry with this id. An unknown id gives 0, so a check
        // for at least one sound also fails when the entry is missing.
        for (const SoundAudioClip& entry : SoundManager::Instance()->soundClips)
            if (entry.soundID == soundID)
                return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot, entry.audioClip);
        return 0;
    }

    Fish species;
    engine::Subscription results;
    // Empty until the reel reports, which tells "not finished" apart from "lost".
    std::optional<bool> result;
};

TEST_F(ReelInTest, ClickingToTheRequirementLandsTheFish) {
    StartReel(10);
    EXPECT_EQ(reel->RequiredClicks(), 10);
    Click(9);
    EXPECT_TRUE(reel->IsActive());
    Click(1);
    EXPECT_TRUE(reel->IsEnding());
    ASSERT_TRUE(WaitForResult());
    EXPECT_TRUE(*result);
    EXPECT_EQ(reel->playerClickCount, 10);
    EXPECT_GE(Played("FishCatchPositive"), 1u);
    EXPECT_FALSE(reel->HasGameStarted());
}

TEST_F(ReelInTest, RunningOutOfTimeLosesTheFish) {
    StartReel(10);
    Click(3);
    // Read after the clicks: 3 x 4 frames is 0.2 s already used, so 2.8 s of play and 1.3 s of
    // ending remain, 4.1 s in all.
    double start = engine::Time::TimeSinceStart();
    ASSERT_TRUE(WaitForResult());
    EXPECT_FALSE(*result);
    // The 3 s limit ran out, then the end sequence took its 1.3 s.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - start, 3.0 - 0.2 + 1.3, 0.15);
    EXPECT_GE(Played("FishCatchNegative"), 1u);
}

TEST_F(ReelInTest, ClicksOutsidePlayChangeNothing) {
    StartReel(10);
    Click(10);
    ASSERT_TRUE(reel->IsEnding());
    float progress = reel->currentClicks;
    // Called directly, so the reel's own state has to reject the click, whatever the input code
    // lets through.
    reel->OnClick();
    reel->OnClick();
    EXPECT_EQ(reel->currentClicks, progress);
    ASSERT_TRUE(WaitForResult());
    Step(120);
    EXPECT_EQ(reel->playerClickCount, 10);
}

TEST_F(ReelInTest, CriticalClicksMultiplyThePowerAndAreCounted) {
    // A chance of 100 makes every click critical, so the numbers below don't depend on luck.
    GiveBonus(SkillBonusType::add_crit_click_chance, 100.0f);
    // The count may already be above zero, so the test compares the difference.
    int before = AchievementManager::Instance()->criticalClicks;
    StartReel(10);
    Click(4);
    EXPECT_FLOAT_EQ(reel->currentClicks, 8.0f);  // power 1 x the default multiplier 2
    Click(1);
    ASSERT_TRUE(WaitForResult());
    EXPECT_TRUE(*result);
    EXPECT_EQ(AchievementManager::Instance()->criticalClicks - before, 5);
    EXPECT_GE(Played("CritHit"), 5u);
}

TEST_F(ReelInTest, PassiveClicksComeInBurstsAndCanLandAFishAlone) {
    GiveBonus(SkillBonusType::add_passive_clicks, 3.0f);
    int oneShots = AchievementManager::Instance()->oneShotCatches;
    // Bursts of 3 need two rounds for 6. The first click falls on the first frame of play, the
    // others at about 0.05 and 0.10 s; the second burst, from about 1.15 s, brings 4, 5 and 6.
    StartReel(6);
    // Three clicks 0.05 s apart, then the next burst 1 s after the third wait.
    EXPECT_FLOAT_EQ(reel->currentClicks, 1.0f);
    StepSeconds(0.12);
    EXPECT_FLOAT_EQ(reel->currentClicks, 3.0f);
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(reel->currentClicks, 3.0f);
    ASSERT_TRUE(WaitForResult(3.0));
    EXPECT_TRUE(*result);
    EXPECT_EQ(reel->playerClickCount, 0);
    EXPECT_EQ(AchievementManager::Instance()->oneShotCatches, oneShots + 1);
}

TEST_F(ReelInTest, TheRequirementAndTimeLimitFollowTheStats) {
    struct Case {
        float clicksMultiplier;
        float extraTime;
        int needed;
        float limit;
    };
    // Third case: 20 x 0.83 = 16.6 becomes 17 whole clicks, and 3 + 5 = 8 s is cut to the cap of 6
    // s, twice the base of 3.
    for (Case c : {Case{1.0f, 0.0f, 20, 3.0f}, Case{0.85f, 2.0f, 17, 5.0f}, Case{0.83f, 5.0f, 17, 6.0f}}) {
        stats->baseClicksRequiredMultiplier = c.clicksMultiplier;
        stats->baseReelInTimeLimit = 3.0f + c.extraTime;
        // Has to run while the base still holds the extra time; the base goes back to 3 only
        // afterwards, so the raised limit is kept but the cap isn't raised with it.
        stats->RecalculateAllStats();
        stats->baseReelInTimeLimit = 3.0f;  // the authored base the cap is taken from
        result.reset();
        fishing->StartRoutine(reel->StartMinigame(FishNeeding(20), nullptr, {0, 0}, false));
        // Read without a step in between, so StartMinigame must have set both numbers before its
        // first wait.
        EXPECT_EQ(reel->clicksNeeded, c.needed) << c.clicksMultiplier;
        EXPECT_FLOAT_EQ(reel->timeLimit, c.limit) << c.extraTime;
        ASSERT_TRUE(WaitForResult(15.0));
    }
}

TEST_F(ReelInTest, APerfectBiteGivesAHeadStartThatNeedsOneMoreClick) {
    StartReel(10, /*perfect=*/true);
    EXPECT_FLOAT_EQ(reel->currentClicks, 1.0f);  // the default 10 % head start
    // Head start 1 + 9 clicks = 10, one click fewer than a normal bite needs.
    Click(9);
    ASSERT_TRUE(WaitForResult());
    EXPECT_TRUE(*result);
}

TEST_F(ReelInTest, TheCounterShowsTheRoundedProgressAndNeverPassesTheRequirement) {
    struct Case {
        const char* name;
        int clicks;
        bool perfect;  // a 10 % head start
        int critClicks;
        const char* shown;
    };
    // Halves go to the even number: 2.5 shows 2 and 3.5 shows 4. In the last case 4 clicks of
    // power 2 make 8, and the counter stops at 7. That case stands last because its bonus isn't
    // taken back.
    for (Case c : {Case{"head start 2.5 shows 2", 25, true, 0, "2"}, Case{"head start 3.5 shows 4", 35, true, 0, "4"},
                   Case{"a double-power click past 7 of 7 shows 7", 7, false, 4, "7"}}) {
        SCOPED_TRACE(c.name);
        if (c.critClicks > 0) GiveBonus(SkillBonusType::add_crit_click_chance, 100.0f);
        StartReel(c.clicks, c.perfect);
        Click(c.critClicks);
        EXPECT_EQ(reel->currentClicksText.Text(), c.shown);
        EXPECT_EQ(reel->targetText.Text(), std::to_string(c.clicks));
        if (c.critClicks > 0) {
            EXPECT_GT(reel->currentClicks, 7.0f) << "the overshoot is real, only the counter stops";
        }
        reel->timeLimit = 0.0f;  // let this one go
        ASSERT_TRUE(WaitForResult());
    }
}

TEST_F(ReelInTest, HoldingTheButtonClicksAtTheHoldRateOnlyWithHoldToReel) {
    struct Case {
        const char* name;
        bool holdToReel;
        int clicksInASecond;
    };
    // The press clicks at once; held, one click every 1 / 6 s (the default rate).
    for (Case c : {Case{"without the skill a hold is one click", false, 1},
                   Case{"with the skill about six a second", true, 6}}) {
        SCOPED_TRACE(c.name);
        if (c.holdToReel) GiveBonus(SkillBonusType::enable_hold_to_reel, 1.0f);
        ASSERT_EQ(stats->IsHoldToReelEnabled(), c.holdToReel);
        StartReel(100);
        E().Input().Injector().Hold({960, 540});
        std::vector<int> clickFrames;
        // 60 frames are one second. With the skill, clicks fall about 10 frames apart, for example
        // on frames 0, 10, 20, 30, 40 and 50.
        for (int frame = 0; frame < 60; ++frame) {
            int before = reel->playerClickCount;
            Step();
            if (reel->playerClickCount > before) clickFrames.push_back(frame);
        }
        E().Input().Injector().Release();
        Step(2);
        EXPECT_NEAR(static_cast<int>(clickFrames.size()), c.clicksInASecond, 1);
        for (std::size_t i = 1; i < clickFrames.size(); ++i)
            EXPECT_NEAR(clickFrames[i] - clickFrames[i - 1], 10, 1) << "a click every 0.167 s";
        reel->timeLimit = 0.0f;
        ASSERT_TRUE(WaitForResult());
    }
}

// The minimum interval lies between 0.033 and 0.067 s and runs from the last press that counted.
// The third press comes just 0.033 s after the ignored one and still counts.
TEST_F(ReelInTest, TwoPressesCloserThanTheMinimumIntervalCountOnce) {
    StartReel(100);
    E().Input().Injector().PressKey(engine::Key::Space);
    Step(2);
    E().Input().Injector().PressKey(engine::Key::Space);  // 0.033 s later
    Step(2);
    EXPECT_EQ(reel->playerClickCount, 1);
    E().Input().Injector().PressKey(engine::Key::Space);  // 0.067 s after the first
    Step(2);
    EXPECT_EQ(reel->playerClickCount, 2);
}

TEST_F(ReelInTest, AutoReelClicksFiveTimesASecondAndIgnoresThePlayer) {
    engine::Prefs::SetInt("Setting_AutoReel", 1);
    StartReel(100);
    // Five presses 6 frames apart fill the first half second; the step after the loop completes
    // the full second, in which 5 automatic clicks are due.
    for (int i = 0; i < 5; ++i) {
        E().Input().Injector().PressKey(engine::Key::Space);
        Step(6);
    }
    StepSeconds(1.0 - 30.0 / 60.0);
    // Every 0.2 s from the start of play; the player's presses add nothing.
    EXPECT_NEAR(reel->playerClickCount, 5, 1);
    // Automatic clicks raise playerClickCount too, each adding a power of 1.
    EXPECT_NEAR(reel->currentClicks, static_cast<float>(reel->playerClickCount), 0.01f);
    engine::Prefs::SetInt("Setting_AutoReel", 0);
    reel->timeLimit = 0.0f;
    ASSERT_TRUE(WaitForResult());
}

TEST_F(ReelInTest, PastTheMaximumDurationProgressDecaysAndCritsGiveNoTimeBack) {
    stats->baseMaxReelInDuration = 1.0f;
    stats->baseReelInTimeLimit = 5.0f;
    GiveBonus(SkillBonusType::add_crit_click_chance, 100.0f);
    GiveBonus(SkillBonusType::add_time_per_crit, 0.5f);
    ASSERT_FLOAT_EQ(stats->MaxReelInDuration(), 1.0f);
    // The same clip marks a lost fish, so the notice is counted as a difference and checked before
    // the reel is made to lose.
    std::size_t negatives = Played("FishCatchNegative");
    StartReel(100);
    Click(10, 2);  // 20 progress in a third of a second
    ASSERT_TRUE(StepUntil([this] { return reel->totalDurationElapsed > 1.05f; }, 2.0));
    EXPECT_TRUE(reel->hasNotifiedMaxTime);
    EXPECT_EQ(Played("FishCatchNegative") - negatives, 1u);
    // Decay is measured from this reading, so it doesn't matter how much progress the clicks built
    // up.
    float before = reel->currentClicks;
    StepSeconds(0.5);
    // 0.05 x 100 required clicks a second.
    EXPECT_NEAR(reel->currentClicks, before - 2.5f, 0.1f);
    float timer = reel->_minigameTimer;
    reel->OnClick();
    EXPECT_FLOAT_EQ(reel->_minigameTimer, timer) << "no time back past the maximum";
    StepSeconds(0.2);
    EXPECT_EQ(Played("FishCatchNegative") - negatives, 1u) << "the notice comes once";
    reel->timeLimit = 0.0f;
    ASSERT_TRUE(WaitForResult());
}

TEST_F(ReelInTest, ACritGivesBackTimeButNeverMoreThanTheLimit) {
    stats->baseReelInTimeLimit = 5.0f;
    GiveBonus(SkillBonusType::add_crit_click_chance, 100.0f);
    GiveBonus(SkillBonusType::add_time_per_crit, 0.5f);
    struct Case {
        const char* name;
        double secondsBeforeTheCrit;
        float secondsLeft;
    };
    // First case: 4 s left + 0.5 = 4.5. Second: 4.8 + 0.5 = 5.3, held at 5, so the timer never
    // drops below zero.
    for (Case c : {Case{"a crit after 1 s of 5 leaves 4.5", 1.0, 4.5f},
                   Case{"a crit after 0.2 s leaves exactly 5, not 5.3", 0.2, 5.0f}}) {
        SCOPED_TRACE(c.name);
        StartReel(100);
        ASSERT_FLOAT_EQ(reel->timeLimit, 5.0f);
        StepSeconds(c.secondsBeforeTheCrit);
        reel->OnClick();
        // The tolerance of 0.02 s allows for one frame of 0.017 s.
        EXPECT_NEAR(reel->timeLimit - reel->_minigameTimer, c.secondsLeft, 0.02f);
        EXPECT_EQ(reel->timerBar->color, (engine::Color{0, 1, 1, 1})) << "the timer shows the bonus in cyan";
        reel->timeLimit = 0.0f;
        ASSERT_TRUE(WaitForResult());
    }
}

TEST_F(ReelInTest, LandingInTheLastSeventyFiveMillisecondsIsACloseCall) {
    const char* closeCallKey = "MobileAchCloseCallUnlocked";
    struct Case {
        const char* name;
        float secondsLeft;
        bool closeCall;
    };
    // The case that isn't a close call comes first, because the unlock stays in Prefs once
    // written.
    for (Case c : {Case{"0.076 s left is not", 0.076f, false}, Case{"0.074 s left is", 0.074f, true}}) {
        SCOPED_TRACE(c.name);
        StartReel(2);
        reel->OnClick();
        // No step follows before the landing click, so exactly secondsLeft remains. Both OnClick
        // calls count without time between them: the minimum interval applies to presses, not to
        // OnClick.
        reel->_minigameTimer = reel->timeLimit - c.secondsLeft;
        reel->OnClick();  // lands the fish
        ASSERT_TRUE(WaitForResult());
        EXPECT_TRUE(*result);
        EXPECT_EQ(engine::Prefs::GetInt(closeCallKey, 0) == 1, c.closeCall);
    }
}

TEST_F(ReelInTest, TheTensionVignetteFollowsTheTimeUsedUnlessEffectsAreOff) {
    CameraController* camera = CameraController::Instance();
    ASSERT_TRUE(camera && camera->postProcessVolume);
    struct Case {
        const char* name;
        bool effects;
        float halfWay;  // vignette half way through the 3 s limit
    };
    // 1.5 s of 3 s is half the limit, so the vignette stands at 0.5 x 0.6 = 0.3.
    for (Case c : {Case{"effects on", true, 0.5f * 0.6f}, Case{"effects off", false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        camera->SetVFXEnabled(c.effects);
        StartReel(100);
        StepSeconds(1.5);
        EXPECT_NEAR(camera->postProcessVolume->vignetteIntensity, c.halfWay, 0.02f);
        reel->timeLimit = 0.0f;
        ASSERT_TRUE(WaitForResult());
    }
    camera->SetVFXEnabled(true);
}

TEST_F(ReelInTest, TheDayEndingCutsARunningReelShort) {
    StartReel(10);
    Click(2);
    day->EndDay();
    // Checked without a step: the reel must enter its ending inside the EndDay call. With 2 of 10
    // clicks made it counts as lost.
    EXPECT_TRUE(reel->IsEnding());
    ASSERT_TRUE(WaitForResult(3.0));
    EXPECT_FALSE(*result);
}

}  // namespace
