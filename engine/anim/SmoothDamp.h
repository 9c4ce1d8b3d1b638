#pragma once
// Critically damped smoothing toward a moving target: the value eases in
// without overshooting, however the frame time varies. `velocity` is the
// caller's state between frames (start it at zero).
//
//   pos = engine::SmoothDamp(pos, target, velocity, 0.3f, Time::DeltaTime());
#include <limits>

#include "engine/math/Vec2.h"

namespace engine {

inline constexpr float kNoMaxSpeed = std::numeric_limits<float>::infinity();

// smoothTime is roughly the time to reach the target; maxSpeed caps the speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kNoMaxSpeed);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kNoMaxSpeed);

}  // namespace engine
