#pragma once
// The fishing camera: a slight pan toward the hovered tile, a zoom onto the
// cast and back, shakes, zoom steps and post-processing pulses on reel-in
// clicks, a tension vignette, target tracking for cutscenes and a final snap
// to whole screen pixels. The settings switch shake, effects and zoom.
//
// Keys read once at creation (int, 1 = on, default 1): "Setting_Shake",
// "Setting_VFX", "Setting_Zoom".
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
struct ScreenOverlays;
}  // namespace engine

class CameraController : public engine::Behaviour {
public:
    static CameraController* Instance() { return instance_.Get(); }

    engine::Ref<engine::Camera> cam;  // none: the main camera
    engine::Vec2 initialPosition{};
    float initialSize = 5.0f;
    bool enableScreenShake = true;
    bool enableVisualEffects = true;
    bool enableCameraZoom = true;
    bool enablePixelSnap = true;
    float pixelsPerUnit = 32.0f;
    float panFactor = 0.04f;
    float panDuration = 1.0f;
    float zoomInSize = 3.0f;
    float zoomDuration = 0.5f;
    float clickShakeDuration = 0.2f;
    float clickShakeStrength = 0.2f;
    float incrementalZoomAmount = 0.05f;
    float minZoomSize = 2.0f;
    // The vignette and chromatic aberration; none: pulses and tension do nothing.
    engine::ScreenOverlays* postProcessVolume = nullptr;
    float clickChromaticPulse = 0.5f;
    float clickVignettePulse = 0.45f;
    float maxTensionVignette = 0.6f;
    float initialVignetteIntensity = 0.0f;
    float initialChromaticIntensity = 0.0f;
    engine::Ref<engine::GameObject> trackingTarget;
    engine::Vec2 trackingVelocity{};

    static constexpr const char* ShakeTweenId = "CameraShake";

    void PanTowards(engine::Vec2 targetPosition);
    void ResetPan();
    void ZoomToTarget(engine::Vec2 targetPosition);
    void ResetZoom();
    void StartTrackingAndZoom(engine::GameObject* target, float targetZoom);

    void TriggerShake();
    void IncrementalZoomIn();
    void TriggerVisualPulse();
    void UpdateTensionVignette(float tension);

    void SetZoomEnabled(bool isEnabled);
    void SetShakeEnabled(bool isEnabled);
    void SetVFXEnabled(bool isEnabled);

    float CurrentSize() const;
    engine::Vec2 CurrentPosition() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Camera* Cam() const;
    void StopMoves(bool sizeToo);
    void MoveTo(engine::Vec2 target, float duration);
    void SizeTo(float size, float duration);
    void PulseIntensity(float* field, float peak);

    inline static engine::Ref<CameraController> instance_;
    engine::Tween moveTween_;
    engine::Tween sizeTween_;
};
