#pragma once
// The lift of one slot of the day's catch strip: the slot rises while the
// pointer is over it and settles back when it leaves. Off until Initialize
// gives it its home position (the strip does, after its slide-in).
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

class InventorySlotHover : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    float hoverOffsetY = 15.0f;
    float animationDuration = 0.2f;
    engine::Ease hoverEase = engine::Ease::OutQuad;

    void Initialize(engine::Vec2 homePosition);
    bool IsInitialized() const { return initialized_; }

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;

private:
    void MoveTo(float y);
    engine::Ref<engine::RectTransform> rect_;
    engine::Vec2 home_{};
    engine::Tween tween_;
    bool initialized_ = false;
};
