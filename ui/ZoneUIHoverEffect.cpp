/*
 * Pointer entry and exit each stop the running pair of tweens before starting new ones, so two
 * tweens do not pull on the card or the box at once. The card moves relative to cardRest_, the box
 * relative to the placement that Awake saved before hiding it. OnDisable skips the animation and
 * puts both back at once.
 */
#include "ui/ZoneUIHoverEffect.h"

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "ui/LocalPlacement.h"

engine::GameObject* ZoneUIHoverEffect::Card() const {
    engine::GameObject* card = zoneCardTransform.Get();
    return card ? card : gameObject();
}

void ZoneUIHoverEffect::Awake() {
    if (!zoneCardTransform) zoneCardTransform = engine::Ref<engine::GameObject>(gameObject());
    engine::GameObject* box = secondaryInfoBox.Get();
    if (!box) engine::Log::Error("[ZoneUIHoverEffect] the secondary info box is not assigned on " + gameObject()->Name());
    UpdateOriginalPosition();
    // Rest position and scale are read before the box is shrunk, because OnDisable restores from
    // them.
    if (box) {
        boxRestPosition_ = widget_place::LocalPlace(box);
        boxRestScale_ = box->LocalScale();
        box->SetLocalScale(secondaryBoxStartScale);
        box->SetActive(false);
    }
}

void ZoneUIHoverEffect::Start() { UpdateOriginalPosition(); }

void ZoneUIHoverEffect::UpdateOriginalPosition() { cardRest_ = Card()->Position(); }

void ZoneUIHoverEffect::StopTweens() {
    cardTween_.Kill();
    boxTween_.Kill();
}

void ZoneUIHoverEffect::OnPointerEnter(engine::PointerEventData&) {
    UpdateOriginalPosition();
    StopTweens();
    cardTween_ = engine::Tweens::MoveY(Card(), cardRest_.y + hoverMoveUpAmount, hoverMoveDuration).SetEase(hoverEaseType);
    engine::GameObject* box = secondaryInfoBox.Get();
    if (!box) return;
    // Only a hidden box is reset to its start scale and place; one still shrinking grows again
    // from its current size. An offset of 50 puts it 25 units right of its rest position.
    if (!box->ActiveSelf()) {
        box->SetActive(true);
        box->SetLocalScale(secondaryBoxStartScale);
        widget_place::SetLocalPlace(box, boxRestPosition_ + secondaryBoxOffset * 0.5f);
    }
    boxTween_ = engine::Tweens::Scale(box, secondaryBoxTargetScale, secondaryBoxAppearDuration).SetEase(secondaryBoxEaseType);
}

void ZoneUIHoverEffect::OnPointerExit(engine::PointerEventData&) {
    StopTweens();
    cardTween_ = engine::Tweens::MoveY(Card(), cardRest_.y, hoverMoveDuration).SetEase(hoverEaseType);
    engine::GameObject* box = secondaryInfoBox.Get();
    if (!box) return;
    engine::Ref<engine::GameObject> boxRef(box);
    // The box stays active until it has shrunk, then the callback looks it up again and skips a
    // null result.
    boxTween_ = engine::Tweens::Scale(box, secondaryBoxStartScale, secondaryBoxAppearDuration)
                    .SetEase(secondaryBoxEaseType)
                    .OnComplete([boxRef] {
                        if (engine::GameObject* b = boxRef.Get()) b->SetActive(false);
                    });
}

void ZoneUIHoverEffect::OnDisable() {
    // Stopped first, so no tween moves the card or box after the reset below.
    StopTweens();
    Card()->SetPosition(cardRest_);
    if (engine::GameObject* box = secondaryInfoBox.Get()) {
        box->SetActive(false);
        box->SetLocalScale(boxRestScale_);
        widget_place::SetLocalPlace(box, boxRestPosition_);
    }
}
