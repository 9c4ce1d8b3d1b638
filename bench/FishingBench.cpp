// The fishing scene on the null backend: a whole day of the default casts
// played by automated clicks at a time scale of 20 (reported as simulated
// seconds per wall second), and the cost of one frame of the scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/FishingSceneBuilder.h"
#include "app/Scenes.h"
#include "bench/TempEngine.h"
#include "core/PlayerManager.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"

namespace {

// A fresh save in a temporary folder with the fishing scene loaded.
class FishingRun {
public:
    FishingRun() : engine_("fishbench", 99) {
        brindlecove::RegisterScenes(engine_->Scenes());
        brindlecove::SetFishingStartZone("Starter Pond");
        engine_->Scenes().LoadScene(brindlecove::kFishingScene);
        for (int i = 0; i < 3; ++i) engine_->Step();
        fishing = FishingManager::Instance();
        bite = BiteIndicatorMinigame::Instance();
        reel = ReelInMinigame::Instance();
        grid = GameGrid::Instance();
        day = PlayerManager::Instance();
    }
    engine::Engine& E() { return *engine_; }

    // One frame of a player who casts as soon as the cooldown allows, hooks at
    // the middle of the bite bar and clicks the reel every frame.
    void BotFrame(int& cast) {
        if (fishing->IsIdle() && engine::Time::TimeSinceStart() - fishing->lastCastTime > 0.6) {
            const auto& tiles = grid->AllTiles();
            tiles[static_cast<std::size_t>(cast++ * 7) % tiles.size()]->PointerPressed();
        }
        if (bite->IsMinigameActive() && bite->CurrentProgress() >= 0.45f) bite->SimulateClick();
        if (reel->IsActive()) reel->OnClick();
        engine_->Step();
    }

    FishingManager* fishing = nullptr;
    BiteIndicatorMinigame* bite = nullptr;
    ReelInMinigame* reel = nullptr;
    GameGrid* grid = nullptr;
    PlayerManager* day = nullptr;

private:
    bench::TempEngine engine_;
};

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
