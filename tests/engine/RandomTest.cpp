/*
 * Checks that RandomSource repeats itself from a seed or a saved state, that its bit and range
 * mappings hit both ends exactly, and that draws keep their bounds. The mapping tests call static
 * functions with chosen inputs and need no seed. The other tests build their own sources from
 * fixed seeds, so a failure repeats in the same way on every run and no test affects another.
 */
#include "engine/app/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Takes the source by reference and advances it, so a second call on the same source returns the
// next part of the sequence, not the same numbers.
std::vector<std::uint32_t> Draw(RandomSource& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextUInt32());
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    RandomSource a(42), b(42), c(43);
    std::vector<std::uint32_t> first = Draw(a, 16);
    EXPECT_EQ(first, Draw(b, 16));
    EXPECT_NE(first, Draw(c, 16));
    // The source has already moved 16 draws on, so this shows that reseeding drops the old
    // position completely.
    a.InitState(42);
    EXPECT_EQ(Draw(a, 16), first);
}

TEST(RandomTest, SequenceIsPinnedAcrossPlatforms) {
    // Worked out apart from this code (xoshiro128** seeded by SplitMix64).
    // Seeded runs rely on these exact numbers; a failure means the generator
    // or its seeding changed.
    RandomSource r(1);
    EXPECT_EQ(Draw(r, 3), (std::vector<std::uint32_t>{0x650941BAu, 0x54D30301u, 0x25D2F321u}));
}

TEST(RandomTest, StateSavesAndRestores) {
    RandomSource r(7);
    // Moves away from the freshly seeded state, so a restore that merely reseeded would not pass.
    Draw(r, 5);
    RandomSource::State saved = r.GetState();
    std::vector<std::uint32_t> next = Draw(r, 8);
    r.SetState(saved);
    EXPECT_EQ(Draw(r, 8), next);
    r.SetState(RandomSource::State{});  // all zero would be stuck at zero
    EXPECT_NE(r.GetState(), RandomSource::State{});
    EXPECT_NE(Draw(r, 4), (std::vector<std::uint32_t>(4, 0u)));
}

// The top 24 bits are divided by 2^24 - 1, not 2^24, which is what makes 1.0 reachable: 0x80000000
// keeps 0x800000, or 8388608, over 16777215.
TEST(RandomTest, UnitMappingReachesBothEnds) {
    struct Case {
        std::uint32_t bits;
        float expected;
    } cases[] = {
        {0u, 0.0f},
        {0xFFu, 0.0f},  // the low 8 bits are dropped
        {0xFFFFFFFFu, 1.0f},
        {0xFFFFFF00u, 1.0f},
        {0x80000000u, 8388608.0f / 16777215.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(RandomSource::UnitFromBits(c.bits), c.expected) << c.bits;
    // Starting below zero lets the first value, 0, pass the strict comparison.
    float previous = -1.0f;
    for (std::uint32_t top = 0; top < 16777216u; top += 4099u) {
        float v = RandomSource::UnitFromBits(top << 8);
        EXPECT_GT(v, previous);
        previous = v;
    }
}

TEST(RandomTest, FloatRangeMappingHitsBothEndsExactly) {
    struct Case {
        float min, max, t, expected;
    } cases[] = {
        {0.1f, 0.7f, 0.0f, 0.1f},
        {0.1f, 0.7f, 1.0f, 0.7f},
        {-3.0f, 5.0f, 0.5f, 1.0f},
        {5.0f, 1.0f, 1.0f, 1.0f},  // reversed bounds still end on max
        {5.0f, 1.0f, 0.0f, 5.0f},
        {2.0f, 2.0f, 0.3f, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomSource::MapRange(c.min, c.max, c.t), c.expected) << c.min << ".." << c.max << " @" << c.t;
    // Never outside the interval, even where rounding pushes min + span * t past max.
    for (float t = 0.0f; t <= 1.0f; t += 1.0f / 1024.0f) {
        float v = RandomSource::MapRange(0.1f, 0.7f, t);
        EXPECT_GE(v, 0.1f);
        EXPECT_LE(v, 0.7f);
    }
}

TEST(RandomTest, DrawsStayInBounds) {
    RandomSource r(99);
    for (int i = 0; i < 20000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float f = r.Range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        int n = r.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
    }
}

TEST(RandomTest, IntRangeNeverReturnsMaxAndCoversTheRest) {
    RandomSource r(5);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 4000; ++i) ++seen[static_cast<std::size_t>(r.Range(0, 4))];
    // The spread around 1000 is about 27, so 800 fails only on a real bias.
    for (int count : seen) EXPECT_GT(count, 800);  // about 1000 each
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(r.Range(10, 11), 10);
}

TEST(RandomTest, IntRangeWithEmptyOrHugeSpans) {
    RandomSource r(3);
    EXPECT_EQ(r.Range(5, 5), 5);
    // With reversed bounds the first argument comes back.
    EXPECT_EQ(r.Range(9, 2), 9);
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // This span is 2^32 - 1, which does not fit in an int, so the width has to be worked out
        // without signed arithmetic.
        int v = r.Range(lo, hi);
        EXPECT_LT(v, hi);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, CirclePoints) {
    RandomSource r(11);
    for (int i = 0; i < 2000; ++i) {
        Vec2 in = r.InsideUnitCircle();
        ASSERT_LE(in.SqrLength(), 1.0f);
        Vec2 on = r.OnUnitCircle();
        ASSERT_NEAR(on.Length(), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
