#pragma once
// The game's way in: static shortcuts onto the current engine's TweenManager
// (Engine::Instance().Tweens()). Every creator returns a handle with the same
// chainable setters; see Tween.h for the handles and TweenManager.h for what
// each creator does.
//
//   Tweens::Move(bobber, target, 0.4f).SetEase(Ease::OutBack);
//   Tweens::DelayedCall(2.0f, [] { ... }).SetUpdate(true);
//   Tweens::Kill(bobber);
#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class TweenManager;

class Tweens {
public:
    static TweenManager& Manager();

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Tween Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
    static Tween Punch(std::function<float()> getter, std::function<void(float)> setter, float punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration,
                       Vec2 strength, int vibrato = 10, float randomness = 90.0f);
    static Tween Shake(std::function<float()> getter, std::function<void(float)> setter, float duration,
                       float strength, int vibrato = 10, float randomness = 90.0f);
    static Tween Jump(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                      float jumpPower, int numJumps, float duration);
    static engine::Sequence Sequence();
    static Tween DelayedCall(float seconds, std::function<void()> fn);

    static int Kill(const void* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false);
    static int Kill(int id, bool complete = false);
    static bool IsTweening(const void* target);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(const char* id);
    static bool IsTweening(int id);
    static void KillAll(bool complete = false);
    static std::size_t ActiveCount();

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
                               float randomness = 90.0f);
};

}  // namespace engine
