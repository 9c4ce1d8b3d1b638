// The small ambient life: pacing critters that keep to their patch, title
// fish that leave on either side, butterflies that hover in their box, and
// ghosts whose fades and exits behave with or without a picture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "presentation/AmbientCritter.h"
#include "presentation/AmbientFish.h"
#include "presentation/ButterflyMovement.h"
#include "presentation/GhostEffect.h"
#include "tests/support/FixedStep.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Runs each ambient component in an engine of its own, advanced by hand in steps of 1/60 s. A test
// places an object with Make, adds the component, sets its fields before the first step, and then
// reads position, alpha or facing as time passes. Many waits end just before or just after the
// moment under test, so a changed default duration in a component can upset them.
class AmbientLifeTest : public ::testing::Test {
protected:
    // Returns a plain pointer, so a test whose object may be destroyed also holds an engine::Ref
    // and asks that instead. Passing false for sprite leaves out the renderer, which is how the
    // ghosts without a picture are made.
    GameObject* Make(const char* name, Vec2 at, bool sprite = true) {
        GameObject* go = engine.GetWorld().CreateObject(name);
        go->SetPosition(at);
        if (sprite) go->AddComponent<engine::SpriteRenderer>();
        return go;
    }
    engine::Engine engine{FixedStep(1.0 / 60.0, 5)};
    engine::LogCapture log;
};

// A critter with a patch never leaves it, however long it paces, and faces the way it goes.
TEST_F(AmbientLifeTest, ABoundedCritterPacesInsideItsPatchFacingWhereItGoes) {
    GameObject* go = Make("Critter", {1.9f, 0.0f});
    auto* c = go->AddComponent<AmbientCritter>();
    c->moveDistance = 3.0f;
    c->moveSpeed = 4.0f;
    c->minIdleTime = c->maxIdleTime = 0.1f;
    // Left edge and width: the patch runs from -2 to -2 + 4 = 2. The critter starts at 1.9, so an
    // unchecked pace of 3 to the right would end at 4.9.
    c->bounds = {-2.0f, 0.0f, 4.0f, 0.0f};
    auto* sr = go->GetComponent<engine::SpriteRenderer>();
    float lo = 1e9f, hi = -1e9f, last = go->Position().x;
    for (int i = 0; i < 60 * 60; ++i) {
        engine.Step();
        float x = go->Position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // Resting frames show no direction, so facing is checked only when x has changed. A frame
        // at 4 units a second covers about 0.067, far above this threshold.
        if (std::abs(x - last) > 1e-5f) {
            EXPECT_EQ(sr->flipX, x < last);
        }
        last = x;
    }
    EXPECT_GE(lo, -2.0f - 1e-4f);
    EXPECT_LE(hi, 2.0f + 1e-4f);
    EXPECT_LT(lo, 0.0f);  // it did roam the patch
    EXPECT_GT(hi, 1.0f);
}

TEST_F(AmbientLifeTest, ACritterWithoutAPatchWandersFreelyAndRestsBetweenPaces) {
    GameObject* go = Make("Critter", {0.0f, 0.0f});
    auto* c = go->AddComponent<AmbientCritter>();
    c->startDelay = 2.0f;
    engine.StepSeconds(2.9);  // the first pace waits the start delay and at least the shortest rest
    EXPECT_EQ(go->Position().x, 0.0f);
    engine.StepSeconds(10.0);
    EXPECT_NE(go->Position().x, 0.0f);
}

// Destroyed or switched off mid-pace, a critter's tweens never touch it again.
TEST_F(AmbientLifeTest, ACritterStoppedMidPaceIsNeverMovedAgain) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        GameObject* go = Make("Critter", {0.0f, 0.0f});
        auto* c = go->AddComponent<AmbientCritter>();
        // Short rests and a slow pace make it likely that a move is under way half a second in.
        c->minIdleTime = c->maxIdleTime = 0.05f;
        c->moveSpeed = 0.5f;
        engine::Ref<GameObject> ref(go);
        engine.StepSeconds(0.5);
        // Without a running tween the rest of the round would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(c->_moveTween.IsActive());
        if (destroy) {
            engine::Object::Destroy(go);
            // Gives any tween left behind five seconds in which to touch the dead object. From
            // here on only ref may be asked, as go and c no longer point to anything.
            engine.StepSeconds(5.0);
            EXPECT_FALSE(ref);
        } else {
            go->SetActive(false);
            // Read after the switch-off, so the comparison covers only what happens while the
            // critter is inactive.
            float x = go->Position().x;
            engine.StepSeconds(5.0);
            EXPECT_EQ(go->Position().x, x);
            EXPECT_FALSE(c->_moveTween.IsActive());
        }
    }
}

TEST_F(AmbientLifeTest, AFishSwimsItsWayAndIsGonePastFifteenUnitsEitherSide) {
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        GameObject* go = Make("Fish", {0.0f, 0.0f});
        auto* f = go->AddComponent<AmbientFish>();
        f->Setup(3.0f, direction);
        engine::Ref<GameObject> ref(go);
        engine.StepSeconds(1.0);
        EXPECT_NEAR(go->Position().x, 3.0f * direction, 0.1f);
        EXPECT_LT(std::abs(go->Position().y), 0.5f);
        // In all 4.8 s at 3 units a second: 14.4 units out, still short of the limit.
        engine.StepSeconds(3.8);
        EXPECT_TRUE(ref);
        // Now 5.2 s, or 15.6 units, which is past the limit on either side.
        engine.StepSeconds(0.4);
        EXPECT_FALSE(ref);
    }
}

TEST_F(AmbientLifeTest, AButterflyWhoseBoxIsAPointHoversThere) {
    GameObject* go = Make("Butterfly", {2.0f, 1.0f});
    auto* b = go->AddComponent<ButterflyMovement>();
    // With both corners equal, every target drawn from the box is this one point, so chance plays
    // no part in the result.
    b->minBounds = b->maxBounds = {0.5f, -0.5f};
    engine.StepSeconds(5.0);
    for (int i = 0; i < 120; ++i) {
        engine.Step();
        // The position may sway a little around the point, while the target itself must match it
        // exactly.
        EXPECT_LT(Vec2::Distance(go->Position(), {0.5f, -0.5f}), 0.2f);
        EXPECT_EQ(b->targetPosition, Vec2(0.5f, -0.5f));
    }
}

TEST_F(AmbientLifeTest, AButterflyFacesWhereItFlies) {
    GameObject* go = Make("Butterfly", {0.0f, 0.0f});
    auto* b = go->AddComponent<ButterflyMovement>();
    b->minBounds = b->maxBounds = {-3.0f, 0.0f};
    engine.StepFrames(3);
    EXPECT_TRUE(go->GetComponent<engine::SpriteRenderer>()->flipX);
    b->minBounds = b->maxBounds = {3.0f, 0.0f};
    // Draws a target from the new box at once, so that three frames are enough to see the turn.
    b->PickNewTarget();
    engine.StepFrames(3);
    EXPECT_FALSE(go->GetComponent<engine::SpriteRenderer>()->flipX);
}

TEST_F(AmbientLifeTest, AGhostFadesInThenPulsesButNeverBelowZero) {
    GameObject* go = Make("Ghost", {0.0f, 0.0f});
    auto* g = go->AddComponent<GhostEffect>();
    g->visibleAlpha = 0.2f;
    // A pulse larger than the resting alpha: without a floor it would reach 0.2 - 0.5 = -0.3.
    g->pulseAmount = 0.5f;
    // The drift fade changes the same alpha and would blur what the pulse does.
    g->enableDriftFade = false;
    auto* sr = go->GetComponent<engine::SpriteRenderer>();
    engine.Step();
    EXPECT_NEAR(sr->color.a, 0.0f, 0.01f);
    engine.StepSeconds(1.5);
    EXPECT_NEAR(sr->color.a, 0.2f, 0.02f);
    float lowest = 1.0f;
    for (int i = 0; i < 60 * 4; ++i) {
        engine.Step();
        lowest = std::min(lowest, sr->color.a);
    }
    EXPECT_GE(lowest, 0.0f);
    // Shows that the pulse really came down to the floor; otherwise the check above could pass
    // without testing it.
    EXPECT_LT(lowest, 0.02f);
}

TEST_F(AmbientLifeTest, AGhostsExitsSwitchItOffAndCallBackOnlyWithAPicture) {
    enum class Exit { Vanish, Rise };
    for (Exit exit : {Exit::Vanish, Exit::Rise})
        for (bool picture : {true, false}) {
            // Numbers the four rounds: 0 and 1 are Vanish without and with a picture, 2 and 3 the
            // same for Rise.
            SCOPED_TRACE(static_cast<int>(exit) * 2 + picture);
            GameObject* go = Make("Ghost", {0.0f, 1.0f}, picture);
            auto* g = go->AddComponent<GhostEffect>();
            // The bob also moves y, and the rise must end at exactly 1 + 2 = 3.
            g->enableBob = false;
            engine.StepSeconds(2.0);
            int called = 0;
            if (exit == Exit::Vanish) g->Vanish(1.0f, [&] { ++called; });
            else g->RiseAndFade(2.0f, 1.0f, [&] { ++called; });
            // Checked before any step: the exit call itself has to stop the idle tweens, or they
            // would go on changing the alpha that the exit fades.
            EXPECT_FALSE(g->_pulseTween.IsActive());
            EXPECT_FALSE(g->_driftSequence.IsActive());
            engine.StepSeconds(1.2);
            // With no picture there is nothing to fade, so the ghost stays active and the callback
            // is not run.
            EXPECT_EQ(go->ActiveSelf(), !picture);
            EXPECT_EQ(called, picture ? 1 : 0);
            if (picture) {
                EXPECT_NEAR(go->GetComponent<engine::SpriteRenderer>()->color.a, 0.0f, 1e-4f);
                if (exit == Exit::Rise) {
                    EXPECT_NEAR(go->Position().y, 3.0f, 1e-3f);
                }
            }
        }
}

// Switched off in the middle of an exit, the ghost's exit is dropped: no call back later.
TEST_F(AmbientLifeTest, AGhostSwitchedOffMidExitNeverCallsBack) {
    GameObject* go = Make("Ghost", {0.0f, 0.0f});
    auto* g = go->AddComponent<GhostEffect>();
    engine.StepSeconds(2.0);
    int called = 0;
    g->RiseAndFade(1.0f, 1.0f, [&] { ++called; });
    engine.StepSeconds(0.5);
    go->SetActive(false);
    float y = go->Position().y;
    go->SetActive(true);
    engine.StepSeconds(2.0);
    EXPECT_EQ(called, 0);
    // A finished exit switches the ghost off, so still being active also shows that the exit did
    // not resume.
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_NEAR(go->Position().y, y, 0.3f);  // only its own slow bob moves it now
}

TEST_F(AmbientLifeTest, AGhostDriftsFainterEveryFewSecondsAndBackToRest) {
    GameObject* go = Make("Ghost", {0.0f, 0.0f});
    auto* g = go->AddComponent<GhostEffect>();
    // Leaves the drift as the only thing that changes alpha once the fade-in is over.
    g->enablePulse = false;
    auto* sr = go->GetComponent<engine::SpriteRenderer>();
    engine.StepSeconds(1.6);
    EXPECT_NEAR(sr->color.a, 0.5f, 0.01f);
    engine.StepSeconds(3.8);  // still in the 4 s wait before the first drift
    EXPECT_NEAR(sr->color.a, 0.5f, 0.01f);
    // 1.6 + 3.8 + 1.2 = 6.6 s after the start; one second later the alpha is back at rest.
    engine.StepSeconds(1.2);  // the bottom of the drift
    EXPECT_NEAR(sr->color.a, 0.25f, 0.02f);
    engine.StepSeconds(1.0);
    EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
    go->SetActive(false);
    EXPECT_FALSE(g->_driftSequence.IsActive());
}

}  // namespace
