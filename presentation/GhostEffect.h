#pragma once
// A ghostly look for any sprite: it fades in, bobs slowly, breathes in a
// gentle pulse and now and then drifts fainter; two exits (a flicker out, a
// rise and fade) end with the object switched off.
#include <functional>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

class GhostEffect : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float visibleAlpha = 0.5f;
    float driftAlpha = 0.25f;
    float fadeInDuration = 1.5f;
    bool enableBob = true;
    float bobSpeed = 0.8f;
    float bobStrength = 0.3f;
    bool enablePulse = true;
    float pulseAmount = 0.1f;
    float pulseDuration = 3.0f;
    bool enableDriftFade = true;
    float driftFadeInterval = 4.0f;
    float driftFadeDuration = 2.0f;
    float _bobSeed = 0.0f;
    engine::Tween _pulseTween;
    engine::Sequence _driftSequence;

    void Vanish(float duration, std::function<void()> onComplete = {});
    void RiseAndFade(float riseDistance, float duration, std::function<void()> onComplete = {});

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartEffects();
    void StartPulse();
    void StartDriftFade();
    void StopEffects();
    engine::Tween Fade(float to, float duration);
    void ExitDone(const std::function<void()>& onComplete);
    engine::Tween fadeIn_;
    engine::Tween exit_;
    bool exitDone_ = false;  // the exit is in its last callback: it must not be killed from there
};
