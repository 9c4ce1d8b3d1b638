#pragma once
// A small critter that paces left and right with rests in between. With
// `bounds` set it keeps every pace inside that world rectangle (a pace that
// would leave it turns round or shortens), so it never wanders off its patch.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class AmbientCritter : public engine::Behaviour {
public:
    float moveDistance = 2.0f;
    float moveSpeed = 1.0f;
    float minIdleTime = 1.0f, maxIdleTime = 3.0f;
    float startDelay = 0.0f;
    // Only its x extent is used; empty (w <= 0): no bound.
    engine::Rect bounds{};
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Tween _moveTween;

    void Start() override;
    void OnDisable() override;

private:
    void IdleThenMove();
    void ScheduleNext(float seconds);
    engine::Tween next_;
};
