#pragma once
// Keeps a second camera on the main camera's view: same place and size, so
// its image lines up with the screen pixel for pixel (at its own scale).
#include "engine/object/Object.h"

class FollowMainCamera : public engine::Behaviour {
public:
    void LateUpdate() override;
};
