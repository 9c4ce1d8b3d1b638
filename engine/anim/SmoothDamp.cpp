/*
 * Moves a float or a Vec2 toward a target one frame at a time. Both public overloads run the same
 * Damp template, which picks the CapChange and Overshot helpers by type. Nothing is kept here
 * between calls, so the caller must hand back the same velocity every frame.
 */
#include "engine/anim/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// exp(-x) by its Pade-like polynomial: close enough for frame steps and never
// negative, so a long frame cannot flip the sign of the velocity.
float Decay(float omega, float dt) {
    // With omega 4 and dt 0.25, x is 1 and the result is 1 / 2.715, about 0.368.
    float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float CapChange(float change, float maxChange) { return std::clamp(change, -maxChange, maxChange); }
Vec2 CapChange(Vec2 change, float maxChange) {
    float len = change.Length();
    return len > maxChange && len > 0.0f ? change * (maxChange / len) : change;
}

bool Overshot(float current, float goal, float result) { return (goal - current > 0.0f) == (result > goal); }
bool Overshot(Vec2 current, Vec2 goal, Vec2 result) {
    Vec2 toGoal = goal - current;
    Vec2 past = result - goal;
    // Positive when the result lies beyond the goal, seen along the direction of travel.
    return toGoal.x * past.x + toGoal.y * past.y > 0.0f;
}

template <class T>
T Damp(T current, T target, T& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    // The floor keeps omega finite and stops an infinite maxSpeed times zero from turning into
    // NaN.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega, deltaTime);
    // target is replaced by the capped one below, so the real goal is kept for the overshoot
    // check.
    T goal = target;
    T change = CapChange(current - target, maxSpeed * smoothTime);
    target = current - change;
    T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    T result = target + (change + temp) * decay;
    // Never pass the goal: land on it and stop.
    if (Overshot(current, goal, result)) {
        result = goal;
        velocity = T{};
    }
    return result;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine
