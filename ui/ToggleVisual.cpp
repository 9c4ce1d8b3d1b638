/*
 * Draws the picture once from the toggle's current state, then again on each onShown event, until
 * destruction ends the subscription.
 */
#include "ui/ToggleVisual.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

void ToggleVisual::Awake() {
    engine::Toggle* toggle = gameObject()->GetComponent<engine::Toggle>();
    if (!toggle) return;
    Show(toggle->IsOn());
    changed_ = toggle->onShown.Add(Handle(), [this](bool on) { Show(on); });
}

void ToggleVisual::OnDestroy() { changed_.Reset(); }

void ToggleVisual::Show(bool on) {
    if (engine::Image* icon = iconImage.Get()) icon->sprite = on ? onSprite : offSprite;
}
