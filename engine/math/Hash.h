#pragma once
// A well-mixed integer hash mapped to [0, 1]: a repeatable "random" value per
// index (a letter's wobble, a ripple's place) without keeping a generator.
#include <cstdint>

namespace engine {

inline float Hash01(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return (x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace engine
