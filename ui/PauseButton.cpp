/*
 * Passes a button click on to the pause menu; without a button or a menu instance, nothing
 * happens.
 */
#include "ui/PauseButton.h"

#include "engine/ui/Button.h"
#include "ui/PauseMenuManager.h"

void PauseButton::Awake() {
    // Checked at click time, because the released subscription is no longer held by this
    // component.
    engine::Ref<PauseButton> self(this);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Add(Handle(), [self] { if (self) self->PauseGame(); }).Release();
}

void PauseButton::PauseGame() {
    if (PauseMenuManager* menu = PauseMenuManager::Instance()) menu->PauseGame();
}
