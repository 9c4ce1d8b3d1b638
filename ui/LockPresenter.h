#pragma once
// The unlock sound, for authored content (a lock animation's event) to play.
#include "engine/object/Object.h"

namespace UI {

class LockPresenter : public engine::Behaviour {
public:
    void PlayUnlockSound();
};

}  // namespace UI
