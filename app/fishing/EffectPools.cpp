/*
 * Defines the fishing scene's pooled effects as prefabs, functions that build one instance under a
 * given parent. AddPools registers three of them by id. An instance is built once and then reused,
 * so its visible start cannot live in the prefab: a small behaviour on it replays the burst or the
 * ripple from OnEnable each time the object is switched on.
 */
#include "app/fishing/EffectPools.h"

#include <string>

#include "app/LoopUiKit.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/PooledVFXObject.h"
#include "presentation/VFXPooler.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Replays its particle burst whenever the pool hands the effect out.
class BurstOnEnable : public engine::Behaviour {
public:
    int count = 12;
    void OnEnable() override {
        if (auto* emitter = gameObject()->GetComponent<engine::ParticleEmitter>()) emitter->Emit(count);
    }
};

constexpr float kRippleSeconds = 0.9f;

// A ring that widens and fades each time the pool hands it out.
class RippleOnEnable : public VisualEffect {
public:
    // The previous use left the ring wide and transparent, so old tweens are stopped and scale and
    // alpha reset before new ones start. Both scales keep a 2:1 ratio, which makes the round ring
    // read as lying flat on the water.
    void OnEnable() override {
        GameObject* go = gameObject();
        auto* sprite = go->GetComponent<engine::SpriteRenderer>();
        if (!sprite) return;
        engine::Tweens::Kill(go);
        go->SetLocalScale({0.3f, 0.15f});
        sprite->color.a = 0.85f;
        engine::Tweens::Scale(go, Vec2{1.6f, 0.8f}, kRippleSeconds).SetEase(engine::Ease::OutCubic);
        // The tween's callbacks outlive this call, so they hold a checked reference instead of the
        // raw sprite pointer.
        engine::Ref<engine::SpriteRenderer> ref(sprite);
        engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; }, [ref](float a) { if (ref) ref->color.a = a; },
                           0.0f, kRippleSeconds)
            .SetLink(go->Handle());
    }
};

// The lambda copies its arguments because the pool calls it after this function has returned.
engine::Prefab BurstEffect(std::string id, Color from, Color to, int count, float speed, float size) {
    return [=](GameObject* parent) -> GameObject* {
        GameObject* go = kit::Create("Burst", parent);
        auto* emitter = go->AddComponent<engine::ParticleEmitter>();
        // With no autoplay, no loop and a rate of zero, the emitter stays quiet until
        // BurstOnEnable calls Emit.
        emitter->playOnAwake = false;
        emitter->loop = false;
        emitter->rate = 0.0f;
        emitter->lifetime = 0.7f;
        emitter->speed = speed;
        // Over the 0.7 second lifetime this takes 4 * 0.7 = 2.8 off a particle's vertical speed,
        // so the burst arcs downwards.
        emitter->gravity = {0.0f, -4.0f};
        emitter->startSize = size;
        emitter->endSize = 0.0f;
        emitter->colorOverLife = {{0.0f, from}, {1.0f, to}};
        emitter->sortingOrder = 30;
        go->AddComponent<BurstOnEnable>()->count = count;
        go->AddComponent<PooledVFXObject>()->vfxId = id;
        return go;
    };
}

engine::Prefab RippleEffect(std::string id) {
    return [=](GameObject* parent) -> GameObject* {
        GameObject* go = kit::Create("Ripple", parent);
        kit::AddSprite(go, "shape/ring", {1.0f, 1.0f}, Color(0.9f, 0.98f, 1.0f, 0.85f), 8);
        go->AddComponent<RippleOnEnable>();
        auto* pooled = go->AddComponent<PooledVFXObject>();
        pooled->vfxId = id;
        // Shares the constant with the tweens, so the effect's duration and the end of its fade
        // stay equal.
        pooled->duration = kRippleSeconds;
        return go;
    };
}

}  // namespace

void AddPools(VFXPooler& pooler) {
    // The id is given twice, to the pool and to the instance's vfxId, and the two must match.
    pooler.AddPool({"WaterRipple", RippleEffect("WaterRipple"), 8, 1.0f});
    pooler.AddPool({"FishBite",
                    BurstEffect("FishBite", Color(0.85f, 0.95f, 1.0f, 1.0f), Color(0.6f, 0.85f, 1.0f, 0.0f), 14, 2.5f, 0.16f),
                    4, 1.0f});
    pooler.AddPool({"FishCatch",
                    BurstEffect("FishCatch", Color(1.0f, 0.92f, 0.3f, 1.0f), Color(1.0f, 0.6f, 0.2f, 0.0f), 26, 3.5f, 0.2f),
                    4, 1.2f});
}

}  // namespace brindlecove
