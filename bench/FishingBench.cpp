// The fishing scene on the null backend: a whole day of the default casts
// played by automated clicks at a time scale of 20 (reported as simulated
// seconds per wall second), and the cost of one frame of the scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/FishingRun.h"
#include "core/PlayerManager.h"
#include "engine/app/Engine.h"
#include "engine/time/Time.h"

namespace {

using bench::FishingRun;

void BM_FishingDayAtTimeScale20(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        FishingRun run;
        engine::Time::SetTimeScale(20.0f);
        double gameStart = engine::Time::TimeSinceStart();
        auto wallStart = std::chrono::steady_clock::now();
        int cast = 0;
        while (!run.day->dayEnded && frames < 10'000'000) {
            run.BotFrame(cast);
            ++frames;
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        wallSeconds += wall;
        gameSeconds += engine::Time::TimeSinceStart() - gameStart;
    }
    state.counters["simulated_per_real_second"] = gameSeconds / wallSeconds;
    state.counters["game_seconds_per_day"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frames_per_day"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FishingDayAtTimeScale20)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// One frame of the scene while a day is being played (casts, bites, reels, popups).
void BM_FishingSceneFrame(benchmark::State& state) {
    FishingRun run;
    int cast = 0;
    for (auto _ : state) {
        if (run.day->dayEnded) {
            state.PauseTiming();
            run.day->StartNewDay();
            state.ResumeTiming();
        }
        run.BotFrame(cast);
    }
}
BENCHMARK(BM_FishingSceneFrame)->Unit(benchmark::kMicrosecond);

// One frame of the scene at rest, waiting for a click.
void BM_FishingSceneIdleFrame(benchmark::State& state) {
    FishingRun run;
    for (auto _ : state) run.E().Step();
}
BENCHMARK(BM_FishingSceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
