#pragma once
// A world object under the mouse that grows while hovered and punches when
// clicked. A press during the punch is ignored. Unscaled time.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/physics/WorldPointer.h"
#include "engine/tween/Tween.h"

class ClickBounce : public engine::Behaviour, public engine::WorldPointerHandler {
public:
    float bounceScale = 1.3f;
    float bounceDuration = 0.3f;
    int vibrato = 1;
    float elasticity = 0.5f;
    float hoverScale = 1.1f;
    float hoverDuration = 0.15f;

    bool IsBouncing() const { return bouncing_; }

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(const engine::WorldPointerEvent& e) override;
    void OnPointerExit(const engine::WorldPointerEvent& e) override;
    void OnPointerDown(const engine::WorldPointerEvent& e) override;

private:
    void HoverTo(engine::Vec2 scale);
    engine::Vec2 originalScale_{1.0f, 1.0f};
    bool bouncing_ = false;
    bool hovered_ = false;
    engine::Tween hoverTween_;
    engine::Tween punch_;
};
