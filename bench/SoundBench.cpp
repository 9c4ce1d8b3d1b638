// Synthesising every clip of the content pack's sound recipes, as a first run
// of the game does for everything it plays. The target is under 150 ms in all.
#include <benchmark/benchmark.h>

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

}  // namespace
