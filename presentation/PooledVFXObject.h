#pragma once
// The component on a pooled effect's template: each time the pool hands the
// instance out (activates it) it watches the effect and sends the instance
// back to its pool when the effect has ended: when its particles, those of
// its children included, have all died, or after `duration` seconds for a
// timed visual without particles. With neither it goes back at once.
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class ParticleEmitter;
}

// A pooled effect drawn without particles (a ring that widens and fades):
// it starts itself when enabled and lasts the PooledVFXObject's `duration`.
class VisualEffect : public engine::Behaviour {};

class PooledVFXObject : public engine::Behaviour {
public:
    std::string vfxId;      // the pool it goes back to; equal to its record's id
    float duration = 2.0f;  // life of a visual effect without particles

    void Awake() override;
    void OnEnable() override;

    // Set by the pool while the instance is out: only then does activation
    // start the watch (not when the pool first makes it).
    void SetHandedOut(bool handedOut) { handedOut_ = handedOut; }

private:
    engine::Routine EndWatch();
    bool ParticlesAlive() const;

    engine::Ref<engine::ParticleEmitter> particleSystem_;
    engine::Ref<VisualEffect> visualEffect_;
    std::vector<engine::Ref<engine::ParticleEmitter>> systems_;  // its own and its children's
    bool handedOut_ = false;
};
