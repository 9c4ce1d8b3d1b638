#pragma once
// An on-screen pause button: a click on the button of its object opens the
// pause menu.
#include "engine/object/Object.h"

class PauseButton : public engine::Behaviour {
public:
    void PauseGame();
    void Awake() override;
};
