#pragma once
// A decorative fish of the title screen's water: swims sideways at its speed,
// waves up and down, and removes itself once it is well off screen.
#include "engine/object/Object.h"

class AmbientFish : public engine::Behaviour {
public:
    // speed in units per second; direction +1 swims right, -1 left.
    void Setup(float speed, int direction);

    float moveSpeed = 2.0f;
    float waveFrequency = 2.0f;
    float waveMagnitude = 0.5f;
    float destroyX = 15.0f;
    float _randomOffset = 0.0f;
    int _direction = 1;

    float Speed() const { return moveSpeed; }
    int Direction() const { return _direction; }

    void Awake() override;
    void Update() override;
};
