// What one frame of the host costs with a busy scene, and whether the steady
// state allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCount.h"
#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

// Counting replacements of the global allocator; GCC flags the malloc/free
// pairing they use as mismatched, which it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long long bench::AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

namespace {

class Spinner : public engine::Behaviour {
public:
    void Update() override { angle += engine::Time::DeltaTime() * 90.0f; }
    float angle = 0.0f;
};

engine::Routine Waiter() {
    while (true) co_await engine::WaitSeconds(3600.0);
}

void BM_BusyFrame(benchmark::State& state) {
    engine::Engine eng;
    engine::World& world = eng.GetWorld();
    std::vector<float> values(1000, 0.0f);
    for (int i = 0; i < 1000; ++i) {
        auto* s = world.CreateObject("spinner")->AddComponent<Spinner>();
        s->StartRoutine(Waiter());
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f);
    }
    eng.StepFrames(3);  // Start calls and first-frame growth
    long long before = bench::AllocationCount();
    for (auto _ : state) eng.Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
