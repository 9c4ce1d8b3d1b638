#pragma once
// A value between minValue and maxValue set by pressing or dragging along the
// slider. fillRect (stretched from the start to the value) and handleRect
// (placed at the value) are usually children of the slider; the value is
// read from the pointer over the handle's parent rectangle (the slider's own
// when there is no handle).
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

    // Moves the fill and handle to the value.
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateFromPointer(Vec2 screen);
    float value_ = 0.0f;
};

}  // namespace engine
