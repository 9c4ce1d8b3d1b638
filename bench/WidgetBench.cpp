// What a busy menu costs per frame: 200 widgets and 2,000 glyphs of text on the
// offscreen backend at 1920x1080, and the same screen's layout and pointer pass
// on the null backend. "reshapes" counts label re-shaping per frame; an
// unchanged screen must stay at zero.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BusyScreens.h"
#include "engine/app/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UIRenderer.h"

namespace {

using namespace engine;

void BM_WidgetScreenOffscreen(benchmark::State& state) {
    Engine engine;
    auto renderer = std::make_unique<SoftwareRenderer>(TextureSize{1920, 1080});
    Renderer::Install(renderer.get());
    bench::BusyMenu screen;
    screen.Build();
    engine.StepFrames(3);
    renderer->BeginFrame(Color::FromHex(0x1b2a3a));
    UIRenderer::DrawAll(*renderer);
    std::uint64_t shapesBefore = screen.Shapes();
    for (auto _ : state) {
        engine.Step();
        renderer->BeginFrame(Color::FromHex(0x1b2a3a));
        UIRenderer::DrawAll(*renderer);
        renderer->Present();
    }
    state.counters["widgets"] = UIRenderer::LastFrame().widgets;
    state.counters["drawCalls"] = UIRenderer::LastFrame().drawCalls;
    state.counters["vertices"] = renderer->Stats().vertices;
    state.counters["reshapes"] =
        benchmark::Counter(static_cast<double>(screen.Shapes() - shapesBefore), benchmark::Counter::kAvgIterations);
    Renderer::Install(nullptr);
}
BENCHMARK(BM_WidgetScreenOffscreen)->Unit(benchmark::kMillisecond);

void BM_WidgetScreenNull(benchmark::State& state) {
    Engine engine;
    bench::BusyMenu screen;
    screen.Build();
    engine.StepFrames(3);
    std::uint64_t shapesBefore = screen.Shapes();
    for (auto _ : state) engine.Step();
    state.counters["reshapes"] =
        benchmark::Counter(static_cast<double>(screen.Shapes() - shapesBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WidgetScreenNull)->Unit(benchmark::kMicrosecond);

void BM_LabelReshape(benchmark::State& state) {
    Engine engine;
    bench::BusyMenu screen;
    screen.Build();
    Label* label = screen.labels.front();
    int i = 0;
    for (auto _ : state) {
        label->SetText(i++ % 2 ? "Golden Trout Lv12 Rare x3 caught today" : "Silver Carp Lv3 Common x1 caught today");
        benchmark::DoNotOptimize(label->Layout().glyphs.size());
    }
}
BENCHMARK(BM_LabelReshape)->Unit(benchmark::kMicrosecond);

}  // namespace
