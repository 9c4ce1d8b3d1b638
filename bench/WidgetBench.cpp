// What a busy menu costs per frame: 200 widgets and 2,000 glyphs of text on the
// offscreen backend at 1920x1080, and the same screen's layout and pointer pass
// on the null backend. "reshapes" counts label re-shaping per frame; an
// unchanged screen must stay at zero.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;

struct BusyScreen {
    std::vector<Label*> labels;

    BusyScreen() {
        Canvas* canvas = Widgets::CreateCanvas("Menu");
        Image* panel = Widgets::CreatePanel("Panel", canvas->gameObject(), {0, 0}, {1800, 1000}, Color::FromHex(0x24344a));
        auto* grid = panel->gameObject()->AddComponent<GridLayout>();
        grid->cellSize = {210, 120};
        grid->spacing = {12, 12};
        grid->padding = {20, 20, 20, 20};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 8;
        // 40 cards of a panel, an icon, a button and its caption, and a label:
        // 40 * 5 = 200 widgets; 40 labels of 40 letters plus 40 captions of 10 = 2,000 glyphs.
        for (int i = 0; i < 40; ++i) {
            Image* card = Widgets::CreatePanel("Card" + std::to_string(i), panel->gameObject(), {0, 0}, {210, 120},
                                               Color::FromHex(0x2e4360), 12);
            Widgets::CreateImage("Icon", card->gameObject(), {-70, 20}, {48, 48}, Color::FromHex(0xffcb36))
                ->panel.cornerRadius = 24;
            // 40 visible letters, tags aside.
            Label* label = Widgets::CreateLabel("Name", card->gameObject(), {20, 20}, {120, 60},
                                                "Golden Trout <b>Lv12</b> <color=#7FD8FF>Rare</color> x3, caught day 12", 14);
            labels.push_back(label);
            Button* b = Widgets::CreateButton("Buy", card->gameObject(), {0, -32}, {180, 40}, "Buy 1,250G", Color::FromHex(0x4f9d45), 20);
            labels.push_back(b->gameObject()->GetComponentInChildren<Label>());
        }
    }
    std::uint64_t Shapes() const {
        std::uint64_t n = 0;
        for (Label* l : labels) n += l->ShapeCount();
        return n;
    }
};

void BM_WidgetScreenOffscreen(benchmark::State& state) {
    Engine engine;
    auto renderer = std::make_unique<SoftwareRenderer>(TextureSize{1920, 1080});
    Renderer::Install(renderer.get());
    BusyScreen screen;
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
    BusyScreen screen;
    engine.StepFrames(3);
    std::uint64_t shapesBefore = screen.Shapes();
    for (auto _ : state) engine.Step();
    state.counters["reshapes"] =
        benchmark::Counter(static_cast<double>(screen.Shapes() - shapesBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WidgetScreenNull)->Unit(benchmark::kMicrosecond);

void BM_LabelReshape(benchmark::State& state) {
    Engine engine;
    BusyScreen screen;
    Label* label = screen.labels.front();
    int i = 0;
    for (auto _ : state) {
        label->SetText(i++ % 2 ? "Golden Trout Lv12 Rare x3 caught today" : "Silver Carp Lv3 Common x1 caught today");
        benchmark::DoNotOptimize(label->Layout().glyphs.size());
    }
}
BENCHMARK(BM_LabelReshape)->Unit(benchmark::kMicrosecond);

}  // namespace
