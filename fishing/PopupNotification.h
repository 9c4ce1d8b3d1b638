#pragma once
// One floating text: rises at floatSpeed and fades over fadeDuration seconds
// of game time, then removes its own object.
#include <string>

#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "fishing/HudText.h"

class PopupNotification : public engine::Behaviour {
public:
    float floatSpeed = 1.0f;
    static constexpr float kDefaultFadeDuration = 1.5f;
    float fadeDuration = kDefaultFadeDuration;
    HudText label;

    void Setup(const std::string& text, engine::Color color);

    engine::Color CurrentColor() const { return label.Color(); }

private:
    engine::Routine Animate();
    engine::Color startColor_ = engine::Color::White();
    engine::RoutineHandle routine_;
};
