// What advancing the tweens costs per frame. The allocation counter of the
// bench program lives in EngineFrameBench.cpp (BM_BusyFrame counts a frame
// with 1,000 tweens in it); here the heap in use must not grow per frame.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

#include "bench/TempEngine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Times tween updates at a fixed 60 Hz step, calling the manager directly instead of stepping
// whole engine frames. Two benchmarks build endlessly looping tweens, warm them up untimed, then
// compare heap use before and after the timed loop and fail if it rose. The last one times
// creation together with completion and makes no heap check.
constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Bytes currently allocated, a net figure: memory taken and freed again between two readings does
// not show.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

void ReportHeapGrowth(benchmark::State& state, std::size_t before) {
    std::size_t after = HeapInUse();
    // The sizes are unsigned, so a heap that shrank would wrap to a huge number without this test;
    // it counts as zero growth.
    double grown = after > before ? static_cast<double>(after - before) : 0.0;
    state.counters["heap_bytes_grown"] = grown;
    if (grown > 0.0) state.SkipWithError("the steady-state update grew the heap");
}

void BM_TweenUpdate1000Floats(benchmark::State& state) {
    bench::TempEngine eng("tweens");
    engine::TweenManager& tweens = eng->Tweens();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        // The lambdas keep this raw pointer, so the vector must not be resized while the tweens
        // run.
        float* v = &values[i];
        // Durations run from 0.5 s to 1.499 s, so the loops do not all turn round on the same
        // frame.
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 3; ++i) tweens.Update(kFrame, kFrame);  // start values read
    std::size_t before = HeapInUse();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    ReportHeapGrowth(state, before);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate1000Floats)->Unit(benchmark::kMicrosecond);

// 100 looping sequences of five tweens and two callbacks each.
void BM_TweenUpdateSequences(benchmark::State& state) {
    bench::TempEngine eng("tweens");
    engine::TweenManager& tweens = eng->Tweens();
    std::vector<float> values(500, 0.0f);
    int calls = 0;
    for (int s = 0; s < 100; ++s) {
        engine::Sequence seq = engine::Tweens::Sequence();
        for (int k = 0; k < 5; ++k) {
            float* v = &values[s * 5 + k];
            seq.Append(engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.2f));
            if (k == 2) seq.AppendCallback([&calls] { ++calls; });
        }
        // Five appended 0.2 s tweens span 1 s; this callback lands inside the third (0.4 to 0.6
        // s), the appended one at its end.
        seq.InsertCallback(0.5f, [&calls] { ++calls; }).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 3; ++i) tweens.Update(kFrame, kFrame);
    // Read after building and warm-up, so their allocations are not counted as growth.
    std::size_t before = HeapInUse();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(calls);
    }
    ReportHeapGrowth(state, before);
}
BENCHMARK(BM_TweenUpdateSequences)->Unit(benchmark::kMicrosecond);

// Fire-and-forget tweens: 1,000 made and finished per iteration through the slot pool.
void BM_TweenCreateAndFinish1000(benchmark::State& state) {
    bench::TempEngine eng("tweens");
    engine::TweenManager& tweens = eng->Tweens();
    std::vector<float> values(kTweens, 0.0f);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[i];
            // Half a frame long, so the single update below carries each tween past its end.
            engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kFrame * 0.5f);
        }
        tweens.Update(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenCreateAndFinish1000)->Unit(benchmark::kMicrosecond);

}  // namespace
