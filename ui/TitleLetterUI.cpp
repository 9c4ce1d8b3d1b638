/*
 * Drives the letter's anchored position with two kinds of tween, a wave and a hover, and
 * waveRunning_ gives the wave priority. Both aim at heights measured from the position recorded in
 * Awake, so Awake has to run before any other movement here.
 */
#include "ui/TitleLetterUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/TitleGroupUI.h"

void TitleLetterUI::Awake() {
    rect_ = gameObject()->GetOrAddComponent<engine::RectTransform>();
    restPosition_ = rect_->AnchoredPosition();
}

void TitleLetterUI::OnDisable() {
    engine::Tweens::Kill(gameObject());
    rect_->SetAnchoredPosition(restPosition_);
    waveRunning_ = false;
}

void TitleLetterUI::Initialize(TitleGroupUI* group) { group_ = engine::Ref<TitleGroupUI>(group); }

void TitleLetterUI::PlayWaveAnimation(float delay) {
    waveRunning_ = true;
    // A press during a wave would leave two sequences moving the same y, so the old one goes
    // first.
    engine::Tweens::Kill(gameObject());
    rect_->SetAnchoredPosition(restPosition_);
    engine::Sequence wave = engine::Tweens::Sequence();
    // With the defaults it spends 0.2 seconds rising 30 units and 0.2 seconds bouncing back.
    wave.AppendInterval(delay)
        .Append(engine::Tweens::AnchorMoveY(rect_, restPosition_.y + waveHeight, waveDuration * 0.5f)
                    .SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::AnchorMoveY(rect_, restPosition_.y, waveDuration * 0.5f)
                    .SetEase(engine::Ease::OutBounce))
        .SetTarget(gameObject())
        .SetLink(gameObject()->Handle())
        .OnComplete([this] { waveRunning_ = false; });
}

void TitleLetterUI::HoverTo(float y, engine::Ease ease) {
    // An exit dropped here does no harm, since the wave itself ends at the rest height.
    if (waveRunning_) return;
    engine::Tweens::AnchorMoveY(rect_, y, hoverDuration).SetEase(ease);
}

void TitleLetterUI::OnPointerEnter(engine::PointerEventData&) {
    HoverTo(restPosition_.y + hoverRiseAmount, engine::Ease::OutBack);
}

void TitleLetterUI::OnPointerExit(engine::PointerEventData&) { HoverTo(restPosition_.y, engine::Ease::OutQuad); }

void TitleLetterUI::OnPointerDown(engine::PointerEventData&) {
    if (TitleGroupUI* group = group_.Get()) group->TriggerGroupEffect();
}
