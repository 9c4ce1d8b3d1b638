// What drawing a busy screen costs: on the offscreen software backend at
// 1920x1080, and on the null backend, where a frame must cost nothing. The
// widget and text part of the same screen lives in its own file.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BusyScreens.h"
#include "engine/app/Engine.h"
#include "engine/render/NullRenderer.h"
#include "presentation/GameArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

using namespace engine;

// Steps (and, with `render`, draws) the busy world on `renderer` per iteration.
void RunBusyWorld(benchmark::State& state, Renderer& renderer, bool render) {
    Engine eng;
    Renderer::Install(&renderer);
    bench::BusyWorld screen;
    screen.Build();
    eng.StepFrames(2);
    RenderSystem::Instance().RenderFrame();  // textures painted and uploaded outside the timing
    for (auto _ : state) {
        eng.Step();
        if (render) RenderSystem::Instance().RenderFrame();
    }
    state.counters["drawn"] = RenderSystem::Instance().DrawnLastFrame();
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    screen.panels.Reset();
    Renderer::Install(nullptr);
}

void BM_OffscreenBusyFrame1080p(benchmark::State& state) {
    SoftwareRenderer renderer(TextureSize{1920, 1080});
    RunBusyWorld(state, renderer, true);
}
BENCHMARK(BM_OffscreenBusyFrame1080p)->Unit(benchmark::kMillisecond);

// The same screen on the null backend; compare with BM_NullStepOnly.
void BM_NullBusyFrame(benchmark::State& state) {
    NullRenderer null;
    RunBusyWorld(state, null, true);
}
BENCHMARK(BM_NullBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_NullStepOnly(benchmark::State& state) {
    NullRenderer null;
    RunBusyWorld(state, null, false);
}
BENCHMARK(BM_NullStepOnly)->Unit(benchmark::kMicrosecond);

// Painting procedural art, which the game does once per sprite on first use.
void BM_PaintFish(benchmark::State& state) {
    FishArt art = FishArt::FromName("pebble_minnow", FishRarity::Legendary);
    for (auto _ : state) benchmark::DoNotOptimize(GameArt::RenderFish(art));
}
BENCHMARK(BM_PaintFish)->Unit(benchmark::kMillisecond);

}  // namespace
