// The game manager's per-frame work and its core save, on a full game: every
// zone unlocked and levelled, every species with a fish-log history.
#include <benchmark/benchmark.h>

#include "bench/FullGame.h"
#include "core/GameManager.h"
#include "engine/prefs/Prefs.h"

namespace {

void BM_GameManagerFrame(benchmark::State& state) {
    bench::FullGame game;
    for (auto _ : state) {
        game.gm->Update();
        benchmark::DoNotOptimize(game.gm->totalMoney);
    }
    state.counters["zones"] = static_cast<double>(game.gm->allZones.size());
}
BENCHMARK(BM_GameManagerFrame);

// The save with the store's fsyncs off: building and writing the file (the
// skill manager's part of the save flushes once more on its own).
void BM_CoreSave(benchmark::State& state) {
    bench::FullGame game;
    engine::Prefs::Instance().SetSyncOnSave(false);
    for (auto _ : state) game.gm->SaveGameData();
    state.counters["keys"] = static_cast<double>(engine::Prefs::Instance().Count());
}
BENCHMARK(BM_CoreSave)->Unit(benchmark::kMicrosecond);

// The same save as the player gets it, disk sync included.
void BM_CoreSaveWithDiskSync(benchmark::State& state) {
    bench::FullGame game;
    engine::Prefs::Instance().SetSyncOnSave(true);
    for (auto _ : state) game.gm->SaveGameData();
}
BENCHMARK(BM_CoreSaveWithDiskSync)->Unit(benchmark::kMicrosecond);

}  // namespace
