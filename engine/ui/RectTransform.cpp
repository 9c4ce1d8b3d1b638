/*
 * Turns anchors, pivot, sizeDelta and anchored position into sizes, local positions and screen
 * maps. Sizes are worked out from the parent's on demand, while positions are written to the game
 * object's local position by ApplyPositionWithin. Other code may move the object directly, so Sync
 * compares that local position with the last one written and folds the difference into the
 * anchored position; it has to run before the anchored position is read or replaced. Without a
 * parent rectangle, the object's local position is used as it stands.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

void RectTransform::Awake() {
    // A new widget sits on its anchors, whatever the object's position was;
    // one placed while its parent was inactive (Awake comes on activation) keeps its place.
    if (!positionSet_) anchoredPosition_ = {};
    // Makes the next Sync take the current local position as its baseline instead of counting it
    // as a move.
    hasWritten_ = false;
    ApplyPosition();
}

// The lookup, a null result included, is kept until the object has another parent or that parent's
// component stamp changes.
RectTransform* RectTransform::ParentRect() const {
    GameObject* p = gameObject() ? gameObject()->Parent() : nullptr;
    if (!p) return nullptr;
    if (p == parentGo_ && p->ComponentStamp() == parentStamp_) return parentRect_;
    parentGo_ = p;
    parentStamp_ = p->ComponentStamp();
    parentRect_ = p->GetComponent<RectTransform>();
    return parentRect_;
}

// Sorts the object's live components by role once per component stamp; one component can land in
// several lists, as a layout group is both source and controller. Disabled components are
// included, so callers check Enabled() themselves. The returned reference is to the cache, which a
// later call may refill.
const UINode& RectTransform::Node() const {
    const GameObject* go = gameObject();
    if (nodeValid_ && nodeStamp_ == go->ComponentStamp()) return node_;
    node_ = UINode{};
    nodeStamp_ = go->ComponentStamp();
    for (auto& c : go->Components()) {
        if (!c->IsAlive()) continue;
        Behaviour* b = c.get();
        if (auto* x = dynamic_cast<Canvas*>(b)) node_.canvas = x;
        if (auto* x = dynamic_cast<CanvasGroup*>(b); x && !node_.group) node_.group = x;
        if (auto* x = dynamic_cast<RectMask*>(b); x && !node_.mask) node_.mask = x;
        if (auto* x = dynamic_cast<LayoutElement*>(b); x && !node_.layoutElement) node_.layoutElement = x;
        if (auto* x = dynamic_cast<Graphic*>(b)) node_.graphics.push_back(x);
        if (auto* x = dynamic_cast<ILayoutElement*>(b)) node_.layoutSources.push_back({b, x});
        if (auto* x = dynamic_cast<ILayoutController*>(b)) node_.layoutControllers.push_back({b, x});
    }
    nodeValid_ = true;
    return node_;
}

Canvas* RectTransform::GetCanvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

void RectTransform::Sync() const {
    GameObject* go = gameObject();
    if (!go || !ParentRect()) return;
    Vec2 now = go->LocalPosition();
    // If (10, 0) was written and the object now stands at (15, 0), the anchored position gains 5
    // in x.
    if (hasWritten_ && !(now == written_)) anchoredPosition_ += now - written_;
    written_ = now;
    hasWritten_ = true;
}

Vec2 RectTransform::AnchoredPosition() const {
    if (!ParentRect()) return gameObject() ? gameObject()->LocalPosition() : anchoredPosition_;
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (!ParentRect()) {
        if (gameObject()) gameObject()->SetLocalPosition(position);
        return;
    }
    // Absorbs any outside move first; otherwise the Sync inside ApplyPosition would add it on top
    // of the new position.
    Sync();
    anchoredPosition_ = position;
    positionSet_ = true;
    ApplyPosition();
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With full-span anchors sizeDelta is added to the parent's size: an inset of 10 in a parent
    // of 100 gives 80.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    Sync();
    anchoredPosition_ = {};
    ApplyPosition();
}

Vec2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    if (!parent) return sizeDelta;
    Vec2 ps = parent->Size();
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves Size() for sizeDelta: a size of 80 with anchors spanning a parent of 100 stores -20.
// Nothing is repositioned here, so children anchored to this rectangle move only when positions
// are next applied.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* parent = ParentRect();
    float parentSize = parent ? (i == 0 ? parent->Size().x : parent->Size().y) : 0.0f;
    float span = i == 0 ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y;
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span * parentSize;
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float anchor = far ? 1.0f : 0.0f;
    Vec2 pos = AnchoredPosition();
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        // Right edge, inset 10, size 50 and pivot 0.5 give -35: the pivot lies 35 left of the
        // parent's right edge.
        pos.x = far ? -inset - size * (1.0f - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        pos.y = far ? -inset - size * (1.0f - pivot.y) : inset + size * pivot.y;
    }
    SetAnchoredPosition(pos);
}

// Gives the same result as GetRect without walking up the ancestors, provided parentRect is the
// parent's own rectangle.
Rect RectTransform::GetRectWithin(const Rect& parentRect) const {
    Vec2 s{(anchorMax.x - anchorMin.x) * parentRect.w + sizeDelta.x,
           (anchorMax.y - anchorMin.y) * parentRect.h + sizeDelta.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::ComputedLocalPositionWithin(const Rect& pr) const {
    // With split anchors the reference point lies between them at the pivot's fraction. In a
    // parent 200 wide with a centred pivot, pr.x is -100, so anchors at 1 and an anchored x of -35
    // give 65.
    Vec2 ref{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + ref.x * pr.w + anchoredPosition_.x, pr.y + ref.y * pr.h + anchoredPosition_.y};
}

Vec2 RectTransform::ComputedLocalPosition() const {
    RectTransform* parent = ParentRect();
    if (!parent) return gameObject() ? gameObject()->LocalPosition() : Vec2{};
    return ComputedLocalPositionWithin(parent->GetRect());
}

void RectTransform::OnEnable() { ApplyPosition(); }

void RectTransform::ApplyPosition() {
    RectTransform* parent = ParentRect();
    if (!parent || !gameObject()) return;
    ApplyPositionWithin(parent->GetRect());
}

void RectTransform::ApplyPositionWithin(const Rect& parentRect) {
    Sync();
    Vec2 p = ComputedLocalPositionWithin(parentRect);
    gameObject()->SetLocalPosition(p);
    // Records the layout's own write, so the next Sync does not mistake it for an outside move.
    written_ = p;
}

Affine2 RectTransform::LocalToWorld() const {
    const GameObject* go = gameObject();
    RectTransform* parent = ParentRect();
    Affine2 parentMap;
    if (parent) {
        parentMap = parent->LocalToWorld();
    } else if (go->Parent()) {
        // A canvas under a plain object: take that object's world transform.
        const GameObject* p = go->Parent();
        // Mapping the origin and both unit points recovers the matrix: each difference from o is
        // one axis, and o is the translation.
        Vec2 o = p->TransformPoint({0, 0}), x = p->TransformPoint({1, 0}), y = p->TransformPoint({0, 1});
        parentMap = {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
    }
    Sync();
    // Computed afresh, so a parent resized since the last ApplyPosition already counts.
    Vec2 local = parent ? ComputedLocalPosition() : go->LocalPosition();
    return parentMap * Affine2::TRS(local, go->LocalRotation(), go->LocalScale());
}

Affine2 RectTransform::LocalToScreen() const {
    Canvas* canvas = GetCanvas();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    Affine2 toScreen = root ? root->WorldToScreen() : Canvas::OverlayWorldToScreen();
    return toScreen * LocalToWorld();
}

namespace {
// Corners bottom-left, top-left, top-right, bottom-right, through m.
void MapCorners(const Affine2& m, Rect r, Vec2 out[4]) {
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}
}  // namespace

void RectTransform::GetWorldCorners(Vec2 out[4]) const { MapCorners(LocalToWorld(), GetRect(), out); }

void RectTransform::GetScreenCorners(Vec2 out[4]) const { MapCorners(LocalToScreen(), GetRect(), out); }

// The upright box around the four corners, larger than the widget itself when it is rotated.
// Taking minima and maxima also copes with a map that flips an axis.
Rect RectTransform::ScreenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    Affine2 m = LocalToScreen();
    // A scale of zero, for one, flattens the map; local is then left untouched.
    if (!m.Invertible()) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

// Tests in local space, so a rotated widget is hit by its true shape and not by its ScreenRect
// box.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && GetRect().Contains(local);
}

}  // namespace engine
