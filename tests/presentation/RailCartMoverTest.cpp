// The rail cart: cruising, slowing into corners and out of them, the corner
// and straight pictures, the bob, looping or stopping, and never overshooting.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/RailCartMover.h"
#include "tests/support/FixedStep.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Every test gets its own engine with a fixed time step, so distances per frame are exact and
// repeatable. "sprite" points at the renderer of the cart built last, so a second call to Cart()
// replaces it.
class RailCartTest : public ::testing::Test {
protected:
    explicit RailCartTest(double step = 1.0 / 240.0) : engine(FixedStep(step)) {}

    // Builds the cart while its object is switched off and switches it on last. The mover
    // therefore comes to life with its waypoints, loop flag and pictures already in place, whereas
    // an active object could start on an empty track.
    RailCartMover* Cart(const std::vector<Vec2>& track, bool loop = true) {
        GameObject* go = engine.GetWorld().CreateObject("Cart");
        go->SetActive(false);
        sprite = go->AddComponent<engine::SpriteRenderer>();
        auto* cart = go->AddComponent<RailCartMover>();
        for (Vec2 p : track) {
            GameObject* wp = engine.GetWorld().CreateObject("Waypoint");
            wp->SetPosition(p);
            cart->waypoints.emplace_back(wp);
        }
        cart->loop = loop;
        // Six different ids, so that a mixed-up corner or straight picture cannot pass for the
        // right one.
        cart->spriteHorizontal = "shape/square";
        cart->spriteVertical = "shape/circle";
        cart->turnUpRight = "shape/ring";
        cart->turnUpLeft = "shape/soft";
        cart->turnDownRight = "shape/sparkle";
        cart->turnDownLeft = "shape/rounded";
        go->SetActive(true);
        return cart;
    }
    engine::Engine engine;
    engine::SpriteRenderer* sprite = nullptr;
};

// Clockwise from the bottom-left corner of a 4-unit square: right, up, left, down.
TEST_F(RailCartTest, ASquareLoopShowsEachCornerAndSlowsToItsShareOfSpeedThere) {
    RailCartMover* cart = Cart({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(sprite->ArtId(), "shape/square");
    EXPECT_FALSE(sprite->flipX);
    struct Corner {
        int reachedIndex;  // the waypoint index driven to next, once the corner is reached
        const char* art;
        bool mirrored;  // the straight picture after the corner
        const char* after;
    };
    // The index names the waypoint after the corner: reaching track[1] at (4, 0) makes it 2, and
    // closing the lap at track[0] makes it 1.
    const Corner corners[] = {
        {2, "shape/ring", false, "shape/circle"},      // right then up
        {3, "shape/soft", true, "shape/square"},       // up then left
        {0, "shape/rounded", false, "shape/circle"},   // left then down
        {1, "shape/sparkle", false, "shape/square"},   // down then right
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.art);
        float lastSpeed = 0.0f;
        while (cart->currentWaypointIndex != c.reachedIndex) {
            // Read before the step, so when the loop ends this holds the speed of the very frame
            // that reached the corner, not the one after it.
            lastSpeed = cart->CalculateSpeed();
            engine.Step();
        }
        // The cruising speed is 2, so the corner share gives 0.65 * 2 = 1.3 units a second.
        EXPECT_NEAR(lastSpeed, 0.65f * 2.0f, 0.02f);
        EXPECT_EQ(sprite->ArtId(), c.art);
        EXPECT_TRUE(cart->inTurn);
        // Copied, so the distances below are measured from this corner whatever the mover does
        // with its field. At 1/240 s a frame covers at most 2 / 240 = 0.008 units, so the first
        // loop stops between 0.29 and 0.30 and cannot jump over the 0.3 radius.
        Vec2 corner = cart->turnPosition;
        while (Vec2::Distance(cart->pathPosition, corner) < 0.29f) engine.Step();
        EXPECT_EQ(sprite->ArtId(), c.art);  // still turning just short of the turn radius
        while (Vec2::Distance(cart->pathPosition, corner) < 0.31f) engine.Step();
        engine.Step();
        EXPECT_EQ(sprite->ArtId(), c.after);
        EXPECT_EQ(sprite->flipX, c.mirrored);
        EXPECT_FALSE(cart->inTurn);
        // Half a second adds at most 1 unit, leaving the cart near the middle of a 4-unit side,
        // clear of the slow stretch at either end.
        engine.StepSeconds(0.5);
        EXPECT_NEAR(cart->CalculateSpeed(), 2.0f, 1e-4f);  // cruising again mid-run
    }
}

TEST_F(RailCartTest, TheCartBobsWhileItRolls) {
    // 240 frames make one second, or about 2 units of a 40-unit straight, so no corner disturbs
    // the measurement. The bob is the gap between the object and pathPosition, which stays on the
    // track itself.
    RailCartMover* cart = Cart({{0, 0}, {40, 0}});
    float lo = 1.0f, hi = -1.0f;
    for (int i = 0; i < 240; ++i) {
        engine.Step();
        float bob = cart->gameObject()->Position().y - cart->pathPosition.y;
        lo = std::min(lo, bob);
        hi = std::max(hi, bob);
    }
    EXPECT_NEAR(lo, 0.0f, 1e-3f);
    EXPECT_NEAR(hi, 0.04f, 1e-3f);
}

TEST_F(RailCartTest, WithoutALoopTheCartStopsOnTheLastWaypointForGood) {
    RailCartMover* cart = Cart({{0, 0}, {1, 0}, {1, 1}}, false);
    // The track is 2 units long and takes about 1.5 s even at the corner speed of 1.3, so 5 s is
    // ample.
    engine.StepSeconds(5.0);
    EXPECT_FALSE(cart->moving);
    EXPECT_EQ(cart->pathPosition, Vec2(1, 1));
    Vec2 at = cart->gameObject()->Position();
    engine.StepSeconds(2.0);
    // Compares the object's position and not pathPosition, so a bob that went on after the stop
    // would fail here.
    EXPECT_EQ(cart->gameObject()->Position(), at);
    // Enabled again, it starts over from the first waypoint.
    cart->gameObject()->SetActive(false);
    cart->gameObject()->SetActive(true);
    EXPECT_TRUE(cart->moving);
    EXPECT_EQ(cart->pathPosition, Vec2(0, 0));
}

TEST_F(RailCartTest, WithFewerThanTwoWaypointsTheCartStaysPut) {
    for (std::size_t count : {0u, 1u}) {
        std::vector<Vec2> track(count, Vec2{3, 3});
        RailCartMover* cart = Cart(track);
        // Moved after Cart() has switched the object on, so this checks that the running frames
        // leave it alone. The one-waypoint case would show a jump to (3, 3).
        cart->gameObject()->SetPosition({-1, 2});
        engine.StepSeconds(1.0);
        EXPECT_EQ(cart->gameObject()->Position(), Vec2(-1, 2));
    }
}

// Half-second frames: at cruising speed one frame could cover a whole unit of a 1.5-unit side, so
// running past a waypoint would be easy.
class SlowRailCartTest : public RailCartTest {
protected:
    SlowRailCartTest() : RailCartTest(0.5) {}
};

TEST_F(SlowRailCartTest, AtVeryLowFrameRatesTheCartStopsOnEachWaypointItReaches) {
    RailCartMover* cart = Cart({{0, 0}, {1.5f, 0}, {1.5f, 1.5f}, {0, 1.5f}});
    const Vec2 track[] = {{0, 0}, {1.5f, 0}, {1.5f, 1.5f}, {0, 1.5f}};
    int arrivals = 0, last = cart->currentWaypointIndex;
    for (int i = 0; i < 40; ++i) {
        engine.Step();
        if (cart->currentWaypointIndex != last) {
            // Adding 3 modulo 4 steps back one waypoint: a next index of 2 means 1 was reached,
            // and 0 means 3 was.
            int reached = (cart->currentWaypointIndex + 3) % 4;
            EXPECT_EQ(cart->pathPosition, track[reached]);
            ++arrivals;
            last = cart->currentWaypointIndex;
        }
        // Never past the run's end: always on the square's edge.
        Vec2 p = cart->pathPosition;
        bool onEdge = std::abs(p.x) < 1e-4f || std::abs(p.x - 1.5f) < 1e-4f || std::abs(p.y) < 1e-4f ||
                      std::abs(p.y - 1.5f) < 1e-4f;
        // The range checks are needed beside onEdge: a cart that overshot to (2, 0) still has y on
        // an edge line and only fails on x.
        EXPECT_TRUE(onEdge && p.x >= -1e-4f && p.x <= 1.5f + 1e-4f && p.y >= -1e-4f && p.y <= 1.5f + 1e-4f);
    }
    // Four arrivals are a full lap. Without this a cart that never moved would pass every check in
    // the loop.
    EXPECT_GE(arrivals, 4);
}

}  // namespace
