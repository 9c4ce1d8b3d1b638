#include "presentation/LandCritter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/math/Noise.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;
using engine::Vec2;

namespace {
constexpr float kPi = 3.14159265358979f;

struct WalkTuning {
    float moveDistance, moveSpeed;
    int moveOnYAxis;  // -1 keeps the scene object's value
    float minIdleTime, maxIdleTime, walkRotation, walkRotationSpeed, idleBobAmount, idleBobSpeed, idleScalePulse;
    bool ghost;
};
// Duck, Crab, Turtle, Ghost, in the order of WalkPreset.
constexpr WalkTuning kPresets[] = {
    {2.0f, 1.0f, 1, 1.5f, 4.0f, 10.0f, 0.12f, 0.03f, 1.5f, 0.03f, false},
    {1.5f, 1.8f, -1, 1.0f, 3.0f, 4.0f, 0.06f, 0.01f, 1.0f, 0.02f, false},
    {1.0f, 0.3f, 1, 3.0f, 7.0f, 3.0f, 0.2f, 0.01f, 2.0f, 0.015f, false},
    {2.5f, 0.4f, 1, 2.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true},
};
}  // namespace

void LandCritter::FetchComponents() {
    if (useAnimator && !animator) animator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
}

void LandCritter::ApplyPreset() {
    // Custom (and anything past the named presets) keeps the scene object's own values.
    if (static_cast<std::size_t>(preset) >= std::size(kPresets)) return;
    const WalkTuning* t = &kPresets[static_cast<int>(preset)];
    moveDistance = t->moveDistance;
    moveSpeed = t->moveSpeed;
    if (t->moveOnYAxis >= 0) moveOnYAxis = t->moveOnYAxis != 0;
    minIdleTime = t->minIdleTime;
    maxIdleTime = t->maxIdleTime;
    walkRotation = t->walkRotation;
    walkRotationSpeed = t->walkRotationSpeed;
    idleBobAmount = t->idleBobAmount;
    idleBobSpeed = t->idleBobSpeed;
    idleScalePulse = t->idleScalePulse;
    startDelay = 0.0f;
    if (t->ghost) _isGhost = true;
}

void LandCritter::StartMovement() {
    if (_isGhost) {
        _ghostBobSeed = engine::Random::Range(0.0f, 100.0f);
        StartGhostLoop();
        return;
    }
    if (!useAnimator) StartIdleAnim();
    ScheduleIdleThenMove(startDelay + engine::Random::Range(0.0f, minIdleTime * 0.5f));
}

void LandCritter::StopMovement() {
    _moveTween.Kill();
    _ghostSequence.Kill();
    ghostFadeIn_.Kill();
    uprightTween_.Kill();
    StopWalkAnim();
    StopIdleAnim();
    scheduled_.Kill();
    gameObject()->SetLocalScale(_originalScale);
    gameObject()->SetLocalRotation(0.0f);
}

void LandCritter::ScheduleIdleThenMove(float seconds) {
    scheduled_.Kill();
    scheduled_ = Tweens::DelayedCall(seconds, [this] { IdleThenMove(); }).SetLink(gameObject()->Handle());
}

Vec2 LandCritter::NextTarget() {
    float length = engine::Random::Range(0.5f * moveDistance, moveDistance);
    Vec2 d = PickDirection();
    Vec2 here = gameObject()->Position();
    Vec2 target = ClampToBounds(here + d * length);
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->flipX = target.x < here.x;
    return target;
}

void LandCritter::IdleThenMove() {
    if (!useAnimator) {
        StopIdleAnim();
        StartWalkAnim();
    } else if (animator) {
        animator->SetBool("isMoving", true);
    }
    Vec2 target = NextTarget();
    float T = Vec2::Distance(gameObject()->Position(), target) / moveSpeed;
    if (T < 0.1f) {
        OnMoveComplete();
        return;
    }
    _moveTween = Tweens::Move(gameObject(), target, T).SetEase(Ease::Linear).OnComplete([this] { OnMoveComplete(); });
}

void LandCritter::OnMoveComplete() {
    if (!useAnimator) {
        StopWalkAnim();
        uprightTween_ = Tweens::Rotate(gameObject(), 0.0f, walkRotationSpeed).SetEase(Ease::OutQuad);
        // The wobble waits for the return to upright: two tweens on the tilt at once would jerk it.
        StartIdleAnim(walkRotationSpeed);
    } else if (animator) {
        animator->SetBool("isMoving", false);
    }
    ScheduleIdleThenMove(engine::Random::Range(minIdleTime, maxIdleTime));
}

void LandCritter::StartWalkAnim() {
    engine::GameObject* go = gameObject();
    _walkAnimSequence = Tweens::Sequence()
                            .Append(Tweens::Rotate(go, walkRotation, walkRotationSpeed).SetEase(Ease::InOutSine))
                            .Append(Tweens::Rotate(go, -walkRotation, walkRotationSpeed).SetEase(Ease::InOutSine))
                            .SetLoops(-1, engine::LoopType::Yoyo);
}

void LandCritter::StopWalkAnim() {
    _walkAnimSequence.Kill();
    _walkAnimSequence = {};
}

// The idle wobble rocks between +A and -A, P per swing, and from the second
// swing on breathes in step with it (up to 1 + idleScalePulse of the rest
// scale, P each way). One clock drives both, counting up across loops, so the
// rocking never jumps and the critter never rests tilted.
void LandCritter::StartIdleAnim(float delay) {
    const float A = idleBobAmount * 100.0f, P = idleBobSpeed, pulse = idleScalePulse;
    if (P <= 0.0f) return;
    engine::Ref<engine::GameObject> go(gameObject());
    const Vec2 s = _originalScale;
    _idleAnimSequence = Tweens::Float(0.0f, 2.0f * P, 2.0f * P,
                                      [go, A, P, pulse, s](float tau) {
                                          if (!go) return;
                                          if (tau < P) {
                                              go->SetLocalRotation(A * std::sin(0.5f * kPi * tau / P));
                                              return;
                                          }
                                          float phase = kPi * (tau - P) / P;
                                          go->SetLocalRotation(A * std::cos(phase));
                                          go->SetLocalScale(s * (1.0f + pulse * 0.5f * (1.0f - std::cos(phase))));
                                      })
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, engine::LoopType::Incremental)
                            .SetDelay(delay)
                            .SetLink(gameObject()->Handle());
}

void LandCritter::StopIdleAnim() {
    _idleAnimSequence.Kill();
    _idleAnimSequence = {};
    gameObject()->SetLocalScale(_originalScale);
}

void LandCritter::StartGhostLoop() {
    if (engine::SpriteRenderer* sprite = Sprite()) {
        sprite->color = sprite->color.WithAlpha(0.0f);
        engine::Ref<engine::SpriteRenderer> ref = spriteRenderer;
        ghostFadeIn_ = Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                                  [ref](float a) {
                                      if (ref) ref->color = ref->color.WithAlpha(a);
                                  },
                                  0.5f, 1.5f)
                           .SetEase(Ease::InOutSine)
                           .SetLink(sprite->gameObject()->Handle());
    }
    GhostDrift();
}

void LandCritter::GhostDrift() {
    Vec2 target = NextTarget();
    float T = std::max(Vec2::Distance(gameObject()->Position(), target) / moveSpeed, 0.5f);
    _ghostSequence.Kill();
    _ghostSequence = Tweens::Sequence();
    _ghostSequence.Append(Tweens::Move(gameObject(), target, T).SetEase(Ease::InOutSine));
    if (engine::SpriteRenderer* sprite = Sprite()) {
        engine::Ref<engine::SpriteRenderer> ref = spriteRenderer;
        auto alpha = [ref] { return ref ? ref->color.a : 0.0f; };
        auto setAlpha = [ref](float a) {
            if (ref) ref->color = ref->color.WithAlpha(a);
        };
        engine::ObjectHandle link = sprite->gameObject()->Handle();
        _ghostSequence.Join(Tweens::To(alpha, setAlpha, 0.25f, T * 0.5f).SetEase(Ease::InOutSine).SetLink(link));
        _ghostSequence.Append(Tweens::To(alpha, setAlpha, 0.5f, T * 0.5f).SetEase(Ease::InOutSine).SetLink(link));
    }
    _ghostSequence.AppendInterval(engine::Random::Range(minIdleTime, maxIdleTime));
    _ghostSequence.OnComplete([this] { GhostDrift(); });
}

void LandCritter::Update() {
    if (!_isGhost) return;
    float t = static_cast<float>(engine::Time::TimeSinceStart());
    Vec2 p = gameObject()->Position();
    p.y += (engine::PerlinNoise(t * 0.8f, _ghostBobSeed) - 0.5f) * 0.3f * engine::Time::DeltaTime();
    gameObject()->SetPosition(p);
}
