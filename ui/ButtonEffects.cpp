/*
 * Eases a button's scale, and optionally its shadow's offset, as the pointer enters, leaves,
 * presses and releases. Awake records the resting scale and offset, and the handlers aim at
 * targets worked out from those rather than from the current values, so interrupted animations do
 * not add up.
 */
#include "ui/ButtonEffects.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "presentation/SoundManager.h"

void ButtonEffects::Awake() {
    originalScale_ = gameObject()->LocalScale();
    if (!shadowEnabled) return;
    if (!buttonShadow) buttonShadow = engine::Ref<engine::Shadow>(gameObject()->GetComponent<engine::Shadow>());
    // With no shadow set or found the effect is turned off, which makes ShadowTo return at once.
    if (engine::Shadow* shadow = buttonShadow.Get())
        originalShadowOffset_ = shadow->effectDistance;
    else
        shadowEnabled = false;
}

engine::Vec2 ButtonEffects::HoverScale() const {
    return {originalScale_.x * hoverScaleX, originalScale_.y * hoverScaleY};
}

// Replaces the running scale tween, so the latest pointer event wins, and returns the new one for
// the caller to set its easing.
engine::Tween ButtonEffects::ScaleTo(engine::Vec2 scale, float seconds) {
    scaleTween_.Kill();
    scaleTween_ = engine::Tweens::Scale(gameObject(), scale, seconds);
    scaleTween_.SetUpdate(true);
    return scaleTween_;
}

void ButtonEffects::ShadowTo(engine::Vec2 offset) {
    if (!shadowEnabled) return;
    engine::Shadow* shadow = buttonShadow.Get();
    if (!shadow) return;
    shadowTween_.Kill();
    shadowTween_ = engine::Tweens::ShadowOffset(shadow, offset, animationDuration);
    shadowTween_.SetEase(easeType).SetUpdate(true);
}

void ButtonEffects::OnPointerEnter(engine::PointerEventData&) {
    ScaleTo(HoverScale(), animationDuration).SetEase(easeType);
    SoundManager::PlaySound("UI_Hover");
    ShadowTo(shadowHoverOffset);
}

void ButtonEffects::OnPointerExit(engine::PointerEventData&) {
    ScaleTo(originalScale_, animationDuration).SetEase(easeType);
    ShadowTo(originalShadowOffset_);
}

void ButtonEffects::OnPointerDown(engine::PointerEventData&) {
    // The squash is measured from the resting scale, not the hovered one, and takes half the usual
    // time.
    ScaleTo(originalScale_ * pressScale, animationDuration * 0.5f).SetEase(engine::Ease::OutQuad);
    SoundManager::PlaySound("UI_Click");
}

void ButtonEffects::OnPointerUp(engine::PointerEventData&) { ScaleTo(HoverScale(), animationDuration).SetEase(easeType); }

void ButtonEffects::OnDisable() {
    scaleTween_.Kill();
    shadowTween_.Kill();
}
