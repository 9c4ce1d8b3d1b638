/*
 * Eases the button to a larger size under the pointer and back again, both measured from the scale
 * recorded at start.
 */
#include "ui/SocialsButtonEffect.h"

#include "engine/tween/Tweens.h"

void SocialsButtonEffect::Start() {
    restScale_ = gameObject()->LocalScale();
    started_ = true;
}

// A hidden button shows again at its rest size.
void SocialsButtonEffect::OnDisable() {
    // Before Start the rest size has not been recorded, so there is nothing to restore.
    if (!started_) return;
    engine::Tweens::Kill(gameObject());
    gameObject()->SetLocalScale(restScale_);
}

void SocialsButtonEffect::ScaleTo(engine::Vec2 scale) {
    // Stops a running tween, so a quick enter and exit do not pull the scale both ways.
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Scale(gameObject(), scale, duration).SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

void SocialsButtonEffect::OnPointerEnter(engine::PointerEventData&) { ScaleTo(restScale_ * hoverScale); }

void SocialsButtonEffect::OnPointerExit(engine::PointerEventData&) { ScaleTo(restScale_); }
