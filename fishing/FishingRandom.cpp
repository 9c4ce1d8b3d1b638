/*
 * Draws fishing's random numbers from a separately seeded stream when one is set up for the
 * running engine, and from the engine's shared source otherwise. Reseed starts the stream and
 * UseHost drops it; each draw chooses its source afresh, so either takes effect immediately.
 */
#include "fishing/FishingRandom.h"

#include <optional>

#include "engine/app/Engine.h"
#include "engine/app/Random.h"

namespace {
struct Stream {
    // Used only for comparing addresses, never dereferenced, so it may outlive its engine.
    const engine::Engine* owner = nullptr;
    std::optional<engine::RandomSource> source;
};
Stream& Current() {
    static Stream stream;
    return stream;
}
engine::RandomSource& Source() {
    Stream& s = Current();
    // A stream seeded under an engine that has since shut down is not this run's.
    if (s.source && engine::Engine::HasCurrent() && s.owner == &engine::Engine::Instance()) return *s.source;
    return engine::Random::Source();
}
}  // namespace

float FishingRandom::Value() { return Source().Value(); }
float FishingRandom::Range(float min, float max) { return Source().Range(min, max); }
int FishingRandom::Range(int min, int max) { return Source().Range(min, max); }

void FishingRandom::Reseed(std::uint32_t seed) {
    Stream& s = Current();
    s.owner = engine::Engine::HasCurrent() ? &engine::Engine::Instance() : nullptr;
    s.source.emplace(seed);
}

void FishingRandom::UseHost() {
    Stream& s = Current();
    s.owner = nullptr;
    s.source.reset();
}
