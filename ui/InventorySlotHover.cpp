/*
 * Lifts a slot on hover and lowers it on exit, both measured from the home position given to
 * Initialize.
 */
#include "ui/InventorySlotHover.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void InventorySlotHover::Awake() { rect_ = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject())); }

void InventorySlotHover::Initialize(engine::Vec2 homePosition) {
    home_ = homePosition;
    initialized_ = true;
}

void InventorySlotHover::MoveTo(float y) {
    tween_.Kill();
    tween_ = engine::Tweens::AnchorMoveY(rect_.Get(), y, animationDuration).SetEase(hoverEase);
}

void InventorySlotHover::OnPointerEnter(engine::PointerEventData&) {
    // The target is absolute: home y 40 with offset 15 gives 55, however often a move is
    // interrupted.
    if (initialized_ && IsActiveAndEnabled()) MoveTo(home_.y + hoverOffsetY);
}

void InventorySlotHover::OnPointerExit(engine::PointerEventData&) {
    if (initialized_ && IsActiveAndEnabled()) MoveTo(home_.y);
}

void InventorySlotHover::OnDisable() {
    tween_.Kill();
    // Disabling in mid-lift would otherwise leave the slot raised.
    if (engine::RectTransform* rect = rect_.Get(); initialized_ && rect) rect->SetAnchoredPosition(home_);
}
