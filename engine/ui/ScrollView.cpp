/*
 * Drags and wheel steps place the content directly through SetContentPosition, while LateUpdate
 * handles what follows: it springs back, glides, and turns a drag's movement into velocity. All of
 * them measure against viewBounds_ and contentBounds_, both held in the viewport's local space.
 * Those bounds go stale when either rectangle moves, so UpdateBounds has to run before
 * CalculateOffset or NormalizedFromBounds is relied on.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SmoothDamp.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// How far past the edge the content may show for a pull of overStretching. With a view of 200, a
// pull of 100 gives (1 - 1 / 1.275) * 200, about 43; the result keeps the pull's sign and stays
// below viewSize however long the pull.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
// The reference overload lets the per-axis loops write a component; the const one also accepts
// temporaries such as Bounds::Size().
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollView::Awake() { gameObject()->GetOrAddComponent<RectTransform>(); }

RectTransform* ScrollView::View() const {
    if (viewport && viewport->IsAlive()) return viewport;
    return gameObject()->GetComponent<RectTransform>();
}

bool ScrollView::LocalPointer(Vec2 screen, Vec2& local) const {
    RectTransform* v = View();
    return v && v->ScreenPointToLocalPoint(screen, local);
}

void ScrollView::UpdateBounds() {
    RectTransform* view = View();
    if (!view) return;
    Rect vr = view->GetRect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
    if (!content || !content->IsAlive()) {
        contentBounds_ = viewBounds_;
        return;
    }
    // The content's corners in the viewport's local space.
    Affine2 toView = view->LocalToWorld().Inverse() * content->LocalToWorld();
    Rect cr = content->GetRect();
    // All four corners are mapped because a rotated content's extremes need not be its own
    // bottom-left and top-right.
    Vec2 pts[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x + cr.w, cr.y}),
                   toView.Apply({cr.x, cr.y + cr.h}), toView.Apply({cr.x + cr.w, cr.y + cr.h})};
    Bounds b{pts[0], pts[0]};
    for (auto& p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, anchored at its pivot.
    Vec2 size = b.Size(), viewSize = viewBounds_.Size();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0.0f) {
            float pivot = At(content->pivot, axis);
            // The padding is split by the pivot. Content 100 high in a view of 300 with pivot y 1
            // has an excess of 200, all added below, so its top edge stays put.
            At(b.min, axis) -= excess * pivot;
            At(b.max, axis) += excess * (1.0f - pivot);
        }
    }
    contentBounds_ = b;
}

// The correction that brings the content back to the view's edge if it moved by `delta` from its
// last measured place. With both bottoms at 0, a delta of 20 up gives -20. After the padding in
// UpdateBounds the content is at least as large as the view, so at most one edge per axis can need
// correcting.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == ScrollMovement::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        if (At(mn, axis) > At(viewBounds_.min, axis)) At(offset, axis) = At(viewBounds_.min, axis) - At(mn, axis);
        else if (At(mx, axis) < At(viewBounds_.max, axis)) At(offset, axis) = At(viewBounds_.max, axis) - At(mx, axis);
    }
    return offset;
}

// A switched-off axis keeps its current coordinate, whatever the caller asks for. The bounds are
// refreshed after a move so that later offsets start from the new place.
void ScrollView::SetContentPosition(Vec2 position) {
    if (!content) return;
    Vec2 now = content->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    // Leftover glide must go, since LateUpdate blends the drag's velocity into whatever is here.
    velocity_ = {};
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left || !content) return;
    UpdateBounds();
    // Measured from the press position, so travel made before the drag began still counts. If the
    // point cannot be mapped, dragging_ stays false and OnDrag ignores the gesture.
    if (!LocalPointer(e.pressPosition, pointerStart_)) return;
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != MouseButton::Left || !content) return;
    Vec2 local;
    if (!LocalPointer(e.position, local)) return;
    UpdateBounds();
    // Worked out from the drag's start each time rather than added up, so the resistance below
    // applies to the whole pull and not to an already damped position.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content exactly on the edge; Elastic then lets it out again by the damped
    // share of the pull.
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        Vec2 viewSize = viewBounds_.Size();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    // velocity_ is kept on purpose: LateUpdate glides or springs on from it.
    dragging_ = false;
}

void ScrollView::OnScroll(PointerEventData& e) {
    if (!content) return;
    UpdateBounds();
    // Wheel up shows what lies above: the content moves down.
    Vec2 delta{0.0f, -e.scrollDelta};
    if (!vertical && horizontal) delta = {e.scrollDelta, 0.0f};
    Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    if (movementType == ScrollMovement::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
    // Makes the spring softer in the next LateUpdate, which clears the flag.
    scrolling_ = true;
}

void ScrollView::LateUpdate() {
    if (!content || !content->IsAlive()) return;
    UpdateBounds();
    // Unscaled time keeps the list moving when game time is slowed or stopped.
    float dt = Time::UnscaledDeltaTime();
    Vec2 before = NormalizedFromBounds();
    // A zero delta asks how far the content already sits past an edge.
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity_, axis);
                float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
                // Speeds below one unit per second are cut to zero so the motion comes to an end.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second in however many steps.
                float v = At(velocity_, axis) * std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                At(velocity_, axis) = v;
                At(position, axis) += v * dt;
            } else {
                At(velocity_, axis) = 0.0f;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            UpdateBounds();
            // Corrects the proposed position before it is written, so a glide does not show past
            // the edge.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        Vec2 now = content->AnchoredPosition();
        // Blended to even out jerky pointer input: a frame of 1/60 s takes a sixth of the new
        // speed, one of 0.1 s or longer takes all of it.
        if (hasPrev_) velocity_ = Vec2::Lerp(velocity_, (now - prevPosition_) / dt, std::min(1.0f, dt * 10.0f));
    }
    // Recorded on idle frames too, so a drag's first frame is compared with the frame before it
    // and not with an older drag.
    prevPosition_ = content->AnchoredPosition();
    hasPrev_ = true;
    scrolling_ = false;
    // Every move above refreshed the bounds already.
    Vec2 after = NormalizedFromBounds();
    if (!(after == before)) onValueChanged.Invoke(after);
}

Vec2 ScrollView::NormalizedPosition() {
    UpdateBounds();
    return NormalizedFromBounds();
}

Vec2 ScrollView::NormalizedFromBounds() const {
    Vec2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
        // Nothing is hidden, so the ratio below would divide by zero; the answer is one end or the
        // other.
        if (hidden <= 0.0f) {
            At(out, axis) = At(viewBounds_.min, axis) > At(contentBounds_.min, axis) ? 1.0f : 0.0f;
            continue;
        }
        // With 600 hidden and the content's bottom 150 below the view's, this is 0.25. It leaves
        // 0..1 while the content is pulled past an edge.
        At(out, axis) = (At(viewBounds_.min, axis) - At(contentBounds_.min, axis)) / hidden;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

// The inverse of NormalizedFromBounds: it finds where the content's lower edge must lie and shifts
// by the difference. It bypasses SetContentPosition, so code can also place an axis whose
// scrolling is switched off. `value` is not clamped.
void ScrollView::SetNormalized(int axis, float value) {
    if (!content) return;
    UpdateBounds();
    float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    float targetMin = At(viewBounds_.min, axis) - value * hidden;
    float shift = targetMin - At(contentBounds_.min, axis);
    if (std::fabs(shift) < 1e-4f) return;
    Vec2 position = content->AnchoredPosition();
    At(position, axis) += shift;
    content->SetAnchoredPosition(position);
    // Stops both axes, or the old glide would carry the content away from the place just set.
    velocity_ = {};
    UpdateBounds();
}

}  // namespace engine
