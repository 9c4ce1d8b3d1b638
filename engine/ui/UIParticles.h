#pragma once
// Draws the ParticleEmitter on the same object inside its canvas: the
// emitter simulates in the widget's local space (canvas units, around the
// pivot) and no camera draws it, so the particles sit on the interface and
// move, scale and fade with their widget and its groups.
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEmitter;

class UIParticles : public Graphic {
public:
    void Awake() override;
    void Draw(UIDrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }

private:
    ParticleEmitter* Emitter() const;
};

}  // namespace engine
