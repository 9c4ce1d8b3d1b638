// The whole busy screen in one frame, as the game would show it: the water and
// 500 sprites, then 200 widgets with 2,000 glyphs of text over them, on the
// offscreen backend at 1920x1080. The target is under 8 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BusyScreens.h"
#include "engine/app/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UIRenderer.h"

namespace {

using namespace engine;

void BM_OffscreenFullScreen1080p(benchmark::State& state) {
    Engine eng;
    SoftwareRenderer renderer(TextureSize{1920, 1080});
    Renderer::Install(&renderer);
    bench::BusyWorld world;
    world.Build();
    bench::BusyMenu menu;
    menu.Build();
    eng.StepFrames(3);
    RenderSystem::Instance().RenderFrame();  // textures painted and uploaded outside the timing
    std::uint64_t shapesBefore = menu.Shapes();
    for (auto _ : state) {
        eng.Step();
        RenderSystem::Instance().RenderFrame();
    }
    std::size_t glyphs = 0;
    for (Label* l : menu.labels) glyphs += l->Layout().glyphs.size();
    state.counters["sprites"] = RenderSystem::Instance().DrawnLastFrame();
    state.counters["widgets"] = UIRenderer::LastFrame().widgets;
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["reshapes"] =
        benchmark::Counter(static_cast<double>(menu.Shapes() - shapesBefore), benchmark::Counter::kAvgIterations);
    world.panels.Reset();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_OffscreenFullScreen1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
