/*
 * Answers pointer events with scale and rotation tweens that aim at the rest values recorded in
 * Start, not at the current ones, so interrupted moves do not add up. A handler that reacts kills
 * the running tweens before it starts its own, which lets the newest event win.
 */
#include "ui/UIReactiveProp.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"

namespace {
constexpr float kHoverVolume = 0.1f;
constexpr float kClickVolume = 0.2f;
constexpr int kWiggleVibrato = 10;
constexpr float kWiggleRandomness = 90.0f;
constexpr float kEntranceSeconds = 0.5f;
constexpr float kSquashSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.2f;
}  // namespace

void UIReactiveProp::Start() {
    engine::GameObject* go = gameObject();
    if (overridePivot)
        if (engine::RectTransform* rt = engine::RectTransform::Of(go)) {
            // The world position is read before the pivot changes and written back after it, so
            // the element keeps its position under the new pivot.
            engine::Vec2 world = go->Position();
            rt->pivot = targetPivot;
            go->SetPosition(world);
        }
    // Recorded before the entrance, which sets the scale to zero. In the other order the rest
    // scale would be zero, and every later tween would shrink the element to nothing.
    restScale_ = go->LocalScale();
    restRotation_ = go->LocalRotation();
    if (playEntranceOnStart) AnimateEntrance(entranceDelay);
}

void UIReactiveProp::AnimateEntrance(float delay) {
    engine::GameObject* go = gameObject();
    // Zeroed at once rather than when the tween starts, so the element stays unseen through the
    // delay.
    go->SetLocalScale({0.0f, 0.0f});
    engine::Tweens::Scale(go, restScale_, kEntranceSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay)
        .SetUpdate(true);
}

void UIReactiveProp::StopTweens() { engine::Tweens::Kill(gameObject()); }

void UIReactiveProp::OnPointerEnter(engine::PointerEventData&) {
    StopTweens();
    SoundManager::PlaySound("UI_Hover", kHoverVolume);
    engine::GameObject* go = gameObject();
    engine::Tweens::Scale(go, restScale_ * hoverScale, animDuration).SetEase(engine::Ease::OutBack).SetUpdate(true);
    if (wiggleStrength > 0.0f)
        engine::Tweens::ShakeRotation(go, animDuration, wiggleStrength, kWiggleVibrato, kWiggleRandomness,
                                      /*fadeOut=*/false)
            .SetUpdate(true);
}

void UIReactiveProp::OnPointerExit(engine::PointerEventData&) {
    StopTweens();
    engine::GameObject* go = gameObject();
    engine::Tweens::Scale(go, restScale_, animDuration).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    // Killing a wiggle can leave the element tilted, so leaving turns it back as well as shrinking
    // it.
    engine::Tweens::Rotate(go, restRotation_, animDuration).SetUpdate(true);
}

void UIReactiveProp::OnPointerDown(engine::PointerEventData&) {
    if (!enableClickAnimation) return;
    SoundManager::PlaySound("UI_Click", kClickVolume);
    StopTweens();
    engine::Tweens::Scale(gameObject(), restScale_ * clickSquash, kSquashSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true);
}

void UIReactiveProp::OnPointerUp(engine::PointerEventData&) {
    if (!enableClickAnimation) return;
    // The squash may still be running; two scale tweens would fight over the element.
    StopTweens();
    // The release aims at the hover size, not the rest size. With the defaults a rest scale of 1
    // goes to 0.95 on press and 1.1 on release.
    engine::Tweens::Scale(gameObject(), restScale_ * hoverScale, kReleaseSeconds)
        .SetEase(engine::Ease::OutElastic)
        .SetUpdate(true);
}
