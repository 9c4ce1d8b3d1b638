#pragma once
// The one way to create, kill and find tweens, on the current engine's
// TweenManager. Every creator returns a handle with the same chainable setters
// (see Tween.h):
//
//   Tweens::Move(bobber, target, 0.4f).SetEase(Ease::OutBack);
//   Tweens::Fade(group, 0.0f, 0.25f).SetUpdate(true);
//   Tweens::DelayedCall(2.0f, [] { ... }).SetUpdate(true);
//   Tweens::Kill(bobber);
//
// Object and widget tweens are linked to their object (they die with it) and
// target it for Kill and IsTweening: moves, sizes and scales the GameObject,
// fades of a group the CanvasGroup, colour, alpha and fill the Graphic, shadow
// offsets the Shadow.
#include <functional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class TweenManager;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class Shadow;

class Tweens {
public:
    // Getter/setter tweens.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
    static Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                    engine::Color endValue, float duration);
    // A float from `from` to `to`, handed to onUpdate every step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Punch: out along `punch` and back to the start, `vibrato` swings over the
    // duration; elasticity 0..1 is how far the back swings reach past the start.
    static Tween Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
    static Tween Punch(std::function<float()> getter, std::function<void(float)> setter, float punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    // Shake: about `vibrato` bounces a second within `strength`, settling back on
    // the start; randomness (degrees, 0..180) turns each bounce off the straight line.
    // With fadeOut the bounces shrink towards the end; without it every bounce
    // reaches the full strength and only the last step returns to the start.
    static Tween Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration,
                       Vec2 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween Shake(std::function<float()> getter, std::function<void(float)> setter, float duration,
                       float strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Jump: moves to endValue while hopping numJumps times, jumpPower high (+y).
    static Tween Jump(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                      float jumpPower, int numJumps, float duration);
    static engine::Sequence Sequence();
    // Calls fn after `seconds` of scaled time (SetUpdate(true) for unscaled).
    static Tween DelayedCall(float seconds, std::function<void()> fn);

    // Kill every tween with this target or id; returns how many died.
    static int Kill(const void* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false);
    static int Kill(int id, bool complete = false);
    static bool IsTweening(const void* target);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(const char* id);
    static bool IsTweening(int id);

    // GameObjects. Move* is world position, LocalMove* local; Rotate and the
    // rotation punch and shake are local degrees, tweened as numbers (no shortest path).
    static Tween Move(GameObject* go, Vec2 endWorld, float duration);
    static Tween MoveX(GameObject* go, float endWorldX, float duration);
    static Tween MoveY(GameObject* go, float endWorldY, float duration);
    static Tween LocalMove(GameObject* go, Vec2 endLocal, float duration);
    static Tween LocalMoveX(GameObject* go, float endLocalX, float duration);
    static Tween LocalMoveY(GameObject* go, float endLocalY, float duration);
    static Tween Scale(GameObject* go, float endScale, float duration);
    static Tween Scale(GameObject* go, Vec2 endScale, float duration);
    static Tween Rotate(GameObject* go, float endDegrees, float duration);
    static Tween Jump(GameObject* go, Vec2 endWorld, float jumpPower, int numJumps, float duration);
    static Tween PunchPosition(GameObject* go, Vec2 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(GameObject* go, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchScale(GameObject* go, float punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchRotation(GameObject* go, float punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween ShakePosition(GameObject* go, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f);
    static Tween ShakePosition(GameObject* go, float duration, Vec2 strength, int vibrato = 10,
                               float randomness = 90.0f);
    static Tween ShakeScale(GameObject* go, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f);
    static Tween ShakeScale(GameObject* go, float duration, Vec2 strength, int vibrato = 10,
                            float randomness = 90.0f);
    static Tween ShakeRotation(GameObject* go, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // Widgets (engine/ui/WidgetTweens.cpp).
    static Tween AnchorMove(RectTransform* rt, Vec2 to, float duration);
    static Tween AnchorMoveY(RectTransform* rt, float to, float duration);
    static Tween SizeDelta(RectTransform* rt, Vec2 to, float duration);
    static Tween Scale(RectTransform* rt, float to, float duration);
    static Tween Scale(RectTransform* rt, Vec2 to, float duration);
    static Tween Fade(CanvasGroup* group, float to, float duration);
    static Tween Fade(Graphic* graphic, float to, float duration);
    static Tween Color(Graphic* graphic, engine::Color to, float duration);
    static Tween Fill(Image* image, float to, float duration);
    static Tween ShadowOffset(Shadow* shadow, Vec2 to, float duration);

private:
    static TweenManager& Manager();
};

}  // namespace engine
