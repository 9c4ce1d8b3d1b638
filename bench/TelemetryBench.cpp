// What the platform services cost the frame that reports a moment: an
// analytics event handed to the local backend (the file is written by its
// worker), an economy-log row queued in memory, and the frame-rate sample
// taken every frame.
#include <benchmark/benchmark.h>

#include "bench/TempEngine.h"
#include "engine/object/World.h"
#include "services/AnalyticsBackend.h"
#include "services/AnalyticsLogger.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/FpsAnalyticsReporter.h"

namespace {

void BM_AnalyticsEventLogged(benchmark::State& state) {
    bench::TempEngine engine("telemetry-bench");
    auto* analytics =
        engine::World::Instance().CreateObject("Analytics")->AddComponent<FirebaseAnalyticsManager>();
    for (auto _ : state) analytics->LogFishCaught("Perch", "Common", 12.5, 3, 1.25f, 1234.0);
    analytics->Backend()->Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsEventLogged);

void BM_EconomyRowQueued(benchmark::State& state) {
    bench::TempEngine engine("telemetry-bench");
    auto* logger = engine::World::Instance().CreateObject("Logger")->AddComponent<AnalyticsLogger>();
    std::int64_t n = 0;
    for (auto _ : state) {
        logger->LogUpgradeBought("sturdy_reel", 150.0, 1000.0, 3);
        // Keeps the buffer at a real minute's size rather than its bound.
        if (++n % 1000 == 0) {
            state.PauseTiming();
            logger->SaveLog();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EconomyRowQueued);

void BM_FrameRateSample(benchmark::State& state) {
    bench::TempEngine engine("telemetry-bench");
    auto* reporter = engine::World::Instance().CreateObject("Fps")->AddComponent<FpsAnalyticsReporter>();
    for (auto _ : state) reporter->Sample(1.0f / 60.0f, true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameRateSample);

}  // namespace
