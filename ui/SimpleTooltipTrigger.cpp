#include "ui/SimpleTooltipTrigger.h"

#include "ui/SimpleTooltip.h"

void SimpleTooltipTrigger::OnPointerEnter() {
    if (!IsActiveAndEnabled()) return;
    if (SimpleTooltip* tooltip = SimpleTooltip::Instance())
        tooltip->ShowTooltip(tooltipText, gameObject(), positionOffset, headerText, showHeaderText);
}

void SimpleTooltipTrigger::OnPointerExit() {
    if (SimpleTooltip* tooltip = SimpleTooltip::Instance()) tooltip->HideTooltip();
}

void SimpleTooltipTrigger::OnDisable() { OnPointerExit(); }
