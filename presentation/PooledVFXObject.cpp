#include "presentation/PooledVFXObject.h"

#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "presentation/VFXPooler.h"

void PooledVFXObject::Awake() {
    particleSystem_ = engine::Ref<engine::ParticleEmitter>(gameObject()->GetComponent<engine::ParticleEmitter>());
    visualEffect_ = engine::Ref<VisualEffect>(gameObject()->GetComponent<VisualEffect>());
    std::vector<engine::ParticleEmitter*> systems;
    gameObject()->GetComponentsInChildren<engine::ParticleEmitter>(systems, /*includeInactive=*/true);
    for (engine::ParticleEmitter* system : systems) systems_.emplace_back(system);
}

// Deactivation stops the watch with the object's other routines, so an
// instance the dispose timer already took back is never returned twice.
void PooledVFXObject::OnEnable() {
    if (!handedOut_) return;
    if (!particleSystem_ && !visualEffect_) {
        if (VFXPooler* pooler = VFXPooler::Instance()) pooler->ReturnToPool(vfxId, gameObject());
        return;
    }
    StartRoutine(EndWatch());
}

bool PooledVFXObject::ParticlesAlive() const {
    for (const engine::Ref<engine::ParticleEmitter>& system : systems_)
        if (system && system->IsAlive()) return true;
    return false;
}

engine::Routine PooledVFXObject::EndWatch() {
    if (particleSystem_) {
        // A burst fired on activation counts from the next frame on.
        do co_await engine::NextFrame();
        while (ParticlesAlive());
    } else {
        co_await engine::WaitSeconds(duration);
    }
    if (VFXPooler* pooler = VFXPooler::Instance()) pooler->ReturnToPool(vfxId, gameObject());
}
