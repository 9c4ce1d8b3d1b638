// A busy fishing frame (the bot casting, hooking and reeling, so ripples,
// bubbles, sparks, catch alerts and the camera's pulses are all running) on
// the offscreen backend at 1920x1080, at each graphics quality preset 0..5:
// the game logic and the drawing together. The lowest preset should cost at
// most half of the highest.
#include <benchmark/benchmark.h>

#include "app/PersistentInterface.h"
#include "bench/FishingRun.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "presentation/QuavRuntimeQualityManager.h"

namespace {

using namespace engine;

void BM_QualityFishingFrame(benchmark::State& state) {
    SoftwareRenderer renderer(TextureSize{1920, 1080});
    Renderer::Install(&renderer);
    {
        bench::FishingRun run("quality-fishing");
        brindlecove::EnsurePersistentInterface();
        Quav::QuavRuntimeQualityManager::Instance()->ApplyPresetIndex(static_cast<int>(state.range(0)));
        int cast = 0;
        // Two simulated seconds out of the timing: art painted, the curtain up, a cast under way.
        double end = run.E().TimeData().unscaledTime + 2.0;
        while (run.E().TimeData().unscaledTime < end) {
            run.BotFrame(cast);
            RenderSystem::Instance().RenderFrame(false);
        }
        for (auto _ : state) {
            if (run.day->dayEnded) run.day->StartNewDay();
            run.BotFrame(cast);
            RenderSystem::Instance().RenderFrame();
        }
        TextureSize world = RenderSystem::Instance().WorldSizeLastFrame();
        state.counters["world_w"] = world.width;
        state.counters["world_h"] = world.height;
        state.counters["drawn"] = RenderSystem::Instance().DrawnLastFrame();
    }
    Renderer::Install(nullptr);
}
BENCHMARK(BM_QualityFishingFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
