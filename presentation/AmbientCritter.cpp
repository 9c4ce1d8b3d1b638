/*
 * Alternates a timed rest with a linear walk along x: ScheduleNext waits, IdleThenMove walks, and
 * the end of the walk schedules the next rest. Start begins this chain, and killing both tweens
 * breaks it wherever it stands.
 */
#include "presentation/AmbientCritter.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void AmbientCritter::Start() {
    if (!animator) animator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
    if (!spriteRenderer)
        spriteRenderer = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponent<engine::SpriteRenderer>());
    ScheduleNext(startDelay + engine::Random::Range(minIdleTime, maxIdleTime));
}

void AmbientCritter::ScheduleNext(float seconds) {
    next_ = engine::Tweens::DelayedCall(seconds, [this] { IdleThenMove(); }).SetLink(gameObject()->Handle());
}

void AmbientCritter::IdleThenMove() {
    float side = engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
    float length = engine::Random::Range(0.5f * moveDistance, moveDistance);
    float x = gameObject()->Position().x;
    if (bounds.w > 0.0f) {
        float lo = bounds.x, hi = bounds.x + bounds.w;
        if (x + side * length < lo || x + side * length > hi) {
            // Turns round only if the other side has more room, then cuts the pace to the larger
            // room. In bounds 0 to 10, at x = 9 heading right with length 2, room is 1 and other
            // is 9, so it walks the full 2 to the left.
            float room = side > 0 ? hi - x : x - lo, other = side > 0 ? x - lo : hi - x;
            if (other > room) side = -side;
            length = std::min(length, std::max(room, other));
        }
        length = std::max(length, 0.0f);
    }
    if (engine::Animator* a = animator.Get()) a->SetBool("isMoving", true);
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) sr->flipX = side < 0.0f;
    // A speed of zero or less gives a zero duration instead of a division by zero.
    float duration = moveSpeed > 0.0f ? length / moveSpeed : 0.0f;
    _moveTween = engine::Tweens::MoveX(gameObject(), x + side * length, duration)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this] {
                         if (engine::Animator* a = animator.Get()) a->SetBool("isMoving", false);
                         ScheduleNext(engine::Random::Range(minIdleTime, maxIdleTime));
                     });
}

void AmbientCritter::OnDisable() {
    _moveTween.Kill();
    next_.Kill();
}
