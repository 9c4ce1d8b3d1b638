#pragma once
// Pointer events on world objects. Each frame, in the engine's pointer phase,
// the top-most collider under the pointer (through the main camera) is found;
// behaviours on its object that implement WorldPointerHandler hear enter and
// exit as the hovered collider changes, down when a button goes down over it,
// and up (plus click when released over the same collider) on the collider
// that took the press. A collider that is deactivated or disabled under the
// pointer gets its exit; a destroyed one hears nothing more.
//
// While the blocked query says the pointer is over a widget that blocks the
// pointer, nothing in the world is under it (hovered objects get their exit).
// A handler that hovers under widgets hears enter and exit for the collider
// under the pointer whatever covers it; its presses are still blocked.
#include <functional>

#include "engine/event/Event.h"
#include "engine/input/InputState.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider2D;

struct WorldPointerEvent {
    Vec2 screenPosition;
    Vec2 worldPosition;
    MouseButton button = MouseButton::Left;
    Collider2D* collider = nullptr;  // valid for the call only
};

// A mix-in for behaviours; override what you need.
class WorldPointerHandler {
public:
    virtual ~WorldPointerHandler() = default;
    virtual void OnPointerEnter(const WorldPointerEvent&) {}
    virtual void OnPointerExit(const WorldPointerEvent&) {}
    virtual void OnPointerDown(const WorldPointerEvent&) {}
    virtual void OnPointerUp(const WorldPointerEvent&) {}
    virtual void OnPointerClick(const WorldPointerEvent&) {}
    // True: enter and exit follow the pointer under widgets too (a handler
    // that draws its own hover and drops presses over the interface itself).
    virtual bool HoversUnderWidgets() const { return false; }
};

class WorldPointer {
public:
    // The UI sets this: true while the pointer is over a pointer-blocking widget.
    static void SetBlockedQuery(std::function<bool()> query);
    static bool IsBlocked();
    // Hooks the dispatch into the current engine's pointer phase (once per
    // engine). Colliders call it when enabled: without one there is nothing to hit.
    static void EnsureAttached();
    // The collider under the pointer after this frame's dispatch (nullptr when none).
    static Collider2D* Hovered();
    // The same, whatever widgets cover the pointer.
    static Collider2D* HoveredUnderWidgets();
};

// One engine's world pointer: the blocked query, the hook into the pointer
// phase, and what is hovered and pressed.
struct WorldPointerState {
    std::function<bool()> blocked;
    Subscription phase;
    Ref<Collider2D> hovered;
    Ref<Collider2D> hoveredUnderWidgets;
    Ref<Collider2D> pressed[kMouseButtonCount];
};

}  // namespace engine
