#include "ui/SimpleTooltipTrigger.h"

#include "engine/ui/RectTransform.h"
#include "ui/SimpleTooltip.h"

void SimpleTooltipTrigger::Awake() { rect_ = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject())); }

void SimpleTooltipTrigger::OnPointerEnter(engine::PointerEventData&) {
    if (!IsActiveAndEnabled()) return;
    if (!rect_) rect_ = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    if (SimpleTooltip* tooltip = SimpleTooltip::Instance())
        tooltip->ShowTooltip(tooltipText, rect_.Get(), positionOffset, headerText, showHeaderText);
}

void SimpleTooltipTrigger::OnPointerExit(engine::PointerEventData&) {
    // The event system also tells disabled components that the pointer left;
    // a disabled trigger already hid the tooltip when it was disabled.
    if (!IsActiveAndEnabled()) return;
    if (SimpleTooltip* tooltip = SimpleTooltip::Instance()) tooltip->HideTooltip();
}

void SimpleTooltipTrigger::OnDisable() {
    if (SimpleTooltip* tooltip = SimpleTooltip::Instance()) tooltip->HideTooltip();
}
