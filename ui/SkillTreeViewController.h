#pragma once
// Moving around the skill tree: drag to pan, the wheel or a two-finger pinch
// to zoom toward the pointer, both eased toward a target on unscaled time and
// kept within the revealed tree's bounds plus a margin. It sits on the tree's
// view area and moves the content rectangle that holds the nodes and lines;
// the viewport clips the content.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class SkillTreeViewController : public engine::Behaviour, public engine::IDragHandler, public engine::IScrollHandler {
public:
    struct Bounds {
        engine::Vec2 center{};
        engine::Vec2 extents{};  // half sizes
    };

    engine::Ref<engine::RectTransform> contentPanel;
    engine::Ref<engine::RectTransform> viewport;
    float panSpeed = 1.0f;
    float panSmoothing = 15.0f;
    float zoomSpeed = 0.1f;
    float minZoom = 0.5f;
    float maxZoom = 2.0f;
    float zoomSmoothing = 12.0f;
    float panMargin = 200.0f;

    engine::Vec2 targetPosition{};
    engine::Vec2 targetScale{1.0f, 1.0f};
    bool initialized = false;
    Bounds childBounds;
    bool boundsCalculated = false;

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    // Bounds of the content's active children; run again when the tree's revealed part changes.
    void RecalculateChildBounds();
    // Zooms so the content point under the screen point stays under it.
    void ZoomAround(engine::Vec2 screenPoint, float zoom);
    // Puts the content at its targets at once (no easing).
    void SnapToTarget();

    void Start() override;
    void Update() override;

private:
    void Pinch();
    void ClampTarget();
    void Interacted();
    engine::Canvas* RootCanvas() const;
};
