#pragma once
// Point queries against the active colliders. "Top-most" is what the player
// sees on top: the collider whose object (or nearest ancestor) has the
// front-most Drawable by sorting layer, order and creation; colliders with no
// drawable lie beneath every drawn one, the later-created on top.
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Camera;
class Collider2D;

class Physics2D {
public:
    // The top-most collider under a screen pixel seen through `camera`; nullptr when none.
    static Collider2D* Pick(const Camera& camera, Vec2 screenPoint);
    // The top-most collider containing a world point.
    static Collider2D* OverlapPoint(Vec2 world);
    // Every collider containing the point, top-most first.
    static void OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out);
};

}  // namespace engine
