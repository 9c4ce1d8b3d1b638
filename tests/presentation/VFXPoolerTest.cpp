// The pooled visual effects: instances come back when their particles end or
// their dispose time is up, whichever is first, never twice; pools never grow
// and playing makes no objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/render/ParticleEmitter.h"
#include "presentation/PooledVFXObject.h"
#include "presentation/VFXPooler.h"

namespace {

using engine::GameObject;

// Fires its emitter's burst each time the instance is handed out.
class TestBurst : public engine::Behaviour {
public:
    void OnEnable() override {
        if (auto* emitter = gameObject()->GetComponent<engine::ParticleEmitter>()) emitter->Emit(5);
    }
};

class TestRing : public VisualEffect {};

// What the template gives the pooler to watch for the end of the effect: an emitter, a
// VisualEffect, or nothing at all.
enum class Kind { Particles, Visual, Neither };

// Returns a factory that captures its settings by value, so a pool can keep it and call it after
// the arguments are gone. The vfxId written on the instance is separate from the id of the pool it
// is added to; the mismatch test relies on giving them different values.
engine::Prefab Template(Kind kind, std::string vfxId, float particleLife = 0.5f) {
    return [=](GameObject* parent) {
        GameObject* go = engine::World::Instance().CreateObject("Effect", parent);
        if (kind == Kind::Particles) {
            auto* emitter = go->AddComponent<engine::ParticleEmitter>();
            emitter->playOnAwake = false;
            emitter->loop = false;
            emitter->lifetime = particleLife;
            // With no variance and no looping, a burst ends exactly particleLife seconds after it
            // is emitted, which the timing cases count on.
            emitter->lifetimeVariance = 0.0f;
            emitter->Stop();  // it woke playing, as the pooler's object is active
            go->AddComponent<TestBurst>();
        }
        if (kind == Kind::Visual) go->AddComponent<TestRing>();
        auto* pooled = go->AddComponent<PooledVFXObject>();
        pooled->vfxId = vfxId;
        // This is the 0.4 seconds after which the case with a visual and no particles expects its
        // instance back.
        pooled->duration = 0.4f;
        return go;
    };
}

// Members are built in the order declared: the engine must exist before the pooler is created in
// its world, and the log starts capturing only after that.
class VFXPoolerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    VFXPooler* pooler = engine.GetWorld().CreateObject("VFXPooler")->AddComponent<VFXPooler>();
    engine::LogCapture log;
};

TEST_F(VFXPoolerTest, AnInstanceComesBackWhenItsEffectEndsOrItsTimeIsUp) {
    struct Case {
        const char* name;
        Kind kind;
        float particleLife;
        float disposeAfter;
        double backAfter;  // seconds from play to its return
    };
    // The expected return is the earlier of the effect's end and the dispose time, where a dispose
    // time of 0 means no timer. Particles living 3.0 s with a dispose time of 1.0 s are back after
    // 1.0 s.
    for (Case c : {Case{"particles end before the dispose time", Kind::Particles, 0.5f, 2.0f, 0.5},
                   Case{"no dispose time: only the end watch", Kind::Particles, 0.5f, 0.0f, 0.5},
                   Case{"particles that outlast the dispose time are cut off", Kind::Particles, 3.0f, 1.0f, 1.0},
                   Case{"a visual without particles lasts its duration", Kind::Visual, 0.0f, 2.0f, 0.4}}) {
        SCOPED_TRACE(c.name);
        std::string id = c.name;
        // Each case registers its own pool under its own name, so all of them can share one pooler
        // without touching each other's idle counts.
        pooler->AddPool({id, Template(c.kind, id, c.particleLife), 3, c.disposeAfter});
        GameObject* effect = pooler->PlayEffect(id, {4, 2});
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->ActiveSelf());
        EXPECT_EQ(effect->Position(), (engine::Vec2{4, 2}));
        EXPECT_EQ(pooler->IdleCount(id), 2u);
        // The two steps bracket the return. For a return at 0.5 s the instance must still be
        // active at 0.4 s and be back by 0.55 s.
        engine.StepSeconds(c.backAfter - 0.1);
        EXPECT_TRUE(effect->ActiveSelf()) << "still playing";
        engine.StepSeconds(0.15);
        EXPECT_FALSE(effect->ActiveSelf());
        EXPECT_EQ(pooler->IdleCount(id), 3u);
        // Runs past the longest dispose time of 2 s, so a timer still pending after the end watch
        // had returned the instance would fire now and push the count to 4.
        engine.StepSeconds(3.0);
        EXPECT_EQ(pooler->IdleCount(id), 3u) << "returned once, not by both the watch and the timer";
    }
}

TEST_F(VFXPoolerTest, AnEffectWithNothingToWatchIsBackAtOnce) {
    pooler->AddPool({"Plain", Template(Kind::Neither, "Plain"), 2, 2.0f});
    // The pointer is valid although the instance has already been returned and switched off, so a
    // non-null result does not mean that the effect is still playing.
    GameObject* effect = pooler->PlayEffect("Plain", {0, 0});
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(pooler->IdleCount("Plain"), 2u);
}

TEST_F(VFXPoolerTest, PoolsNeverGrowAndPlayingMakesNoObjects) {
    pooler->AddPool({"Splash", Template(Kind::Particles, "Splash"), 10, 2.0f});
    engine.Step();
    // The baseline is taken once the pool is filled. The same count after three full rounds shows
    // that plays reuse the ten instances and that a refused play creates nothing.
    std::size_t live = engine::ObjectRegistry::LiveCount();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) EXPECT_NE(pooler->PlayEffect("Splash", {0, 0}), nullptr);
        EXPECT_EQ(pooler->PlayEffect("Splash", {0, 0}), nullptr) << "the eleventh is refused";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Pool with id 'Splash' is empty. Consider increasing its initial size."));
        // The particles live 0.5 s, so after 0.7 s all ten are back and the next round starts from
        // a full pool.
        engine.StepSeconds(0.7);
        EXPECT_EQ(pooler->IdleCount("Splash"), 10u);
    }
    EXPECT_EQ(engine::ObjectRegistry::LiveCount(), live);
    EXPECT_EQ(pooler->PlayEffect("Nothing", {0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Pool with id 'Nothing' doesn't exist."));
}

TEST_F(VFXPoolerTest, AMismatchedIdDestroysEveryFinishedInstance) {
    // The pool is called "Real" but its instances carry "Typo". A finished instance looks for its
    // pool by the id it carries, finds none and is destroyed.
    pooler->AddPool({"Real", Template(Kind::Particles, "Typo"), 2, 0.0f});
    for (int i = 0; i < 2; ++i) {
        // A Ref turns empty when its object is destroyed, whereas a raw pointer would be left
        // dangling and could not be tested.
        engine::Ref<GameObject> effect(pooler->PlayEffect("Real", {0, 0}));
        ASSERT_TRUE(effect);
        engine.StepSeconds(0.7);
        EXPECT_FALSE(effect) << "destroyed, not queued";
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Pool with id 'Typo' doesn't exist."));
    // Both instances were used up and neither was replaced, so the pool stays registered but has
    // nothing left to hand out.
    EXPECT_EQ(pooler->PlayEffect("Real", {0, 0}), nullptr) << "the real pool has emptied for good";
}

TEST_F(VFXPoolerTest, DisposingReturnsPooledEffectsAndDestroysOthers) {
    pooler->AddPool({"Ring", Template(Kind::Visual, "Ring"), 1, 0.0f});
    GameObject* ring = pooler->PlayEffect("Ring", {0, 0});
    ASSERT_NE(ring, nullptr);
    // No time has been stepped, so the ring's 0.4 s have not run out and the return comes from
    // this call alone.
    pooler->DisposeEffect(ring);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(pooler->IdleCount("Ring"), 1u);
    engine::Ref<GameObject> stray(engine.GetWorld().CreateObject("Stray"));
    pooler->DisposeEffect(stray.Get());
    // The stray is looked at only after a step, which gives the world a frame in which to carry
    // out the destruction.
    engine.Step();
    EXPECT_FALSE(stray);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to dispose an object that is not a pooled VFX! It will be destroyed instead."));
}

}  // namespace
