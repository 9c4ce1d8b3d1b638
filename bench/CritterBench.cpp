// A bank full of roaming critters on the null backend: the cost of one frame
// of their game logic, and the heap allocations a frame makes once they are
// placed (a hop series, a walk or a drift schedules its tweens when it
// starts; resting, waddling and bobbing allocate nothing).
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/TempEngine.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/HoppingCritter.h"
#include "presentation/LandCritter.h"

namespace {

void BM_CritterCastFrame(benchmark::State& state) {
    bench::TempEngine eng("critters", 5);
    auto& world = engine::World::Instance();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* area = world.CreateObject("Area");
        area->SetPosition({static_cast<float>(i % 4) * 3.0f, static_cast<float>(i / 4) * 2.0f});
        engine::GameObject* go = world.CreateObject("Critter");
        go->SetActive(false);
        go->AddComponent<engine::SpriteRenderer>();
        RoamingCritter* critter = nullptr;
        if (i % 3 == 0) {
            critter = go->AddComponent<HoppingCritter>();
        } else {
            auto* walker = go->AddComponent<LandCritter>();
            walker->preset = i % 3 == 1 ? LandCritter::WalkPreset::Duck : LandCritter::WalkPreset::Ghost;
            walker->useAnimator = false;
            critter = walker;
        }
        critter->boundsCenter = engine::Ref<engine::GameObject>(area);
        go->SetActive(true);
    }
    for (int i = 0; i < 120; ++i) eng->Step();
    long long before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        eng->Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["critters"] = count;
}
BENCHMARK(BM_CritterCastFrame)->Arg(3)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
