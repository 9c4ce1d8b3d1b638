#pragma once
// An idle button that breathes and sways, pops on hover and squashes when
// pressed. Runs on unscaled time so it keeps moving while the game is paused.
// The scales are absolute: the element's own scale is taken to be 1.
#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

class ButtonJuicer : public engine::Behaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    float scaleAmount = 1.1f;
    float swayAngle = 1.5f;
    float duration = 1.2f;
    engine::Ease easeType = engine::Ease::InOutSine;
    float hoverScaleMultiplier = 1.15f;
    float clickScale = 0.95f;
    float transitionSpeed = 0.2f;

    bool IsHovered() const { return hovered_; }

    void Start() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void StartIdle();
    engine::Tween ScaleTo(float scale, float seconds);
    engine::Tween scaleTween_;
    engine::Tween rotateTween_;
    bool hovered_ = false;
};
