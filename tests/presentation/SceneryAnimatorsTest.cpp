// The scenery animators: spins that keep their speed at any frame rate and
// stop when paused, looping tweens that pause while off, the pop, the
// pointer-reactive prop, the parallax layer, the mirror camera and the
// reflection that stretches with the fishing camera's zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "fishing/CameraController.h"
#include "presentation/SceneryAnimators.h"
#include "tests/support/FixedStep.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// One engine at 60 frames a second per test, with the log captured for the tests that check
// messages.
class SceneryAnimatorsTest : public ::testing::Test {
protected:
    GameObject* Make(const char* name) { return engine.GetWorld().CreateObject(name); }
    engine::Engine engine{FixedStep(1.0 / 60.0, 9)};
    engine::LogCapture log;
};

TEST(SpinTest, SpinsKeepTheirSpeedAtAnyFrameRateAndStopWhilePaused) {
    // A plain test with an engine of its own for each step length, since the fixture's rate is
    // fixed.
    for (double step : {1.0 / 120.0, 1.0 / 30.0, 1.0 / 8.0}) {
        SCOPED_TRACE(step);
        engine::Engine e(FixedStep(step, 9));
        GameObject* light = e.GetWorld().CreateObject("Lighthouse");
        light->AddComponent<LightHouseSpin>()->rotationSpeed = 90.0f;
        GameObject* fan = e.GetWorld().CreateObject("Fan");
        GameObject* pivot = e.GetWorld().CreateObject("Pivot", fan);
        auto* spin = fan->AddComponent<RotatingFan>();
        spin->pivotTransform = engine::Ref<GameObject>(pivot);
        // One frame passes before the starting angles are read, so the differences below cover
        // only the measured two seconds.
        e.Step();
        float lightStart = light->LocalRotation(), fanStart = pivot->LocalRotation();
        EXPECT_GE(fanStart, 0.0f);
        // The fan may begin anywhere within a full turn, plus what it turned in the first frame:
        // at 1/8 s that is 100 / 8 = 12.5 degrees.
        EXPECT_LE(fanStart, 360.0f + 100.0f * static_cast<float>(step));
        e.StepSeconds(2.0);
        // 90 degrees a second for 2 s is 180, and the fan's 100 a second gives 200. The tolerance
        // is one frame's turn and a little more, 11.75 degrees for the light at 1/8 s. Plain
        // subtraction works because the angle is expected to run on past 360 and not wrap.
        EXPECT_NEAR(light->LocalRotation() - lightStart, 180.0f, 90.0f * step + 0.5f);
        EXPECT_NEAR(pivot->LocalRotation() - fanStart, 200.0f, 100.0f * step + 0.5f);
        EXPECT_EQ(fan->LocalRotation(), 0.0f);  // the pivot turns, not the fan's own object
        // Frames still pass for a second, but scaled time stands still, so the angle must be
        // exactly unchanged.
        engine::Time::SetTimeScale(0.0f);
        float held = light->LocalRotation();
        e.StepSeconds(1.0);
        EXPECT_EQ(light->LocalRotation(), held);
    }
}

TEST_F(SceneryAnimatorsTest, LoopingTweensRepeatAsToldAndPauseWhileOff) {
    GameObject* mover = Make("Mover");
    auto* move = mover->AddComponent<MoveTween>();
    // The targets are set after the components are added but before the first frame, and the
    // tweens must use these values.
    move->m_moveTarget = {2.0f, 0.0f};
    GameObject* turner = Make("Turner");
    auto* rotate = turner->AddComponent<RotateTween>();
    rotate->m_rotationTarget = 360.0f;
    rotate->m_rotationDuration = 2.0f;
    GameObject* grower = Make("Grower");
    grower->AddComponent<ScaleTween>()->m_scaleTarget = {2.0f, 2.0f};
    engine.StepSeconds(1.5);
    EXPECT_NEAR(mover->LocalPosition().x, 1.0f, 0.05f);  // there and half way back
    // 1.5 s of a 2 s turn is 0.75 * 360 = 270. Going the shorter way to the same heading would not
    // pass through that angle.
    EXPECT_NEAR(turner->LocalRotation(), 270.0f, 3.0f);  // a full turn each 2 s, never shortened
    EXPECT_NEAR(grower->LocalScale().x, 1.5f, 0.05f);
    engine.StepSeconds(1.0);
    // 2.5 s in all is half a second into the second turn, so 0.25 * 360 = 90.
    EXPECT_NEAR(turner->LocalRotation(), 90.0f, 3.0f);  // the next turn starts again from 0
    // Each leg takes a second, so at 2.5 s the mover is half way out. That is far from a turning
    // point, and 0.2 s of further movement cannot bring it back to the same x.
    mover->SetActive(false);
    float x = mover->LocalPosition().x;
    engine.StepSeconds(1.0);
    EXPECT_EQ(mover->LocalPosition().x, x);
    mover->SetActive(true);
    engine.StepSeconds(0.2);
    EXPECT_NE(mover->LocalPosition().x, x);
}

// Runs one prop through pop, second pop, interrupted shrink and switch-off. Each stage starts from
// the scale the last one left, so the order of the steps matters.
TEST_F(SceneryAnimatorsTest, APopStartsHiddenOvershootsAndSettlesAndRestartsFromNothing) {
    GameObject* go = Make("Flower");
    // Set before the component is added, because this is the size the pop must remember and return
    // to.
    go->SetLocalScale({2.0f, 2.0f});
    auto* pop = go->AddComponent<ScalePop>();
    engine.Step();
    EXPECT_EQ(go->LocalScale(), Vec2(0.0f, 0.0f));
    pop->Pop();
    EXPECT_TRUE(log.Contains("[ScalePop] Pop() called on Flower, originalScale=(2.00, 2.00, 1.00)"));
    engine.StepSeconds(0.15);
    // The overshoot peaks at 1.3 times the prop's own size: 1.3 * 2 = 2.6.
    EXPECT_NEAR(go->LocalScale().x, 2.6f, 0.1f);
    engine.StepSeconds(0.3);
    EXPECT_NEAR(go->LocalScale().x, 2.0f, 1e-3f);
    pop->Pop();  // again: from nothing
    // Checked without a frame in between: Pop() itself sets the scale to zero, so the old size is
    // not left showing.
    EXPECT_EQ(go->LocalScale(), Vec2(0.0f, 0.0f));
    engine.StepSeconds(0.1);
    float mid = go->LocalScale().x;
    pop->PopOut();  // shrinks from where the pop had got to
    engine.Step();
    // With a 5 % allowance, the shrink must go on from the interrupted size and not jump to the
    // full 2 first. The next check makes sure it does not snap straight to zero either.
    EXPECT_LE(go->LocalScale().x, mid * 1.05f);
    EXPECT_GT(go->LocalScale().x, 0.0f);
    engine.StepSeconds(0.25);
    EXPECT_NEAR(go->LocalScale().x, 0.0f, 1e-4f);
    go->SetActive(false);  // off: back to its own size, the sequence gone
    // The shrink had brought the scale to zero, so this size can only come from the remembered
    // original.
    EXPECT_EQ(go->LocalScale(), Vec2(2.0f, 2.0f));
}

// Adds a tagged main camera, through which the helper converts positions, and a prop with a
// collider at the world's origin for the pointer to hit.
class ReactivePropTest : public SceneryAnimatorsTest {
protected:
    ReactivePropTest() {
        GameObject* cam = Make("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->AddComponent<engine::Camera>();
        prop = Make("Prop");
        prop->AddComponent<engine::BoxCollider2D>();
        reactive = prop->AddComponent<ReactiveProp>();
        // Hovering then begins only when a test moves the pointer onto the prop.
        engine::Input::Injector().MovePointer({1.0f, 1.0f});  // a corner, away from the prop
    }
    // Lets the tests name world positions while the injected pointer works in screen ones.
    Vec2 Screen(Vec2 world) { return engine::Camera::Main()->WorldToScreenPoint(world); }
    GameObject* prop;
    ReactiveProp* reactive;
};

// Walks through hover, press, release and leave, waiting after each long enough for the scale to
// settle at 1.1, 0.9, 1.1 and 1.
TEST_F(ReactivePropTest, AReleaseAfterAPressWhileStillOverItEndsAtTheHoverSize) {
    auto& input = engine::Input::Injector();
    input.MovePointer(Screen({0, 0}));
    engine.StepSeconds(0.5);
    EXPECT_NEAR(prop->LocalScale().x, 1.1f, 1e-3f);
    input.Hold(Screen({0, 0}));
    engine.StepSeconds(0.3);
    EXPECT_NEAR(prop->LocalScale().x, 0.9f, 1e-3f);
    // The pointer has not moved, so the prop is still hovered and must return to 1.1, not to its
    // resting 1.
    input.Release();
    engine.StepSeconds(0.5);
    EXPECT_NEAR(prop->LocalScale().x, 1.1f, 1e-3f);
    input.MovePointer(Screen({4, 4}));
    engine.StepSeconds(0.5);
    EXPECT_NEAR(prop->LocalScale().x, 1.0f, 1e-3f);
    // Any tilt picked up along the way must be gone as well once the pointer has left.
    EXPECT_NEAR(prop->LocalRotation(), 0.0f, 1e-3f);
}

TEST_F(ReactivePropTest, AnEntranceGrowsThePropFromNothingAfterItsDelay) {
    engine.Step();
    reactive->AnimateEntrance(0.5f);
    // 0.4 s is still inside the 0.5 s delay, and the prop must already be hidden while it waits.
    // The next 0.7 s leaves about 0.6 s for the growth.
    engine.StepSeconds(0.4);
    EXPECT_EQ(prop->LocalScale(), Vec2(0.0f, 0.0f));
    engine.StepSeconds(0.7);
    EXPECT_NEAR(prop->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(SceneryAnimatorsTest, AParallaxLayerDriftsAgainstThePointerAtMostHalfItsAmount) {
    struct Case {
        Vec2 pointer;  // share of the screen, y down
        Vec2 offset;
    };
    // With an amount of 1 the offset is 0.5 minus the share across and the share down minus 0.5.
    // The top right (1, 0) gives (-0.5, -0.5). The last pointer is clamped from (3, -2) to that
    // same corner, and since it follows the opposite one the layer has to travel to get there.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.0f, 0.0f}},
        {{1.0f, 0.0f}, {-0.5f, -0.5f}},  // top right: the layer rests down and to the left
        {{0.0f, 1.0f}, {0.5f, 0.5f}},
        {{3.0f, -2.0f}, {-0.5f, -0.5f}},  // outside the window counts as its edge
    };
    GameObject* go = Make("Layer");
    // Placed before the component is added, so the offsets are measured from this position and not
    // from the origin.
    go->SetPosition({1.0f, 2.0f});
    go->AddComponent<SpriteParallax>()->parallaxAmount = 1.0f;
    float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    for (const Case& c : cases) {
        engine::Input::Injector().MovePointer({c.pointer.x * w, c.pointer.y * h});
        // The layer drifts and does not jump, so it gets 5 s to come within a thousandth of its
        // resting place.
        engine.StepSeconds(5.0);
        EXPECT_NEAR(go->Position().x, 1.0f + c.offset.x, 1e-3f);
        EXPECT_NEAR(go->Position().y, 2.0f + c.offset.y, 1e-3f);
    }
}

TEST_F(SceneryAnimatorsTest, TheMirrorCameraFollowsTheMainOneOrSaysItHasNone) {
    GameObject* mainObject = Make("Main Camera");
    auto* main = mainObject->AddComponent<engine::Camera>();
    GameObject* water = Make("WaterCamera");
    // Starts at a size unlike the main camera's 4.2, so a size that was never copied would show.
    water->AddComponent<engine::Camera>()->orthographicSize = 1.0f;
    auto* match = water->AddComponent<MatchMainCamera>();
    engine.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Main Camera is not assigned to MatchMainCamera script!"));
    // Assigned only after the error: the component must pick the camera up on the next frame
    // instead of giving up for good.
    match->mainCamera = engine::Ref<engine::Camera>(main);
    mainObject->SetPosition({3.0f, -1.0f});
    main->orthographicSize = 4.2f;
    engine.Step();
    EXPECT_EQ(water->Position(), Vec2(3.0f, -1.0f));
    EXPECT_FLOAT_EQ(water->GetComponent<engine::Camera>()->orthographicSize, 4.2f);
}

TEST_F(SceneryAnimatorsTest, AReflectionStretchesAsTheFishingCameraZoomsIn) {
    GameObject* reflection = Make("Reflection");
    reflection->SetLocalScale({1.0f, 0.5f});
    auto* updater = reflection->AddComponent<ReflectionUpdater>();
    engine.Step();
    EXPECT_EQ(reflection->LocalScale(), Vec2(1.0f, 0.5f));  // no fishing camera: it keeps its scale

    GameObject* camObject = Make("Main Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    auto* controller = camObject->AddComponent<CameraController>();
    controller->cam = engine::Ref<engine::Camera>(cam);
    updater->cameraController = engine::Ref<CameraController>(controller);
    struct Case {
        float size, height;
    };
    // The height is the original 0.5 plus 8 times the share zoomed in from size 5. Size 4 is a
    // share of 0.2 and gives 2.1, while 2.5 is a share of 0.5 and gives 4.5. The width stays as it
    // was.
    for (Case c : {Case{5.0f, 0.5f}, Case{4.0f, 0.5f + 0.2f * 8.0f}, Case{2.5f, 0.5f + 0.5f * 8.0f}}) {
        cam->orthographicSize = c.size;
        engine.Step();
        EXPECT_NEAR(reflection->LocalScale().y, c.height, 1e-3f) << c.size;
        EXPECT_EQ(reflection->LocalScale().x, 1.0f);
    }
}

}  // namespace
