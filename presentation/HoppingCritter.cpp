/*
 * Moves a critter through a loop of delays and tween sequences. StartMovement sets a delayed call
 * that starts a series of hops; the completed series restores the scale and sets the next delay,
 * so the loop feeds itself until StopMovement kills its parts and puts the scale back.
 */
#include "presentation/HoppingCritter.h"

#include <cstddef>
#include <iterator>

#include "engine/app/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;
using engine::Vec2;

namespace {
struct HopTuning {
    float hopDistance, hopDuration, squashAmount, stretchAmount, minIdleTime, maxIdleTime, pauseBetweenHops;
};
// Frog, Bunny, Penguin, in the order of HopPreset.
constexpr HopTuning kPresets[] = {
    {1.0f, 0.3f, 0.2f, 0.15f, 2.0f, 5.0f, 0.15f},
    {1.1f, 0.35f, 0.15f, 0.2f, 3.0f, 6.0f, 0.2f},
    {0.25f, 0.55f, 0.06f, 0.04f, 3.0f, 7.0f, 0.35f},
};
}  // namespace

void HoppingCritter::ApplyPreset() {
    // Custom (and anything past the named presets) keeps the scene object's own values.
    if (static_cast<std::size_t>(preset) >= std::size(kPresets)) return;
    const HopTuning* t = &kPresets[static_cast<int>(preset)];
    hopDistance = t->hopDistance;
    hopDuration = t->hopDuration;
    squashAmount = t->squashAmount;
    stretchAmount = t->stretchAmount;
    minIdleTime = t->minIdleTime;
    maxIdleTime = t->maxIdleTime;
    pauseBetweenHops = t->pauseBetweenHops;
    hopsPerMove = 2;
    moveOnYAxis = true;
    startDelay = 0.0f;
}

void HoppingCritter::StartMovement() {
    // The random extra of up to half of minIdleTime keeps critters that start together from
    // hopping in step; with the frog's 2 s it is 0 to 1 s.
    ScheduleHopping(startDelay + engine::Random::Range(0.0f, minIdleTime * 0.5f));
}

void HoppingCritter::ScheduleHopping(float seconds) {
    // Keeps at most one call pending: a second one would start a new series on top of a running
    // one.
    scheduled_.Kill();
    scheduled_ = Tweens::DelayedCall(seconds, [this] { StartHopping(); }).SetLink(gameObject()->Handle());
}

void HoppingCritter::StopMovement() {
    _hopSequence.Kill();
    // A leap left running would move a hidden critter and, worse, end its
    // stretch after the reset below, so a critter switched on again would
    // stand stretched.
    leapMove_.Kill();
    leapStretch_.Kill();
    scheduled_.Kill();
    hopsInSeries_ = 0;
    gameObject()->SetLocalScale(_originalScale);
}

void HoppingCritter::StartHopping() {
    engine::GameObject* go = gameObject();
    Vec2 turn = PickDirection();
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->flipX = turn.x < 0.0f;
    int n = engine::Random::Range(1, hopsPerMove + 1);
    hopsInSeries_ = n;
    Vec2 s = _originalScale;
    const float D = hopDuration, q = squashAmount, k = stretchAmount;
    _hopSequence = Tweens::Sequence();
    for (int i = 0; i < n; ++i) {
        float length = engine::Random::Range(0.6f * hopDistance, hopDistance);
        _hopSequence.Append(Tweens::Scale(go, Vec2{s.x * (1 + q), s.y * (1 - q)}, 0.25f * D).SetEase(Ease::OutQuad));
        // Direction and target are worked out when the leap begins, so ClampToBounds starts from
        // the place the earlier hops have reached, not from where the series began.
        _hopSequence.AppendCallback([this, length, s, D, k] {
            engine::GameObject* self = gameObject();
            Vec2 d = PickDirection();
            if (engine::SpriteRenderer* sprite = Sprite()) sprite->flipX = d.x < 0.0f;
            Vec2 target = ClampToBounds(self->Position() + d * length);
            leapMove_ = Tweens::Move(self, target, 0.5f * D).SetEase(Ease::OutQuad);
            leapStretch_ = Tweens::Scale(self, Vec2{s.x * (1 - k), s.y * (1 + k)}, 0.5f * D).SetEase(Ease::OutQuad);
        });
        // The leap tweens run outside the sequence, so this wait of the same length holds the
        // landing back until they end. Without the pause a hop takes 0.25 + 0.5 + 0.15 + 0.2 = 1.1
        // times hopDuration, which is 0.33 s for 0.3 s.
        _hopSequence.AppendInterval(0.5f * D);
        _hopSequence.Append(
            Tweens::Scale(go, Vec2{s.x * (1 + q / 2), s.y * (1 - q / 2)}, 0.15f * D).SetEase(Ease::OutQuad));
        _hopSequence.Append(Tweens::Scale(go, s, 0.2f * D).SetEase(Ease::InOutQuad));
        if (i < n - 1) _hopSequence.AppendInterval(pauseBetweenHops);
    }
    _hopSequence.OnComplete([this, s] {
        gameObject()->SetLocalScale(s);
        hopsInSeries_ = 0;
        ScheduleHopping(engine::Random::Range(minIdleTime, maxIdleTime));
    });
}
