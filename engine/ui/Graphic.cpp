/*
 * Holds what drawn widgets share: a rectangle hit test and a tint that fades over time. The fade
 * has no per-frame step: CrossFadeColor stores its ends, start time and clock, and Tint works out
 * the current value whenever it is asked, as DrawColor does.
 */
#include "engine/ui/Graphic.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { gameObject()->GetOrAddComponent<RectTransform>(); }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::Draw(UIDrawContext&) {}

bool Graphic::HitTest(Vec2 local) const {
    RectTransform* rt = rectTransform();
    return rt && rt->GetRect().Contains(local);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Read before the fields below change, so a fade begun halfway through another starts from the
    // tint now showing instead of jumping.
    tintFrom_ = Tint();
    tintTo_ = target;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = ignoreTimeScale ? Time::UnscaledTime() : Time::TimeSinceStart();
    tintDuration_ = duration;
}

Color Graphic::Tint() const {
    if (tintDuration_ <= 0.0f) return tintTo_;
    double now = tintUnscaled_ ? Time::UnscaledTime() : Time::TimeSinceStart();
    float t = static_cast<float>((now - tintStart_) / tintDuration_);
    if (t >= 1.0f) return tintTo_;
    return Color::Lerp(tintFrom_, tintTo_, Clamp01(t));
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * Tint();
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
