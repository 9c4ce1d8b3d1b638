#include "engine/anim/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// exp(-x) by its Pade-like polynomial: close enough for frame steps and never
// negative, so a long frame cannot flip the sign of the velocity.
float Decay(float omega, float dt) {
    float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega, deltaTime);
    float change = current - target;
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never pass the goal: land on it and stop.
    if ((goal - current > 0.0f) == (result > goal)) {
        result = goal;
        velocity = 0.0f;
    }
    return result;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega, deltaTime);
    Vec2 change = current - target;
    Vec2 goal = target;
    float maxChange = maxSpeed * smoothTime;
    float len = change.Length();
    if (len > maxChange && len > 0.0f) change = change * (maxChange / len);
    target = current - change;
    Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec2 result = target + (change + temp) * decay;
    Vec2 toGoal = goal - current;
    Vec2 past = result - goal;
    if (toGoal.x * past.x + toGoal.y * past.y > 0.0f) {
        result = goal;
        velocity = {};
    }
    return result;
}

}  // namespace engine
