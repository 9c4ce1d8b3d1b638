/*
 * Keeps the list of enabled colliders and answers point and bounds tests for boxes and circles.
 * Enabling a collider lists it and makes sure pointer dispatch is attached; disabling or
 * destroying it takes it out. The shape tests read the object's transform on each call, so nothing
 * needs refreshing when it moves.
 */
#include <algorithm>
#include <cmath>

#include "engine/app/HostServices.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/WorldPointer.h"

namespace engine {

namespace {
ColliderRegistry& Registry() { return HostServices::Instance().colliders; }
}  // namespace

Collider2D::Collider2D() : sequence_(Registry().nextSequence++) {}

const std::vector<Collider2D*>& Collider2D::Registered() { return Registry().enabled; }

void Collider2D::OnEnable() {
    auto& enabled = Registry().enabled;
    // A second entry would make OverlapPointAll report the collider twice.
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
    WorldPointer::EnsureAttached();
}

void Collider2D::OnDisable() { std::erase(Registry().enabled, this); }
// Does nothing if OnDisable has already removed the entry.
void Collider2D::OnDestroy() { std::erase(Registry().enabled, this); }

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    // Shrunk to nothing on an axis (a prop popping in from scale 0), it covers no point.
    Vec2 scale = gameObject()->LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    // Testing in local space takes care of rotation and scale. Edges count as inside: size (2, 1)
    // with offset (1, 0) covers local x from 0 to 2.
    Vec2 local = gameObject()->InverseTransformPoint(world) - offset;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

Rect BoxCollider2D::Bounds() const {
    const GameObject* go = gameObject();
    Vec2 h = size * 0.5f;
    Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                       offset + Vec2{-h.x, h.y}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : corners) {
        Vec2 w = go->TransformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float CircleCollider2D::WorldRadius() const {
    Vec2 s = gameObject()->LossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (-2, 1) gives
    // 1.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 c = gameObject()->TransformPoint(offset);
    float r = WorldRadius();
    return (world - c).SqrLength() <= r * r;
}

Rect CircleCollider2D::Bounds() const {
    Vec2 c = gameObject()->TransformPoint(offset);
    float r = WorldRadius();
    return {c.x - r, c.y - r, r * 2, r * 2};
}

}  // namespace engine
