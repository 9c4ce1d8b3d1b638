/*
 * Steers a butterfly towards a random point of its box in Update, adds a vertical flutter and
 * draws the next point once it is close.
 */
#include "presentation/ButterflyMovement.h"

#include <cmath>

#include "engine/app/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

using engine::Vec2;

void ButterflyMovement::Start() {
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponent<engine::SpriteRenderer>());
    PickNewTarget();
}

void ButterflyMovement::PickNewTarget() {
    targetPosition = {engine::Random::Range(minBounds.x, maxBounds.x), engine::Random::Range(minBounds.y, maxBounds.y)};
}

void ButterflyMovement::Update() {
    float dt = engine::Time::DeltaTime();
    Vec2 p = gameObject()->Position();
    Vec2 toTarget = targetPosition - p;
    Vec2 heading = toTarget.Normalized();
    float step = moveSpeed * dt, dist = toTarget.Length();
    // A step longer than the remaining way would overshoot and jitter, so it lands on the target:
    // at speed 1.5 and dt 0.02 the step is 0.03.
    Vec2 moved = dist <= step ? targetPosition : p + heading * step;
    flutterTimer += dt * flutterSpeed;
    // Scaled by dt, flutterHeight acts as a vertical speed, not as an offset from the path.
    Vec2 next{moved.x, moved.y + std::sin(flutterTimer) * flutterHeight * dt};
    gameObject()->SetPosition(next);
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
        if (heading.x > 0.0f && sr->flipX) sr->flipX = false;
        else if (heading.x < 0.0f && !sr->flipX) sr->flipX = true;
    }
    if (Vec2::Distance(next, targetPosition) < changeTargetDistance) PickNewTarget();
}
