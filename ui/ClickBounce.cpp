/*
 * Keeps the hover growth and the click punch from fighting over one object's scale. While
 * bouncing_ is set, entering and leaving just record hovered_, and the end of the punch applies
 * whichever state then holds.
 */
#include "ui/ClickBounce.h"

#include "engine/tween/Tweens.h"

void ClickBounce::Start() { originalScale_ = gameObject()->LocalScale(); }

void ClickBounce::OnDisable() {
    hoverTween_.Kill();
    punch_.Kill();
    // A punch cut short leaves an odd scale, and a flag left set would block later presses.
    if (bouncing_) gameObject()->SetLocalScale(originalScale_);
    bouncing_ = false;
}

void ClickBounce::HoverTo(engine::Vec2 scale) {
    hoverTween_.Kill();
    hoverTween_ = engine::Tweens::Scale(gameObject(), scale, hoverDuration);
    hoverTween_.SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

void ClickBounce::OnPointerEnter(const engine::WorldPointerEvent&) {
    hovered_ = true;
    if (!bouncing_) HoverTo(originalScale_ * hoverScale);
}

void ClickBounce::OnPointerExit(const engine::WorldPointerEvent&) {
    hovered_ = false;
    if (!bouncing_) HoverTo(originalScale_);
}

void ClickBounce::OnPointerDown(const engine::WorldPointerEvent&) {
    if (bouncing_) return;
    bouncing_ = true;
    hoverTween_.Kill();
    engine::GameObject* go = gameObject();
    // The punch starts from the resting scale, not from a half-finished hover.
    go->SetLocalScale(originalScale_);
    engine::Ref<ClickBounce> self(this);
    // The punch takes an offset: bounceScale 1.3 gives 0.3 of the resting scale.
    punch_ = engine::Tweens::PunchScale(go, originalScale_ * (bounceScale - 1.0f), bounceDuration, vibrato, elasticity);
    punch_.SetUpdate(true).OnComplete([self] {
        if (!self) return;
        self->gameObject()->SetLocalScale(self->originalScale_);
        self->bouncing_ = false;
        if (self->hovered_) self->HoverTo(self->originalScale_ * self->hoverScale);
    });
}
