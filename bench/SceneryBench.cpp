// A resting frame of the fishing scene in each zone: the game logic and the
// drawing together, past the story, on the null backend (the logic alone,
// goal under 0.3 ms) and on the offscreen backend at 1920x1080 (the painted
// surroundings, the water camera's pass and the tiles sampling it; goal under
// 8 ms), at the quality level a first run stores and at the highest. Building
// the scene and painting its picture happen before the timing; the heap
// allocations per frame are counted alongside.
#include <benchmark/benchmark.h>

#include <string>

#include "app/FishingSceneBuilder.h"
#include "app/PersistentInterface.h"
#include "app/QualityBuilder.h"
#include "app/Scenes.h"
#include "bench/AllocationCount.h"
#include "bench/TempEngine.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/SceneManager.h"
#include "presentation/QuavRuntimeQualityManager.h"
#include "story/CutsceneManager.h"

namespace {

using namespace engine;

struct ZoneRow {
    const char* level;
    const char* name;
};
constexpr ZoneRow kZones[] = {
    {"StarterPond", "Starter Pond"},   {"ForestLake", "Forest Lake"},
    {"MurkyWaters", "Murky Waters"},   {"RapidStreams", "Rapid Streams"},
    {"BeachLevel", "Beach Level"},     {"SaltwaterCreek", "Saltwater Creek"},
    {"CaveLevel", "Cave Level"},       {"IcePond", "Ice Pond"},
    {"IceRiver", "Ice River"},         {"SpookyLevel", "Spooky Level"},
    {"LighthouseLevel", "Lighthouse Level"}, {"IslandLevel", "Island Level"},
    {"OpenOcean", "Open Ocean"},       {"OceanTrench", "Ocean Trench"},
};

// -1: the level the game stores on its first run.
void RunZone(benchmark::State& state, int preset = -1) {
    const ZoneRow& zone = kZones[state.range(0)];
    state.SetLabel(zone.level);
    {
        bench::TempEngine eng("scenery", 7);
        // Past the first days' story, so the frame is the resting pond.
        for (int day = 1; day <= 3; ++day) {
            Prefs::SetInt(CutsceneManager::DaySeenKey(day), 1);
            Prefs::SetInt(CutsceneManager::ZoneSeenKey(zone.name, day), 1);
        }
        brindlecove::RegisterScenes(eng->Scenes());
        brindlecove::EnsurePersistentInterface();
        brindlecove::EnsureQualityManager();
        if (preset >= 0) Quav::QuavRuntimeQualityManager::Instance()->ApplyPresetIndex(preset);
        brindlecove::SetFishingStartZone(zone.level);
        eng->Scenes().LoadScene(brindlecove::kFishingScene);
        double end = eng->TimeData().unscaledTime + 2.0;
        while (eng->TimeData().unscaledTime < end) {
            eng->Step();
            RenderSystem::Instance().RenderFrame(false);
        }
        long long before = bench::AllocationCount();
        for (auto _ : state) {
            eng->Step();
            RenderSystem::Instance().RenderFrame();
        }
        state.counters["world_w"] = RenderSystem::Instance().WorldSizeLastFrame().width;
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
        brindlecove::SetFishingStartZone("");
    }
}

void BM_FishingZoneFrameNull(benchmark::State& state) { RunZone(state); }
BENCHMARK(BM_FishingZoneFrameNull)->DenseRange(0, static_cast<int>(std::size(kZones)) - 1)->Unit(benchmark::kMicrosecond);

void OffscreenZone(benchmark::State& state, int preset) {
    SoftwareRenderer screen(TextureSize{1920, 1080});
    Renderer::Install(&screen);
    RunZone(state, preset);
    state.counters["draw_calls"] = screen.Stats().drawCalls;
    Renderer::Install(nullptr);
}

void BM_FishingZoneFrameOffscreen1080p(benchmark::State& state) { OffscreenZone(state, -1); }
BENCHMARK(BM_FishingZoneFrameOffscreen1080p)
    ->DenseRange(0, static_cast<int>(std::size(kZones)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FishingZoneFrameOffscreen1080pUltra(benchmark::State& state) { OffscreenZone(state, 5); }
BENCHMARK(BM_FishingZoneFrameOffscreen1080pUltra)
    ->DenseRange(0, static_cast<int>(std::size(kZones)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
