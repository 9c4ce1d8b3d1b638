// Synthesising every clip of the content pack's sound recipes, as a first run
// of the game does for everything it plays. The target is under 150 ms in all.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "presentation/SoundSynth.h"

namespace {

void BM_SynthesiseAllSounds(benchmark::State& state) {
    engine::Engine eng;
    auto record = eng.Content().Load("Sounds");
    if (!record || !record->contains("clips")) {
        state.SkipWithError("no Sounds content");
        return;
    }
    const int rate = record->value("sampleRate", 22050);
    const nlohmann::json& clips = (*record)["clips"];
    double seconds = 0;
    for (auto _ : state) {
        std::size_t samples = 0;
        for (const auto& [name, recipe] : clips.items()) samples += SoundSynth::Render(recipe, rate, name, "Sounds.json").size();
        seconds = static_cast<double>(samples) / rate;
        benchmark::DoNotOptimize(samples);
    }
    state.counters["clips"] = static_cast<double>(clips.size());
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
