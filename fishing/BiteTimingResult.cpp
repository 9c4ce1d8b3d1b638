/*
 * Judges a click by how far the sweep stands from the middle of the bar, and maps the outcome to
 * its text, colour, flash count, sound and hook flags.
 */
#include "fishing/BiteTimingResult.h"

BiteTimingFeedback GetBiteTimingFeedback(BiteTimingResult result) {
    constexpr engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    constexpr engine::Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};
    switch (result) {
        case BiteTimingResult::Perfect: return {"#ui.notif.perfect", {0, 1, 0, 1}, 5, "PerfectCatch", true, true};
        case BiteTimingResult::Close: return {"#ui.notif.almost", kYellow, 3, "", true, false};
        case BiteTimingResult::Early: return {"#ui.notif.too.early", kOrange, 3, "", true, false};
        case BiteTimingResult::Late: return {"#ui.notif.late", kOrange, 3, "", true, false};
        case BiteTimingResult::Missed: return {"#ui.notif.too.slow", {1, 0, 0, 1}, 3, "", false, false};
    }
    // Reached only by a value outside the enumeration: it hooks nothing and has no text.
    return {"", {1, 0, 0, 1}, 3, "", false, false};
}

std::string_view BiteTimingResultName(BiteTimingResult result) {
    switch (result) {
        case BiteTimingResult::Perfect: return "Perfect";
        case BiteTimingResult::Close: return "Close";
        case BiteTimingResult::Early: return "Early";
        case BiteTimingResult::Late: return "Late";
        case BiteTimingResult::Missed: return "Missed";
    }
    return "Unknown";
}

// With proportion 0.1 and margin 0.15, progress 0.5 is Perfect, 0.6 Close, 0.2 Early and 0.8 Late.
// Missed is never returned here.
BiteTimingResult EvaluateBiteTiming(float progress, float proportion, float closeMargin) {
    float half = proportion / 2.0f;
    if (progress >= 0.5f - half && progress <= 0.5f + half) return BiteTimingResult::Perfect;
    // The wide band contains the green zone, so Perfect has to be tested first.
    float wide = half + closeMargin;
    if (progress >= 0.5f - wide && progress <= 0.5f + wide) return BiteTimingResult::Close;
    return progress < 0.5f - wide ? BiteTimingResult::Early : BiteTimingResult::Late;
}
