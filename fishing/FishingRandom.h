#pragma once
// The fishing loop's random numbers, with the host's conventions (float
// ranges inclusive, integer ranges exclusive of the top). While a fishing
// manager lives they come from a stream of the scene's own, seeded from the
// host's stream when the scene starts: music and effects that draw at
// real-time moments then never shift a cast's outcome, so a day plays the
// same at any time scale for the same seed. Without one (plain tests) they
// are the host's.
#include <cstdint>

class FishingRandom {
public:
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);

    // Starts the scene's stream from `seed`; UseHost goes back to the host's.
    static void Reseed(std::uint32_t seed);
    static void UseHost();
};
