#pragma once
// A butterfly fluttering from one random point of its box to the next,
// turning its picture to face where it flies.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class SpriteRenderer;
}

class ButterflyMovement : public engine::Behaviour {
public:
    float moveSpeed = 1.5f;
    float changeTargetDistance = 0.2f;
    float flutterSpeed = 5.0f;
    float flutterHeight = 0.5f;
    engine::Vec2 minBounds{}, maxBounds{};  // world units
    engine::Vec2 targetPosition{};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float flutterTimer = 0.0f;

    void Start() override;
    void Update() override;
    void PickNewTarget();
};
