// Synthesising every clip of the content pack's sound recipes, as a first run
// of the game does for everything it plays (target under 150 ms in all), and
// reading them back from the disk cache, as every later start does.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "presentation/SoundClipCache.h"
#include "presentation/SoundSynth.h"

namespace {

// The content pack's recipes by clip name, and their sample rate; false (and
// the benchmark skipped) when the pack has none.
bool LoadRecipes(benchmark::State& state, std::map<std::string, nlohmann::json>& recipes, int& rate) {
    engine::Engine eng;
    auto record = eng.Content().Load("Sounds");
    if (!record || !record->contains("clips")) {
        state.SkipWithError("no Sounds content");
        return false;
    }
    rate = record->value("sampleRate", 22050);
    for (const auto& [name, recipe] : (*record)["clips"].items()) recipes[name] = recipe;
    return true;
}

void BM_SynthesiseAllSounds(benchmark::State& state) {
    std::map<std::string, nlohmann::json> clips;
    int rate = 0;
    if (!LoadRecipes(state, clips, rate)) return;
    double seconds = 0;
    for (auto _ : state) {
        std::size_t samples = 0;
        for (const auto& [name, recipe] : clips) samples += SoundSynth::Render(recipe, rate, name, "Sounds.json").size();
        seconds = static_cast<double>(samples) / rate;
        benchmark::DoNotOptimize(samples);
    }
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

// What a start-up with a sound device does: every clip on the worker threads,
// timed until the last one is ready.
void BM_SynthesiseAllSoundsOnWorkers(benchmark::State& state) {
    std::map<std::string, nlohmann::json> recipes;
    int rate = 0;
    if (!LoadRecipes(state, recipes, rate)) return;
    for (auto _ : state) {
        state.PauseTiming();
        SoundClipCache::Clear();
        state.ResumeTiming();
        SoundClipCache::Prerender(recipes, rate);
        SoundClipCache::WaitAll();
    }
    state.counters["clips"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_SynthesiseAllSoundsOnWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same start when an earlier one left every clip in the disk cache: the
// workers read the files instead of synthesising. Compare with the one above.
void BM_SoundCacheWarmStart(benchmark::State& state) {
    std::map<std::string, nlohmann::json> recipes;
    int rate = 0;
    if (!LoadRecipes(state, recipes, rate)) return;
    auto folder = std::filesystem::temp_directory_path() / ("brindlecove-bench-sounds-" + std::to_string(getpid()));
    SoundClipCache::Clear();
    SoundClipCache::Prerender(recipes, rate, folder.string());
    SoundClipCache::WaitAll();
    int rendered = SoundClipCache::RenderedCount();
    for (auto _ : state) {
        state.PauseTiming();
        SoundClipCache::Clear();
        state.ResumeTiming();
        SoundClipCache::Prerender(recipes, rate, folder.string());
        SoundClipCache::WaitAll();
    }
    if (SoundClipCache::RenderedCount() != rendered) state.SkipWithError("a warm start synthesised a clip");
    state.counters["clips"] = static_cast<double>(recipes.size());
    SoundClipCache::Clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SoundCacheWarmStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
