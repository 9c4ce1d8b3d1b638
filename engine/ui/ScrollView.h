#pragma once
// A viewport onto a larger content rectangle, moved by dragging and by the
// wheel. The viewport clips its content (give it a RectMask) and the pointer
// outside it. Elastic lets a drag pull the content past its edge with
// growing resistance and springs it back on release; Clamped stops at the
// edge; inertia keeps a flicked list gliding. Normalised positions run from 0
// (left, bottom) to 1 (right, top).
#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;       // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40.0f;  // canvas units per wheel notch
    Event<Vec2> onValueChanged;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void Awake() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min{}, max{};
        Vec2 Size() const { return max - min; }
    };
    RectTransform* View() const;
    void UpdateBounds();
    // The normalised position from the bounds as last updated.
    Vec2 NormalizedFromBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(int axis, float value);
    bool LocalPointer(Vec2 screen, Vec2& local) const;

    Bounds viewBounds_, contentBounds_;
    Vec2 velocity_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine
