// What drawing a busy screen costs: on the offscreen software backend at
// 1920x1080, and on the null backend, where a frame must cost nothing. The
// widget and text part of the same screen lives in its own file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/event/Event.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"

namespace {

using namespace engine;

// A busy fishing screen: a water tilemap filling the view, 500 sprites of
// mixed art (fish, icons, critters, sparkles; one in five turned), and 12
// nine-slice panels on top.
struct BusyScreen {
    Subscription panels;

    void Build() {
        World& world = World::Current();
        GameObject* cam = world.CreateObject("cam");
        cam->SetTag(Camera::kMainCameraTag);
        cam->AddComponent<Camera>()->orthographicSize = 5.4f;

        auto& art = ProceduralArt::Get();
        auto* water = world.CreateObject("water")->AddComponent<Tilemap>();
        water->gameObject()->SetPosition({-10, -6});
        std::vector<Sprite> frames;
        for (int f = 0; f < ProceduralArt::kWaterFrames; ++f) frames.push_back(art.Water(WaterArt{}, f));
        int tile = water->AddTile(frames);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x) water->SetTile({x, y}, tile);

        const char* kinds[] = {"fish/pebble_minnow/common", "fish/lilypad_perch/rare", "icon/coin", "icon/star",
                               "critter/frog", "bobber", "shape/sparkle"};
        for (int i = 0; i < 500; ++i) {
            GameObject* go = world.CreateObject("sprite");
            go->SetPosition({-8.5f + (i % 25) * 0.7f, -4.5f + (i / 25) * 0.47f});
            if (i % 5 == 0) go->SetLocalRotation(static_cast<float>((i * 37) % 360));
            go->SetLocalScale({0.45f, 0.45f});
            auto* s = go->AddComponent<SpriteRenderer>();
            s->sprite = art.Find(kinds[i % 7]);
            s->sortingOrder = i % 5;
        }
        Sprite panel = art.Find("panel/paper");
        panels = RenderSystem::Get().AddOverlayDrawer(0, [panel](Renderer& r) {
            for (int i = 0; i < 12; ++i) {
                Rect d{60.0f + (i % 4) * 460.0f, 700.0f + (i / 4) * 120.0f, 300, 90};
                r.DrawNineSlice(panel.texture, panel.source, panel.borders, d);
            }
        });
    }
};

void BM_OffscreenBusyFrame1080p(benchmark::State& state) {
    Engine eng;
    auto renderer = std::make_unique<SoftwareRenderer>(TextureSize{1920, 1080});
    Renderer::Install(renderer.get());
    BusyScreen screen;
    screen.Build();
    eng.StepFrames(2);
    RenderSystem::Get().RenderFrame();  // textures painted and uploaded outside the timing
    for (auto _ : state) {
        eng.Step();
        RenderSystem::Get().RenderFrame();
    }
    state.counters["drawn"] = RenderSystem::Get().DrawnLastFrame();
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    screen.panels.Reset();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_OffscreenBusyFrame1080p)->Unit(benchmark::kMillisecond);

// The same screen on the null backend; compare with BM_NullStepOnly.
void BM_NullBusyFrame(benchmark::State& state) {
    Engine eng;
    NullRenderer null;
    Renderer::Install(&null);
    BusyScreen screen;
    screen.Build();
    eng.StepFrames(2);
    for (auto _ : state) {
        eng.Step();
        RenderSystem::Get().RenderFrame();
    }
    screen.panels.Reset();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_NullBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_NullStepOnly(benchmark::State& state) {
    Engine eng;
    NullRenderer null;
    Renderer::Install(&null);
    BusyScreen screen;
    screen.Build();
    eng.StepFrames(2);
    for (auto _ : state) eng.Step();
    screen.panels.Reset();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_NullStepOnly)->Unit(benchmark::kMicrosecond);

// Painting procedural art, which the game does once per sprite on first use.
void BM_PaintFish(benchmark::State& state) {
    FishArt art = FishArt::FromName("pebble_minnow", ArtRarity::Legendary);
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::RenderFish(art));
}
BENCHMARK(BM_PaintFish)->Unit(benchmark::kMillisecond);

}  // namespace
