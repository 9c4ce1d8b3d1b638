#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units, scaled by the larger of the object's scales

    bool OverlapPoint(Vec2 world) const override;
    Rect Bounds() const override;
    float WorldRadius() const;
};

}  // namespace engine
