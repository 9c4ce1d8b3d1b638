/*
 * Colours and scales single meter segments on request. It does not store which segments are lit,
 * so callers pass the index and total each time. Segment() turns a bad index or an empty reference
 * into null, and the drawing methods then do nothing. AnimateFill and SetEmpty first kill running
 * tweens, which would otherwise overwrite the new look.
 */
#include "story/AnomalyMeterUI.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void AnomalyMeterUI::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    // Hidden until the event manager knows whether the Kraken still waits.
    gameObject()->SetActive(false);
}

engine::Image* AnomalyMeterUI::Segment(int segmentIndex) const {
    if (segmentIndex < 0 || segmentIndex >= static_cast<int>(segments.size())) return nullptr;
    return segments[static_cast<std::size_t>(segmentIndex)].Get();
}

engine::Color AnomalyMeterUI::TargetColor(int segmentIndex, int totalSegments) const {
    // The first segment gets the start colour and the last the end colour. For index 1 of 4, t =
    // 1/3 and red is 0.4 + 0.6 / 3 = 0.6. A total below 2 takes the end colour and avoids dividing
    // by zero.
    float t = totalSegments < 2 ? 1.0f
                                : std::clamp(static_cast<float>(segmentIndex) / static_cast<float>(totalSegments - 1),
                                             0.0f, 1.0f);
    const engine::Color& a = filledColorStart;
    const engine::Color& b = filledColorEnd;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void AnomalyMeterUI::AnimateFill(int segmentIndex, int totalSegments) {
    engine::Image* image = Segment(segmentIndex);
    if (!image) return;
    engine::GameObject* go = image->gameObject();
    engine::Tweens::Kill(image);
    engine::Tweens::Kill(go);
    engine::Color target = TargetColor(segmentIndex, totalSegments);
    image->color = {target.r * 0.3f, target.g * 0.3f, target.b * 0.3f, target.a * 0.3f};
    go->SetLocalScale({1.0f, 1.0f});
    // Not clamped here: an end-colour red of 1.0 peaks at 1.6.
    engine::Color peak{target.r * peakBrightness, target.g * peakBrightness, target.b * peakBrightness, 1.0f};
    // Both sequences last fillDuration in total. At 0.45 s the size peaks after about 0.16 s and
    // the colour after 0.135 s.
    engine::Sequence scale = engine::Tweens::Sequence();
    scale.Append(engine::Tweens::Scale(go, bounceScale, 0.35f * fillDuration).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::Scale(go, 1.0f, 0.65f * fillDuration).SetEase(engine::Ease::OutBounce))
        .SetTarget(go)
        .SetLink(go->Handle());
    engine::Sequence colour = engine::Tweens::Sequence();
    colour.Append(engine::Tweens::Color(image, peak, 0.3f * fillDuration).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::Color(image, target, 0.7f * fillDuration).SetEase(engine::Ease::OutQuart))
        .SetTarget(image)
        .SetLink(go->Handle());
}

void AnomalyMeterUI::SetFilled(int segmentIndex, int totalSegments) {
    engine::Image* image = Segment(segmentIndex);
    if (!image) return;
    image->color = TargetColor(segmentIndex, totalSegments);
    image->gameObject()->SetLocalScale({1.0f, 1.0f});
}

void AnomalyMeterUI::SetEmpty(int segmentIndex, engine::Color emptyColor) {
    engine::Image* image = Segment(segmentIndex);
    if (!image) return;
    engine::Tweens::Kill(image);
    engine::Tweens::Kill(image->gameObject());
    image->color = emptyColor;
    image->gameObject()->SetLocalScale({1.0f, 1.0f});
}
