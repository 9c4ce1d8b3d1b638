// One frame of the fishing scene on the null backend during a reel at full
// heat: steam, smoke and fire lit, the heat feedbacks on every click, click
// marks from manual clicks (twenty a second) and passive bursts. The target
// is under 0.3 ms per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FishingRun.h"
#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/PlayerStats.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "fishing/AutoClickVFX.h"
#include "fishing/ReelInMinigame.h"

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
    for (auto _ : state) frame(n++);
    state.counters["heat"] = reel->HeatFraction();
    state.counters["steam"] = static_cast<double>(reel->steamParticles->ParticleCount());
    state.counters["smoke"] = static_cast<double>(reel->smokeParticles->ParticleCount());
    std::vector<AutoClickVFX*> marks;
    reel->panelRectTransform->gameObject()->GetComponentsInChildren<AutoClickVFX>(marks);
    state.counters["click_marks"] = static_cast<double>(marks.size());
    if (!reel->IsActive() || reel->HeatFraction() < 0.9f) state.SkipWithError("the reel is not at full heat");
}
BENCHMARK(BM_FishingReelAtFullHeatFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
