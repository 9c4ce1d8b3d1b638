#include "presentation/AmbientFish.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/time/Time.h"

void AmbientFish::Setup(float speed, int direction) {
    speed_ = speed;
    direction_ = direction;
}

void AmbientFish::Awake() { phase_ = engine::Engine::Instance().Random().Range(0.0f, 10.0f); }

void AmbientFish::Update() {
    float dt = engine::Time::DeltaTime();
    auto t = static_cast<float>(engine::Time::TimeSinceStart());
    engine::Vec2 p = gameObject()->Position();
    p.x += speed_ * static_cast<float>(direction_) * dt;
    p.y += 0.5f * std::sin((t + phase_) * 2.0f) * dt;
    gameObject()->SetPosition(p);
    if (std::abs(p.x) > destroyX) engine::Object::Destroy(gameObject());
}
