// One frame of the fishing scene on the null backend during a reel at full
// heat: steam, smoke and fire lit, the heat feedbacks on every click, click
// marks from manual clicks (twenty a second) and passive bursts. The target
// is under 0.3 ms per frame. And the pooled effects once warm: frames while
// they play allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/fishing/EffectPools.h"
#include "bench/AllocationCount.h"
#include "bench/FishingRun.h"
#include "bench/TempEngine.h"
#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/PlayerStats.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "fishing/AutoClickVFX.h"
#include "fishing/ReelInMinigame.h"
#include "presentation/VFXPooler.h"

namespace {

void BM_FishingReelAtFullHeatFrame(benchmark::State& state) {
    bench::FishingRun run("reelheat");
    PlayerStats* stats = PlayerStats::Instance();
    stats->baseReelInClickPower = 1500;  // 30,000 a second at twenty clicks: full heat
    stats->basePassiveClicks = 3;
    stats->basePassiveClickSpeed = 2.0f;
    stats->baseMaxReelInDuration = 1.0e9f;
    stats->RecalculateAllStats();
    Fish species;
    species.speciesName = "Bench Pike";
    species.availableRarities = {RarityData{FishRarity::Legendary, "", 5.0, 5, 2'000'000'000}};
    ReelInMinigame* reel = run.reel;
    run.fishing->StartRoutine(
        reel->StartMinigame(CaughtFish(species, species.availableRarities.front()), run.fishing, {0, 0}, false));
    for (int i = 0; i < 120 && !reel->IsActive(); ++i) run.E().Step();
    reel->timeLimit = 1.0e9f;
    auto frame = [&](std::int64_t n) {
        if (n % 3 == 0) reel->OnClick();
        run.E().Step();
    };
    std::int64_t n = 0;
    for (int i = 0; i < 120; ++i) frame(n++);  // warm: the heat and the pools of particles and marks fill up
    long long before = bench::AllocationCount();
    for (auto _ : state) frame(n++);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["heat"] = reel->HeatFraction();
    state.counters["steam"] = static_cast<double>(reel->steamParticles->ParticleCount());
    state.counters["smoke"] = static_cast<double>(reel->smokeParticles->ParticleCount());
    std::vector<AutoClickVFX*> marks;
    reel->panelRectTransform->gameObject()->GetComponentsInChildren<AutoClickVFX>(marks);
    state.counters["click_marks"] = static_cast<double>(marks.size());
    if (!reel->IsActive() || reel->HeatFraction() < 0.9f) state.SkipWithError("the reel is not at full heat");
}
BENCHMARK(BM_FishingReelAtFullHeatFrame)->Unit(benchmark::kMicrosecond);

// Every pool's instances handed out and playing (ripples widening, bursts
// falling), replayed as they come back: the frames in between allocate nothing.
void BM_PooledEffectsPlayingFrame(benchmark::State& state) {
    bench::TempEngine eng("vfxpool", 5);
    VFXPooler* pooler = eng->GetWorld().CreateObject("VFXPooler")->AddComponent<VFXPooler>();
    brindlecove::AddPools(*pooler);
    const char* ids[] = {"WaterRipple", "FishBite", "FishCatch"};
    auto playAll = [&] {
        for (const char* id : ids)
            while (pooler->IdleCount(id) > 0) pooler->PlayEffect(id, {1.0f, 2.0f});
    };
    playAll();
    eng->StepFrames(3);
    auto idleCount = [&] {
        std::size_t idle = 0;
        for (const char* id : ids) idle += pooler->IdleCount(id);
        return idle;
    };
    long long frameAllocations = 0, plays = 0, playAllocations = 0, quietFrames = 0, quietAllocations = 0;
    for (auto _ : state) {
        long long before = bench::AllocationCount();
        eng->Step();
        long long made = bench::AllocationCount() - before;
        frameAllocations += made;
        std::size_t idle = idleCount();
        if (idle == 0) {
            ++quietFrames;
            quietAllocations += made;
        }
        if (idle > 0) {
            state.PauseTiming();
            long long beforePlay = bench::AllocationCount();
            playAll();
            playAllocations += bench::AllocationCount() - beforePlay;
            plays += static_cast<long long>(idle);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["allocs_per_play"] = plays ? static_cast<double>(playAllocations) / static_cast<double>(plays) : 0.0;
}
BENCHMARK(BM_PooledEffectsPlayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
