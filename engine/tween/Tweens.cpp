#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager& Tweens::Manager() { return Engine::Instance().Tweens(); }

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration) {
    return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Manager().Float(from, to, duration, std::move(onUpdate));
}
Tween Tweens::Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch, float duration,
                    int vibrato, float elasticity) {
    return Manager().Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}
Tween Tweens::Punch(std::function<float()> getter, std::function<void(float)> setter, float punch, float duration,
                    int vibrato, float elasticity) {
    return Manager().Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}
Tween Tweens::Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration, Vec2 strength,
                    int vibrato, float randomness) {
    return Manager().Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness);
}
Tween Tweens::Shake(std::function<float()> getter, std::function<void(float)> setter, float duration, float strength,
                    int vibrato, float randomness) {
    return Manager().Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness);
}
Tween Tweens::Jump(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float jumpPower,
                   int numJumps, float duration) {
    return Manager().Jump(std::move(getter), std::move(setter), endValue, jumpPower, numJumps, duration);
}
engine::Sequence Tweens::Sequence() {
    return Manager().Sequence();
}
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn) {
    return Manager().DelayedCall(seconds, std::move(fn));
}
int Tweens::Kill(const void* target, bool complete) {
    return Manager().Kill(target, complete);
}
int Tweens::Kill(std::string_view id, bool complete) {
    return Manager().Kill(id, complete);
}
int Tweens::Kill(const char* id, bool complete) {
    return Manager().Kill(id, complete);
}
int Tweens::Kill(int id, bool complete) {
    return Manager().Kill(id, complete);
}
bool Tweens::IsTweening(const void* target) {
    return Manager().IsTweening(target);
}
bool Tweens::IsTweening(std::string_view id) {
    return Manager().IsTweening(id);
}
bool Tweens::IsTweening(const char* id) {
    return Manager().IsTweening(id);
}
bool Tweens::IsTweening(int id) {
    return Manager().IsTweening(id);
}
void Tweens::KillAll(bool complete) {
    Manager().KillAll(complete);
}
std::size_t Tweens::ActiveCount() {
    return Manager().ActiveCount();
}
Tween Tweens::Move(GameObject* go, Vec2 endWorld, float duration) {
    return Manager().Move(go, endWorld, duration);
}
Tween Tweens::MoveX(GameObject* go, float endWorldX, float duration) {
    return Manager().MoveX(go, endWorldX, duration);
}
Tween Tweens::MoveY(GameObject* go, float endWorldY, float duration) {
    return Manager().MoveY(go, endWorldY, duration);
}
Tween Tweens::LocalMove(GameObject* go, Vec2 endLocal, float duration) {
    return Manager().LocalMove(go, endLocal, duration);
}
Tween Tweens::LocalMoveX(GameObject* go, float endLocalX, float duration) {
    return Manager().LocalMoveX(go, endLocalX, duration);
}
Tween Tweens::LocalMoveY(GameObject* go, float endLocalY, float duration) {
    return Manager().LocalMoveY(go, endLocalY, duration);
}
Tween Tweens::Scale(GameObject* go, float endScale, float duration) {
    return Manager().Scale(go, endScale, duration);
}
Tween Tweens::Scale(GameObject* go, Vec2 endScale, float duration) {
    return Manager().Scale(go, endScale, duration);
}
Tween Tweens::Rotate(GameObject* go, float endDegrees, float duration) {
    return Manager().Rotate(go, endDegrees, duration);
}
Tween Tweens::Jump(GameObject* go, Vec2 endWorld, float jumpPower, int numJumps, float duration) {
    return Manager().Jump(go, endWorld, jumpPower, numJumps, duration);
}
Tween Tweens::PunchPosition(GameObject* go, Vec2 punch, float duration, int vibrato, float elasticity) {
    return Manager().PunchPosition(go, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchScale(GameObject* go, Vec2 punch, float duration, int vibrato, float elasticity) {
    return Manager().PunchScale(go, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchScale(GameObject* go, float punch, float duration, int vibrato, float elasticity) {
    return Manager().PunchScale(go, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchRotation(GameObject* go, float punch, float duration, int vibrato, float elasticity) {
    return Manager().PunchRotation(go, punch, duration, vibrato, elasticity);
}
Tween Tweens::ShakePosition(GameObject* go, float duration, float strength, int vibrato, float randomness) {
    return Manager().ShakePosition(go, duration, strength, vibrato, randomness);
}
Tween Tweens::ShakePosition(GameObject* go, float duration, Vec2 strength, int vibrato, float randomness) {
    return Manager().ShakePosition(go, duration, strength, vibrato, randomness);
}
Tween Tweens::ShakeScale(GameObject* go, float duration, float strength, int vibrato, float randomness) {
    return Manager().ShakeScale(go, duration, strength, vibrato, randomness);
}
Tween Tweens::ShakeScale(GameObject* go, float duration, Vec2 strength, int vibrato, float randomness) {
    return Manager().ShakeScale(go, duration, strength, vibrato, randomness);
}
Tween Tweens::ShakeRotation(GameObject* go, float duration, float strength, int vibrato, float randomness) {
    return Manager().ShakeRotation(go, duration, strength, vibrato, randomness);
}

}  // namespace engine
