/*
 * Picks a quality level by measuring frames in windows and judging each window as a whole. Start
 * either switches the component off or arms it, BeginCalibration drops to the lowest level and
 * opens the first window, and Update fills it until Evaluate decides. Evaluate then either changes
 * something and opens a new window, or calls Finish, which stores the result and disables the
 * component. The waiting and measuring flags decide what Update does.
 */
#include "presentation/AutoQualityAdjuster.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/app/Application.h"
#include "engine/app/Display.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "presentation/QuavRuntimeQualityManager.h"

namespace {

class EngineFrameClock final : public AutoQualityAdjuster::FrameClock {
public:
    float UnscaledDeltaTime() override { return engine::Time::UnscaledDeltaTime(); }
    bool HasFocus() override { return engine::Application::Instance().HasFocus(); }
    // Both conditions matter: a fixed-step clock reports made-up frame times, and other backends
    // do not present to a window.
    bool MeasuresRealFrames() override {
        return engine::Engine::Instance().GetFixedStepClock() == nullptr &&
               std::strcmp(engine::Renderer::Instance().BackendName(), "window") == 0;
    }
};

// Sorts the caller's samples in place, which is harmless here because Evaluate always clears the
// window or finishes afterwards. An even count averages the middle two: 20, 30, 50, 60 gives 40.
float Median(std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    std::sort(samples.begin(), samples.end());
    std::size_t n = samples.size();
    return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) * 0.5f;
}

}  // namespace

AutoQualityAdjuster::FrameClock& AutoQualityAdjuster::Clock() {
    if (!frameClock) frameClock = std::make_shared<EngineFrameClock>();
    return *frameClock;
}

void AutoQualityAdjuster::Start() {
    engine::Log::Info(engine::Format(engine::Culture::Invariant(), "[AutoQuality] Config MinSamples={0} Threshold={1:F0}",
                                     MinSampleCount, VeryLowToLowFpsThreshold));
    // Leaves without touching the quality level or the prefs when the override is set, an earlier
    // run completed, or the frames are not real.
    if (engine::Prefs::GetInt(UserOverrideKey, 0) == 1 || engine::Prefs::GetInt(CalibrationCompletedKey, 0) == 1 ||
        !Clock().MeasuresRealFrames()) {
        SetEnabled(false);
        return;
    }
    fpsSamples.clear();
    fpsSamples.reserve(512);
    waitingForCalibrationStart = true;
    measuring = false;
    startFrame_ = engine::Time::FrameCount();
}

void AutoQualityAdjuster::OnQualityCalibrationReady() { BeginCalibration(); }

void AutoQualityAdjuster::SetLevel(int level) {
    engine::QualityLevels::SetCurrent(level);
    if (Quav::QuavRuntimeQualityManager* manager = Quav::QuavRuntimeQualityManager::Instance())
        manager->ApplyQualityLevel(level);
}

void AutoQualityAdjuster::BeginCalibration() {
    // The ready call and Update can both arrive here; the flag lets only the first one through, so
    // a running window is not restarted.
    if (!waitingForCalibrationStart) return;
    waitingForCalibrationStart = false;
    SetLevel(VeryLowQuality);
    totalElapsed = 0.0f;
    fpsSamples.clear();
    measuring = true;
}

void AutoQualityAdjuster::Update() {
    if (waitingForCalibrationStart) {
        // One frame after the first; that frame's time is not a sample.
        if (engine::Time::FrameCount() > startFrame_) BeginCalibration();
        return;
    }
    if (!measuring) return;
    FrameClock& clock = Clock();
    // Frames without focus add neither time nor samples, so the window pauses until focus returns.
    if (!clock.HasFocus()) return;
    float dt = clock.UnscaledDeltaTime();
    totalElapsed += dt;
    if (dt > 0.0f) fpsSamples.push_back(1.0f / dt);
    // At 60 frames per second 120 samples take about 2 s. At 20 only about 100 fit into 5 s, so
    // the time limit closes the window instead.
    if (static_cast<int>(fpsSamples.size()) >= MinSampleCount) {
        Evaluate();
    } else if (totalElapsed >= MaxMeasureDuration) {
        engine::Log::Info(engine::Format(engine::Culture::Invariant(),
                                         "[AutoQuality] Timeout with {0} samples - evaluating anyway.",
                                         static_cast<int>(fpsSamples.size())));
        if (fpsSamples.empty())
            Finish();
        else
            Evaluate();
    }
}

void AutoQualityAdjuster::Evaluate() {
    int count = static_cast<int>(fpsSamples.size());
    // This is the mean of per-frame rates, not frames over time: frames of 10 ms and 20 ms give
    // 100 and 50, so 75 rather than 66.7. A few very short frames can lift it, so an upgrade needs
    // the median above the threshold as well.
    float mean = count > 0 ? std::accumulate(fpsSamples.begin(), fpsSamples.end(), 0.0f) / static_cast<float>(count) : 0.0f;
    float median = Median(fpsSamples);
    int q = engine::QualityLevels::Current();
    auto report = [&](const char* ending) {
        engine::Log::Info(engine::Format(engine::Culture::Invariant(),
                                         std::string("[AutoQuality] Avg {0:F1} / Median {1:F1} FPS ({2} samples) - ") + ending,
                                         mean, median, count));
    };
    if (q <= VeryLowQuality && median > VeryLowToLowFpsThreshold && mean > VeryLowToLowFpsThreshold) {
        report("upgrading to Low");
        SetLevel(LowQuality);
        // Samples from the old level must not count towards the new one.
        ResetWindow();
    } else if (q == LowQuality && median > LowToMediumFpsThreshold && mean > LowToMediumFpsThreshold) {
        report("upgrading to Medium");
        SetLevel(MediumQuality);
        // The top step ends the calibration without measuring the new level.
        Finish();
    } else if (q > VeryLowQuality) {
        report("staying on Low");
        // The cap is applied once, then a fresh window is measured under it. The flag sends that
        // window on to the closing branches below, unless it is fast enough to upgrade after all.
        Finish();
    } else if (!fpsCapApplied) {
        report("capping to 30 FPS");
        fpsCapApplied = true;
        engine::Prefs::SetInt(FpsIndexKey, FpsCapIndex);
        // As the settings' "30 FPS" option applies it, so this run and the next agree.
        engine::Display::SetVSync(false);
        engine::Display::SetTargetFrameRate(VeryLowFpsCapTarget);
        ResetWindow();
    } else if (median < VeryLowBloomOffFpsThreshold && mean < VeryLowBloomOffFpsThreshold) {
        report("below 25 FPS, disabling bloom");
        Finish();
    } else {
        report("stable at 30 FPS cap, keeping bloom");
        Finish();
    }
}

// The completed key makes Start skip later runs, so it is written only here, once a decision
// stands.
void AutoQualityAdjuster::Finish() {
    measuring = false;
    engine::Prefs::SetInt(LastQualityLevelKey, engine::QualityLevels::Current());
    engine::Prefs::SetInt(CalibrationCompletedKey, 1);
    engine::Prefs::Save();
    SetEnabled(false);
}

void AutoQualityAdjuster::ResetWindow() {
    totalElapsed = 0.0f;
    fpsSamples.clear();
    measuring = true;
}
