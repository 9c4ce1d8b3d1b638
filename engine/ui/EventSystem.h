#pragma once
// Delivers the pointer to widgets. Once per frame, in the engine's pointer
// phase (after input, before routines and Update), it hit-tests the pointer
// against every canvas top-most first and sends enter and exit, down, up,
// click, drag (begin, drag, end, drop), scroll and two-finger pinch; Escape
// and Space go to keyPressed and to the selected object.
//
// The first touch acts as the pointer when there are touches; a second one
// turns the gesture into a pinch (any drag ends). A click needs the press and
// the release over the same click handler, and is cancelled when a drag on
// another object takes over the press (a list scrolled by a button in it).
//
// Created on first use by the first canvas; it survives scene loads.
#include <functional>
#include <optional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/input/InputState.h"
#include "engine/object/SingleInstance.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct UIRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public SingleInstance<EventSystem> {
public:
    // Pixels the pointer must travel while pressed before a drag begins.
    float dragThreshold = 10.0f;
    // Seconds between clicks that count as a double click.
    float multiClickTime = 0.3f;

    // Escape and Space when pressed this frame.
    Event<Key> keyPressed;

    // True when the pointer (the first touch, else the mouse) is over a widget
    // that blocks it, or over a window drawn outside the widget tree that
    // holds it (pointerCapture). Static so callers need not check for an event system.
    static bool IsPointerOverUI();
    // Answers whether such a window (a developer window over every canvas) holds the pointer.
    std::function<bool()> pointerCapture;
    bool IsPointerOverGameObject();

    // The top-most widget under a screen point.
    GameObject* RaycastTop(Vec2 screen);

    GameObject* CurrentSelected() const;
    void SetSelectedGameObject(GameObject* go);
    // The deepest object the pointer is over (it has received OnPointerEnter).
    GameObject* Hovered() const;
    Vec2 PointerPosition() const { return data_.position; }

    // Runs one pointer phase now (the engine calls it every frame).
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first object at or above `go` with an enabled component of type H.
    template <class H>
    static GameObject* FindHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->Parent())
            if (HasHandler<H>(g)) return g;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject* go) {
        if (!go || !go->IsAlive() || !go->ActiveInHierarchy()) return false;
        for (auto& c : go->Components())
            if (c->IsAlive() && c->Enabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // Calls fn on every enabled H of `go`; with includeInactive also when the
    // object is hidden (exit events pair with their enter).
    template <class H, class F>
    static bool Execute(GameObject* go, F&& fn, bool includeInactive = false) {
        if (!go || !go->IsAlive()) return false;
        if (!includeInactive && !go->ActiveInHierarchy()) return false;
        bool any = false;
        std::vector<H*> handlers;
        for (auto& c : go->Components())
            if (c->IsAlive() && (includeInactive || c->Enabled()))
                if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
        for (H* h : handlers) {
            fn(*h);
            any = true;
        }
        return any;
    }

private:
    struct Press {
        ObjectHandle press;   // took the down (or the click when nothing took the down)
        ObjectHandle click;   // click handler under the press
        ObjectHandle drag;    // drag handler under the press
        Vec2 pressPosition{};
        bool active = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool useDragThreshold = true;
    };

    void EnsureLayout();
    void EnsureSnapshot();
    std::optional<UIRaycastHit> TopHit(Vec2 screen);
    void UpdateHover(GameObject* top);
    void HandlePress(int button, GameObject* top);
    void HandleRelease(int button, GameObject* top);
    void HandleDrag(GameObject* top);
    void HandlePinch(const std::vector<Touch>& touches);
    void HandleKeys();
    PointerEventData& DataFor(int button);

    Subscription phase_;
    Subscription overlay_;
    std::vector<CanvasEntries> snapshot_;
    std::int64_t snapshotFrame_ = -1;
    std::int64_t layoutFrame_ = -1;
    std::vector<ObjectHandle> hovered_;  // deepest first
    Press presses_[kMouseButtonCount];
    PointerEventData data_;
    ObjectHandle selected_;
    ObjectHandle lastClick_;
    double lastClickTime_ = -1.0;
    int clickCount_ = 0;
    int primaryTouch_ = -1;
    bool touchHeld_ = false;
    float pinchDistance_ = 0.0f;
    bool hasPosition_ = false;
};

}  // namespace engine
