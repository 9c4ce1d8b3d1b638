// Curves, smoothing, animators, feedback players and cutscene timelines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FeedbackPlayer.h"
#include "engine/anim/SmoothDamp.h"
#include "engine/anim/Timeline.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"

using namespace engine;
using nlohmann::json;

namespace {

// The keys are read as time, value, then the tangents on each side. The exact checks cover the key
// times themselves, while the value between two keys is only held to a band, so the test does not
// pin the interpolation formula.
TEST(AnimCurve, HitsItsKeysAndHoldsTheEnds) {
    AnimationCurve curve({{0.0f, 0.0f, 0, 3}, {0.4f, 1.2f, 0, 0}, {1.0f, 1.0f, -1, 0}});
    struct Case {
        float t, expect;
    };
    // The last two cases lie outside the keys: -2 gives the first key's 0 and 3 gives the last
    // key's 1, which is the wrapping a curve has when no mode is set.
    for (Case c : {Case{0.0f, 0.0f}, {0.4f, 1.2f}, {1.0f, 1.0f}, {-2.0f, 0.0f}, {3.0f, 1.0f}})
        EXPECT_NEAR(curve.Evaluate(c.t), c.expect, 1e-5f) << "t=" << c.t;
    float mid = curve.Evaluate(0.2f);
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.3f);
}

TEST(AnimCurve, LinearEaseAndStepShapes) {
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 1, 10).Evaluate(0.25f), 2.5f, 1e-5f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // An ease that is flat at both ends gives 3(0.01) - 2(0.001) = 0.028 here, well under the 0.1
    // of a straight line; at the halfway point the two meet again.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow in";
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // The step tangent sits on the outgoing side of the first key, so its value is held over the
    // whole span and the jump to 5 happens exactly at the second key's time, not before it.
    AnimationCurve step({{0, 0, 0, AnimationCurve::kStepTangent}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

// Time past the end at 1.25 is 0.25 into the second pass: Loop starts again from the front, giving
// 0.25, and PingPong runs backwards, giving 1 - 0.25 = 0.75. The two ends wrap independently, so
// -0.25 follows preWrap and lands on 0.75 while postWrap is still PingPong.
TEST(AnimCurve, WrapModesRepeatOrBounce) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrap = CurveWrap::Loop;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
    c.postWrap = CurveWrap::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
    c.preWrap = CurveWrap::Loop;
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}

TEST(AnimCurve, ReadsContentAndReportsBadKeys) {
    // A curve may be an object with "keys" and wrap modes, as here, or a bare array of keys, as in
    // the failing cases below.
    auto c = AnimationCurve::FromJson(json::parse(R"({"keys": [[0, 1], [0.5, 2], [1, 1]], "postWrap": "Loop"})"),
                                      "Curves.json", "curve 'bob'");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->Evaluate(0.5f), 2.0f, 1e-5f);
    EXPECT_EQ(c->postWrap, CurveWrap::Loop);

    // The capture has to exist before the bad input is parsed. The file name and the label passed
    // to FromJson are what lets a content author find the faulty record, so both are looked for in
    // the message.
    LogCapture cap;
    EXPECT_FALSE(AnimationCurve::FromJson(json::parse(R"([[0, 1], [1, "x"]])"), "Curves.json", "curve 'bad'"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Curves.json: curve 'bad'"));
    // Keys out of time order are refused and not sorted, and the result is empty.
    EXPECT_FALSE(AnimationCurve::FromJson(json::parse(R"([[1, 0], [0, 1]])"), "Curves.json", "curve 'back'"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "goes back in time"));
}

TEST(AnimSmoothDamp, ReachesTheTargetWithoutOvershootAtAnyFrameRate) {
    // The longest step, 0.5 s, is greater than the 0.3 s smoothing time, which is where a damped
    // step is most likely to shoot past its target. The limit is checked after every step and
    // without tolerance.
    for (float dt : {1.0f / 240, 1.0f / 60, 1.0f / 15, 0.5f}) {
        // SmoothDamp carries its velocity between calls through v, so position and velocity both
        // start afresh for each frame rate.
        float x = 0.0f, v = 0.0f;
        for (float t = 0; t < 3.0f; t += dt) {
            x = SmoothDamp(x, 10.0f, v, 0.3f, dt);
            ASSERT_LE(x, 10.0f) << "dt " << dt;
        }
        EXPECT_NEAR(x, 10.0f, 0.01f) << "dt " << dt;
    }
    Vec2 p{}, vel{};
    // 600 steps of 1/60 s are 10 s of motion, ample to settle, with one axis rising and the other
    // falling.
    for (int i = 0; i < 600; ++i) p = SmoothDamp(p, Vec2{3, -4}, vel, 0.2f, 1.0f / 60, 2.0f);
    EXPECT_NEAR(p.x, 3.0f, 0.01f);
    EXPECT_NEAR(p.y, -4.0f, 0.01f);
}

class AnimAnimator : public ::testing::Test {
protected:
    // Closed to Opening waits for the parameter, Opening to Open has no condition and waits only
    // for its exit time, and the "Any" transition closes the lid from whichever state it is in.
    // The exit time is a fraction of the state's length: 1.0 of Opening is 0.5 s.
    AnimatorController Controller() {
        auto c = AnimatorController::FromJson(json::parse(R"({
            "defaultState": "Closed",
            "parameters": {"IsOpen": false},
            "states": [
              {"name": "Closed", "length": 1.0},
              {"name": "Opening", "length": 0.5, "loop": false,
               "curves": {"scale": [[0, 1], [1, 2]]},
               "events": [{"time": 0.25, "method": "OnHalfOpen"}]},
              {"name": "Open", "length": 2.0}
            ],
            "transitions": [
              {"from": "Closed", "to": "Opening", "when": {"IsOpen": true}},
              {"from": "Opening", "to": "Open", "exitTime": 1.0},
              {"from": "Any", "to": "Closed", "when": {"IsOpen": false}}
            ]})"),
                                              "Animators.json", "animator 'lid'");
        EXPECT_TRUE(c);
        return *c;
    }
    // Members are initialised in the order they are declared, and go is created through engine, so
    // engine must stay first.
    Engine engine;
    GameObject* go = engine.GetWorld().CreateObject("Lid");
};

TEST_F(AnimAnimator, BoolParametersDriveTheStatesAndEventsCallMethods) {
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Controller());
    int halfOpen = 0;
    animator->BindEvent("OnHalfOpen", [&] { ++halfOpen; });
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    animator->SetBool("IsOpen", true);
    // The transition is taken before the time is spent, so this whole 0.1 s already counts towards
    // Opening; the scale check further down relies on 0.1 + 0.2 = 0.3 s.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);
    animator->Advance(0.2f);
    EXPECT_EQ(halfOpen, 1);
    // 0.3 s into 0.5 s along a curve flat at both ends: 3t^2 - 2t^3 at t = 0.6.
    EXPECT_NEAR(go->LocalScale().x, 1.648f, 1e-3f);
    // This brings Opening to 0.7 s, past its 0.5 s end. The event count is checked again
    // afterwards because leaving the state must not fire the event a second time.
    animator->Advance(0.4f);
    EXPECT_EQ(animator->CurrentStateName(), "Open") << "leaves after its exit time";
    EXPECT_EQ(halfOpen, 1);
    animator->SetBool("IsOpen", false);
    animator->Advance(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
}

// No BindEvent is called here: the animator finds the receiver because both are components of the
// same object.
TEST_F(AnimAnimator, ReceiversOnTheObjectHearEvents) {
    struct Receiver : Behaviour, AnimationEventReceiver {
        std::vector<std::string> heard;
        // The name arrives as a view, so it is copied into a string that can outlive the call.
        void OnAnimationEvent(std::string_view m) override { heard.emplace_back(m); }
    };
    auto* r = go->AddComponent<Receiver>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Controller());
    // IsOpen must be true before Play, or the "Any" transition would pull the animator straight
    // back to Closed before the event is reached.
    animator->SetBool("IsOpen", true);
    animator->Play("Opening");
    engine.StepSeconds(0.4);
    EXPECT_EQ(r->heard, (std::vector<std::string>{"OnHalfOpen"}));
}

// A transition to an unknown state costs only itself: the controller still loads with its states,
// and the error is logged.
TEST_F(AnimAnimator, BadTransitionsAreReportedAndLeftOut) {
    LogCapture cap;
    auto c = AnimatorController::FromJson(
        json::parse(R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere"}]})"),
        "Animators.json", "animator 'x'");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->transitions.empty());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Animators.json"));
}

class AnimFeedback : public ::testing::Test {
protected:
    Engine engine;
    GameObject* go = engine.GetWorld().CreateObject("Bobber");
    FeedbackPlayer* player = go->AddComponent<FeedbackPlayer>();
};

TEST_F(AnimFeedback, PlaysItsEffectsAsOneUnitAndPutsThingsBack) {
    go->SetLocalPosition({1, 2});
    go->SetLocalScale({1, 1});
    std::vector<std::string> sounds;
    player->soundHook = [&](const std::string& id, float, Vec2, float) { sounds.push_back(id); };
    auto effects = FeedbackPlayer::EffectsFromJson(json::parse(R"([
        {"type": "PositionShake", "amplitude": 0.5, "duration": 0.3},
        {"type": "ScalePunch", "amplitude": 0.3, "duration": 0.2, "delay": 0.1},
        {"type": "Sound", "id": "Splash", "delay": 0.05}])"),
                                                   "Feedbacks.json", "feedback 'splash'");
    ASSERT_TRUE(effects);
    player->effects = *effects;
    // Effects run side by side, so the total is the latest end and not the sum: the shake ends at
    // 0.3 s and the punch at 0.1 + 0.2 = 0.3 s.
    EXPECT_FLOAT_EQ(player->TotalDuration(), 0.3f);
    int done = 0;
    auto sub = player->onComplete.Add([&] { ++done; });
    player->PlayFeedbacks({5, 5}, 2.0f);
    // At 0.15 s the sound's 0.05 s delay has passed and the shake is still under way.
    engine.StepSeconds(0.15);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NE(go->LocalPosition(), (Vec2{1, 2})) << "shaking";
    EXPECT_EQ(sounds, (std::vector<std::string>{"Splash"}));
    // Now 0.45 s in, past the 0.3 s total. The object must return to the (1, 2) it was placed at,
    // not to the origin or to the (5, 5) given to PlayFeedbacks.
    engine.StepSeconds(0.3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(go->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(go->LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(go->LocalScale().x, 1.0f, 1e-4f);
}

// The shake is cut at 0.2 s of 1 s. No step runs between the stop and the check, so StopFeedbacks
// itself has to remove the rotation.
TEST_F(AnimFeedback, StoppingEarlyTakesTheOffsetsBack) {
    FeedbackEffect spin;
    spin.kind = FeedbackKind::RotationShake;
    spin.duration = 1.0f;
    spin.amplitude = 20.0f;
    player->effects = {spin};
    player->PlayFeedbacks();
    engine.StepSeconds(0.2);
    player->StopFeedbacks();
    EXPECT_NEAR(go->LocalRotation(), 0.0f, 1e-4f);
}

// Three entries give two errors and one effect: each bad entry is dropped alone and the rest of
// the list still loads.
TEST_F(AnimFeedback, BadEffectsAreReportedAndLeftOut) {
    LogCapture cap;
    auto effects = FeedbackPlayer::EffectsFromJson(json::parse(R"([{"type": "Wobble"}, {"type": "Sound"}, {"type": "Flash"}])"),
                                                   "Feedbacks.json", "feedback 'x'");
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->size(), 1u);
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

class AnimTimeline : public ::testing::Test {
protected:
    // The parsed asset is copied into a shared, read-only one, the form SetAsset is given
    // throughout these tests.
    std::shared_ptr<const TimelineAsset> Load(const char* text) {
        auto asset = TimelineAsset::FromJson(json::parse(text), "Cutscenes.json", "cutscene 'test'");
        EXPECT_TRUE(asset);
        return std::make_shared<const TimelineAsset>(*asset);
    }
    Engine engine;
    GameObject* host = engine.GetWorld().CreateObject("Director");
    TimelinePlayer* player = host->AddComponent<TimelinePlayer>();
};

// The clips are out of order within each track and interleaved between the two, so the expected
// order can only come from sorting by time across tracks.
TEST_F(AnimTimeline, FiresSignalsInTimeOrderEvenInOneLongFrame) {
    player->SetAsset(Load(R"({"name": "Intro", "tracks": [
        {"type": "Signal", "clips": [{"time": 0.6, "method": "C"}, {"time": 0.1, "method": "A"}]},
        {"type": "Signal", "clips": [{"time": 0.3, "method": "B"}, {"time": 0.0, "method": "Start"}]}]})"));
    std::vector<std::string> fired;
    auto sub = player->onSignal.Add([&](const std::string& m) { fired.push_back(m); });
    int bound = 0;
    player->BindSignal("B", [&] { ++bound; });
    player->Play();
    // A signal at time 0 fires inside Play, before any Advance.
    EXPECT_EQ(fired, (std::vector<std::string>{"Start"}));
    player->Advance(1.0);  // past everything at once
    EXPECT_EQ(fired, (std::vector<std::string>{"Start", "A", "B", "C"}));
    // A signal with its own binding is still sent to onSignal, so B shows up in both places.
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(player->State(), TimelineState::Stopped) << "wrap None stops at the end";
}

TEST_F(AnimTimeline, ActivationMovementAndHoldingTheLastFrame) {
    GameObject* boat = engine.GetWorld().CreateObject("Boat");
    player->SetAsset(Load(R"({"name": "Sail", "duration": 4, "tracks": [
        {"type": "Activation", "binding": "Boat", "clips": [{"start": 1, "duration": 2}]},
        {"type": "Movement", "binding": "Boat", "clips": [{"start": 1, "duration": 2, "from": [0, 0], "to": [10, 0]}]}]})"));
    player->Bind("Boat", boat);
    player->extrapolationMode = TimelineWrap::Hold;
    player->Play();
    // Play applies the state at time 0, and the activation clip only covers 1 s to 3 s, so the
    // boat is switched off at once.
    EXPECT_FALSE(boat->ActiveSelf());
    player->Advance(2.0);
    EXPECT_TRUE(boat->ActiveSelf());
    // At 2 s the movement clip is (2 - 1) / 2 = half done, which puts x at 5.
    EXPECT_NEAR(boat->LocalPosition().x, 5.0f, 1e-4f);
    // The clock would reach 7 s but is held at the duration, 4. This one step jumps over the end
    // of both clips, and the movement must still leave the boat at its end point.
    player->Advance(5.0);
    EXPECT_TRUE(player->IsPlaying()) << "holding";
    EXPECT_DOUBLE_EQ(player->Time(), 4.0);
    EXPECT_FALSE(boat->ActiveSelf());
    EXPECT_NEAR(boat->LocalPosition().x, 10.0f, 1e-4f);
}

TEST_F(AnimTimeline, SkippingToTheEndAppliesTheFinalStateAndOnlyRetroactiveSignals) {
    GameObject* boat = engine.GetWorld().CreateObject("Boat");
    player->SetAsset(Load(R"({"name": "Skip", "tracks": [
        {"type": "Movement", "binding": "Boat", "clips": [{"start": 0, "duration": 3, "from": [0, 0], "to": [0, 6]}]},
        {"type": "Signal", "clips": [{"time": 1, "method": "Cosmetic"}, {"time": 2, "method": "MustRun", "retroactive": true}]},
        {"type": "Dialogue", "clips": [{"start": 1.5, "duration": 1, "speaker": "Old Angler", "text": "Hm."}]}]})"));
    player->Bind("Boat", boat);
    std::vector<std::string> fired;
    auto a = player->onSignal.Add([&](const std::string& m) { fired.push_back(m); });
    int lines = 0;
    auto b = player->onDialogue.Add([&](const TimelineClip&) { ++lines; });
    player->Play();
    // Skipping is a fixed sequence: jump the clock, evaluate once to apply the state there, then
    // stop. The asset gives no duration, so the end comes from its last clip, the movement ending
    // at 3 s. Of what the jump passes over, only the signal marked retroactive fires, and the
    // dialogue from 1.5 s to 2.5 s is never handed out.
    player->SetTime(player->Duration());
    player->Evaluate();
    player->Stop();
    EXPECT_EQ(fired, (std::vector<std::string>{"MustRun"}));
    EXPECT_EQ(lines, 0);
    EXPECT_NEAR(boat->LocalPosition().y, 6.0f, 1e-4f);
}

// Unlike the boat tests, nothing calls Bind: the track's binding "Gull" reaches the object through
// its name alone, so renaming the object would break the link.
TEST_F(AnimTimeline, AnimationClipsPlayStatesAndDialogueClipsAreHanded) {
    GameObject* gull = engine.GetWorld().CreateObject("Gull");
    auto* animator = gull->AddComponent<Animator>();
    AnimatorController c;
    c.states.resize(2);
    c.states[0].name = "Idle";
    c.states[1].name = "Fly";
    c.defaultState = "Idle";
    animator->SetController(c);
    player->SetAsset(Load(R"({"name": "Gulls", "tracks": [
        {"type": "Animation", "binding": "Gull", "clips": [{"start": 0.5, "state": "Fly"}]},
        {"type": "Dialogue", "clips": [{"start": 0.2, "duration": 1, "speaker": "Gull", "text": "Caw!"}]}]})"));
    std::string said;
    auto sub = player->onDialogue.Add([&](const TimelineClip& clip) { said = clip.speaker + ": " + clip.text; });
    player->Play();
    engine.StepSeconds(1.0);
    EXPECT_EQ(animator->CurrentStateName(), "Fly");
    EXPECT_EQ(said, "Gull: Caw!");
}

// One unreadable clip refuses the whole timeline, whereas animator transitions and feedback
// effects lose only the bad entry.
TEST_F(AnimTimeline, MalformedRecordsAreReported) {
    LogCapture cap;
    EXPECT_FALSE(TimelineAsset::FromJson(json::parse(R"({"tracks": [{"type": "Movement", "clips": [{"start": 0, "ease": "Wobbly"}]}]})"),
                                         "Cutscenes.json", "cutscene 'bad'"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Cutscenes.json: cutscene 'bad'"));
}

}  // namespace
