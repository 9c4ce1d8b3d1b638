// One frame of each of the game's screens on the offscreen backend at
// 1920x1080, the game logic and the drawing together, as `--backend offscreen`
// runs them: the title, the hub on its zones tab, and a fishing day played by
// the bot. The target is under 8 ms per frame. The first two simulated seconds
// (scene build, art painted, the curtain rising) run outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/PersistentInterface.h"
#include "app/Scenes.h"
#include "bench/FishingRun.h"
#include "bench/TempEngine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIRenderer.h"

namespace {

using namespace engine;

constexpr double kSettleSeconds = 2.0;

// Installs a 1920x1080 offscreen renderer for the lifetime of the object,
// before any engine exists, as the executable does.
class Offscreen {
public:
    Offscreen() : renderer_(TextureSize{1920, 1080}) { Renderer::Install(&renderer_); }
    ~Offscreen() { Renderer::Install(nullptr); }
    Renderer& Get() { return renderer_; }

private:
    SoftwareRenderer renderer_;
};

void Settle(Engine& eng) {
    double end = eng.TimeData().unscaledTime + kSettleSeconds;
    while (eng.TimeData().unscaledTime < end) {
        eng.Step();
        RenderSystem::Instance().RenderFrame(false);
    }
}

void Report(benchmark::State& state, Renderer& renderer) {
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["widgets"] = UIRenderer::LastFrame().widgets;
}

void RunScene(benchmark::State& state, const std::string& scene) {
    Offscreen screen;
    {
        bench::TempEngine eng("sceneframe", 7);
        brindlecove::RegisterScenes(eng->Scenes());
        brindlecove::EnsurePersistentInterface();
        eng->Scenes().LoadScene(scene);
        Settle(*eng);
        for (auto _ : state) {
            eng->Step();
            RenderSystem::Instance().RenderFrame();
        }
        Report(state, screen.Get());
    }
}

void BM_OffscreenTitleFrame(benchmark::State& state) { RunScene(state, brindlecove::kMainMenuScene); }
BENCHMARK(BM_OffscreenTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OffscreenHubFrame(benchmark::State& state) { RunScene(state, brindlecove::kHubScene); }
BENCHMARK(BM_OffscreenHubFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Casts, bites, reels, catch alerts and popups; a spent day starts over.
void BM_OffscreenFishingDayFrame(benchmark::State& state) {
    Offscreen screen;
    {
        bench::FishingRun run("sceneframe-fishing");
        brindlecove::EnsurePersistentInterface();
        Settle(run.E());
        int cast = 0;
        for (auto _ : state) {
            if (run.day->dayEnded) run.day->StartNewDay();
            run.BotFrame(cast);
            RenderSystem::Instance().RenderFrame();
        }
        Report(state, screen.Get());
    }
}
BENCHMARK(BM_OffscreenFishingDayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
