/*
 * Runs a scene change as one coroutine: lower the curtain, fade a message in, load, wait, fade the
 * message out, lift. IsTransitioning ties the parts together: it turns requests away, tells Update
 * whether it may move the curtain, and clears only when the lifting tween completes. The first
 * scene takes a shorter path from Start through InitialAnimateOut and AnimateOut.
 */
#include "ui/SceneTransitionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"
#include "ui/PauseMenuManager.h"

namespace {

bool Approximately(float a, float b) {
    // The tolerance grows with the values: around 1080 it is about 0.001, so rounding noise does
    // not count as a resize. The tiny floor keeps two zeros equal, since the test is a strict
    // less-than.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace

void SceneTransitionManager::Awake() {
    if (!ClaimInstance(/*persistent=*/true)) return;
    if (engine::RectTransform* curtain = topImage.Get()) curtain->pivot = {0.5f, 0.0f};
}

void SceneTransitionManager::Start() {
    if (!IsRegisteredInstance()) return;
    float h = Height();
    _lastHeight = h;
    // Adds the overshoot to the height the curtain already has: with both at 1000, 0.4 gives 1400.
    // Lowered to -400, the curtain then still reaches the top at 1000.
    if (engine::RectTransform* curtain = topImage.Get()) SetCurtainHeight(curtain->sizeDelta.y + h * overshootAmount);
    if (engine::CanvasGroup* message = messageCanvasGroup.Get()) {
        message->alpha = 0.0f;
        message->interactable = false;
        message->blocksRaycasts = false;
    }
    if (isFirstLoad) {
        isFirstLoad = false;
        SetCurtainPosition(0.0f);
        StartRoutine(InitialAnimateOut());
    }
}

float SceneTransitionManager::Height() const {
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    return rect ? rect->Height() : 0.0f;
}

float SceneTransitionManager::CurtainPosition() const {
    engine::RectTransform* curtain = topImage.Get();
    return curtain ? curtain->AnchoredPosition().y : 0.0f;
}

void SceneTransitionManager::SetCurtainPosition(float y) {
    if (engine::RectTransform* curtain = topImage.Get()) curtain->SetAnchoredPosition({curtain->AnchoredPosition().x, y});
}

void SceneTransitionManager::SetCurtainHeight(float height) {
    if (engine::RectTransform* curtain = topImage.Get()) curtain->sizeDelta.y = height;
}

engine::Tween SceneTransitionManager::MoveCurtain(float to, engine::Ease ease) {
    // The previous tween is stopped first, or both would write the curtain's y. The new one is
    // returned so that callers can attach their completion step.
    curtainTween_.Kill();
    engine::Ref<SceneTransitionManager> self(this);
    curtainTween_ = engine::Tweens::To([self] { return self ? self->CurtainPosition() : 0.0f; },
                                       [self](float y) { if (self) self->SetCurtainPosition(y); }, to,
                                       transitionDuration);
    curtainTween_.SetEase(ease).SetUpdate(true).SetLink(Handle());
    return curtainTween_;
}

void SceneTransitionManager::Update() {
    float h = Height();
    if (Approximately(h, _lastHeight)) return;
    _lastHeight = h;
    if (!topImage) return;
    // During a change only the height follows a resize, because the running tween owns the
    // position. At rest the curtain is parked with its bottom edge on the new top, so it does not
    // hang into a window that grew.
    if (IsTransitioning) {
        SetCurtainHeight(h * (1.0f + overshootAmount));
    } else {
        curtainTween_.Kill();
        SetCurtainPosition(h);
    }
}

void SceneTransitionManager::TransitionToScene(const std::string& sceneName) {
    if (IsTransitioning) return;
    // A scene change is routine: one line, no call stack (a stack belongs to errors).
    engine::Log::Info("[SceneTransition] TransitionToScene('" + sceneName + "') called");
    StartRoutine(TransitionSequence(sceneName));
}

// The name is taken by value because the coroutine reads it after several waits, when the caller's
// string may be gone.
engine::Routine SceneTransitionManager::TransitionSequence(std::string sceneName) {
    IsTransitioning = true;
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = true;
    float h0 = Height();
    if (PauseMenuManager* pause = PauseMenuManager::Instance()) pause->ResumeGame();
    SoundManager::PlaySoundOneShot("Transition_Scene");
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    MoveCurtain(-h0 * overshootAmount, easeIn);
    co_await engine::WaitRealtime(transitionDuration);

    if (engine::CanvasGroup* message = messageCanvasGroup.Get()) {
        if (engine::TypewriterText* text = messageText.Get())
            text->SetText(loadingMessageStyle + engine::Locale::GetString("Skills", "#ui.lodaing.text"));
        engine::Tween fade = engine::Tweens::Fade(message, 1.0f, 0.3f).SetUpdate(true);
        co_await engine::WaitWhile([fade] { return fade.IsActive(); });
    }

    std::shared_ptr<engine::AsyncOperation> load = engine::Engine::Instance().Scenes().LoadSceneAsync(sceneName);
    if (!load->Failed()) {
        // Activation stays off until progress reaches 0.9 and is then allowed, so the switch
        // happens behind the lowered curtain.
        load->SetAllowSceneActivation(false);
        while (load->Progress() < 0.9f) co_await engine::NextFrame();
        load->SetAllowSceneActivation(true);
        // Real time: a pausing dialogue on the new scene must not hold the curtain down.
        co_await engine::WaitRealtime(delayBeforeReveal);
    }

    if (engine::CanvasGroup* message = messageCanvasGroup.Get()) {
        engine::Tween fade = engine::Tweens::Fade(message, 0.0f, 0.2f).SetUpdate(true);
        co_await engine::WaitWhile([fade] { return fade.IsActive(); });
    }

    // A scene that could not load lifts the curtain on the old one: the game goes on.
    SoundManager::PlaySoundOneShot("Transition_Scene");
    engine::Ref<SceneTransitionManager> self(this);
    // Input and the flag are released only once the curtain is up, so a request made during the
    // lift is dropped.
    MoveCurtain(h0, easeOut).OnComplete([self] {
        if (!self) return;
        if (engine::CanvasGroup* group = self->canvasGroup.Get()) group->blocksRaycasts = false;
        self->IsTransitioning = false;
    });
}

engine::Routine SceneTransitionManager::InitialAnimateOut() {
    IsTransitioning = true;
    co_await engine::NextFrame();
    co_await engine::WaitRealtime(0.2);
    // The height is set outright from a fresh reading, not added to, so the overshoot from Start
    // is not counted twice.
    float h = Height();
    _lastHeight = h;
    SetCurtainHeight(h * (1.0f + overshootAmount));
    AnimateOut(h);
}

void SceneTransitionManager::AnimateOut(float height) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = false;
    if (engine::CanvasGroup* message = messageCanvasGroup.Get()) message->alpha = 0.0f;
    engine::Ref<SceneTransitionManager> self(this);
    MoveCurtain(height, easeOut).OnComplete([self] {
        if (self) self->IsTransitioning = false;
    });
}
