/*
 * Runs the automatic quality calibration on invented frame times and checks the level,
 * preferences, frame cap and log lines it leaves behind. The fixture creates the quality manager
 * first; Start then adds the adjuster and hands it the fake clock, and each Step feeds it one
 * frame. The clock's rate can depend on the current level, so a level the adjuster sets changes
 * the samples it gets next. Preferences, quality level and log are shared state, so the table of
 * device speeds resets them before each row.
 */
#include "presentation/AutoQualityAdjuster.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/app/Display.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualityLevels.h"
#include "presentation/QuavRuntimeQualityManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Prefs;

// Frames as a device of a given speed would produce them; the frame rate may
// depend on the quality level the calibration has set.
class FakeFrames : public AutoQualityAdjuster::FrameClock {
public:
    // The level is read on every call, so an upgrade shows in the very next frame time. At 20 FPS
    // a frame lasts 0.05 s, at 60 about 0.0167 s; the rate must not be zero.
    float UnscaledDeltaTime() override { return 1.0f / fps(engine::QualityLevels::Current()); }
    bool HasFocus() override { return focused; }
    bool MeasuresRealFrames() override { return real; }
    std::function<float(int level)> fps = [](int) { return 60.0f; };
    bool focused = true;
    bool real = true;
};

class QualityCalibrationTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Comes after the base set-up, since the manager needs a world to be created in.
        CreateManager();
    }
    static void CreateManager() {
        engine::World::Instance().CreateObject("Quality")->AddComponent<Quav::QuavRuntimeQualityManager>();
    }
    // A first run again: nothing stored, a new engine.
    void FirstRun() {
        // The order matters: the stored values are emptied before the restart, so the new manager
        // finds no earlier level. The log is cleared last, so later counts leave out what the
        // restart and the manager wrote.
        Prefs::DeleteAll();
        Prefs::Save();
        Restart();
        CreateManager();
        log.Clear();
    }
    AutoQualityAdjuster* Start() {
        adjuster = engine::World::Instance().CreateObject("Calibration")->AddComponent<AutoQualityAdjuster>();
        // Set before the first step, so no frame is measured with another clock. The fixture keeps
        // its own handle, and a test can change the speed or focus while the calibration runs.
        adjuster->frameClock = frames;
        return adjuster;
    }
    // Steps until the calibration switches itself off; the frames it took.
    int RunToEnd(int limit = 2000) {
        // The limit stops a calibration that never ends from hanging the test. Callers check
        // Enabled afterwards to tell the two endings apart.
        int n = 0;
        while (adjuster->Enabled() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    int Lines(const std::string& fragment) const {
        int n = 0;
        // Each matching line adds one, even if the fragment occurs in it twice.
        for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    std::shared_ptr<FakeFrames> frames = std::make_shared<FakeFrames>();
    // Null until Start is called, so Start must come before RunToEnd.
    AutoQualityAdjuster* adjuster = nullptr;
};

TEST_F(QualityCalibrationTest, EachDeviceSpeedEndsAtItsLevel) {
    struct Case {
        const char* name;
        std::function<float(int)> fps;
        int level;
        const char* verdict;
        bool capped;
    };
    // A run starts at level 0 and takes up to two windows. In the second row level 0 gives 60 FPS
    // and earns the step to level 1, where 40 FPS is too slow to go further, so it ends at 1. A
    // rate of 55 does not pass the threshold of 55: the cap is applied, and the second window then
    // only decides about bloom, with 25 FPS as the border.
    const std::vector<Case> cases{
        {"fast everywhere", [](int) { return 60.0f; }, 2, "upgrading to Medium", false},
        {"fast only at the lowest level", [](int q) { return q == 0 ? 60.0f : 40.0f; }, 1, "staying on Low", false},
        {"exactly 55 is slow", [](int) { return 55.0f; }, 0, "stable at 30 FPS cap, keeping bloom", true},
        {"slow but steady at the cap", [](int) { return 30.0f; }, 0, "stable at 30 FPS cap, keeping bloom", true},
        {"very slow", [](int) { return 20.0f; }, 0, "below 25 FPS, disabling bloom", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirstRun();
        frames->fps = c.fps;
        Start();
        RunToEnd();
        EXPECT_FALSE(adjuster->Enabled());
        EXPECT_EQ(engine::QualityLevels::Current(), c.level);
        EXPECT_EQ(Prefs::GetInt("Quav.QualityLevel", -1), c.level);
        EXPECT_EQ(Prefs::GetInt("AutoQualityAdjuster.LastQualityLevel", -1), c.level);
        EXPECT_EQ(Prefs::GetInt("AutoQualityAdjuster.CompletedV1", 0), 1);
        EXPECT_EQ(Lines(std::string(" - ") + c.verdict), 1);
        // An uncapped run must leave the key absent, not just at some default value.
        EXPECT_EQ(Prefs::HasKey("Setting_FPS_Index"), c.capped);
        if (c.capped) {
            // Stored index 1 goes with the 30 FPS target checked next.
            EXPECT_EQ(Prefs::GetInt("Setting_FPS_Index", -1), 1);
            EXPECT_EQ(engine::Display::TargetFrameRate(), 30);
            EXPECT_EQ(Lines("capping to 30 FPS"), 1);
        }
        EXPECT_EQ(Lines("[AutoQuality] Config MinSamples=120 Threshold=55"), 1);
    }
}

TEST_F(QualityCalibrationTest, ASteadySixtyEndsAfterTwoWindowsOf120Frames) {
    Start();
    Step(2);  // the first frame, then the one the calibration begins on
    EXPECT_TRUE(adjuster->IsMeasuring());
    EXPECT_EQ(engine::QualityLevels::Current(), 0);
    // One sample short of the 120 a window needs, so nothing may be decided yet; the single step
    // after it completes the window.
    Step(119);
    EXPECT_EQ(adjuster->SampleCount(), 119u);
    Step();
    EXPECT_EQ(engine::QualityLevels::Current(), 1);  // about 2 s in, the first window decided
    EXPECT_TRUE(log.Contains("[AutoQuality] Avg 60.0 / Median 60.0 FPS (120 samples) - upgrading to Low"));
    Step(120);
    EXPECT_EQ(engine::QualityLevels::Current(), 2);
    EXPECT_FALSE(adjuster->Enabled());
    EXPECT_TRUE(log.Contains("[AutoQuality] Avg 60.0 / Median 60.0 FPS (120 samples) - upgrading to Medium"));
}

TEST_F(QualityCalibrationTest, TwentyFramesPerSecondTimesOutTwiceAtFiveSeconds) {
    frames->fps = [](int) { return 20.0f; };
    Start();
    Step(2);
    // 100 frames of 0.05 s make 5 s, so time runs out before 120 samples are in.
    Step(100);
    EXPECT_TRUE(log.Contains("[AutoQuality] Timeout with 100 samples - evaluating anyway."));
    EXPECT_TRUE(adjuster->FpsCapApplied());
    EXPECT_TRUE(adjuster->IsMeasuring());
    // The first verdict applies the cap and opens a new window, which starts counting from zero.
    EXPECT_EQ(adjuster->SampleCount(), 0u);
    Step(100);
    EXPECT_EQ(Lines("Timeout with 100 samples"), 2);
    EXPECT_TRUE(log.Contains("[AutoQuality] Avg 20.0 / Median 20.0 FPS (100 samples) - below 25 FPS, disabling bloom"));
    EXPECT_EQ(engine::QualityLevels::Current(), 0);
    // The text is true: the level left behind draws no glows or overlays.
    EXPECT_FALSE(engine::QualityLevels::CurrentLevel().screenEffects);
}

TEST_F(QualityCalibrationTest, LosingFocusPausesTheWindow) {
    Start();
    Step(2);
    Step(50);
    float elapsed = adjuster->ElapsedInWindow();
    frames->focused = false;
    // At 60 FPS these frames would last over 8 s, beyond the 5 s timeout, so the time limit must
    // pause along with the sampling.
    Step(500);
    EXPECT_EQ(adjuster->SampleCount(), 50u);
    EXPECT_FLOAT_EQ(adjuster->ElapsedInWindow(), elapsed);
    EXPECT_EQ(engine::QualityLevels::Current(), 0);
    frames->focused = true;
    // 50 samples from before the pause and 70 now make the full 120.
    Step(70);
    EXPECT_EQ(engine::QualityLevels::Current(), 1);
}

TEST_F(QualityCalibrationTest, ACompletedOrOverriddenCalibrationNeverMeasuresAgain) {
    for (const char* key : {"AutoQualityAdjuster.CompletedV1", "AutoQualityAdjuster.UserQualityOverride"}) {
        SCOPED_TRACE(key);
        // Wiping the store leaves one key set per round, so each key is shown to be enough by
        // itself.
        Prefs::DeleteAll();
        Prefs::SetInt(key, 1);
        Quav::QuavRuntimeQualityManager::Instance()->ApplyPresetIndex(4);
        Start();
        // More than the two windows of 120 a full calibration at 60 FPS would take.
        Step(300);
        EXPECT_FALSE(adjuster->Enabled());
        EXPECT_FALSE(adjuster->IsMeasuring());
        EXPECT_EQ(engine::QualityLevels::Current(), 4);
        EXPECT_EQ(Prefs::GetInt("Quav.QualityLevel", -1), 4);
        EXPECT_FALSE(Prefs::HasKey("AutoQualityAdjuster.LastQualityLevel"));
    }
}

TEST_F(QualityCalibrationTest, AnEarlyStartBeginsAtOnceOnlyWhileWaiting) {
    Start();
    // One step only reaches the waiting state; the calibration would begin by itself on the
    // second, so the call below takes the place of that step.
    Step();
    ASSERT_TRUE(adjuster->IsWaiting());
    adjuster->OnQualityCalibrationReady();
    EXPECT_TRUE(adjuster->IsMeasuring());
    Step(10);
    adjuster->OnQualityCalibrationReady();  // already measuring: the window goes on
    EXPECT_EQ(adjuster->SampleCount(), 10u);
}

// Headless runs step fake frames: the title's calibration stays out of the way.
TEST_F(QualityCalibrationTest, TheTitleCarriesACalibrationThatSkipsHeadlessFrames) {
    LoadScene(brindlecove::kMainMenuScene);
    Step(300);
    auto* onTitle = engine::World::Instance().FindObjectOfType<AutoQualityAdjuster>(true);
    ASSERT_NE(onTitle, nullptr);
    EXPECT_FALSE(onTitle->Enabled());
    // Skipping is not completing: without this mark a later run on real frames can still
    // calibrate.
    EXPECT_FALSE(Prefs::HasKey("AutoQualityAdjuster.CompletedV1"));
    EXPECT_EQ(engine::QualityLevels::Current(), 2);  // the manager's stored default
    ASSERT_NE(Quav::QuavRuntimeQualityManager::Instance(), nullptr);
}

}  // namespace
