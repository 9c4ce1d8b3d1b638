// The fishing scene with the pointer on the water at the tracker's top tier:
// held on one tile (the panel re-reads it on each pulse), and swept to the
// next tile every frame (hover decorations and the tracker's tile change
// every frame). Compare with BM_FishingSceneIdleFrame.
#include <benchmark/benchmark.h>

#include "bench/FishingRun.h"
#include "core/PlayerStats.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"

namespace {

using bench::FishingRun;

engine::Vec2 ScreenOf(const Tile* tile) { return engine::Camera::Main()->WorldToScreenPoint(tile->Position()); }

void TopTier() {
    PlayerStats* stats = PlayerStats::Instance();
    stats->baseFishTrackerTier = 3;
    stats->RecalculateAllStats();
}

void BM_FishingSceneHoveredFrame(benchmark::State& state) {
    FishingRun run;
    TopTier();
    run.E().Input().Injector().MovePointer(ScreenOf(run.grid->AllTiles().front().Get()));
    for (auto _ : state) run.E().Step();
}
BENCHMARK(BM_FishingSceneHoveredFrame)->Unit(benchmark::kMicrosecond);

void BM_FishingSceneSweptFrame(benchmark::State& state) {
    FishingRun run;
    TopTier();
    const auto& tiles = run.grid->AllTiles();
    std::size_t next = 0;
    for (auto _ : state) {
        run.E().Input().Injector().MovePointer(ScreenOf(tiles[next++ % tiles.size()].Get()));
        run.E().Step();
    }
}
BENCHMARK(BM_FishingSceneSweptFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
