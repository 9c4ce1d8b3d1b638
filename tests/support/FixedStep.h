#pragma once
// Options for a bare engine in a test: frames of `step` seconds and a fixed
// random seed, so timing and rolls repeat from run to run.
#include <cstdint>

#include "engine/app/Engine.h"

inline engine::EngineOptions FixedStep(double step, std::uint32_t seed = 1) {
    engine::EngineOptions o;
    o.fixedStep = step;
    o.randomSeed = seed;
    return o;
}
