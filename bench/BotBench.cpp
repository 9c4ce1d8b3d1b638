// The simulation bot on the null backend, set up as `brindlecove --bot` sets
// up the game: a new game played from the hub to 1500 gold. Reported: the
// days it takes and the game time simulated per real second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "app/PersistentInterface.h"
#include "app/QualityBuilder.h"
#include "app/Scenes.h"
#include "bench/TempEngine.h"
#include "devtools/BotRun.h"
#include "devtools/SimulationBot.h"
#include "engine/app/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

void BM_BotRunToTargetMoney(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0, days = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        bench::TempEngine engine("botbench", 7);
        // A bot run's own folder is thrown away: its saves skip their fsyncs, as `--bot` does.
        engine->Prefs().SetSyncOnSave(false);
        brindlecove::RegisterScenes(engine->Scenes());
        brindlecove::ApplyStartupSettings();
        brindlecove::EnsurePersistentInterface();
        brindlecove::EnsureQualityManager();
        engine->Scenes().LoadScene(brindlecove::kHubScene);
        SimulationBot* bot = devtools::LaunchBotRun(1500.0);
        bool done = false;
        engine::Subscription ended = bot->OnSimulationEnded.Add([&done] { done = true; });
        double gameStart = engine::Time::TimeSinceStart();
        auto wallStart = std::chrono::steady_clock::now();
        while (!done && frames < 50'000'000) {
            engine->Step();
            ++frames;
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        wallSeconds += wall;
        gameSeconds += engine::Time::TimeSinceStart() - gameStart;
        days += SimulationBot::Instance() ? SimulationBot::Instance()->expeditionCount : 0;
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["days"] = days / runs;
    state.counters["simulated_per_real_second"] = gameSeconds / wallSeconds;
    state.counters["frames_per_run"] = static_cast<double>(frames) / runs;
    state.counters["us_per_frame"] = wallSeconds * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_BotRunToTargetMoney)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
