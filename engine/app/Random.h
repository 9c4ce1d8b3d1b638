#pragma once
// Seedable pseudo-random numbers (xoshiro128**, seeded through SplitMix64).
// The same seed gives the same sequence on every run, compiler and standard
// library: the mappings to floats and ranges are our own, not the standard
// distributions, whose output differs between implementations.
#include <array>
#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

class RandomSource {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit RandomSource(std::uint32_t seed = 0) { InitState(seed); }

    void InitState(std::uint32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would repeat zeros forever; it is reseeded instead.
    void SetState(const State& state);

    std::uint32_t NextUInt32();
    // 0..1, both ends included.
    float Value() { return UnitFromBits(NextUInt32()); }
    // min..max, both ends included (either order).
    float Range(float min, float max) { return MapRange(min, max, Value()); }
    // min..max-1; min when max <= min. Unbiased over the whole span.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec2 OnUnitCircle();

    // The top 24 bits of `bits` spread evenly over 0..1: 0 gives 0, all ones give 1.
    static float UnitFromBits(std::uint32_t bits);
    // min + (max - min) * t that lands exactly on min at t = 0 and on max at
    // t = 1 and never leaves the interval in between.
    static float MapRange(float min, float max, float t);

private:
    State state_{};
};

// Static access to the current engine's random source, for game code.
class Random {
public:
    static RandomSource& Source();
    static void InitState(std::uint32_t seed) { Source().InitState(seed); }
    static float Value() { return Source().Value(); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    static Vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static Vec2 OnUnitCircle() { return Source().OnUnitCircle(); }
};

}  // namespace engine
