/*
 * Slides a panel between two heights as the pointer enters and leaves, and rewrites its text while
 * it is shown. Awake measures both heights, which Show, Hide and OnDisable then use. The isShowing
 * flag holds the wanted state, not the visible one: it drops as soon as Hide starts, while the
 * panel is still sliding out.
 */
#include "ui/PassiveIncomeTooltip.h"

#include <vector>

#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

double PassiveIncomeTooltip::CurrentIncomePerSecond() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetPassiveIncomePerSecond() : 0.0;
}

namespace {

// The panel never takes the pointer, so it can never steal the hover it shows for.
void StopPointerTargets(engine::GameObject* go) {
    // Inactive children are included, since they could be switched on later and catch the pointer.
    std::vector<engine::Graphic*> graphics;
    go->GetComponentsInChildren<engine::Graphic>(graphics, /*includeInactive=*/true);
    for (engine::Graphic* graphic : graphics) graphic->raycastTarget = false;
}

}  // namespace

void PassiveIncomeTooltip::Awake() {
    engine::RectTransform* panel = tooltipPanel.Get();
    if (!panel) return;
    shownY = panel->AnchoredPosition().y;
    // The hidden place is one panel height above the laid-out one: a panel at y -40 with height 60
    // hides at y 20. Both are read before the panel is moved.
    hiddenY = shownY + panel->Size().y;
    StopPointerTargets(panel->gameObject());
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, hiddenY});
    panel->gameObject()->SetActive(false);
}

void PassiveIncomeTooltip::OnPointerEnter(engine::PointerEventData&) {
    if (!tooltipPanel.Get()) return;
    UpdateText();
    Show();
}

void PassiveIncomeTooltip::OnPointerExit(engine::PointerEventData&) {
    if (tooltipPanel.Get()) Hide();
}

void PassiveIncomeTooltip::Show() {
    engine::RectTransform* panel = tooltipPanel.Get();
    if (!panel || isShowing) return;
    isShowing = true;
    panel->gameObject()->SetActive(true);
    // Stops a slide-out in progress, whose completion would deactivate the panel just shown. The
    // new slide starts from wherever the panel is.
    currentTween.Kill();
    currentTween = engine::Tweens::AnchorMoveY(panel, shownY, slideDuration).SetEase(slideEase).SetUpdate(true);
}

void PassiveIncomeTooltip::Hide() {
    engine::RectTransform* panel = tooltipPanel.Get();
    if (!panel || !isShowing) return;
    isShowing = false;
    currentTween.Kill();
    // The panel may be destroyed before the slide ends, so the callback looks it up again.
    engine::Ref<engine::RectTransform> ref(panel);
    currentTween = engine::Tweens::AnchorMoveY(panel, hiddenY, slideDuration)
                       .SetEase(engine::Ease::InBack)
                       .SetUpdate(true)
                       .OnComplete([ref] {
                           if (engine::RectTransform* rt = ref.Get()) rt->gameObject()->SetActive(false);
                       });
}

void PassiveIncomeTooltip::Update() {
    if (isShowing) UpdateText();
}

void PassiveIncomeTooltip::UpdateText() {
    std::string text = CurrencyFormatter::FormatMoneyPrecise(CurrentIncomePerSecond()) + " G/s";
    if (engine::Label* label = incomeText.Get()) label->SetText(text);
    if (engine::Label* label = incomeTextShadow.Get()) label->SetText(text);
}

// Finishes hiding at once, as no slide is left to do it, so that the next Show starts from the
// hidden height with a cleared flag.
void PassiveIncomeTooltip::OnDisable() {
    currentTween.Kill();
    if (engine::RectTransform* panel = tooltipPanel.Get()) {
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, hiddenY});
        panel->gameObject()->SetActive(false);
    }
    isShowing = false;
}
