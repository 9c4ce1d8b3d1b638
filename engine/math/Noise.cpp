/*
 * Blends gradients from the four corners of the unit cell around a point into one smooth value.
 * PerlinNoise finds the cell, picks each corner's gradient through a shuffled table, then
 * interpolates along x and after that along y. The table is built once, on first use, and is
 * constant from then on, so the result depends on the point alone.
 */
#include "engine/math/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A fixed shuffle of 0..255, doubled so corner lookups never wrap by hand.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 512> p{};
        std::array<std::uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x9E3779B9u;  // fixed seed: the noise is the same on every run
        // Each place swaps with one at or below it, so base keeps each value exactly once.
        for (int i = 255; i > 0; --i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
        return p;
    }();
    return table;
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease. Fade(0.5) is
// 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float PerlinNoise(float x, float y) {
    // Converting an infinity or NaN to an integer below would be undefined, so such input gets the
    // middle value.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& p = Permutation();
    float fx = std::floor(x), fy = std::floor(y);
    // The mask also brings negative cells into range: cell -1 becomes 255. The pattern therefore
    // repeats every 256 units.
    int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);
    // The largest index possible is 255 + 255 + 1 = 511, the last entry of the table.
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float bottom = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
    float top = Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
    // The 2D gradient sum lies in [-1, 1]; shifted and clamped to [0, 1].
    float value = 0.5f + 0.5f * Lerp(bottom, top, v);
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace engine
