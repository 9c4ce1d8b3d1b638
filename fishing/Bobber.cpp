/*
 * Runs a float from throw to removal as a chain of routines. Start takes the spawn position as the
 * landing tile and begins Flight, which on landing begins the idle Bob and, unless the bobber is
 * visual-only, BiteWait. BiteWait registers the bite and raises onFishBite, while AnimateReelOut
 * ends the chain from outside. Flight and Bob both write the visuals' local position, so the idle
 * swing starts only after landing and is stopped before a stronger one begins.
 */
#include "fishing/Bobber.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerStats.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "fishing/FishingRandom.h"
#include "fishing/NotificationManager.h"
#include "presentation/SoundManager.h"
#include "presentation/VFXPooler.h"

namespace {
constexpr float kVisualOnlyLifetime = 20.0f;
constexpr float kAfterBiteLifetime = 15.0f;
constexpr float kDefaultReactionTime = 0.7f;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

Bobber::Bobber() {
    castCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The arc peaks at half time. The shadow curve mirrors it, smallest while the float is
    // highest.
    arcHeightCurve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
    shadowScaleCurve = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, -4.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 4.0f, 0.0f}});
}

void Bobber::SetAsVisualOnly() {
    isVisualOnly_ = true;
    engine::Object::Destroy(gameObject(), kVisualOnlyLifetime);
}

void Bobber::Start() {
    if (!bobberVisuals || !shadowVisuals) {
        engine::Log::Error("Bobber visuals or shadow visuals are not assigned!");
        return;
    }
    // The object must already stand on its landing tile when Start runs. With the default offset
    // it is then moved five units down and flies back up to the tile.
    endPosition = gameObject()->Position();
    gameObject()->SetPosition(endPosition + castStartOffset);
    initialShadowScale = shadowVisuals->LocalScale();
    StartRoutine(Flight());
}

engine::Routine Bobber::Flight() {
    engine::GameObject* self = gameObject();
    engine::Vec2 start = self->Position();
    float elapsed = 0.0f;
    bobberVisuals->SetLocalPosition({});
    bobberVisuals->SetLocalRotation(0.0f);
    shadowVisuals->SetLocalScale(initialShadowScale * shadowScaleCurve.Evaluate(0.0f));
    while (elapsed < castDuration) {
        co_await engine::NextFrame();
        float dt = engine::Time::DeltaTime();
        elapsed += dt;
        float t = castDuration > 0.0f ? std::clamp(elapsed / castDuration, 0.0f, 1.0f) : 1.0f;
        float p = std::clamp(castCurve.Evaluate(t), 0.0f, 1.0f);
        // The object follows the straight line by the eased p, while the arc height, by the plain
        // t, goes only into the visuals' local offset.
        self->SetPosition(start + (endPosition - start) * p);
        if (engine::GameObject* visuals = bobberVisuals.Get()) {
            visuals->SetLocalPosition({0.0f, arcHeightCurve.Evaluate(t) * arcMaxHeight});
            visuals->SetLocalRotation(visuals->LocalRotation() + rotationSpeed * dt);
        }
        if (engine::GameObject* shadow = shadowVisuals.Get()) {
            float s = std::clamp(shadowScaleCurve.Evaluate(t), 0.0f, 1.0f);
            // The shadow runs between a tenth of its size and its full size: s = 0 gives 0.1, s =
            // 0.5 gives 0.55 and s = 1 gives 1.
            shadow->SetLocalScale(initialShadowScale * 0.1f + (initialShadowScale - initialShadowScale * 0.1f) * s);
        }
    }
    co_await engine::NextFrame();
    // Sets the exact resting pose, because the last step leaves a spin angle that depends on frame
    // times.
    self->SetPosition(endPosition);
    if (engine::GameObject* visuals = bobberVisuals.Get()) {
        visuals->SetLocalPosition({});
        visuals->SetLocalRotation(0.0f);
    }
    if (engine::GameObject* shadow = shadowVisuals.Get()) shadow->SetLocalScale(initialShadowScale);
    landed_ = true;
    if (VFXPooler* vfx = VFXPooler::Instance()) vfx->PlayEffect("WaterRipple", self->Position());
    idleBobbing_ = StartRoutine(Bob(1.0f, 1.0f));
    if (!isVisualOnly_) biteWait_ = StartRoutine(BiteWait());
}

engine::Routine Bobber::Bob(float heightFactor, float speedFactor) {
    engine::Vec2 centre = bobberVisuals ? bobberVisuals->LocalPosition() : engine::Vec2{};
    while (true) {
        if (engine::GameObject* visuals = bobberVisuals.Get()) {
            // The phase comes from the global clock, so bobbers with equal settings swing in step.
            // With the default fields the idle swing is 0.1 high at 1.5 cycles a second, and
            // factors of 3 make it 0.3 at 4.5.
            float phase = kTwoPi * bobSpeed * speedFactor * static_cast<float>(engine::Time::TimeSinceStart());
            visuals->SetLocalPosition(centre + engine::Vec2{0.0f, bobHeight * heightFactor * std::sin(phase)});
        }
        co_await engine::NextFrame();
    }
}

engine::Routine Bobber::BiteWait() {
    SoundManager::PlaySound("bobberThrowInWater");
    PlayerStats* stats = PlayerStats::Instance();
    float wait = FishingRandom::Range(1.0f, 2.0f) - (stats ? stats->FasterCatchingBonus() : 0.0f);
    // A large bonus can push the wait below zero: a roll of 1.2 less a bonus of 1.5 gives -0.3,
    // which becomes 0.1 s.
    co_await engine::WaitSeconds(std::max(wait, 0.1f));
    // A reel-out that begins during the flight finds no wait to stop yet. The wait still starts on
    // landing, and this test ends it without a bite.
    if (isBiteRegistered_ || isReelingOut_) co_return;
    isBiteRegistered_ = true;
    StopRoutine(idleBobbing_);
    StartRoutine(Bob(3.0f, 3.0f));
    if (NotificationManager* notes = NotificationManager::Instance())
        notes->ShowNotification(engine::Locale::GetString("Skills", "#ui.notif.bite"),
                                gameObject()->Position() + engine::Vec2{0.0f, 0.5f}, {0, 1, 0, 1});
    SoundManager::PlaySound("bite");
    // Counted from the bite, so without player stats the bobber goes 15.7 s later unless it is
    // reeled out first.
    engine::Object::Destroy(gameObject(), (stats ? stats->ReactionTime() : kDefaultReactionTime) + kAfterBiteLifetime);
    onFishBite.Invoke();
}

// Changes the movement only: no bite is registered and onFishBite is not raised.
void Bobber::TriggerVisualBite() {
    StopRoutine(idleBobbing_);
    StartRoutine(Bob(3.0f, 3.0f));
}

void Bobber::AnimateReelOut(engine::Vec2 targetCenterPos, float duration) {
    if (isReelingOut_) return;
    isReelingOut_ = true;
    StopRoutine(idleBobbing_);
    // A bite still pending would start a second minigame for a cast that is over.
    StopRoutine(biteWait_);
    engine::GameObject* self = gameObject();
    engine::Tweens::Move(self, targetCenterPos, duration).SetEase(engine::Ease::InOutQuad).SetLink(Handle());
    for (const engine::Ref<engine::GameObject>& part : {bobberVisuals, shadowVisuals})
        if (engine::GameObject* go = part.Get())
            engine::Tweens::Scale(go, go->LocalScale() * 0.5f, duration).SetEase(engine::Ease::InOutQuad).SetLink(Handle());
    for (const engine::Ref<engine::SpriteRenderer>& ref : fadeRenderers) {
        // The two lambdas run long after this loop, so each holds its own ref and tests it at
        // every step, as the sprite may be gone by then.
        engine::Ref<engine::SpriteRenderer> sprite = ref;
        if (!sprite) continue;
        engine::Tweens::To([sprite] { return sprite ? sprite->color.a : 0.0f; },
                           [sprite](float a) { if (sprite) sprite->color.a = a; }, 0.0f, duration)
            .SetEase(engine::Ease::InOutQuad)
            .SetLink(sprite.Handle());
    }
    // The extra 0.1 s lets the tweens reach their end before the object goes.
    engine::Object::Destroy(self, duration + 0.1f);
}

void Bobber::ClearExtraFloats() {
    for (const engine::Ref<engine::GameObject>& marker : extraFloats)
        if (engine::GameObject* go = marker.Get()) engine::Object::Destroy(go);
    extraFloats.clear();
}

// Callers check the template and the root first. A failed instantiation adds nothing to the list.
void Bobber::AddExtraFloat(engine::Vec2 localOffset) {
    engine::GameObject* marker = engine::Instantiate(extraFloatTemplate, extraFloatRoot.Get());
    if (!marker) return;
    marker->SetLocalPosition(localOffset);
    if (auto* sprite = marker->GetComponentInChildren<engine::SpriteRenderer>()) sprite->color.a = 0.95f;
    extraFloats.emplace_back(marker);
}

// Replaces the markers rather than adding to them: 2 gives a pair at -0.15 and 0.15, and zero or
// less leaves none.
void Bobber::SetExtraFloatCount(int count) {
    ClearExtraFloats();
    if (!extraFloatTemplate || !extraFloatRoot) return;
    for (int i = 0; i < count; ++i) AddExtraFloat({i == 0 ? -0.15f : 0.15f, 0.0f});
}

void Bobber::SetExtraFloatOffsets(const std::vector<engine::Vec2>& localOffsets) {
    // Old markers go even when the template or root is unset and no new ones can be made.
    ClearExtraFloats();
    if (!extraFloatTemplate || !extraFloatRoot) return;
    for (engine::Vec2 offset : localOffsets) AddExtraFloat(offset);
}
