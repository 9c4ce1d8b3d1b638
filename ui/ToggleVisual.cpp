#include "ui/ToggleVisual.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

void ToggleVisual::Awake() {
    engine::Toggle* toggle = gameObject()->GetComponent<engine::Toggle>();
    if (!toggle) return;
    toggle_ = engine::Ref<engine::Toggle>(toggle);
    Show(toggle->IsOn());
    changed_ = toggle->onValueChanged.Add(Handle(), [this](bool on) { Show(on); });
}

void ToggleVisual::LateUpdate() {
    if (engine::Toggle* toggle = toggle_.Get(); toggle && toggle->IsOn() != shown_) Show(toggle->IsOn());
}

void ToggleVisual::OnDestroy() { changed_.Reset(); }

void ToggleVisual::Show(bool on) {
    shown_ = on;
    if (engine::Image* icon = iconImage.Get()) icon->sprite = on ? onSprite : offSprite;
}
