#pragma once
// The five outcomes of the bite-timing minigame and what each shows. Every
// result but Missed hooks the fish; only Perfect is a perfect catch.
#include <string_view>

#include "engine/math/Color.h"

enum class BiteTimingResult : int { Perfect = 0, Close = 1, Early = 2, Late = 3, Missed = 4 };

struct BiteTimingFeedback {
    std::string_view textKey;  // table "Skills"; empty for a value outside the enumeration
    engine::Color color;       // alpha 1
    int flashLoops;
    std::string_view sound;    // empty: none
    bool hooked;
    bool perfect;
};

BiteTimingFeedback GetBiteTimingFeedback(BiteTimingResult result);
std::string_view BiteTimingResultName(BiteTimingResult result);

// The result of a click at `progress` (0..1 of the sweep) with a centred green
// zone `proportion` of the bar wide and a close margin either side. Bounds are inclusive.
BiteTimingResult EvaluateBiteTiming(float progress, float proportion, float closeMargin);
