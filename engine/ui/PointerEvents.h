#pragma once
// Pointer events as widgets receive them. A component takes an event by also
// deriving from its handler interface; the event system finds the handler on
// the object under the pointer or, failing that, on the nearest parent that
// has one (so a label inside a button does not swallow the button's click).
// Enter and exit go to every object in the hovered chain instead: entering a
// child also enters its parents, and each enter is paired with one exit, also
// when the widget is hidden under a still pointer.
//
//   class Juicer : public engine::Behaviour, public engine::IPointerEnterHandler {
//       void OnPointerEnter(engine::PointerEventData& e) override { ... }
//   };
#include "engine/input/InputState.h"
#include "engine/math/Vec2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    // -1, -2, -3: mouse left, right, middle; 0 and up: touch ids.
    int pointerId = -1;
    MouseButton button = MouseButton::Left;
    Vec2 position{};       // screen pixels, top-left origin
    Vec2 delta{};          // movement since the last frame
    Vec2 pressPosition{};  // where the press began
    float scrollDelta = 0.0f;  // wheel notches, positive up
    int clickCount = 0;
    double clickTime = 0.0;
    bool dragging = false;
    bool eligibleForClick = false;
    // Cleared by an OnInitializePotentialDrag handler that wants to drag at once (sliders).
    bool useDragThreshold = true;
    bool used = false;
    // Valid during the call only.
    GameObject* pointerEnter = nullptr;  // deepest object under the pointer
    GameObject* pointerPress = nullptr;  // object that took the press
    GameObject* pointerDrag = nullptr;   // object being dragged

    void Use() { used = true; }
    // The movement with y up, as canvas positions count: what a drag adds to an anchored position
    // (divide by the canvas's scale factor for reference pixels).
    Vec2 DeltaYUp() const { return {delta.x, -delta.y}; }
};

struct PinchEventData {
    Vec2 center{};               // screen pixels between the two touches
    float distance = 0.0f;       // pixels between them now
    float previousDistance = 0.0f;
    float scaleDelta = 1.0f;     // distance / previousDistance
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at press time to the object that would be dragged (scroll views stop their inertia here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class IPinchHandler {
public:
    virtual ~IPinchHandler() = default;
    virtual void OnPinch(PinchEventData& e) = 0;
};
// Space (submit) and Escape (cancel) for the selected object.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

}  // namespace engine
