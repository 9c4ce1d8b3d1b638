/*
 * Runs a sprite's ghost look as alpha tweens plus a small vertical bob in each frame. Start fades
 * the sprite in, and the looping pulse and drift begin once that tween completes. Either exit
 * stops the loops and the fade-in before it builds its own sequence, which ends in ExitDone.
 * Switching the object off also leads to OnDisable, so exitDone_ tells a finished exit from an
 * interrupted one.
 */
#include "presentation/GhostEffect.h"

#include <algorithm>

#include "engine/app/Random.h"
#include "engine/math/Noise.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::Ease;

// The lambdas hold their own Ref rather than this and check it on each call, so a renderer that is
// gone reads as alpha 0 and is not written.
engine::Tween GhostEffect::Fade(float to, float duration) {
    engine::Ref<engine::SpriteRenderer> sr = spriteRenderer;
    return engine::Tweens::To([sr] { return sr ? sr.Get()->color.a : 0.0f; },
                              [sr](float a) {
                                  if (engine::SpriteRenderer* r = sr.Get()) r->color.a = a;
                              },
                              to, duration)
        .SetTarget(this)
        .SetLink(gameObject()->Handle());
}

void GhostEffect::Start() {
    if (!spriteRenderer)
        spriteRenderer = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponent<engine::SpriteRenderer>());
    _bobSeed = engine::Random::Range(0.0f, 100.0f);
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
        sr->color.a = 0.0f;
        fadeIn_ = Fade(visibleAlpha, fadeInDuration).SetEase(Ease::InOutSine).OnComplete([this] { StartEffects(); });
    } else {
        StartEffects();
    }
}

void GhostEffect::StartEffects() {
    if (enablePulse) StartPulse();
    if (enableDriftFade) StartDriftFade();
}

void GhostEffect::StartPulse() {
    if (!spriteRenderer) return;
    // With the defaults the alpha swings between 0.5 and 0.4, 1.5 s each way; max keeps a large
    // pulseAmount from asking for a negative alpha.
    _pulseTween = Fade(std::max(visibleAlpha - pulseAmount, 0.0f), pulseDuration / 2.0f)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

void GhostEffect::StartDriftFade() {
    if (!spriteRenderer) return;
    _driftSequence = engine::Tweens::Sequence();
    _driftSequence.AppendInterval(driftFadeInterval)
        .Append(Fade(driftAlpha, driftFadeDuration / 2.0f).SetEase(Ease::InOutSine))
        .Append(Fade(visibleAlpha, driftFadeDuration / 2.0f).SetEase(Ease::InOutSine))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(gameObject()->Handle());
}

void GhostEffect::StopEffects() {
    _pulseTween.Kill();
    _driftSequence.Kill();
}

void GhostEffect::Vanish(float duration, std::function<void()> onComplete) {
    StopEffects();
    if (!spriteRenderer) return;
    // A fade-in left running would complete in the middle of the exit and start the pulse and
    // drift again.
    fadeIn_.Kill();
    exit_.Kill();
    // Six flicker steps share the first half and the final fade takes the second: a duration of
    // 1.2 s gives six steps of 0.1 s, then 0.6 s.
    float flicker = (duration / 2.0f) / 6.0f;
    engine::Sequence s = engine::Tweens::Sequence();
    for (int i = 0; i < 6; ++i) s.Append(Fade(i % 2 == 0 ? 0.1f : visibleAlpha * 0.8f, flicker).SetEase(Ease::Linear));
    s.Append(Fade(0.0f, duration / 2.0f).SetEase(Ease::InOutSine));
    engine::Ref<GhostEffect> self(this);
    s.SetLink(gameObject()->Handle()).OnComplete([self, onComplete = std::move(onComplete)] {
        if (GhostEffect* g = self.Get()) g->ExitDone(onComplete);
    });
    exitDone_ = false;
    exit_ = s;
}

void GhostEffect::ExitDone(const std::function<void()>& onComplete) {
    // Set before SetActive, which leads to OnDisable: with the flag still false, that would kill
    // the sequence whose callback is running.
    exitDone_ = true;
    gameObject()->SetActive(false);
    if (onComplete) onComplete();
}

void GhostEffect::RiseAndFade(float riseDistance, float duration, std::function<void()> onComplete) {
    StopEffects();
    if (!spriteRenderer) return;
    fadeIn_.Kill();
    exit_.Kill();
    engine::Sequence s = engine::Tweens::Sequence();
    s.Append(engine::Tweens::MoveY(gameObject(), gameObject()->Position().y + riseDistance, duration).SetEase(Ease::InSine))
        .Join(Fade(0.0f, duration).SetEase(Ease::InQuad));
    engine::Ref<GhostEffect> self(this);
    s.SetLink(gameObject()->Handle()).OnComplete([self, onComplete = std::move(onComplete)] {
        if (GhostEffect* g = self.Get()) g->ExitDone(onComplete);
    });
    exitDone_ = false;
    exit_ = s;
}

void GhostEffect::Update() {
    if (!enableBob) return;
    float dt = engine::Time::DeltaTime();
    auto t = static_cast<float>(engine::Time::TimeSinceStart());
    engine::Vec2 p = gameObject()->Position();
    // The noise acts as a speed, not an offset: a sample of 0.75 adds 0.25 * bobStrength to y per
    // second.
    p.y += (engine::PerlinNoise(t * bobSpeed, _bobSeed) - 0.5f) * bobStrength * dt;
    gameObject()->SetPosition(p);
}

void GhostEffect::OnDisable() {
    StopEffects();
    fadeIn_.Kill();
    if (!exitDone_) exit_.Kill();
}
