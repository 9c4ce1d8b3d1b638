/*
 * Records the resting place and starts each bob from it, so repeated showing and hiding adds no
 * drift.
 */
#include "ui/UIFloatingEffect.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/LocalPlacement.h"

void UIFloatingEffect::Awake() {
    rest_ = widget_place::LocalPlace(gameObject());
    hasRest_ = true;
}

void UIFloatingEffect::OnEnable() {
    // rest_ must hold a real place before it is applied below.
    if (!hasRest_) Awake();
    engine::GameObject* go = gameObject();
    widget_place::SetLocalPlace(go, rest_);
    float top = rest_.y + floatDistance;
    engine::Tween bob = engine::RectTransform::Of(go)
                            ? engine::Tweens::AnchorMoveY(engine::RectTransform::Of(go), top, floatDuration)
                            : engine::Tweens::LocalMoveY(go, top, floatDuration);
    // The loop count of -1 never ends by itself; OnDisable has to kill it.
    bob.SetEase(easeType).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(startDelay).SetUpdate(true);
}

void UIFloatingEffect::OnDisable() {
    engine::Tweens::Kill(gameObject());
    widget_place::SetLocalPlace(gameObject(), rest_);
}
