/*
 * Turns the frame's mouse, touch and key input into calls on widget handlers. Process lays out the
 * canvases, reduces mouse or touch to one position with press and release flags, finds the widget
 * under it and then runs hover, press, drag, release, wheel, pinch and keys in that order. Hit
 * tests share one snapshot of the widgets per frame. Each button's gesture lives in presses_,
 * while a single data_ is reused for the pointer events. Objects are remembered by handle and
 * resolved again before use, since a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
// Whether this widget takes a pointer at `screen`: it must block raycasts, be
// live, enabled and a raycast target, lie inside its clip and under the point.
bool TakesPointer(const WidgetEntry& w, Vec2 screen) {
    // The handle is tested before the graphic pointer is followed: the snapshot may be older than
    // a widget's destruction.
    if (!w.blocksRaycasts || !w.handle.IsAlive()) return false;
    Graphic* g = w.graphic;
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) return false;
    if (w.clip && !w.clip->Contains(screen)) return false;
    // The point is taken back into the widget's local space; a transform that cannot be inverted,
    // such as one with zero scale, is never hit.
    return w.toScreen.Invertible() && g->HitTest(w.toScreen.Inverse().Apply(screen));
}
}  // namespace

void EventSystem::Awake() {
    // An instance that fails to claim the slot must not register a second overlay drawer, or the
    // UI would be drawn twice.
    if (!ClaimInstance(/*persistent=*/true)) return;
    overlay_ = RenderSystem::Instance().AddOverlayDrawer(UIRenderer::kOverlayOrder, [](Renderer& r) { UIRenderer::DrawAll(r); });
    // World picks stop at widgets that block the pointer.
    WorldPointer::SetBlockedQuery([] { return EventSystem::IsPointerOverUI(); });
}

void EventSystem::OnEnable() {
    if (!IsRegisteredInstance()) return;
    phase_ = Engine::Instance().PointerPhase().Add(Handle(), [this] { Process(); });
}

void EventSystem::OnDisable() { phase_.Reset(); }

bool EventSystem::IsPointerOverUI() {
    EventSystem* es = Instance();
    return es && es->IsPointerOverGameObject();
}

bool EventSystem::IsPointerOverGameObject() {
    // A capture counts as being over the UI wherever the pointer is.
    if (pointerCapture && pointerCapture()) return true;
    const InputState& in = Input::State();
    if (!in.PointerKnown() && in.Touches().empty()) return false;
    Vec2 p = in.Touches().empty() ? in.PointerPosition() : in.Touches().front().position;
    return TopHit(p).has_value();
}

// Lays out at most once per frame number, so world picks and Process can both call it in either
// order.
void EventSystem::EnsureLayout() {
    std::int64_t frame = Time::FrameCount();
    if (frame == layoutFrame_) return;
    Canvas::ForceUpdateCanvases();
    layoutFrame_ = frame;
}

void EventSystem::EnsureSnapshot() {
    std::int64_t frame = Time::FrameCount();
    if (frame == snapshotFrame_) return;
    EnsureLayout();
    // Layout has just been ensured, so the walk skips it. Widgets created later in the frame are
    // not in the snapshot and cannot be hit until the next one.
    CanvasWalk::Collect(snapshot_, false);
    snapshotFrame_ = frame;
}

std::optional<UIRaycastHit> EventSystem::TopHit(Vec2 screen) {
    EnsureSnapshot();
    TextureSize out = Renderer::Instance().OutputSize();
    if (screen.x < 0 || screen.y < 0 || screen.x > out.width || screen.y > out.height) return std::nullopt;
    // The snapshot is in draw order, so reading it backwards meets the topmost widget first.
    for (auto c = snapshot_.rbegin(); c != snapshot_.rend(); ++c) {
        if (!c->handle.IsAlive() || !c->canvas->receivesPointer) continue;
        for (auto w = c->widgets.rbegin(); w != c->widgets.rend(); ++w)
            if (TakesPointer(*w, screen)) return UIRaycastHit{w->graphic->gameObject(), w->graphic, c->canvas};
    }
    return std::nullopt;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
    auto hit = TopHit(screen);
    return hit ? hit->gameObject : nullptr;
}

GameObject* EventSystem::CurrentSelected() const { return static_cast<GameObject*>(selected_.Get()); }
void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = go ? go->Handle() : ObjectHandle{}; }

GameObject* EventSystem::Hovered() const {
    return hovered_.empty() ? nullptr : static_cast<GameObject*>(hovered_.front().Get());
}

// Hands out the shared event data set for one button. Without a primary touch the id is negative,
// -1 for button 0 and -2 for button 1; during a touch the finger's id stays. Other fields keep
// what the last user wrote, so callers set those they rely on.
PointerEventData& EventSystem::DataFor(int button) {
    data_.button = static_cast<MouseButton>(button);
    if (primaryTouch_ < 0) data_.pointerId = -1 - button;
    return data_;
}

void EventSystem::Process() {
    InputState& in = Engine::Instance().Input();
    // The canvases are laid out once a frame, pointer or not (a world pick
    // earlier in this phase may have done it already).
    EnsureLayout();

    const auto& touches = in.Touches();
    bool pressed[kMouseButtonCount] = {};
    bool released[kMouseButtonCount] = {};
    Vec2 position = in.PointerPosition();
    if (!touches.empty() || primaryTouch_ >= 0) {
        const Touch* primary = primaryTouch_ >= 0 ? in.FindTouch(primaryTouch_) : nullptr;
        // Only a touch that is just beginning can become the primary one. A second finger still
        // down when the first lifts does not start a press.
        if (!primary && !touches.empty() && touches.front().phase == TouchPhase::Began) {
            primary = &touches.front();
            primaryTouch_ = primary->id;
        }
        if (primary) {
            position = primary->position;
            data_.pointerId = primary->id;
            if (primary->phase == TouchPhase::Began && !touchHeld_) {
                pressed[0] = true;
                touchHeld_ = true;
            }
            if (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled) {
                released[0] = touchHeld_;
                touchHeld_ = false;
                primaryTouch_ = -1;
            }
        } else {
            // There is no primary touch to follow. If its end was never reported, the held press
            // is released here at the last known position, so no widget stays pressed.
            released[0] = touchHeld_;
            touchHeld_ = false;
            primaryTouch_ = -1;
            position = data_.position;
        }
    } else {
        for (std::size_t b = 0; b < kMouseButtonCount; ++b) {
            auto button = static_cast<MouseButton>(b);
            pressed[b] = in.WasPressedThisFrame(button);
            released[b] = in.WasReleasedThisFrame(button);
        }
    }

    // The first reading has nothing to compare with, so it gives no movement instead of a jump
    // from the origin.
    data_.delta = hasPosition_ ? position - data_.position : Vec2{};
    data_.position = position;
    hasPosition_ = true;
    data_.scrollDelta = in.WheelDelta();

    // Before any pointer has reported (headless, or a mouse that never entered
    // the window) nothing is under it, and the widgets need no walk to say so.
    bool pointer = in.PointerKnown() || !touches.empty() || primaryTouch_ >= 0;
    GameObject* top = pointer ? RaycastTop(position) : nullptr;
    UpdateHover(top);

    for (int b = 0; b < static_cast<int>(kMouseButtonCount); ++b) {
        if (pressed[b] && released[b]) {
            // A click inside one frame: press first, then release.
            HandlePress(b, top);
            // Looked up again because the press handlers may have disabled or destroyed the widget
            // that was on top.
            HandleRelease(b, RaycastTop(position));
            continue;
        }
        if (pressed[b]) HandlePress(b, top);
        // Runs before the release, so the frame's last movement reaches the dragged object before
        // its drag ends.
        if (b == 0) HandleDrag(top);
        if (released[b]) HandleRelease(b, RaycastTop(position));
    }

    if (data_.scrollDelta != 0.0f) {
        if (GameObject* target = FindHandler<IScrollHandler>(top)) {
            PointerEventData& e = DataFor(0);
            e.pointerEnter = top;
            Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
        }
    }
    HandlePinch(touches);
    HandleKeys();
}

// Compares the old and new chains of the hit object and its ancestors, and notifies only where
// they differ. Moving from button A to button B in one panel exits A and enters B, while the panel
// hears nothing. All exits come before the enters.
void EventSystem::UpdateHover(GameObject* top) {
    std::vector<ObjectHandle> chain;
    for (GameObject* g = top; g; g = g->Parent()) chain.push_back(g->Handle());
    auto contains = [](const std::vector<ObjectHandle>& v, ObjectHandle h) {
        return std::find(v.begin(), v.end(), h) != v.end();
    };
    PointerEventData& e = DataFor(0);
    e.pointerEnter = top;
    std::vector<ObjectHandle> old = hovered_;
    // Stored before the callbacks, so Hovered already gives the new object inside them.
    hovered_ = chain;
    for (ObjectHandle h : old) {
        if (contains(chain, h)) continue;
        if (auto* go = static_cast<GameObject*>(h.Get()))
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(e); }, true);
    }
    for (ObjectHandle h : chain) {
        if (contains(old, h)) continue;
        if (auto* go = static_cast<GameObject*>(h.Get()))
            Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
    }
}

void EventSystem::HandlePress(int button, GameObject* top) {
    Press& p = presses_[button];
    PointerEventData& e = DataFor(button);
    e.pressPosition = e.position;
    e.eligibleForClick = true;
    e.dragging = false;
    e.used = false;
    e.pointerEnter = top;

    GameObject* down = FindHandler<IPointerDownHandler>(top);
    GameObject* click = FindHandler<IPointerClickHandler>(top);
    // An object that handles only clicks still counts as pressed, for click counting and
    // selection.
    GameObject* pressTarget = down ? down : click;

    double now = Time::UnscaledTime();
    // The time runs from the press of the last completed click. With multiClickTime at 0.3,
    // presses on one target at 1.0 and 1.2 count 1 and 2; a press at 1.6 starts again at 1.
    if (pressTarget && lastClick_ == pressTarget->Handle() && now - lastClickTime_ < multiClickTime) ++clickCount_;
    else clickCount_ = 1;
    e.clickCount = clickCount_;
    e.clickTime = now;

    p = Press{};
    p.active = true;
    p.pressPosition = e.position;
    p.eligibleForClick = true;
    if (pressTarget) p.press = pressTarget->Handle();
    if (click) p.click = click->Handle();
    e.pointerPress = pressTarget;
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });

    if (button == 0) {
        if (GameObject* drag = FindHandler<IDragHandler>(top)) {
            p.drag = drag->Handle();
            e.pointerDrag = drag;
            e.useDragThreshold = true;
            Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
            // Copied back because the drag handler may have turned the threshold off in its
            // callback.
            p.useDragThreshold = e.useDragThreshold;
        }
    }
    // Comes after the press handlers, so it replaces a selection they made; a press on nothing
    // clears it.
    SetSelectedGameObject(pressTarget);
}

void EventSystem::HandleRelease(int button, GameObject* top) {
    Press& p = presses_[button];
    // A release whose press was never seen here is ignored.
    if (!p.active) return;
    PointerEventData& e = DataFor(button);
    e.pointerEnter = top;
    auto* press = static_cast<GameObject*>(p.press.Get());
    auto* drag = static_cast<GameObject*>(p.drag.Get());
    // Other buttons share the same event data, so this button's gesture is put back from its own
    // record.
    e.pointerPress = press;
    e.pointerDrag = drag;
    e.dragging = p.dragging;
    e.eligibleForClick = p.eligibleForClick;
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });

    GameObject* clickNow = FindHandler<IPointerClickHandler>(top);
    auto* clickThen = static_cast<GameObject*>(p.click.Get());
    // A click needs the same click handler under the pointer at press and at release; sliding off
    // a button before letting go cancels it. The handle is read after pointer-up, which may have
    // destroyed the object.
    if (p.eligibleForClick && clickThen && clickThen == clickNow) {
        Execute<IPointerClickHandler>(clickThen, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        lastClick_ = p.press;
        lastClickTime_ = e.clickTime;
    }
    // The drop target hears first, while the drag is still in progress; the dragged object then
    // gets its end.
    if (p.dragging) {
        if (GameObject* dropTarget = FindHandler<IDropHandler>(top))
            Execute<IDropHandler>(dropTarget, [&](IDropHandler& h) { h.OnDrop(e); });
        if (drag) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    p = Press{};
    e.dragging = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
}

void EventSystem::HandleDrag(GameObject* top) {
    Press& p = presses_[0];
    if (!p.active) return;
    auto* drag = static_cast<GameObject*>(p.drag.Get());
    if (!drag) return;
    PointerEventData& e = DataFor(0);
    e.pointerEnter = top;
    e.pointerDrag = drag;
    e.pressPosition = p.pressPosition;
    if (!p.dragging) {
        // With a dragThreshold of 10, a move of (6, 8) has length 10 and starts the drag, while
        // (6, 7) waits. Even without a threshold the pointer must have moved.
        float threshold = p.useDragThreshold ? dragThreshold : 0.0f;
        if ((e.position - p.pressPosition).Length() < threshold || e.position == p.pressPosition) return;
        p.dragging = true;
        e.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        auto* press = static_cast<GameObject*>(p.press.Get());
        // An object that takes both press and drag keeps its press and gets pointer-up at the real
        // release.
        if (press && press != drag) {
            // The drag takes over: the pressed widget is released without a click.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p.press = {};
            p.eligibleForClick = false;
        }
    }
    e.dragging = true;
    // A still pointer sends no drag events. In the frame a drag starts, delta holds that frame's
    // movement, not the whole way from the press.
    if (e.delta.x != 0.0f || e.delta.y != 0.0f)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::HandlePinch(const std::vector<Touch>& touches) {
    std::vector<const Touch*> live;
    for (const auto& t : touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) live.push_back(&t);
    // A stored distance of 0 means that no pinch is running.
    if (live.size() < 2) {
        pinchDistance_ = 0.0f;
        return;
    }
    Vec2 a = live[0]->position, b = live[1]->position;
    float distance = Vec2::Distance(a, b);
    Vec2 centre = (a + b) * 0.5f;
    if (pinchDistance_ <= 0.0f) {
        // A second finger turns the gesture into a pinch: whatever the first was doing ends.
        Press& p = presses_[0];
        if (p.active && p.dragging)
            if (auto* drag = static_cast<GameObject*>(p.drag.Get()))
                Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
        // Without a drag object HandleDrag stops acting on this press. The press itself stays
        // active, so its widget still gets pointer-up, but no click.
        p.dragging = false;
        p.drag = {};
        p.eligibleForClick = false;
        pinchDistance_ = distance;
        return;
    }
    // A distance growing from 100 to 150 gives a scaleDelta of 1.5. Fingers at the same point are
    // skipped and the last positive distance is kept, so the division never meets 0.
    if (distance != pinchDistance_ && distance > 0.0f) {
        PinchEventData e;
        e.center = centre;
        e.distance = distance;
        e.previousDistance = pinchDistance_;
        e.scaleDelta = distance / pinchDistance_;
        if (GameObject* target = FindHandler<IPinchHandler>(RaycastTop(centre)))
            Execute<IPinchHandler>(target, [&](IPinchHandler& h) { h.OnPinch(e); });
        pinchDistance_ = distance;
    }
}

void EventSystem::HandleKeys() {
    InputState& in = Engine::Instance().Input();
    for (Key key : {Key::Escape, Key::Space}) {
        if (!in.WasPressedThisFrame(key)) continue;
        // Listeners run before the selection is read, so a selection they change decides who gets
        // the cancel or submit.
        keyPressed.Invoke(key);
        auto* selected = CurrentSelected();
        if (!selected || !selected->ActiveInHierarchy()) continue;
        if (key == Key::Escape) Execute<ICancelHandler>(selected, [](ICancelHandler& h) { h.OnCancel(); });
        else Execute<ISubmitHandler>(selected, [](ISubmitHandler& h) { h.OnSubmit(); });
    }
}

}  // namespace engine
