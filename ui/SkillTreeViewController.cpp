/*
 * Input changes only targetPosition and targetScale; Update then eases the content rectangle
 * toward them, so the visible tree lags slightly behind the fingers. Pans and zooms end in
 * ClampTarget, which relies on the bounds last measured by RecalculateChildBounds. Drag and wheel
 * arrive as pointer events, while the pinch is polled from the touch list each frame.
 */
#include "ui/SkillTreeViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/SkillTreePanel.h"

namespace {
// Relative tolerance. It lets callers stop when the zoom is already at a limit, where clamping
// returns the same value.
bool SameZoom(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

engine::Canvas* SkillTreeViewController::RootCanvas() const {
    engine::RectTransform* rt = engine::RectTransform::Of(gameObject());
    engine::Canvas* canvas = rt ? rt->GetCanvas() : gameObject()->GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->RootCanvas() : nullptr;
}

void SkillTreeViewController::Start() {
    if (engine::RectTransform* content = contentPanel.Get()) {
        // The targets start from the content's authored placement; otherwise the first updates
        // would ease it away to the default position and scale.
        targetPosition = content->AnchoredPosition();
        targetScale = content->gameObject()->LocalScale();
    }
    initialized = true;
    RecalculateChildBounds();
}

void SkillTreeViewController::RecalculateChildBounds() {
    // Cleared first, so leaving early without content or active children also turns clamping off
    // instead of keeping old bounds.
    boundsCalculated = false;
    engine::RectTransform* content = contentPanel.Get();
    if (!content) return;
    engine::GameObject* go = content->gameObject();
    float inf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first child set both corners without a special case.
    engine::Vec2 lo{inf, inf}, hi{-inf, -inf};
    bool any = false;
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        engine::GameObject* child = go->Child(i);
        engine::RectTransform* rt = engine::RectTransform::Of(child);
        if (!child->IsAlive() || !child->ActiveSelf() || !rt) continue;
        engine::Vec2 p = rt->AnchoredPosition(), half = rt->sizeDelta * 0.5f;
        lo = {std::min(lo.x, p.x - half.x), std::min(lo.y, p.y - half.y)};
        hi = {std::max(hi.x, p.x + half.x), std::max(hi.y, p.y + half.y)};
        any = true;
    }
    if (!any) return;
    // Corners at -200 and 600 give a centre of 200 and an extent of 400.
    childBounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    boundsCalculated = true;
}

void SkillTreeViewController::Update() {
    if (!initialized) return;
    engine::RectTransform* content = contentPanel.Get();
    if (!content) return;
    float dt = engine::Time::UnscaledDeltaTime();
    // At 60 frames a second this covers a quarter of the remaining way per frame. The clamp makes
    // a very long frame land on the target instead of passing it.
    float t = engine::Clamp01(dt * panSmoothing);
    content->SetAnchoredPosition(engine::Vec2::Lerp(content->AnchoredPosition(), targetPosition, t));
    float z = engine::Clamp01(dt * zoomSmoothing);
    engine::GameObject* go = content->gameObject();
    go->SetLocalScale(engine::Vec2::Lerp(go->LocalScale(), targetScale, z));
    // Only the tab on show takes the fingers: hidden tabs keep running but let the pointer through.
    if (engine::CanvasGroup::Resolve(gameObject()).blocksRaycasts) Pinch();
}

void SkillTreeViewController::SnapToTarget() {
    if (engine::RectTransform* content = contentPanel.Get()) {
        content->SetAnchoredPosition(targetPosition);
        content->gameObject()->SetLocalScale(targetScale);
    }
}

void SkillTreeViewController::Pinch() {
    std::vector<const engine::Touch*> down;
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            down.push_back(&touch);
    if (down.size() != 2) return;
    engine::Vec2 a = down[0]->position, b = down[1]->position;
    float now = engine::Vec2::Distance(a, b);
    // Subtracting each finger's movement gives the previous gap. Growing from 200 to 230 pixels
    // adds 30 * 0.1 * 0.01, or 0.03, to the zoom.
    float before = engine::Vec2::Distance(a - down[0]->delta, b - down[1]->delta);
    float zoom = std::clamp(targetScale.x + (now - before) * zoomSpeed * 0.01f, minZoom, maxZoom);
    if (SameZoom(zoom, targetScale.x)) return;
    ZoomAround((a + b) * 0.5f, zoom);
}

void SkillTreeViewController::OnDrag(engine::PointerEventData& eventData) {
    int touching = 0;
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) ++touching;
    // With two fingers down the movement belongs to the pinch; panning as well would pull the
    // target two ways.
    if (touching > 1) return;
    engine::Canvas* root = RootCanvas();
    // Turns screen pixels into canvas units: at a scale factor of 2, a drag of 10 pixels pans by
    // 5.
    float factor = panSpeed / (root ? root->ScaleFactor() : 1.0f);
    // Screen points run top-down; the canvas runs bottom-up.
    targetPosition += engine::Vec2{eventData.delta.x, -eventData.delta.y} * factor;
    ClampTarget();
    Interacted();
}

void SkillTreeViewController::OnScroll(engine::PointerEventData& eventData) {
    float zoom = std::clamp(targetScale.x + eventData.scrollDelta * zoomSpeed, minZoom, maxZoom);
    if (SameZoom(zoom, targetScale.x)) return;
    ZoomAround(eventData.position, zoom);
    Interacted();
}

void SkillTreeViewController::ZoomAround(engine::Vec2 screenPoint, float zoom) {
    engine::RectTransform* space = viewport.Get();
    if (!space) space = engine::RectTransform::Of(gameObject());
    engine::Vec2 q{};
    if (space && !space->ScreenPointToLocalPoint(screenPoint, q)) return;
    float old = targetScale.x;
    targetScale = {zoom, zoom};
    // With q at 100, the target at 0 and zoom going from 1 to 2, the target becomes -100. The
    // content point 100 then shows at -100 + 200, again 100. Clamping afterwards may shift it near
    // the edges.
    if (old != 0.0f) targetPosition = q - (q - targetPosition) / old * zoom;
    ClampTarget();
}

void SkillTreeViewController::ClampTarget() {
    engine::RectTransform* view = viewport.Get();
    if (!view || !boundsCalculated) return;
    float z = targetScale.x;
    engine::Vec2 size = view->Size();
    engine::Vec2 content = childBounds.extents * (2.0f * z);
    auto allowed = [&](float viewSize, float contentSize) {
        // Content 1200 wide in a view of 800 may move 200 + 200 = 400 either way from centred;
        // content that fits gets the margin alone.
        return viewSize >= contentSize ? panMargin : (contentSize - viewSize) * 0.5f + panMargin;
    };
    // Negated because the content has to move opposite to its centre's offset to bring that centre
    // to the middle, and scaled since the offset grows with zoom.
    engine::Vec2 centre = childBounds.center * -z;
    float ax = allowed(size.x, content.x), ay = allowed(size.y, content.y);
    targetPosition.x = std::clamp(targetPosition.x, centre.x - ax, centre.x + ax);
    targetPosition.y = std::clamp(targetPosition.y, centre.y - ay, centre.y + ay);
}

void SkillTreeViewController::Interacted() {
    if (SkillTreePanel* panel = gameObject()->GetComponentInParent<SkillTreePanel>()) panel->NotifyInteraction();
}
