#pragma once
// A critter that rests, then walks in a straight line to a point inside its
// roaming rectangle. It animates through its object's animator (bool
// "isMoving") or, without one, with a procedural waddle and idle wobble. The
// ghost preset floats instead: it fades in, drifts between points while
// fading, and bobs on smooth noise.
#include <cstdint>

#include "presentation/RoamingCritter.h"

namespace engine {
class Animator;
}

class LandCritter : public RoamingCritter {
public:
    enum class WalkPreset : std::uint8_t { Duck = 0, Crab = 1, Turtle = 2, Ghost = 3, Custom = 4 };

    WalkPreset preset = WalkPreset::Duck;
    bool useAnimator = true;
    engine::Ref<engine::Animator> animator;
    float moveDistance = 2.0f;
    float moveSpeed = 1.0f;
    float minIdleTime = 1.0f;
    float maxIdleTime = 3.0f;
    float startDelay = 0.0f;
    float walkRotation = 8.0f;
    float walkRotationSpeed = 0.12f;
    float idleBobAmount = 0.03f;
    float idleBobSpeed = 1.5f;
    float idleScalePulse = 0.03f;

    bool IsGhost() const { return _isGhost; }
    bool IsWalking() const { return _moveTween.IsActive(); }
    bool IsWaddling() const { return _walkAnimSequence.IsActive(); }
    bool IsIdleWobbling() const { return _idleAnimSequence.IsActive(); }
    bool IsDrifting() const { return _ghostSequence.IsActive(); }
    bool IsWaitingToMove() const { return scheduled_.IsActive(); }

    void Update() override;

protected:
    void FetchComponents() override;
    void ApplyPreset() override;
    void StartMovement() override;
    void StopMovement() override;

private:
    void IdleThenMove();
    void OnMoveComplete();
    void StartWalkAnim();
    void StopWalkAnim();
    // delay: seconds before the wobble starts (the return to upright after a walk).
    void StartIdleAnim(float delay = 0.0f);
    void StopIdleAnim();
    void StartGhostLoop();
    void GhostDrift();
    void ScheduleIdleThenMove(float seconds);
    // Where a walk or drift of length L in a picked direction ends, mirroring the picture toward it.
    engine::Vec2 NextTarget();

    engine::Tween _moveTween;
    engine::Sequence _walkAnimSequence;
    engine::Tween _idleAnimSequence;
    engine::Sequence _ghostSequence;
    engine::Tween uprightTween_;
    engine::Tween ghostFadeIn_;
    engine::Tween scheduled_;
    bool _isGhost = false;
    float _ghostBobSeed = 0.0f;
};
