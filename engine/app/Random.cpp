/*
 * Turns a 32-bit seed into four words of state and draws numbers from them. NextUInt32 is the one
 * place where a draw advances the state; ranges and circle points are mapped from its output. Some
 * mappings reject and redraw, so the number of draws per call can vary.
 */
#include "engine/app/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"

namespace engine {
namespace {

// k must lie in 1..31, since a shift by 32 is undefined; the callers pass 7 and 11.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomSource::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
    if (state_ == State{}) state_[0] = 1;
}

void RandomSource::SetState(const State& state) {
    if (state == State{})
        InitState(0);
    else
        state_ = state;
}

std::uint32_t RandomSource::NextUInt32() {
    std::uint32_t* s = state_.data();
    // The result is taken from s[1] before the steps below change it, and their order is part of
    // the sequence.
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomSource::UnitFromBits(std::uint32_t bits) {
    // 24 bits fit a float's mantissa exactly, so every step is the same size.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomSource::MapRange(float min, float max, float t) {
    if (t <= 0.0f) return min;
    if (t >= 1.0f) return max;
    float v = min + (max - min) * t;
    // std::clamp needs its lower bound first, so a reversed range such as 5..2 swaps the
    // arguments.
    return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps wide ranges from overflowing: INT_MIN to INT_MAX gives
    // 4294967295.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: no modulo bias, and the rejection is rare.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the count of low values to reject: for a span of 6 it is 4, so
        // 0..3 are redrawn. It is below span, so the test above usually saves the division.
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    // The high word is the offset: a draw of 0x90000000 with span 6 gives 3, so min 10 returns 13.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

Vec2 RandomSource::InsideUnitCircle() {
    while (true) {
        Vec2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec2 RandomSource::OnUnitCircle() {
    // Normalising a point of the disc avoids sin and cos, whose last bit
    // differs between maths libraries.
    while (true) {
        Vec2 p = InsideUnitCircle();
        float sq = p.SqrLength();
        // Points very near the centre are redrawn, as a zero length could not be divided by.
        if (sq > 1e-6f) {
            float len = std::sqrt(sq);
            return {p.x / len, p.y / len};
        }
    }
}

RandomSource& Random::Source() { return Engine::Instance().Random(); }

}  // namespace engine
