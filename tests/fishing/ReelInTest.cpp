// The reel-in minigame on the fishing scene, run without a fishing manager as
// the boss fight runs it: wins, losses, critical and passive clicks, and the
// numbers a reel starts from.
#include <optional>

#include "core/AchievementManager.h"
#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "fishing/FishingManager.h"
#include "fishing/ReelInMinigame.h"
#include "presentation/SoundManager.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

class ReelInTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        species.speciesName = "Test Gudgeon";
        results = ReelInMinigame::OnReelInComplete.Add([this](bool success) { result = success; });
    }
    CaughtFish FishNeeding(int clicks) {
        species.availableRarities = {RarityData{FishRarity::Common, "", 5.0, 5, clicks}};
        return CaughtFish(species, species.availableRarities.front());
    }
    // Starts a reel and steps to the start of play.
    void StartReel(int clicks, bool perfect = false) {
        result.reset();
        fishing->StartRoutine(reel->StartMinigame(FishNeeding(clicks), nullptr, {0, 0}, perfect));
        ASSERT_TRUE(StepUntil([this] { return reel->IsActive(); }, 2.0));
    }
    bool WaitForResult(double seconds = 20.0) {
        return StepUntil([this] { return result.has_value(); }, seconds);
    }
    void Click(int times, int framesBetween = 4) {
        for (int i = 0; i < times; ++i) {
            E().Input().Injector().Click({960, 540});
            Step(framesBetween);
        }
    }
    // One-shots of the clip behind a sound id.
    std::size_t Played(std::string_view soundID) {
        for (const SoundAudioClip& entry : SoundManager::Instance()->soundClips)
            if (entry.soundID == soundID)
                return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot, entry.audioClip);
        return 0;
    }

    Fish species;
    engine::Subscription results;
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
    reel->OnClick();
    reel->OnClick();
    EXPECT_EQ(reel->currentClicks, progress);
    ASSERT_TRUE(WaitForResult());
    Step(120);
    EXPECT_EQ(reel->playerClickCount, 10);
}

TEST_F(ReelInTest, CriticalClicksMultiplyThePowerAndAreCounted) {
    GiveBonus(SkillBonusType::add_crit_click_chance, 100.0f);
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
    for (Case c : {Case{1.0f, 0.0f, 20, 3.0f}, Case{0.85f, 2.0f, 17, 5.0f}, Case{0.83f, 5.0f, 17, 6.0f}}) {
        stats->baseClicksRequiredMultiplier = c.clicksMultiplier;
        stats->baseReelInTimeLimit = 3.0f + c.extraTime;
        stats->RecalculateAllStats();
        stats->baseReelInTimeLimit = 3.0f;  // the authored base the cap is taken from
        result.reset();
        fishing->StartRoutine(reel->StartMinigame(FishNeeding(20), nullptr, {0, 0}, false));
        EXPECT_EQ(reel->clicksNeeded, c.needed) << c.clicksMultiplier;
        EXPECT_FLOAT_EQ(reel->timeLimit, c.limit) << c.extraTime;
        ASSERT_TRUE(WaitForResult(15.0));
    }
}

TEST_F(ReelInTest, APerfectBiteGivesAHeadStartThatNeedsOneMoreClick) {
    StartReel(10, /*perfect=*/true);
    EXPECT_FLOAT_EQ(reel->currentClicks, 1.0f);  // the default 10 % head start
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

TEST_F(ReelInTest, TheDayEndingCutsARunningReelShort) {
    StartReel(10);
    Click(2);
    day->EndDay();
    EXPECT_TRUE(reel->IsEnding());
    ASSERT_TRUE(WaitForResult(3.0));
    EXPECT_FALSE(*result);
}

}  // namespace
