// Start-up to the first frame: the engine, its services and the first scene.
#include <benchmark/benchmark.h>

#include <filesystem>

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

}  // namespace
