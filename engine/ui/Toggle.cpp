/*
 * Flips a stored state on left clicks and keeps the check graphic and listeners in step with it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    // Setting the same state raises no event.
    if (on == isOn_) return;
    isOn_ = on;
    // The picture is updated before onValueChanged listeners run.
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic && graphic->IsAlive()) graphic->SetEnabled(isOn_);
    onShown.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
