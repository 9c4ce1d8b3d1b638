#pragma once
// An on/off switch. A click flips it; `graphic` (the check mark) shows while
// it is on. SetIsOnWithoutNotify changes the state without raising
// onValueChanged, for code that restores a saved setting; onShown follows
// every change of what the switch shows, silent ones included, for pictures.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;
    Event<bool> onValueChanged;
    Event<bool> onShown;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine
