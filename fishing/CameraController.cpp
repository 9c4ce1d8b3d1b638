/*
 * Moves and sizes one orthographic camera around a rest view recorded in Awake, to which the reset
 * methods return. Position has two drivers, a move tween or a tracked target followed in
 * LateUpdate, and StopMoves ends both before a pan or zoom begins. Size has its own tween, so a
 * pan can leave a running zoom alone. Screen effects are written straight into the shared overlay
 * fields, and the three settings gate them, the shake and the zoom-in.
 */
#include "fishing/CameraController.h"

#include <algorithm>

#include "engine/anim/SmoothDamp.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

void CameraController::Awake() {
    instance_ = engine::Ref<CameraController>(this);
    if (!cam) {
        engine::Camera* found = gameObject()->GetComponent<engine::Camera>();
        // An assigned camera wins, then one on this object, then the main camera.
        cam = engine::Ref<engine::Camera>(found ? found : engine::Camera::Main());
    }
    if (engine::Camera* c = Cam()) {
        initialPosition = c->gameObject()->Position();
        initialSize = c->orthographicSize;
    }
    enableScreenShake = engine::Prefs::GetInt("Setting_Shake", 1) == 1;
    enableVisualEffects = engine::Prefs::GetInt("Setting_VFX", 1) == 1;
    enableCameraZoom = engine::Prefs::GetInt("Setting_Zoom", 1) == 1;
    if (postProcessVolume) {
        initialVignetteIntensity = postProcessVolume->vignetteIntensity;
        initialChromaticIntensity = postProcessVolume->chromaticAberration;
    }
}

void CameraController::OnDestroy() {
    moveTween_.Kill();
    sizeTween_.Kill();
    // Shakes are found by their shared id, as no handle is kept for them.
    engine::Tweens::Kill(ShakeTweenId);
    if (postProcessVolume) {
        // Pulses write through raw pointers to these fields and carry the field address as their
        // target, so they are ended by that address.
        engine::Tweens::Kill(&postProcessVolume->vignetteIntensity);
        engine::Tweens::Kill(&postProcessVolume->chromaticAberration);
    }
}

engine::Camera* CameraController::Cam() const { return cam.Get(); }

float CameraController::CurrentSize() const {
    engine::Camera* c = Cam();
    return c ? c->orthographicSize : initialSize;
}

engine::Vec2 CameraController::CurrentPosition() const {
    engine::Camera* c = Cam();
    return c ? c->gameObject()->Position() : initialPosition;
}

void CameraController::StopMoves(bool sizeToo) {
    // LateUpdate would keep pulling the camera to the tracked target and work against a new move
    // tween.
    trackingTarget.Reset();
    moveTween_.Kill();
    if (sizeToo) sizeTween_.Kill();
}

void CameraController::MoveTo(engine::Vec2 target, float duration) {
    engine::Camera* c = Cam();
    if (!c) return;
    // The handle is overwritten, so callers run StopMoves first; otherwise an earlier move could
    // no longer be killed.
    moveTween_ = engine::Tweens::Move(c->gameObject(), target, duration).SetEase(engine::Ease::OutCubic);
}

void CameraController::SizeTo(float size, float duration) {
    engine::Ref<engine::Camera> ref = cam;
    if (!ref) return;
    sizeTween_ = engine::Tweens::To([ref] { return ref ? ref->orthographicSize : 0.0f; },
                                    [ref](float v) { if (engine::Camera* c = ref.Get()) c->orthographicSize = v; },
                                    size, duration)
                     .SetEase(engine::Ease::OutCubic)
                     .SetLink(ref.Handle());
}

void CameraController::PanTowards(engine::Vec2 t) {
    StopMoves(false);
    engine::Vec2 o = initialPosition;
    // Goes only a small share of the way: from a rest position of (0, 0) and a target at (10, 5),
    // a factor of 0.04 gives (0.4, 0.2).
    MoveTo({o.x + panFactor * (t.x - o.x), o.y + panFactor * (t.y - o.y)}, panDuration);
}

void CameraController::ResetPan() {
    StopMoves(false);
    MoveTo(initialPosition, panDuration);
}

void CameraController::ZoomToTarget(engine::Vec2 t) {
    StopMoves(true);
    MoveTo(t, zoomDuration);
    // With zoom switched off the camera still moves to the target but keeps its size.
    if (enableCameraZoom) SizeTo(zoomInSize, zoomDuration);
}

void CameraController::ResetZoom() {
    StopMoves(true);
    MoveTo(initialPosition, zoomDuration);
    // Not gated by the zoom setting, so the rest size comes back in either case.
    SizeTo(initialSize, zoomDuration);
    if (postProcessVolume) {
        postProcessVolume->vignetteIntensity = initialVignetteIntensity;
        postProcessVolume->chromaticAberration = initialChromaticIntensity;
    }
}

void CameraController::StartTrackingAndZoom(engine::GameObject* target, float targetZoom) {
    // Sets no move tween: from here on LateUpdate moves the camera until StopMoves clears the
    // target.
    StopMoves(true);
    trackingTarget = engine::Ref<engine::GameObject>(target);
    if (enableCameraZoom) SizeTo(targetZoom, zoomDuration);
}

void CameraController::TriggerShake() {
    engine::Camera* c = Cam();
    if (!enableScreenShake || !c) return;
    engine::Tweens::ShakePosition(c->gameObject(), clickShakeDuration, clickShakeStrength, 10, 90.0f)
        .SetId(ShakeTweenId);
}

void CameraController::IncrementalZoomIn() {
    if (!enableCameraZoom || !Cam()) return;
    float size = CurrentSize();
    if (size <= minZoomSize) return;
    sizeTween_.Kill();
    engine::Ref<engine::Camera> ref = cam;
    // Steps from the size shown now and stops at the floor: with the defaults 5 becomes 4.95, and
    // 2.03 becomes 2 rather than 1.98.
    sizeTween_ = engine::Tweens::To([ref] { return ref ? ref->orthographicSize : 0.0f; },
                                    [ref](float v) { if (engine::Camera* c = ref.Get()) c->orthographicSize = v; },
                                    std::max(minZoomSize, size - incrementalZoomAmount), 0.1f)
                     .SetLink(ref.Handle());
}

// Goes from the value at the call to the peak and back, half of clickShakeDuration each way, so
// 0.1 s and 0.1 s by default. The field must outlive the sequence, which holds only its address.
void CameraController::PulseIntensity(float* field, float peak) {
    float rest = *field;
    float half = clickShakeDuration * 0.5f;
    auto get = [field] { return *field; };
    auto set = [field](float v) { *field = v; };
    engine::Tweens::Sequence()
        .Append(engine::Tweens::To(get, set, peak, half).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::To(get, set, rest, half).SetEase(engine::Ease::OutQuad))
        .SetTarget(field)
        .SetLink(Handle());
}

void CameraController::TriggerVisualPulse() {
    if (!enableVisualEffects || !postProcessVolume) return;
    PulseIntensity(&postProcessVolume->chromaticAberration, clickChromaticPulse);
    PulseIntensity(&postProcessVolume->vignetteIntensity, clickVignettePulse);
}

void CameraController::UpdateTensionVignette(float tension) {
    if (!enableVisualEffects || !postProcessVolume) return;
    // Blends from the rest value to the maximum: with rest 0.2, maximum 0.6 and tension 0.5 the
    // vignette is 0.4. Tension outside 0..1 is clamped.
    postProcessVolume->vignetteIntensity =
        initialVignetteIntensity + std::clamp(tension, 0.0f, 1.0f) * (maxTensionVignette - initialVignetteIntensity);
}

void CameraController::SetZoomEnabled(bool isEnabled) {
    enableCameraZoom = isEnabled;
    if (!isEnabled) {
        sizeTween_.Kill();
        // Switching off eases back to the rest size. Switching on changes nothing until the next
        // zoom.
        SizeTo(initialSize, 0.2f);
    }
}

void CameraController::SetShakeEnabled(bool isEnabled) {
    enableScreenShake = isEnabled;
    if (!isEnabled) engine::Tweens::Kill(ShakeTweenId);
}

void CameraController::SetVFXEnabled(bool isEnabled) {
    enableVisualEffects = isEnabled;
    if (!isEnabled && postProcessVolume) {
        // The pulses have to end before the rest values are written, or their next step would
        // overwrite them.
        engine::Tweens::Kill(&postProcessVolume->vignetteIntensity);
        engine::Tweens::Kill(&postProcessVolume->chromaticAberration);
        postProcessVolume->vignetteIntensity = initialVignetteIntensity;
        postProcessVolume->chromaticAberration = initialChromaticIntensity;
    }
}

void CameraController::LateUpdate() {
    engine::Camera* c = Cam();
    if (!c) return;
    engine::GameObject* go = c->gameObject();
    if (engine::GameObject* target = trackingTarget.Get()) {
        go->SetPosition(engine::SmoothDamp(go->Position(), target->Position(), trackingVelocity, zoomDuration * 0.5f,
                                           engine::Time::DeltaTime()));
    }
    // Snapping comes after tracking, since the smoothed position rarely falls on a whole pixel. At
    // 32 pixels per unit, x = 1.02 is 32.64 pixels, rounds to 33 and becomes 1.03125.
    if (enablePixelSnap && pixelsPerUnit > 0.0f) {
        engine::Vec2 p = go->Position();
        go->SetPosition({engine::RoundHalfToEven(p.x * pixelsPerUnit) / pixelsPerUnit,
                         engine::RoundHalfToEven(p.y * pixelsPerUnit) / pixelsPerUnit});
    }
}
