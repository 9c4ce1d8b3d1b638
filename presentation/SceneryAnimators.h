#pragma once
// Small self-contained animators for scenery and props: endless spins,
// looping tweens, a pop-in and pop-out, props that react to the pointer, a
// pointer parallax for layered sprites, a camera that mirrors the main one,
// and a water reflection that stretches with the fishing camera's zoom. They
// run on game time, so they all stand still while the game is paused.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/physics/WorldPointer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
}  // namespace engine
class CameraController;

// Turns a lighthouse's beam about its own centre.
class LightHouseSpin : public engine::Behaviour {
public:
    float rotationSpeed = 90.0f;  // degrees per second
    void Update() override;
};

// A fan or windmill; each starts at a random angle so a row of them is out of step.
class RotatingFan : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pivotTransform;  // none: the own object
    float rotationSpeed = 100.0f;
    void Start() override;
    void Update() override;

private:
    engine::GameObject* Pivot() const;
};

// The looping tweens pause while disabled and carry on when enabled again.
class LoopingTween : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_target;  // none: the own object
    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::GameObject* Target() const;
    engine::Tween tween_;
};

// To a local position and back, forever.
class MoveTween : public LoopingTween {
public:
    engine::Vec2 m_moveTarget{};
    float m_moveDuration = 1.0f;
    void Start() override;
};

// To an angle, over and over from the start: 360 is an endless even turn.
class RotateTween : public LoopingTween {
public:
    float m_rotationTarget = 0.0f;  // degrees about z
    float m_rotationDuration = 1.0f;
    void Start() override;
};

// To a local scale and back, forever.
class ScaleTween : public LoopingTween {
public:
    engine::Vec2 m_scaleTarget{1.0f, 1.0f};
    float m_scaleDuration = 1.0f;
    void Start() override;
};

class ScalePop : public engine::Behaviour {
public:
    float overshootScale = 1.3f;
    float targetScale = 1.0f;
    float popInDuration = 0.15f;
    float settleDuration = 0.2f;
    engine::Ease popEase = engine::Ease::OutQuad;
    engine::Ease settleEase = engine::Ease::OutBounce;
    bool startHidden = true;
    engine::Vec2 _originalScale{1.0f, 1.0f};

    void Pop();
    void PopOut();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void StopAnimator();
    engine::Ref<engine::Animator> animator_;
    engine::Sequence popSequence_;
};

// Grows on hover with a wiggle, squashes when pressed, settles when left.
// Needs a collider on the same object to hear the pointer.
class ReactiveProp : public engine::Behaviour, public engine::WorldPointerHandler {
public:
    float hoverScaleFactor = 1.1f;
    float wiggleStrength = 15.0f;  // degrees
    float animDuration = 0.2f;
    engine::Vec2 _originalScale{1.0f, 1.0f};
    float _originalRotation = 0.0f;

    void AnimateEntrance(float delay);

    void Awake() override;
    void OnDisable() override;
    void OnPointerEnter(const engine::WorldPointerEvent&) override;
    void OnPointerExit(const engine::WorldPointerEvent&) override;
    void OnPointerDown(const engine::WorldPointerEvent&) override;
    void OnPointerUp(const engine::WorldPointerEvent&) override;

private:
    void KillTweens();
};

// A layer that drifts against the pointer, at most half of parallaxAmount each way.
class SpriteParallax : public engine::Behaviour {
public:
    float parallaxAmount = 0.5f;
    float smoothTime = 5.0f;
    engine::Vec2 _startPos{};
    engine::Vec2 _targetPos{};
    void Start() override;
    void Update() override;
};

// A second camera (the water's) that follows the main camera's position and zoom.
class MatchMainCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> thisWaterCamera;
    void Start() override;
    void LateUpdate() override;
};

// Stretches a reflection taller as the fishing camera zooms in.
class ReflectionUpdater : public engine::Behaviour {
public:
    engine::Vec2 startScale{1.0f, 1.0f};
    float scaleMultiplier = 8.0f;
    engine::Ref<CameraController> cameraController;
    void Start() override;
    void Update() override;
};
