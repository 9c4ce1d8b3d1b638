#pragma once
// A decorative fish of the title screen's water: swims sideways at its speed,
// bobs up and down, and removes itself once it is well off screen.
#include "engine/object/Object.h"

class AmbientFish : public engine::Behaviour {
public:
    // speed in units per second; direction +1 swims right, -1 left.
    void Setup(float speed, int direction);

    float destroyX = 15.0f;
    float Speed() const { return speed_; }
    int Direction() const { return direction_; }

    void Awake() override;
    void Update() override;

private:
    float speed_ = 2.0f;
    int direction_ = 1;
    float phase_ = 0.0f;
};
