/*
 * A rectangle centred on offset that turns and scales with its object.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};  // local units

    bool OverlapPoint(Vec2 world) const override;
    Rect Bounds() const override;
};

}  // namespace engine
