#pragma once
// The one curtain every scene change passes through: it drops over the screen,
// shows a loading text, loads the next scene behind it, activates it and lifts
// again. The first scene of a run starts behind a closed curtain that lifts
// once. While a change runs further requests are dropped (not queued) and the
// pause key is ignored. The curtain moves on unscaled time; the short pause
// after activation runs on game time, so a scene that starts paused keeps the
// curtain down until time runs again.
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class AsyncOperation;
class CanvasGroup;
class RectTransform;
class TypewriterText;
}  // namespace engine

class SceneTransitionManager : public engine::SingleInstance<SceneTransitionManager> {
public:
    // The curtain: anchored to the bottom edge and stretched across, its pivot
    // on the middle of its bottom edge, so its anchored y is its bottom edge.
    engine::Ref<engine::RectTransform> topImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float transitionDuration = 0.7f;
    engine::Ease easeIn = engine::Ease::OutCubic;
    engine::Ease easeOut = engine::Ease::InCubic;
    float overshootAmount = 0.4f;
    float delayBeforeReveal = 0.3f;
    engine::Ref<engine::TypewriterText> messageText;         // optional
    engine::Ref<engine::CanvasGroup> messageCanvasGroup;     // optional

    bool IsTransitioning = false;

    // Dropped silently while a change or the first reveal runs.
    void TransitionToScene(const std::string& sceneName);
    // The curtain's anchored y (0 closed, below 0 lowered, the screen height raised).
    float CurtainPosition() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float Height() const;
    void SetCurtainPosition(float y);
    void SetCurtainHeight(float height);
    engine::Tween MoveCurtain(float to, engine::Ease ease);
    engine::Routine TransitionSequence(std::string sceneName);
    engine::Routine InitialAnimateOut();
    void AnimateOut(float height);

    std::string loadingMessageStyle = "<w=sassy> <drawAnim=Grow>";
    bool isFirstLoad = true;
    float _lastHeight = 0.0f;
    engine::Tween curtainTween_;
};
