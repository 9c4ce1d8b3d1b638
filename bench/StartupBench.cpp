// Start-up to the first frame: the engine, its services and the first scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/Game.h"
#include "app/Scenes.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneManager.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "brindlecove-bench-startup";
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        engine::EngineOptions o;
        o.dataDir = dir.string();
        engine::Engine eng(std::move(o));
        brindlecove::RegisterScenes(eng.Scenes());
        eng.Scenes().LoadScene(brindlecove::kMainMenuScene);
        eng.Step();
        eng.Step();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// Runs the game to its first title frame and shut-down on `backend`, in a
// fresh data folder for each iteration.
void RunToFirstFrame(benchmark::State& state, const char* backend, const char* folder) {
    auto dir = std::filesystem::temp_directory_path() / folder;
    for (auto _ : state) {
        std::filesystem::create_directories(dir);
        brindlecove::GameOptions o;
        o.backend = backend;
        o.scene = brindlecove::kMainMenuScene;
        o.frames = 1;
        o.dataDir = dir.string();
        benchmark::DoNotOptimize(brindlecove::RunGame(o));
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}

// The whole game as `brindlecove --backend null --frames 1` runs it, on a
// first-run data folder: the engine, the persistent managers, the title's
// first frame and the shut-down that saves. Only the process start is missing.
void BM_HeadlessStartupToFirstFrame(benchmark::State& state) { RunToFirstFrame(state, "null", "brindlecove-bench-headless"); }
BENCHMARK(BM_HeadlessStartupToFirstFrame)->Unit(benchmark::kMillisecond);

// The whole game as the executable runs it with the window backend, from
// opening the window to the title screen's first presented frame, then the
// shut-down that saves. Run alone in a fresh process (e.g. under
// `xvfb-run -a`), the single iteration is a cold start: sounds not yet
// synthesised, fonts not yet rasterised. Skipped without a display.
void BM_WindowStartupToFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    RunToFirstFrame(state, "window", "brindlecove-bench-window");
}
BENCHMARK(BM_WindowStartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
