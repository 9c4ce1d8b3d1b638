#pragma once
// A button's hover stretch, press squash and, optionally, a drop shadow that
// moves out while hovered. Runs on unscaled time so it works while paused.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Shadow;
}

class ButtonEffects : public engine::Behaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    float hoverScaleX = 1.05f;
    float hoverScaleY = 1.1f;
    float pressScale = 0.9f;
    float animationDuration = 0.2f;
    engine::Ease easeType = engine::Ease::OutBack;
    bool shadowEnabled = false;
    engine::Ref<engine::Shadow> buttonShadow;  // found on the same object when not set
    engine::Vec2 shadowHoverOffset{8.0f, -8.0f};

    engine::Vec2 RecordedScale() const { return originalScale_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::Vec2 HoverScale() const;
    engine::Tween ScaleTo(engine::Vec2 scale, float seconds);
    void ShadowTo(engine::Vec2 offset);
    engine::Vec2 originalScale_{1.0f, 1.0f};
    engine::Vec2 originalShadowOffset_{};
    engine::Tween scaleTween_;
    engine::Tween shadowTween_;
};
