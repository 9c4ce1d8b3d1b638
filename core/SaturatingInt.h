#pragma once
// Whole-number sums that stop at the limits instead of wrapping: lifetime
// counters and stat totals fed by saves and content can be arbitrarily large.
#include <algorithm>
#include <climits>

// a + b clamped to the int range.
inline int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// A counter's a + b, clamped to 0..INT_MAX: a count never wraps or goes negative.
inline int SaturatingCountAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}
