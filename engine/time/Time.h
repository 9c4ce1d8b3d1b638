#pragma once
// Frame time as the game reads it. Scaled time stops at time scale 0; unscaled
// time and the real-time clock keep running (menus and pause animations use them).
#include <cstdint>
#include <memory>

namespace engine {

// Source of real seconds. The window build uses the steady clock; headless runs
// and tests use a fixed step so simulated time can outrun the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds since an arbitrary origin
};

class SystemClock final : public Clock {
public:
    double Now() override;
};

// Advances by `step` seconds each time the frame loop asks for a new frame.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step) : step_(step) {}
    double Now() override { return now_; }
    void Advance() { now_ += step_; }
    void Advance(double seconds) { now_ += seconds; }
    double Step() const { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
    double now_ = 0.0;
};

// The per-engine time state; the static Time facade reads the current engine's.
struct TimeState {
    double time = 0.0;           // scaled seconds since start
    double unscaledTime = 0.0;   // unscaled seconds since start
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // caps one frame's delta after a stall
    std::int64_t frameCount = 0;
    double realtimeSinceStartup = 0.0;

    // Starts a new frame from the clock's reading.
    void BeginFrame(double clockNow);
    double startClock = -1.0;
    double lastClock = 0.0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();  // scaled
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    static double RealtimeSinceStartup();
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static TimeState& State();  // the current engine's
};

}  // namespace engine
