// The bite-timing minigame on the fishing scene: the result of a press by the
// frame it lands on, the auto-hook, the day-ended refusal and the zone size.
#include <optional>
#include <utility>

#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/locale/Locale.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/BiteTimingResult.h"
#include "fishing/FishingManager.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

// Runs single attempts of the minigame and catches the outcome from its completion event. An
// attempt goes through StartAttempt, then PressInBiteWindow for the player's press, then
// WaitForResult. An empty result means that no event was raised, which is not the same as a
// reported miss.
class BiteIndicatorTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        // The event belongs to the class and not to one instance, so subscribing once covers every
        // attempt a test starts.
        results = BiteIndicatorMinigame::OnBiteIndicatorComplete.Add(
            [this](bool hooked, bool perfect) { reported = std::make_pair(hooked, perfect); });
    }
    // One attempt without a fishing manager, as the boss fight runs it.
    void StartAttempt(bool autoHooked = false) {
        // Cleared before the routine starts. Otherwise the result of the previous attempt would
        // satisfy WaitForResult at once.
        reported.reset();
        fishing->StartRoutine(bite->StartMinigame(nullptr, 0.7f, autoHooked));
    }
    // Returns false if nothing is reported within five seconds, so a stuck attempt fails the test
    // instead of hanging it.
    bool WaitForResult() {
        return StepUntil([this] { return reported.has_value(); }, 5.0);
    }

    engine::Subscription results;
    std::optional<std::pair<bool, bool>> reported;
};

TEST_F(BiteIndicatorTest, APressIsJudgedByWhereTheLineIsWhenItLands) {
    // A reaction time of 0.7 s is 42 frames; the default window of 0 s widens to
    // 0.05 of the bar (frames 20 to 22), and the close margin adds 0.15 each side.
    struct Case {
        int frame;  // -1: no press
        const char* result;
        bool hooked, perfect;
    };
    // The bar is centred on 0.5, so the zone covers 0.475 to 0.525 and the close range 0.325 to
    // 0.675, which is frames 14 to 28. Frame 15 is at 0.357 and counts as close, frame 8 at 0.19
    // is early, and frame 42 is the end of the bar, too late to count. Early and late presses
    // still hook the fish.
    for (Case c : {Case{8, "Early", true, false}, Case{15, "Close", true, false}, Case{21, "Perfect", true, true},
                   Case{27, "Close", true, false}, Case{33, "Late", true, false}, Case{42, "Missed", false, false},
                   Case{-1, "Missed", false, false}}) {
        SCOPED_TRACE(c.frame);
        // The log is searched for the result below, so a line left by an earlier case must not
        // match.
        log.Clear();
        StartAttempt();
        ASSERT_TRUE(PressInBiteWindow(c.frame));
        ASSERT_TRUE(WaitForResult());
        EXPECT_EQ(*reported, std::make_pair(c.hooked, c.perfect));
        if (c.hooked) {
            EXPECT_TRUE(log.Contains(std::string("result=") + c.result));
        }
        EXPECT_FALSE(bite->IsMinigameActive());
        EXPECT_FALSE(bite->indicatorPanel->gameObject()->ActiveSelf());
    }
}

TEST_F(BiteIndicatorTest, TheJudgementTableOnItsOwn) {
    struct Case {
        float progress, proportion;
        BiteTimingResult expected;
    };
    // A proportion of 0.2 puts the zone at 0.4 to 0.6, and the margin of 0.15 widens it to 0.25 to
    // 0.75. The edges belong to the better result: 0.6 is still perfect and 0.75 still close,
    // while 0.2499 is already early.
    for (Case c : {Case{0.4f, 0.2f, BiteTimingResult::Perfect}, Case{0.3f, 0.2f, BiteTimingResult::Close},
                   Case{0.2499f, 0.2f, BiteTimingResult::Early}, Case{0.76f, 0.2f, BiteTimingResult::Late},
                   Case{0.75f, 0.2f, BiteTimingResult::Close}, Case{0.6f, 0.2f, BiteTimingResult::Perfect}})
        EXPECT_EQ(EvaluateBiteTiming(c.progress, c.proportion, 0.15f), c.expected) << c.progress;
    EXPECT_TRUE(GetBiteTimingFeedback(BiteTimingResult::Late).hooked);
    // A value outside the enumeration must fall back to not hooked.
    EXPECT_FALSE(GetBiteTimingFeedback(static_cast<BiteTimingResult>(9)).hooked);
    EXPECT_EQ(GetBiteTimingFeedback(static_cast<BiteTimingResult>(9)).textKey, "");
}

TEST_F(BiteIndicatorTest, TheGreenZoneFollowsThePerfectWindowWithinItsBounds) {
    struct Case {
        float window, proportion;
    };
    // The proportion is the window divided by the 0.7 s reaction time. 0.1 / 0.7 gives 0.142857,
    // 0.02 / 0.7 gives 0.029 and is raised to 0.05, and 1.0 / 0.7 gives 1.43 and is cut to 0.5.
    for (Case c : {Case{0.1f, 0.142857f}, Case{0.02f, 0.05f}, Case{1.0f, 0.5f}}) {
        stats->basePerfectCatchTime = c.window;
        stats->RecalculateAllStats();
        StartAttempt();
        // Waits for the bite window without pressing, so the zone can be measured while the
        // attempt is running. SimulateClick then ends it.
        ASSERT_TRUE(PressInBiteWindow(-1));
        EXPECT_NEAR(bite->ZoneProportion(), c.proportion, 1e-5f) << c.window;
        EXPECT_NEAR(bite->greenZone->anchorMin.x, 0.5f - c.proportion / 2.0f, 1e-5f);
        bite->SimulateClick();
        ASSERT_TRUE(WaitForResult());
    }
}

TEST_F(BiteIndicatorTest, AnAutoHookedAttemptReportsPerfectWithoutInput) {
    double start = engine::Time::TimeSinceStart();
    StartAttempt(/*autoHooked=*/true);
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(*reported, std::make_pair(true, true));
    EXPECT_NEAR(engine::Time::TimeSinceStart() - start, 0.6 + 1.0, 0.05);
}

TEST_F(BiteIndicatorTest, TheResultWordCarriesTheFadeDelayAndDelayedWaveMarkup) {
    auto markup = [](const char* key) {
        return "<drawAnim=Fade><d=1.0><w=onceWDelay>" + engine::Locale::GetString("Skills", key) + "</w>";
    };
    struct Case {
        const char* name;
        int frame;  // -1: no press
        bool autoHooked;
        const char* shownKey;
    };
    for (Case c : {Case{"missed", -1, false, "#ui.notif.too.slow"}, Case{"early", 4, false, "#ui.notif.too.early"},
                   Case{"auto-hooked", -1, true, "#ui.notif.perfect"}}) {
        SCOPED_TRACE(c.name);
        StartAttempt(c.autoHooked);
        if (c.autoHooked) {
            // An auto-hooked attempt shows two texts in turn: first that it was hooked
            // automatically, then the word for a perfect result.
            Step(3);
            EXPECT_EQ(bite->autoHookText.Text(), markup("#ui.text.auto.hooked"));
        } else {
            ASSERT_TRUE(PressInBiteWindow(c.frame));
        }
        std::string expected = markup(c.shownKey);
        EXPECT_TRUE(StepUntil([&] { return bite->autoHookText.Text() == expected; }, 3.0)) << bite->autoHookText.Text();
        ASSERT_TRUE(WaitForResult());
    }
}

TEST_F(BiteIndicatorTest, AnAttemptAfterTheDayEndedReportsAMissAtOnce) {
    day->dayEnded = true;
    StartAttempt();
    // Two seconds of frames, longer than a whole attempt takes, so a late event would still be
    // noticed.
    Step(120);
    EXPECT_FALSE(reported.has_value());  // nothing is shown and no event is raised
    EXPECT_FALSE(bite->indicatorPanel->gameObject()->ActiveSelf());
}

}  // namespace
