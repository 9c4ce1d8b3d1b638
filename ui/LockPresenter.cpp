/*
 * Asks SoundManager for the padlock sound by name, then logs it.
 */
#include "ui/LockPresenter.h"

#include "engine/log/Log.h"
#include "presentation/SoundManager.h"

namespace UI {

void LockPresenter::PlayUnlockSound() {
    SoundManager::PlaySound("Padlock_Unlock");
    engine::Log::Info("Unlock sound played");
}

}  // namespace UI
