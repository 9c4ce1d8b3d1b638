// How the hopping and walking critters move: hop series, walks, the idle
// wobble, the ghost's drift, and what is left running when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "app/PersistentManagers.h"
#include "engine/anim/Animator.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/GoldenCritterCoordinator.h"
#include "presentation/HoppingCritter.h"
#include "presentation/LandCritter.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec2;

// Drives hopping and walking critters through whole minutes of simulated frames and checks rules
// that must hold on each one, since their moves are drawn at random. Make builds a critter inside
// its own rectangle, and the tests then step the scene and read its state, tilt, scale and
// position. Checks that something did happen stand beside the rules, because a critter that never
// moved would keep most of them.
class CritterMovementTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        brindlecove::EnsurePersistentManagers();
    }
    // Builds the critter switched off, so the component has its rectangle and the changes made by
    // setup before it first becomes active. The one step at the end lets it start before the test
    // looks at it. Each call makes a new area object, so critters do not share a rectangle centre.
    template <class T>
    T* Make(const std::function<void(T&)>& setup, Vec2 size = {4, 2}, bool withAnimator = false) {
        engine::GameObject* area = engine::World::Instance().CreateObject("Area");
        engine::GameObject* go = engine::World::Instance().CreateObject("Critter");
        go->SetActive(false);
        go->AddComponent<engine::SpriteRenderer>();
        if (withAnimator) go->AddComponent<engine::Animator>();
        T* c = go->AddComponent<T>();
        c->boundsCenter = engine::Ref<engine::GameObject>(area);
        c->boundsSize = size;
        setup(*c);
        go->SetActive(true);
        Step();
        return c;
    }
    // boundsSize is the full width and height, so half of it is allowed on each side: a size of
    // {2, 1} permits 1 across and 0.5 up or down. The small margin absorbs float rounding.
    static bool Inside(const RoamingCritter& c, Vec2 p) {
        Vec2 centre = c.BoundsCentre();
        return std::abs(p.x - centre.x) <= c.boundsSize.x * 0.5f + 1e-4f &&
               std::abs(p.y - centre.y) <= c.boundsSize.y * 0.5f + 1e-4f;
    }
};

TEST_F(CritterMovementTest, HopsStayInsideTheRectangleInSeriesOfOneOrTwo) {
    const HoppingCritter::HopPreset presets[] = {HoppingCritter::HopPreset::Frog, HoppingCritter::HopPreset::Bunny,
                                                 HoppingCritter::HopPreset::Penguin};
    for (auto preset : presets) {
        auto* c = Make<HoppingCritter>([preset](HoppingCritter& h) { h.preset = preset; }, {2.0f, 1.0f});
        EXPECT_TRUE(c->moveOnYAxis);
        std::set<int> series;
        Vec2 start = c->gameObject()->Position();
        bool moved = false;
        for (int frame = 0; frame < 60 * 90; ++frame) {
            Step();
            Vec2 p = c->gameObject()->Position();
            ASSERT_TRUE(Inside(*c, p)) << static_cast<int>(preset) << " at " << p.x << "," << p.y;
            // Zero is left out, so the set holds only the lengths of real series.
            if (c->HopsInSeries() > 0) series.insert(c->HopsInSeries());
            moved = moved || Vec2::Distance(p, start) > 0.01f;
        }
        EXPECT_TRUE(moved);
        // Comparing the whole set demands that both lengths turn up within the 90 s and that no
        // other does.
        EXPECT_EQ(series, (std::set<int>{1, 2})) << static_cast<int>(preset);
        engine::Object::Destroy(c->gameObject());
        Step();
    }
}

TEST_F(CritterMovementTest, AnUnchangedCrabWalksOnlySidewaysWhileDucksRoamBothAxes) {
    auto* crab = Make<LandCritter>([](LandCritter& c) {
        c.preset = LandCritter::WalkPreset::Crab;
        c.useAnimator = false;
    });
    auto* duck = Make<LandCritter>([](LandCritter& c) {
        c.preset = LandCritter::WalkPreset::Duck;
        c.useAnimator = false;
    });
    float crabY = crab->gameObject()->Position().y;
    // The extremes start the wrong way round so that the first frame replaces both.
    float duckMinY = 1e9f, duckMaxY = -1e9f;
    bool crabWalked = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(crab->gameObject()->Position().y, crabY);
        // A crab that stood still would also keep its y, so at least one walk must be seen.
        crabWalked = crabWalked || crab->IsWalking();
        float y = duck->gameObject()->Position().y;
        duckMinY = std::min(duckMinY, y);
        duckMaxY = std::max(duckMaxY, y);
        ASSERT_TRUE(Inside(*duck, duck->gameObject()->Position()));
    }
    EXPECT_TRUE(crabWalked);
    EXPECT_GT(duckMaxY - duckMinY, 0.2f);
}

// The rectangle leaves only 0.0005 units on each side of its centre, too little for a walk. The
// critter must be seen waiting on every frame, so a walk that lingered for even one step would
// fail.
TEST_F(CritterMovementTest, AWalkWithNowhereToGoEndsAtOnceAndTheRestBegins) {
    auto* c = Make<LandCritter>(
        [](LandCritter& l) {
            l.preset = LandCritter::WalkPreset::Turtle;
            l.useAnimator = false;
        },
        {0.001f, 0.001f});
    for (int frame = 0; frame < 60 * 15; ++frame) {
        Step();
        ASSERT_FALSE(c->IsWalking());
        ASSERT_TRUE(c->IsWaitingToMove());
    }
}

TEST_F(CritterMovementTest, InAnimatorModeOnlyIsMovingChanges) {
    // useAnimator is left at its default here, unlike in the tests that watch the tweened tilt.
    // The last argument adds the Animator that the mode needs.
    auto* c = Make<LandCritter>([](LandCritter& l) { l.preset = LandCritter::WalkPreset::Duck; }, {4, 2}, true);
    auto* animator = c->gameObject()->GetComponent<engine::Animator>();
    bool sawMoving = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        ASSERT_EQ(c->gameObject()->LocalRotation(), 0.0f);
        ASSERT_EQ(c->gameObject()->LocalScale(), c->OriginalScale());
        ASSERT_FALSE(c->IsWaddling() || c->IsIdleWobbling());
        // Compared frame by frame, so the flag may not lag behind the walk at its start or its
        // end.
        ASSERT_EQ(animator->GetBool("isMoving"), c->IsWalking());
        sawMoving = sawMoving || animator->GetBool("isMoving");
    }
    EXPECT_TRUE(sawMoving);
}

// The resting wobble keeps rocking from one side to the other and breathes in
// step; it never settles into a lasting tilt.
TEST_F(CritterMovementTest, TheIdleWobbleRocksBothWaysAndBreathesWithoutJumps) {
    auto* c = Make<LandCritter>([](LandCritter& l) {
        l.preset = LandCritter::WalkPreset::Custom;
        l.useAnimator = false;
        // A rest far longer than the six seconds watched, so no walk interrupts the wobble.
        l.minIdleTime = l.maxIdleTime = 1000.0f;
        l.idleBobAmount = 0.05f;  // 5 degrees
        l.idleBobSpeed = 0.5f;
        l.idleScalePulse = 0.1f;
    });
    const float A = 5.0f;
    int swingsToPlus = 0, swingsToMinus = 0, side = 0;
    float last = c->gameObject()->LocalRotation(), maxScale = 1.0f, minScale = 10.0f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        float r = c->gameObject()->LocalRotation();
        // Allows 1 degree a frame, so a snap from full tilt to upright, 5 degrees at once, is
        // caught.
        ASSERT_LT(std::abs(r - last), A * 0.2f) << "the tilt jumped at frame " << frame;
        last = r;
        // side remembers which extreme was reached last. The tilt stays beyond 4.75 degrees for
        // several frames, and without side each of them would count as a new swing.
        if (r > A * 0.95f && side != 1) side = 1, ++swingsToPlus;
        if (r < -A * 0.95f && side != -1) side = -1, ++swingsToMinus;
        maxScale = std::max(maxScale, c->gameObject()->LocalScale().y);
        minScale = std::min(minScale, c->gameObject()->LocalScale().y);
    }
    EXPECT_GE(swingsToPlus, 5);
    EXPECT_GE(swingsToMinus, 5);
    // The rest scale is 1, so a pulse of 0.1 peaks at 1.1 and, as the next check shows, never
    // shrinks the critter below its rest size.
    EXPECT_NEAR(maxScale, 1.1f, 0.01f);
    EXPECT_NEAR(minScale, 1.0f, 0.01f);
}

TEST_F(CritterMovementTest, AGhostFadesInAndDriftsWithoutEverWalking) {
    auto* c = Make<LandCritter>([](LandCritter& l) { l.preset = LandCritter::WalkPreset::Ghost; }, {3, 2}, true);
    auto* animator = c->gameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(c->IsGhost());
    float maxAlpha = 0.0f;
    Vec2 start = c->gameObject()->Position();
    float farthest = 0.0f;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        ASSERT_FALSE(c->IsWaitingToMove());
        // The ghost has an Animator too, but its drift does not count as walking and must leave
        // the flag alone.
        ASSERT_FALSE(animator->GetBool("isMoving"));
        maxAlpha = std::max(maxAlpha, c->spriteRenderer->color.a);
        // Keeps the greatest distance rather than the last one, since a drift may lead back to
        // where it began.
        farthest = std::max(farthest, Vec2::Distance(start, c->gameObject()->Position()));
    }
    EXPECT_TRUE(c->IsDrifting());
    EXPECT_LE(maxAlpha, 0.5f + 1e-4f);
    EXPECT_GT(maxAlpha, 0.2f);
    EXPECT_GT(farthest, 0.3f);
}

// From the waddle to the resting wobble and back the tilt moves smoothly: the
// wobble waits for the critter to stand upright before it starts.
TEST_F(CritterMovementTest, AWalkerGoesFromWaddleToWobbleAndBackWithoutAJerk) {
    auto* c = Make<LandCritter>([](LandCritter& l) {
        l.preset = LandCritter::WalkPreset::Duck;
        l.useAnimator = false;
    });
    int walks = 0;
    bool walking = false;
    // The waddle's own fastest swing: 2 x 10 degrees in 0.12 s, eased in and out, at 60 frames a second.
    const float fastest = 3.14159f / 2.0f * 20.0f / 0.12f / 60.0f + 0.1f;
    float last = c->gameObject()->LocalRotation();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Step();
        float r = c->gameObject()->LocalRotation();
        // The limit comes to about 4.46 degrees a frame. Dropping from the waddle's full 10
        // degrees to upright in one frame would exceed it.
        ASSERT_LT(std::abs(r - last), fastest) << "the tilt jumped at frame " << frame;
        last = r;
        // walking still holds the previous frame's state, so a walk is counted once, on the frame
        // it begins.
        if (c->IsWalking() && !walking) ++walks;
        walking = c->IsWalking();
    }
    EXPECT_GE(walks, 5);
}

// A hopper switched off in mid-leap keeps its rest scale: no stretch of the
// leap is left to finish on it.
TEST_F(CritterMovementTest, AHopperSwitchedOffMidLeapStaysAtItsRestScale) {
    auto* c = Make<HoppingCritter>([](HoppingCritter& h) {
        h.preset = HoppingCritter::HopPreset::Custom;
        h.minIdleTime = h.maxIdleTime = 0.0f;
        // No rest and a slow leap make it easy to catch the critter while it is stretched.
        h.hopDuration = 1.0f;
    });
    // Steps for up to 10 s until the height is over 2 percent above rest, which marks the stretch
    // of a leap. The assertion after it tells a leap that was never seen from a real failure.
    for (int i = 0; i < 600 && !(c->gameObject()->LocalScale().y > c->OriginalScale().y * 1.02f); ++i) Step();
    ASSERT_GT(c->gameObject()->LocalScale().y, c->OriginalScale().y * 1.02f) << "never seen in a leap";
    c->gameObject()->SetActive(false);
    Vec2 at = c->gameObject()->Position();
    // Twice the length of a hop, so a leap left running would have had time to finish and show
    // itself.
    StepSeconds(2.0);
    EXPECT_EQ(c->gameObject()->LocalScale(), c->OriginalScale());
    EXPECT_EQ(c->gameObject()->Position(), at);
    EXPECT_FALSE(c->IsHopping());
}

// Switched off or destroyed in the middle of a hop or a walk, a critter's
// tweens never touch it again (run under the address sanitizer too).
TEST_F(CritterMovementTest, ACritterDestroyedOrSwitchedOffMidMoveIsLeftAlone) {
    auto* hopper = Make<HoppingCritter>([](HoppingCritter& h) {
        h.preset = HoppingCritter::HopPreset::Custom;
        h.minIdleTime = h.maxIdleTime = 0.0f;
    });
    auto* walker = Make<LandCritter>([](LandCritter& l) {
        l.preset = LandCritter::WalkPreset::Duck;
        l.useAnimator = false;
    });
    // Waits for a frame on which both are moving at once, so that one pass covers a hop and a
    // walk.
    for (int i = 0; i < 600 && !(hopper->IsHopping() && walker->IsWalking()); ++i) Step();
    ASSERT_TRUE(hopper->IsHopping());
    ASSERT_TRUE(walker->IsWalking());
    // Adds a poke squash on top of each move, so there are scale tweens to drop as well.
    hopper->Poke();
    walker->Poke();
    // The hopper pointer is not used after this; for the hopper the test is that the steps below
    // run without touching freed memory.
    engine::Object::Destroy(hopper->gameObject());
    walker->gameObject()->SetActive(false);
    // Read before any step, so the switch-off itself must put scale and tilt back, not a later
    // frame.
    EXPECT_EQ(walker->gameObject()->LocalScale(), walker->OriginalScale());
    EXPECT_EQ(walker->gameObject()->LocalRotation(), 0.0f);
    Vec2 at = walker->gameObject()->Position();
    StepSeconds(5.0);
    EXPECT_EQ(walker->gameObject()->Position(), at);
    EXPECT_EQ(walker->gameObject()->LocalRotation(), 0.0f);
    EXPECT_FALSE(walker->IsWalking() || walker->IsWaitingToMove() || walker->IsIdleWobbling());
}

}  // namespace
