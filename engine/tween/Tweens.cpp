/*
 * Turns a GameObject's position, scale or rotation into the getter and setter that the generic To,
 * Jump, Punch and Shake creators take. A shortcut turns away a null object, builds accessors from
 * the object's handle, hands them to the creator and passes the resulting tween through Linked,
 * which ties it to the object. The accessors run later, when the tween reads its start value or
 * applies a step. The single-number overloads for scale and for position shakes only widen the
 * number to a Vec2 and forward.
 */
#include "engine/tween/Tweens.h"

#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The object accessors hold the object's handle, never its address, so a tween
// outliving its object writes nowhere; the link then kills it at the next update.
GameObject* Resolve(ObjectHandle h) { return static_cast<GameObject*>(h.Get()); }

// A dead object reads as T{}, which is 0 for a float, so the getter stays callable between the
// object's death and the tween's.
template <class T, class Read>
std::function<T()> Reader(ObjectHandle h, Read read) {
    // Captures by value, because the closure is kept with the tween and runs after this call has
    // returned.
    return [h, read]() -> T {
        GameObject* g = Resolve(h);
        return g ? read(*g) : T{};
    };
}

template <class T, class Write>
std::function<void(T)> Writer(ObjectHandle h, Write write) {
    // Looks the handle up again on each call, since the object may be destroyed between two steps.
    return [h, write](T v) {
        if (GameObject* g = Resolve(h)) write(*g, v);
    };
}

// Reader first, writer second: callers unpack the pair in that order. Vec2 is spelled out because
// T can't be deduced from a lambda.
auto WorldPositionOf(ObjectHandle h) {
    return std::pair{Reader<Vec2>(h, [](GameObject& g) { return g.Position(); }),
                     Writer<Vec2>(h, [](GameObject& g, Vec2 v) { g.SetPosition(v); })};
}

auto LocalPositionOf(ObjectHandle h) {
    return std::pair{Reader<Vec2>(h, [](GameObject& g) { return g.LocalPosition(); }),
                     Writer<Vec2>(h, [](GameObject& g, Vec2 v) { g.SetLocalPosition(v); })};
}

auto LocalScaleOf(ObjectHandle h) {
    return std::pair{Reader<Vec2>(h, [](GameObject& g) { return g.LocalScale(); }),
                     Writer<Vec2>(h, [](GameObject& g, Vec2 v) { g.SetLocalScale(v); })};
}

auto LocalRotationOf(ObjectHandle h) {
    return std::pair{Reader<float>(h, [](GameObject& g) { return g.LocalRotation(); }),
                     Writer<float>(h, [](GameObject& g, float v) { g.SetLocalRotation(v); })};
}

// Shortcuts return this before they call go->Handle(), so a null object costs a log line and an
// empty handle instead of a null dereference.
Tween NoObject(std::string_view shortcut) {
    Log::Error(std::string("[Tween] ") + std::string(shortcut) + " was given no object; no tween made");
    return {};
}

// Dereferences go, so the caller's null check has to come first.
Tween Linked(Tween tween, GameObject* go) { return tween.SetTarget(go).SetLink(go->Handle()); }

}  // namespace

TweenManager& Tweens::Manager() { return Engine::Instance().Tweens(); }

// Without this overload a string literal would convert to const void* in preference to
// string_view, and the call would look for a target instead of an id. Null is replaced because a
// string_view can't be built from a null pointer.
int Tweens::Kill(const char* id, bool complete) { return Kill(std::string_view(id ? id : ""), complete); }
bool Tweens::IsTweening(const char* id) { return IsTweening(std::string_view(id ? id : "")); }

Tween Tweens::Move(GameObject* go, Vec2 endWorld, float duration) {
    if (!go) return NoObject("Move");
    auto [get, set] = WorldPositionOf(go->Handle());
    return Linked(To(std::move(get), std::move(set), endWorld, duration), go);
}

// The writer reads y afresh at each step and writes it back, so something else can drive y
// meanwhile: a step to x = 3 on an object now at y = 7 writes (3, 7). A Move on the same object
// would overwrite both axes.
Tween Tweens::MoveX(GameObject* go, float endWorldX, float duration) {
    if (!go) return NoObject("MoveX");
    ObjectHandle h = go->Handle();
    return Linked(To(Reader<float>(h, [](GameObject& g) { return g.Position().x; }),
                     Writer<float>(h, [](GameObject& g, float x) { g.SetPosition({x, g.Position().y}); }),
                     endWorldX, duration),
                  go);
}

Tween Tweens::MoveY(GameObject* go, float endWorldY, float duration) {
    if (!go) return NoObject("MoveY");
    ObjectHandle h = go->Handle();
    return Linked(To(Reader<float>(h, [](GameObject& g) { return g.Position().y; }),
                     Writer<float>(h, [](GameObject& g, float y) { g.SetPosition({g.Position().x, y}); }),
                     endWorldY, duration),
                  go);
}

Tween Tweens::LocalMove(GameObject* go, Vec2 endLocal, float duration) {
    if (!go) return NoObject("LocalMove");
    auto [get, set] = LocalPositionOf(go->Handle());
    return Linked(To(std::move(get), std::move(set), endLocal, duration), go);
}

// The y it keeps is the local one. Under a rotated parent a step along world x changes both local
// coordinates, so pair this with LocalMoveY and not with MoveY.
Tween Tweens::LocalMoveX(GameObject* go, float endLocalX, float duration) {
    if (!go) return NoObject("LocalMoveX");
    ObjectHandle h = go->Handle();
    return Linked(
        To(Reader<float>(h, [](GameObject& g) { return g.LocalPosition().x; }),
           Writer<float>(h, [](GameObject& g, float x) { g.SetLocalPosition({x, g.LocalPosition().y}); }),
           endLocalX, duration),
        go);
}

Tween Tweens::LocalMoveY(GameObject* go, float endLocalY, float duration) {
    if (!go) return NoObject("LocalMoveY");
    ObjectHandle h = go->Handle();
    return Linked(
        To(Reader<float>(h, [](GameObject& g) { return g.LocalPosition().y; }),
           Writer<float>(h, [](GameObject& g, float y) { g.SetLocalPosition({g.LocalPosition().x, y}); }),
           endLocalY, duration),
        go);
}

// Both axes end at the same value, whatever the start: from (2, 1), an endScale of 1.5 ends at
// (1.5, 1.5). The null check is left to the Vec2 overload.
Tween Tweens::Scale(GameObject* go, float endScale, float duration) {
    return Scale(go, Vec2{endScale, endScale}, duration);
}

Tween Tweens::Scale(GameObject* go, Vec2 endScale, float duration) {
    if (!go) return NoObject("Scale");
    auto [get, set] = LocalScaleOf(go->Handle());
    return Linked(To(std::move(get), std::move(set), endScale, duration), go);
}

// The angle is a plain number, so going from 350 to 10 turns back through 180 and does not step
// forward over 360.
Tween Tweens::Rotate(GameObject* go, float endDegrees, float duration) {
    if (!go) return NoObject("Rotate");
    auto [get, set] = LocalRotationOf(go->Handle());
    return Linked(To(std::move(get), std::move(set), endDegrees, duration), go);
}

// The accessors are in world space, so the hops rise along world y even when the parent is
// rotated.
Tween Tweens::Jump(GameObject* go, Vec2 endWorld, float jumpPower, int numJumps, float duration) {
    if (!go) return NoObject("Jump");
    auto [get, set] = WorldPositionOf(go->Handle());
    return Linked(Jump(std::move(get), std::move(set), endWorld, jumpPower, numJumps, duration), go);
}

// Works on the local position, so the object still follows a moving parent during the punch.
Tween Tweens::PunchPosition(GameObject* go, Vec2 punch, float duration, int vibrato, float elasticity) {
    if (!go) return NoObject("PunchPosition");
    auto [get, set] = LocalPositionOf(go->Handle());
    return Linked(Punch(std::move(get), std::move(set), punch, duration, vibrato, elasticity), go);
}

Tween Tweens::PunchScale(GameObject* go, Vec2 punch, float duration, int vibrato, float elasticity) {
    if (!go) return NoObject("PunchScale");
    auto [get, set] = LocalScaleOf(go->Handle());
    return Linked(Punch(std::move(get), std::move(set), punch, duration, vibrato, elasticity), go);
}

// The punch is an offset and not a factor: 0.5 on a scale of (2, 1) heads out towards (2.5, 1.5),
// which changes the proportions.
Tween Tweens::PunchScale(GameObject* go, float punch, float duration, int vibrato, float elasticity) {
    return PunchScale(go, Vec2{punch, punch}, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(GameObject* go, float punch, float duration, int vibrato, float elasticity) {
    if (!go) return NoObject("PunchRotation");
    auto [get, set] = LocalRotationOf(go->Handle());
    return Linked(Punch(std::move(get), std::move(set), punch, duration, vibrato, elasticity), go);
}

// Shakes take duration before strength, while punches take the punch before duration. With plain
// floats a swapped pair still compiles.
Tween Tweens::ShakePosition(GameObject* go, float duration, float strength, int vibrato, float randomness) {
    return ShakePosition(go, duration, Vec2{strength, strength}, vibrato, randomness);
}

// Passes no fadeOut, so Shake's default of true applies and the bounces shrink towards the end.
Tween Tweens::ShakePosition(GameObject* go, float duration, Vec2 strength, int vibrato, float randomness) {
    if (!go) return NoObject("ShakePosition");
    auto [get, set] = LocalPositionOf(go->Handle());
    return Linked(Shake(std::move(get), std::move(set), duration, strength, vibrato, randomness), go);
}

Tween Tweens::ShakeScale(GameObject* go, float duration, float strength, int vibrato, float randomness) {
    return ShakeScale(go, duration, Vec2{strength, strength}, vibrato, randomness);
}

Tween Tweens::ShakeScale(GameObject* go, float duration, Vec2 strength, int vibrato, float randomness) {
    if (!go) return NoObject("ShakeScale");
    auto [get, set] = LocalScaleOf(go->Handle());
    return Linked(Shake(std::move(get), std::move(set), duration, strength, vibrato, randomness), go);
}

// Unlike the position and scale shakes, this one lets the caller turn the fade off.
Tween Tweens::ShakeRotation(GameObject* go, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    if (!go) return NoObject("ShakeRotation");
    auto [get, set] = LocalRotationOf(go->Handle());
    return Linked(Shake(std::move(get), std::move(set), duration, strength, vibrato, randomness, fadeOut), go);
}

}  // namespace engine
