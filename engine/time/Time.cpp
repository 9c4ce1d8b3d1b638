/*
 * Turns clock readings into per-frame deltas and running totals, which the Time functions read and
 * adjust through the current engine's TimeState. BeginFrame refreshes them, so a new time scale or
 * cap shows from the next frame on.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/app/Engine.h"

namespace engine {

double SystemClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TimeState::BeginFrame(double clockNow) {
    // A negative startClock means no frame has begun yet; the first one gets a delta of 0.
    if (startClock < 0.0) {
        startClock = clockNow;
        lastClock = clockNow;
    }
    double raw = std::max(0.0, clockNow - lastClock);
    // Keeps the real reading, so time cut off by the cap is dropped, not caught up: a 2 s stall
    // with a cap of 0.25 adds 0.25 to unscaledTime.
    lastClock = clockNow;
    realtimeSinceStartup = clockNow - startClock;
    float unscaled = static_cast<float>(std::min<double>(raw, maximumDeltaTime));
    unscaledDeltaTime = unscaled;
    deltaTime = unscaled * timeScale;
    unscaledTime += unscaled;
    time += deltaTime;
    ++frameCount;
}

TimeState& Time::State() { return Engine::Instance().TimeData(); }
float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
    State().timeScale = scale;
}
std::int64_t Time::FrameCount() { return State().frameCount; }
double Time::RealtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
// With this argument order a NaN also yields 0.001.
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(0.001f, seconds); }

}  // namespace engine
