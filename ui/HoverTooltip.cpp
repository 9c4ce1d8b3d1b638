/*
 * Fades a tooltip panel with the pointer, keeping one tween in fade_ so that enter and exit cancel
 * each other.
 */
#include "ui/HoverTooltip.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void HoverTooltip::Awake() {
    engine::CanvasGroup* panel = tooltipPanel.Get();
    if (!panel) return;
    panel->alpha = 0.0f;
    // A panel that took raycasts could cover its own element and end the hover that opened it.
    panel->blocksRaycasts = false;
    panel->gameObject()->SetActive(false);
}

void HoverTooltip::OnPointerEnter(engine::PointerEventData&) {
    engine::CanvasGroup* panel = tooltipPanel.Get();
    if (!panel) return;
    fade_.Kill();
    panel->gameObject()->SetActive(true);
    fade_ = engine::Tweens::Fade(panel, 1.0f, fadeDuration);
}

void HoverTooltip::OnPointerExit(engine::PointerEventData&) {
    engine::CanvasGroup* panel = tooltipPanel.Get();
    if (!panel) return;
    fade_.Kill();
    engine::Ref<engine::CanvasGroup> ref(panel);
    fade_ = engine::Tweens::Fade(panel, 0.0f, fadeDuration);
    // The panel is switched off only after fading out; entering again kills this fade first.
    fade_.OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}
