/*
 * Runs two independent endless tweens, a sway and a breathing scale, and lets pointer events take
 * over the scale while the sway carries on. Leaving eases the scale back to 1, and the end of that
 * tween restarts the breathing.
 */
#include "ui/ButtonJuicer.h"

#include "engine/tween/Tweens.h"
#include "presentation/SoundManager.h"

engine::Tween ButtonJuicer::ScaleTo(float scale, float seconds) {
    scaleTween_.Kill();
    scaleTween_ = engine::Tweens::Scale(gameObject(), scale, seconds);
    scaleTween_.SetUpdate(true);
    return scaleTween_;
}

void ButtonJuicer::Start() {
    // Starting at one end lets the yoyo swing the full arc, from -1.5 to 1.5 with the default
    // angle.
    gameObject()->SetLocalRotation(-swayAngle);
    rotateTween_ = engine::Tweens::Rotate(gameObject(), swayAngle, duration * 1.5f);
    rotateTween_.SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
    StartIdle();
}

void ButtonJuicer::StartIdle() {
    // The breathing must not replace the hover scale if the pointer is back on the button.
    if (hovered_) return;
    ScaleTo(scaleAmount, duration).SetEase(easeType).SetLoops(-1, engine::LoopType::Yoyo);
}

void ButtonJuicer::OnDestroy() {
    scaleTween_.Kill();
    rotateTween_.Kill();
}

void ButtonJuicer::OnPointerEnter(engine::PointerEventData&) {
    hovered_ = true;
    SoundManager::PlaySound("UI_Hover");
    ScaleTo(hoverScaleMultiplier, transitionSpeed).SetEase(engine::Ease::OutBack);
}

void ButtonJuicer::OnPointerExit(engine::PointerEventData&) {
    hovered_ = false;
    engine::Ref<ButtonJuicer> self(this);
    ScaleTo(1.0f, transitionSpeed).OnComplete([self] {
        if (self) self->StartIdle();
    });
}

void ButtonJuicer::OnPointerDown(engine::PointerEventData&) {
    ScaleTo(clickScale, 0.1f);
    SoundManager::PlaySound("UI_Click");
}

void ButtonJuicer::OnPointerUp(engine::PointerEventData&) { ScaleTo(hoverScaleMultiplier, 0.1f); }
