/*
 * Feeds events to an InputState frame by frame and checks what a reader sees between two
 * BeginFrame calls. Events sent through the On... methods show at once, while those queued on the
 * InputInjector wait for BeginFrame, which plays one step per timeline. BeginFrame also clears
 * what lasts a single frame: edges, pointer delta, wheel and text. Held buttons and the pointer
 * position carry over.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// What the game would see of one button in a frame.
struct Seen {
    bool held;
    bool pressed;
    bool released;
    bool operator==(const Seen&) const = default;
};

Seen Of(const ButtonState& s) { return {s.held, s.pressedThisFrame, s.releasedThisFrame}; }

// Lets a failed EXPECT_EQ print the three flags by name. It sits in the same namespace as Seen so
// that googletest can find it by argument lookup.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << "}";
}

TEST(InputStateTest, EdgesLastExactlyOneFrame) {
    InputState in;
    in.BeginFrame();
    in.OnButton(MouseButton::Left, true);
    EXPECT_EQ(Of(in.Button(MouseButton::Left)), (Seen{true, true, false}));
    in.BeginFrame();
    EXPECT_EQ(Of(in.Button(MouseButton::Left)), (Seen{true, false, false}));
    in.OnButton(MouseButton::Left, false);
    EXPECT_EQ(Of(in.Button(MouseButton::Left)), (Seen{false, false, true}));
    in.BeginFrame();
    EXPECT_EQ(Of(in.Button(MouseButton::Left)), (Seen{false, false, false}));
}

// A tap shorter than a frame ends with held false, so code polling only held would miss it. Both
// edges stay set to record it.
TEST(InputStateTest, PressAndReleaseInOneFrameShowBothEdges) {
    InputState in;
    in.BeginFrame();
    in.OnKey(Key::Space, true);
    in.OnKey(Key::Space, false);
    EXPECT_EQ(Of(in.KeyState(Key::Space)), (Seen{false, true, true}));
}

// Edges come from a change of the held state, not from the event itself. A repeated down while
// held and a second up after release therefore leave the flags as they were.
TEST(InputStateTest, RepeatedDownsGiveOnePress) {
    InputState in;
    in.BeginFrame();
    in.OnKey(Key::A, true);
    in.BeginFrame();
    in.OnKey(Key::A, true);  // key repeat from the window system
    EXPECT_EQ(Of(in.KeyState(Key::A)), (Seen{true, false, false}));
    in.OnKey(Key::A, false);
    in.OnKey(Key::A, false);
    EXPECT_EQ(Of(in.KeyState(Key::A)), (Seen{false, false, true}));
}

TEST(InputStateTest, ButtonsAndKeysAreIndependent) {
    InputState in;
    in.BeginFrame();
    in.OnButton(MouseButton::Right, true);
    in.OnKey(Key::F12, true);
    EXPECT_TRUE(in.IsHeld(MouseButton::Right));
    EXPECT_FALSE(in.IsHeld(MouseButton::Left));
    EXPECT_FALSE(in.IsHeld(MouseButton::Middle));
    EXPECT_TRUE(in.WasPressedThisFrame(Key::F12));
    EXPECT_FALSE(in.WasPressedThisFrame(Key::F11));
    EXPECT_TRUE(in.AnyPressedThisFrame());
    in.OnKey(Key::Unknown, true);  // ignored, never stored
    EXPECT_FALSE(in.IsHeld(Key::Unknown));
    in.BeginFrame();
    EXPECT_FALSE(in.AnyPressedThisFrame());
}

TEST(InputStateTest, PointerWheelAndTextArePerFrame) {
    InputState in;
    in.BeginFrame();
    in.OnPointerMove({10, 20});
    in.OnPointerMove({15, 18});
    in.OnWheel(1.0f);
    in.OnWheel(0.5f);
    in.OnTextInput("h\u00E9");
    EXPECT_EQ(in.PointerPosition(), (Vec2{15, 18}));
    // Measured from where the pointer stood when the frame began, here (0, 0), so both moves add
    // up. The last move alone would give (5, -2).
    EXPECT_EQ(in.PointerDelta(), (Vec2{15, 18}));
    EXPECT_FLOAT_EQ(in.WheelDelta(), 1.5f);
    EXPECT_EQ(in.TextThisFrame(), "h\u00E9");
    in.BeginFrame();
    EXPECT_EQ(in.PointerPosition(), (Vec2{15, 18}));  // the position stays
    EXPECT_EQ(in.PointerDelta(), (Vec2{0, 0}));
    EXPECT_EQ(in.WheelDelta(), 0.0f);
    EXPECT_EQ(in.TextThisFrame(), "");
}

TEST(InputStateTest, FocusLossReleasesEverythingHeld) {
    InputState in;
    in.BeginFrame();
    in.OnButton(MouseButton::Left, true);
    in.OnKey(Key::LeftShift, true);
    in.BeginFrame();
    // Counts as an up event for everything held, with a normal release edge. Without it a key let
    // go while another window has the focus would stay held.
    in.OnFocusLost();
    EXPECT_EQ(Of(in.Button(MouseButton::Left)), (Seen{false, false, true}));
    EXPECT_EQ(Of(in.KeyState(Key::LeftShift)), (Seen{false, false, true}));
}

TEST(InputStateTest, TouchesForAPinch) {
    InputState in;
    in.BeginFrame();
    in.OnTouch(1, {100, 100}, TouchPhase::Began);
    in.OnTouch(2, {200, 100}, TouchPhase::Began);
    ASSERT_EQ(in.Touches().size(), 2u);
    EXPECT_EQ(in.FindTouch(2)->phase, TouchPhase::Began);

    in.BeginFrame();
    // A new frame turns a finger that is down into Stationary with no delta, until an event in
    // that frame says otherwise.
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Stationary);
    in.OnTouch(2, {250, 100}, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(2)->phase, TouchPhase::Moved);
    // From x = 200 to 250 in this frame. With the other finger still at 100, the distance between
    // them grows from 100 to 150.
    EXPECT_EQ(in.FindTouch(2)->delta, (Vec2{50, 0}));
    EXPECT_FLOAT_EQ(Vec2::Distance(in.FindTouch(1)->position, in.FindTouch(2)->position), 150.0f);

    in.OnTouch(1, {100, 100}, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Ended);  // still visible this frame
    // Ended touches are removed here, one frame after they ended, so a pointer obtained from
    // FindTouch should not be kept across this call.
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(1), nullptr);
    ASSERT_EQ(in.Touches().size(), 1u);
    EXPECT_EQ(in.FindTouch(2)->delta, (Vec2{0, 0}));

    in.OnTouch(7, {5, 5}, TouchPhase::Moved);  // a move for a finger never seen going down
    EXPECT_EQ(in.FindTouch(7)->phase, TouchPhase::Began);
    // The opposite of the unknown move above: an end for a finger that was never down is dropped,
    // because there is no touch to finish.
    in.OnTouch(9, {5, 5}, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(9), nullptr);
}

TEST(InputStateTest, KeyNames) {
    struct Case {
        Key key;
        const char* name;
    } cases[] = {{Key::Escape, "Escape"}, {Key::A, "A"}, {Key::Z, "Z"}, {Key::Digit5, "Digit5"},
                 {Key::F12, "F12"}, {Key::RightAlt, "RightAlt"}, {Key::Unknown, "Unknown"}};
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.key), c.name);
        // Unknown has a name but no way back: KeyFromName gives no value for it, so the round trip
        // is skipped and checked separately below.
        if (c.key != Key::Unknown) {
            EXPECT_EQ(KeyFromName(c.name), c.key);
        }
    }
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("Unknown"), std::nullopt);
    EXPECT_EQ(KeyFromName("Hyper"), std::nullopt);
}

class InputInjectorTest : public ::testing::Test {
protected:
    InputState in;
    // Refers into the InputState above, which has to be declared first because members are
    // initialised in order of declaration. googletest builds a new fixture for each test, so the
    // queue starts empty.
    InputInjector& inject = in.Injector();
    Seen Left() const { return Of(in.Button(MouseButton::Left)); }
};

TEST_F(InputInjectorTest, ClickPressesOnTheNextFrameAndReleasesOnTheOneAfter) {
    inject.Click({40, 60});
    EXPECT_EQ(Left(), (Seen{false, false, false}));  // nothing before the frame starts
    in.BeginFrame();
    EXPECT_EQ(in.PointerPosition(), (Vec2{40, 60}));
    EXPECT_EQ(Left(), (Seen{true, true, false}));
    in.BeginFrame();
    EXPECT_EQ(Left(), (Seen{false, false, true}));
    // Idle means nothing is left to play. The release edge from the last step is still visible in
    // this frame.
    EXPECT_TRUE(inject.Idle());
    in.BeginFrame();
    EXPECT_EQ(Left(), (Seen{false, false, false}));
}

TEST_F(InputInjectorTest, QueuedClicksFollowEachOther) {
    inject.Click({1, 1});
    inject.Click({2, 2}, MouseButton::Right);
    inject.Click({3, 3});
    // A click takes two frames, one for the press and one for the release, so three clicks queue 3
    // * 2 = 6.
    EXPECT_EQ(inject.PendingFrames(), 6u);
    std::vector<Vec2> pressedAt;
    for (int frame = 0; frame < 6; ++frame) {
        in.BeginFrame();
        if (in.WasPressedThisFrame(MouseButton::Left) || in.WasPressedThisFrame(MouseButton::Right))
            pressedAt.push_back(in.PointerPosition());
        // Press and release must fall in separate frames, even when the next click follows
        // directly.
        EXPECT_FALSE(in.WasPressedThisFrame(MouseButton::Left) && in.WasReleasedThisFrame(MouseButton::Left));
    }
    EXPECT_EQ(pressedAt, (std::vector<Vec2>{{1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(InputInjectorTest, HoldStaysUntilRelease) {
    inject.Hold({5, 5});
    // Plays the press. Hold queues no release, so the frames in the loop find the queue empty and
    // the button simply stays down.
    in.BeginFrame();
    for (int frame = 0; frame < 3; ++frame) {
        in.BeginFrame();
        EXPECT_EQ(Left(), (Seen{true, false, false}));
    }
    inject.Release();
    in.BeginFrame();
    EXPECT_EQ(Left(), (Seen{false, false, true}));
}

// Pointer and keyboard have their own timelines. The click and the Escape press both use frames 1
// and 2, while the scroll shares the pointer timeline and has to wait for frame 3.
TEST_F(InputInjectorTest, DevicesRunSideBySide) {
    inject.Click({9, 9});
    inject.PressKey(Key::Escape);
    inject.Scroll(-2.0f);  // pointer timeline: after the click
    in.BeginFrame();
    EXPECT_TRUE(in.WasPressedThisFrame(MouseButton::Left));
    EXPECT_TRUE(in.WasPressedThisFrame(Key::Escape));
    EXPECT_EQ(in.WheelDelta(), 0.0f);
    in.BeginFrame();
    EXPECT_TRUE(in.WasReleasedThisFrame(MouseButton::Left));
    EXPECT_TRUE(in.WasReleasedThisFrame(Key::Escape));
    in.BeginFrame();
    EXPECT_EQ(in.WheelDelta(), -2.0f);
    in.BeginFrame();
    EXPECT_EQ(in.WheelDelta(), 0.0f);
}

// Keys and text share one timeline, so Ctrl goes down in frame 1, the text arrives in frame 2
// while it is held, and Ctrl goes up in frame 3. The touch runs beside them: it begins in frame 1,
// ends in frame 2 and is gone in frame 3.
TEST_F(InputInjectorTest, KeysTextAndTouches) {
    inject.HoldKey(Key::LeftCtrl);
    inject.TypeText("ok");
    inject.ReleaseKey(Key::LeftCtrl);
    inject.SetTouch(3, {7, 8}, TouchPhase::Began);
    inject.SetTouch(3, {7, 8}, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_TRUE(in.WasPressedThisFrame(Key::LeftCtrl));
    ASSERT_NE(in.FindTouch(3), nullptr);
    in.BeginFrame();
    EXPECT_TRUE(in.IsHeld(Key::LeftCtrl));
    EXPECT_EQ(in.TextThisFrame(), "ok");
    EXPECT_EQ(in.FindTouch(3)->phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_TRUE(in.WasReleasedThisFrame(Key::LeftCtrl));
    EXPECT_EQ(in.FindTouch(3), nullptr);
}

TEST_F(InputInjectorTest, ClearDropsWhatIsQueued) {
    inject.Click({1, 1});
    // Called before a frame has begun, so the queued press never reaches the state and no release
    // is owed.
    inject.Clear();
    in.BeginFrame();
    EXPECT_EQ(Left(), (Seen{false, false, false}));
}

}  // namespace
}  // namespace engine
