/*
 * Moves the fish by adding a velocity each frame; the random phase from Awake keeps several fish
 * from bobbing in step.
 */
#include "presentation/AmbientFish.h"

#include <cmath>

#include "engine/app/Random.h"
#include "engine/time/Time.h"

void AmbientFish::Setup(float speed, int direction) {
    moveSpeed = speed;
    _direction = direction;
}

void AmbientFish::Awake() { _randomOffset = engine::Random::Range(0.0f, 10.0f); }

void AmbientFish::Update() {
    float dt = engine::Time::DeltaTime();
    auto t = static_cast<float>(engine::Time::TimeSinceStart());
    engine::Vec2 p = gameObject()->Position();
    p.x += moveSpeed * static_cast<float>(_direction) * dt;
    // The sine is a speed, so the swing is waveMagnitude / waveFrequency: 0.5 / 2 = 0.25 units
    // each way.
    p.y += waveMagnitude * std::sin((t + _randomOffset) * waveFrequency) * dt;
    gameObject()->SetPosition(p);
    if (std::abs(p.x) > destroyX) engine::Object::Destroy(gameObject());
}
