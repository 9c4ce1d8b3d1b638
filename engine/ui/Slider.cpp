/*
 * Pointer input becomes a fraction along the slider, then a value, and ends in Set, which limits
 * it, stores it, moves the visuals and may notify. The visuals are placed through anchors alone,
 * as fractions of their parents' rectangles.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The limits may be given in either order, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) {
        // Redrawn even for an equal value, since the range or direction may have changed.
        UpdateVisuals();
        return;
    }
    // Stored before the event, so a listener that reads Value() gets the new one.
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

// Also works for a falling range: from 10 to 0, t = 0.25 gives 7.5.
void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [&](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (fillRect && fillRect->IsAlive()) {
        Vec2 mn = fillRect->anchorMin, mx = fillRect->anchorMax;
        // Only the anchors along the slider change. At t = 0.3 a reversed fill spans 0.7 to 1.
        setAxis(mn, reverse ? 1.0f - t : 0.0f);
        setAxis(mx, reverse ? 1.0f : t);
        fillRect->anchorMin = mn;
        fillRect->anchorMax = mx;
    }
    if (handleRect && handleRect->IsAlive()) {
        Vec2 mn = handleRect->anchorMin, mx = handleRect->anchorMax;
        float at = reverse ? 1.0f - t : t;
        setAxis(mn, at);
        setAxis(mx, at);
        handleRect->anchorMin = mn;
        handleRect->anchorMax = mx;
    }
}

void Slider::UpdateFromPointer(Vec2 screen) {
    // The handle's anchors are fractions of its parent, so reading the pointer there makes the
    // handle land under it.
    RectTransform* area = handleRect && handleRect->ParentRect() ? handleRect->ParentRect()
                          : fillRect && fillRect->ParentRect()   ? fillRect->ParentRect()
                                                                 : gameObject()->GetComponent<RectTransform>();
    Vec2 local;
    if (!area || !area->ScreenPointToLocalPoint(screen, local)) return;
    Rect r = area->GetRect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float len = vertical ? r.h : r.w;
    if (len <= 0.0f) return;
    // r.x is relative to the pivot: with width 200 and a centred pivot it is -100, so local x -50
    // gives 0.25.
    float t = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    t = Clamp01(t);
    SetNormalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    UpdateFromPointer(e.position);
}

// Without a threshold, small movements adjust the value at once.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
