/*
 * Moves, turns and scales scenery objects, partly by arithmetic on each frame's time and partly by
 * handing tweens to the engine. The looping kinds build an endless tween in Start, then only play
 * or pause it. The popping and pointer-driven kinds record the object's resting scale in Awake and
 * size it from that record, so repeated pops or hovers don't add up. The camera-related ones read
 * another camera's state every frame and apply it to their own object.
 */
#include "presentation/SceneryAnimators.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "fishing/CameraController.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vec2;

namespace {

// About its own z axis, by this frame's share of game time.
void Turn(GameObject* go, float degreesPerSecond) {
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per
    // second over a 0.02 s frame adds 1.8 degrees.
    go->SetLocalRotation(go->LocalRotation() + degreesPerSecond * engine::Time::DeltaTime());
}

}  // namespace

void LightHouseSpin::Update() { Turn(gameObject(), rotationSpeed); }

GameObject* RotatingFan::Pivot() const {
    GameObject* pivot = pivotTransform.Get();
    return pivot ? pivot : gameObject();
}

void RotatingFan::Start() { Pivot()->SetLocalRotation(engine::Random::Range(0.0f, 360.0f)); }

void RotatingFan::Update() { Turn(Pivot(), rotationSpeed); }

GameObject* LoopingTween::Target() const {
    GameObject* target = m_target.Get();
    return target ? target : gameObject();
}

void LoopingTween::OnEnable() { tween_.Play(); }
void LoopingTween::OnDisable() { tween_.Pause(); }

void MoveTween::Start() {
    tween_ = Tweens::LocalMove(Target(), m_moveTarget, m_moveDuration)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

// Restart jumps back to the starting angle after each round, so the turn looks seamless only if
// the object looks the same at both ends.
void RotateTween::Start() {
    tween_ = Tweens::Rotate(Target(), m_rotationTarget, m_rotationDuration)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart);
}

void ScaleTween::Start() {
    tween_ = Tweens::Scale(Target(), m_scaleTarget, m_scaleDuration)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

// The scale has to be read here, before Start may set it to zero; otherwise Pop would have nothing
// to grow back to.
void ScalePop::Awake() {
    _originalScale = gameObject()->LocalScale();
    animator_ = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
}

void ScalePop::Start() {
    if (startHidden) gameObject()->SetLocalScale({0.0f, 0.0f});
}

// An animator left running could write the scale as well and fight the tween. Nothing in this
// class switches it back on.
void ScalePop::StopAnimator() {
    if (engine::Animator* a = animator_.Get()) a->SetEnabled(false);
}

void ScalePop::Pop() {
    engine::Log::Info(engine::Format("[ScalePop] Pop() called on {0}, originalScale={1}", gameObject()->Name(),
                                     engine::Format("({0:F2}, {1:F2}, 1.00)", _originalScale.x, _originalScale.y)));
    StopAnimator();
    // Killing the running sequence first lets Pop be called again in mid-animation. With the
    // default factors and a resting scale of 2, the object grows from 0 to 2.6 and settles at 2.
    popSequence_.Kill();
    gameObject()->SetLocalScale({0.0f, 0.0f});
    popSequence_ = Tweens::Sequence();
    popSequence_.Append(Tweens::Scale(gameObject(), _originalScale * overshootScale, popInDuration).SetEase(popEase))
        .Append(Tweens::Scale(gameObject(), _originalScale * targetScale, settleDuration).SetEase(settleEase));
}

void ScalePop::PopOut() {
    StopAnimator();
    popSequence_.Kill();
    popSequence_ = Tweens::Sequence();
    popSequence_.Append(Tweens::Scale(gameObject(), Vec2{0.0f, 0.0f}, 0.2f).SetEase(Ease::InBack));
}

// An object switched off in mid-pop, or after PopOut, gets its resting scale back instead of
// staying shrunken.
void ScalePop::OnDisable() {
    popSequence_.Kill();
    gameObject()->SetLocalScale(_originalScale);
}

void ReactiveProp::Awake() {
    _originalScale = gameObject()->LocalScale();
    _originalRotation = gameObject()->LocalRotation();
}

void ReactiveProp::KillTweens() { Tweens::Kill(gameObject()); }

void ReactiveProp::OnDisable() { KillTweens(); }

void ReactiveProp::OnPointerEnter(const engine::WorldPointerEvent&) {
    KillTweens();
    GameObject* go = gameObject();
    Tweens::Scale(go, _originalScale * hoverScaleFactor, animDuration).SetEase(Ease::OutBack);
    Tweens::ShakeRotation(go, animDuration, wiggleStrength, 10, 90.0f, /*fadeOut=*/false);
}

// Killing the tweens can stop the wiggle at an odd angle, so the rotation is brought back along
// with the scale.
void ReactiveProp::OnPointerExit(const engine::WorldPointerEvent&) {
    KillTweens();
    GameObject* go = gameObject();
    Tweens::Scale(go, _originalScale, animDuration).SetEase(Ease::OutQuad);
    Tweens::Rotate(go, _originalRotation, animDuration);
}

void ReactiveProp::OnPointerDown(const engine::WorldPointerEvent&) {
    KillTweens();
    Tweens::Scale(gameObject(), _originalScale * 0.9f, 0.1f).SetEase(Ease::OutQuad);
}

void ReactiveProp::OnPointerUp(const engine::WorldPointerEvent&) {
    Tweens::Scale(gameObject(), _originalScale * hoverScaleFactor, 0.2f).SetEase(Ease::OutBack);
}

void ReactiveProp::AnimateEntrance(float delay) {
    gameObject()->SetLocalScale({0.0f, 0.0f});
    Tweens::Scale(gameObject(), _originalScale, 0.5f).SetEase(Ease::OutBack).SetDelay(delay);
}

void SpriteParallax::Start() {
    _startPos = gameObject()->Position();
    _targetPos = _startPos;
}

void SpriteParallax::Update() {
    float w = static_cast<float>(std::max(engine::Screen::Width(), 1));
    float h = static_cast<float>(std::max(engine::Screen::Height(), 1));
    Vec2 pointer = engine::Input::PointerPosition();
    // Pointer pixels run down the screen; the offset's y runs up, like the world's.
    Vec2 o{std::clamp(pointer.x / w - 0.5f, -0.5f, 0.5f), std::clamp((h - pointer.y) / h - 0.5f, -0.5f, 0.5f)};
    // With the pointer at the right edge o.x is 0.5, so a parallaxAmount of 0.5 aims the layer
    // 0.25 units to the left.
    _targetPos = {_startPos.x - o.x * parallaxAmount, _startPos.y - o.y * parallaxAmount};
    // The clamp keeps a long frame from overshooting: at smoothTime 5, a 0.02 s frame covers a
    // tenth of the remaining way, and 0.2 s or more lands on the target.
    float k = std::clamp(engine::Time::DeltaTime() * smoothTime, 0.0f, 1.0f);
    gameObject()->SetPosition(Vec2::Lerp(gameObject()->Position(), _targetPos, k));
}

void MatchMainCamera::Start() {
    thisWaterCamera = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
}

void MatchMainCamera::LateUpdate() {
    engine::Camera* main = mainCamera.Get();
    if (!main) {
        engine::Log::Error("Main Camera is not assigned to MatchMainCamera script!");
        return;
    }
    gameObject()->SetPosition(main->gameObject()->Position());
    // Every camera here is orthographic.
    if (engine::Camera* own = thisWaterCamera.Get()) own->orthographicSize = main->orthographicSize;
}

void ReflectionUpdater::Start() {
    cameraController = engine::Ref<CameraController>(CameraController::Instance());
    startScale = gameObject()->LocalScale();
}

// A camera size of 5 is neutral: at 4 the height gains 0.2 * scaleMultiplier, which is 1.6 with
// the default 8. The width keeps its starting value.
void ReflectionUpdater::Update() {
    CameraController* controller = cameraController.Get();
    if (!controller) return;
    float size = controller->CurrentSize();
    gameObject()->SetLocalScale({startScale.x, startScale.y + (1.0f - size / 5.0f) * scaleMultiplier});
}
