/*
 * Samples PerlinNoise over many points for range, smoothness and spread, then checks lattice
 * points, non-finite input and repeatability.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Noise.h"

namespace {

TEST(PerlinNoise, StaysInUnitRangeAndIsSmooth) {
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        // x runs from -40 to about 108, crossing zero and many cell edges.
        float x = i * 0.037f - 40.0f, y = (i % 97) * 0.113f + 12.5f;
        float v = engine::PerlinNoise(x, y);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // A tiny step moves the value a tiny amount: no jumps at cell edges.
        EXPECT_NEAR(engine::PerlinNoise(x + 0.001f, y), v, 0.01f) << x << "," << y;
    }
    // Without these two checks a function that returned 0.5 everywhere would pass.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
}

TEST(PerlinNoise, LatticePointsAndBadInputGiveTheMiddle) {
    for (float p : {0.0f, 3.0f, -7.0f, 250.0f})
        EXPECT_FLOAT_EQ(engine::PerlinNoise(p, p + 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(engine::PerlinNoise(NAN, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(engine::PerlinNoise(1.0f, INFINITY), 0.5f);
    EXPECT_EQ(engine::PerlinNoise(12.34f, 56.78f), engine::PerlinNoise(12.34f, 56.78f));
}

}  // namespace
