#pragma once
// Just what pointer picking needs: shapes on world objects that a point can be
// tested against. Colliders follow their object's position, rotation and scale.
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"

namespace engine {

class Collider2D : public Behaviour {
public:
    Collider2D();

    Vec2 offset{};  // local units from the object's origin

    virtual bool OverlapPoint(Vec2 world) const = 0;
    // World axis-aligned bounds.
    virtual Rect Bounds() const = 0;

    // Creation order: among colliders drawn at the same depth, the later one is on top.
    std::uint64_t Sequence() const { return sequence_; }

    // Enabled colliders on active objects: what point queries test, without a walk of the world.
    static const std::vector<Collider2D*>& Registered();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t sequence_;
};

// One engine's colliders.
struct ColliderRegistry {
    std::vector<Collider2D*> enabled;
    std::uint64_t nextSequence = 1;
};

}  // namespace engine
