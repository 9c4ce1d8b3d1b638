#pragma once
// Bobs an element up and down for as long as it is shown, on real time so it
// keeps moving while the game is paused. Hidden, it goes back to where it
// rests, so showing it again starts the bob from there.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/tween/Ease.h"

class UIFloatingEffect : public engine::Behaviour {
public:
    float floatDistance = 10.0f;  // local units up from the rest position
    float floatDuration = 1.5f;   // seconds one way
    float startDelay = 0.2f;      // once, before the first rise
    engine::Ease easeType = engine::Ease::InOutSine;

    engine::Vec2 RestPosition() const { return rest_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec2 rest_{};
    bool hasRest_ = false;
};
