#pragma once
// First-run calibration: starts at the lowest quality level, measures the
// frame rate in windows of 120 frames or 5 s, steps up while the device stays
// above 55 frames per second (at most to level 2), or caps the frame rate at
// 30 when even the lowest level is slow, then records that it is done so later
// runs skip it. Only real frames count: on a headless run (fixed-step clock,
// offscreen or null drawing) the frame times say nothing of the device, so it
// switches itself off without measuring or storing anything.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Object.h"

class AutoQualityAdjuster : public engine::Behaviour {
public:
    static constexpr const char* CalibrationCompletedKey = "AutoQualityAdjuster.CompletedV1";
    static constexpr const char* LastQualityLevelKey = "AutoQualityAdjuster.LastQualityLevel";
    static constexpr const char* UserOverrideKey = "AutoQualityAdjuster.UserQualityOverride";
    static constexpr const char* FpsIndexKey = "Setting_FPS_Index";
    static constexpr float MaxMeasureDuration = 5.0f;
    static constexpr float VeryLowToLowFpsThreshold = 55.0f;
    static constexpr float LowToMediumFpsThreshold = 55.0f;
    static constexpr int MinSampleCount = 120;
    static constexpr int VeryLowQuality = 0;
    static constexpr int LowQuality = 1;
    static constexpr int MediumQuality = 2;
    static constexpr int VeryLowFpsCapTarget = 30;
    static constexpr float VeryLowBloomOffFpsThreshold = 25.0f;
    // The settings' frame-rate option that is "30 FPS".
    static constexpr int FpsCapIndex = 1;

    // Where the frames come from.
    class FrameClock {
    public:
        virtual ~FrameClock() = default;
        virtual float UnscaledDeltaTime() = 0;
        virtual bool HasFocus() = 0;
        // The frames are the device's own: a real clock driving a real window.
        virtual bool MeasuresRealFrames() = 0;
    };
    // None: the engine's frame time, the application's focus, and real frames
    // only with the window backend on the system clock.
    std::shared_ptr<FrameClock> frameClock;

    // Starts at once when still waiting for the start.
    void OnQualityCalibrationReady();

    bool IsWaiting() const { return waitingForCalibrationStart; }
    bool IsMeasuring() const { return measuring; }
    bool FpsCapApplied() const { return fpsCapApplied; }
    float ElapsedInWindow() const { return totalElapsed; }
    std::size_t SampleCount() const { return fpsSamples.size(); }

    void Start() override;
    void Update() override;

private:
    FrameClock& Clock();
    void SetLevel(int level);
    void BeginCalibration();
    void Evaluate();
    void Finish();
    void ResetWindow();

    float totalElapsed = 0.0f;
    bool waitingForCalibrationStart = false;
    bool measuring = false;
    bool fpsCapApplied = false;
    std::vector<float> fpsSamples;
    // The frame Start ran in: the calibration begins on the frame after.
    std::int64_t startFrame_ = -1;
};
