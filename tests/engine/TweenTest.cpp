/*
 * Steps tweens through known amounts of time and checks the values, callbacks and handle states
 * that result. The easing curves are called directly, while the other tests create tweens through
 * Tweens, which takes no manager and registers them with the current Engine, so an engine must
 * exist first. In the core and sequence tests values move only when the manager's Update runs or
 * when a call such as Complete, Rewind or From jumps them. Callbacks write to a shared log or to
 * counters, which is how order and repetition are checked. The shortcut tests step the whole
 * engine instead, so that objects, time scale and destruction take part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Easing ---------------------------------------------------------------------

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    // Casting the index relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        // Exact comparison, not a tolerance: later tests expect a finished tween to sit on its end
        // value to the last bit, which an ease ending at 0.9999999 would spoil.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Input outside 0..1 is clamped to the ends, even for the eases that overshoot in between.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        EXPECT_TRUE(std::isfinite(Evaluate(e, 0.37f)));
    }
}

struct EaseFamily {
    Ease in, out, inOut;
};

// An Out ease is its In ease turned around. For Quad at 0.25, In at 0.75 is 0.5625, so Out must be
// 0.4375. An InOut ease is symmetric about its middle: InOutQuad gives 0.125 at 0.25 and 0.875 at
// 0.75, which sum to 1.
TEST(TweenEase, OutMirrorsInAndInOutIsSymmetric) {
    const EaseFamily families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},          {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},       {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},       {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},          {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const EaseFamily& f : families) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        // 0.5 is where an InOut ease joins its two halves; the symmetry forces the value 0.5
        // there, so a jump at the seam is caught.
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.63f, 0.9f}) {
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-4f) << "t=" << t;
            EXPECT_NEAR(Evaluate(f.inOut, t) + Evaluate(f.inOut, 1.0f - t), 1.0f, 1e-4f) << "t=" << t;
        }
    }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The numbers follow from the usual formulas: InExpo is 2^(10 * 0.5 - 10) = 2^-5 = 0.03125,
    // OutCirc is sqrt(1 - 0.6^2) = 0.8, and InBack is 2.70158 * 0.125 - 1.70158 * 0.25 =
    // -0.0876975. OutBounce first touches 1 at t = 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(TweenEase, BackAndElasticOvershoot) {
    // Starting from 0 and 1, the normal bounds, means only real overshoot can move these two. Both
    // ends are left out of the loop because they are exactly 0 and 1 anyway.
    float lowest = 0.0f, highest = 1.0f;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        lowest = std::min(lowest, Evaluate(Ease::InBack, t));
        highest = std::max(highest, Evaluate(Ease::OutElastic, t));
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.1f);
}

TEST(TweenEase, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        ASSERT_FALSE(EaseName(e).empty());
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    // Ease names are matched with their case, and an unknown or empty name gives no value rather
    // than a default ease.
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

// Value tweens, stepped by hand ----------------------------------------------

class TweenCore : public ::testing::Test {
protected:
    // Frames of `dt` seconds, scaled and unscaled alike; binary fractions keep the sums exact.
    void Run(float seconds, float dt = 0.125f) {
        // Time is rounded to whole frames. Run(0.2f) at the default step is 1.6 frames, so it runs
        // two and advances 0.25 s.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
    // The accessors hold a reference to value, so the variable must stay alive until the tween has
    // ended or been killed. Tests that use a loop-local variable therefore run each tween to its
    // end within the same pass. Linear replaces the default ease so that halfway in time is
    // halfway in value.
    Tween FloatTo(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    // Must be declared before tweens: members are initialised in declaration order and the
    // reference is taken from this engine. Each test gets its own fixture, so no tween carries
    // over from one test to the next.
    Engine engine;
    TweenManager& tweens = engine.Tweens();
    std::vector<std::string> log;
    float x = 0.0f;
};

TEST_F(TweenCore, ReachesItsEndExactlyAndCompletesOnce) {
    int completed = 0;
    int killed = 0;
    Tween t = FloatTo(x, 10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Run(0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    // Runs to 1.25 s, past the end, so the leftover 0.25 s must not push x beyond 10. Completion
    // also kills the tween by default, which is why OnKill has fired and the handle is no longer
    // active.
    Run(0.75f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // A further second of updates would expose a finished tween that was still being stepped.
    Run(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenCore, DefaultEaseIsOutQuad) {
    Tweens::To([this] { return x; }, [this](float v) { x = v; }, 10.0f, 1.0f);
    Run(0.5f);
    // OutQuad at the halfway point is 1 - 0.5^2 = 0.75, hence 7.5; a linear default would give 5.
    EXPECT_NEAR(x, 7.5f, 1e-4f);
}

TEST_F(TweenCore, ReadsTheStartValueWhenItStartsAfterItsDelay) {
    int starts = 0;
    Tween t = FloatTo(x, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    x = 2.0f;  // set after creation, before the delay ends
    Run(0.375f);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(t.IsPlaying());
    // The value present when the delay ends is the one used as the start. From 4 to 10, 0.125 s
    // into a 1 s tween gives 4 + 6 * 0.125 = 4.75. Elapsed leaves the delay out and so reads
    // 0.125.
    x = 4.0f;
    Run(0.25f);  // 0.125 s past the delay
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(x, 4.75f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.125f, 1e-5f);
}

TEST_F(TweenCore, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float atHalfOfSecondLoop;
        float atEnd;
    };
    // All cases look at time 1.5. Restart is halfway from 0 to 10 again and Yoyo is halfway back,
    // so both read 5. Incremental begins its second loop at 10 and reads 15, then ends three loops
    // at 30. A Yoyo's end depends on parity: two loops finish at the start, three at the far end.
    const Case cases[] = {
        {LoopType::Restart, 2, 5.0f, 10.0f},
        {LoopType::Yoyo, 2, 5.0f, 0.0f},  // back where it started
        {LoopType::Yoyo, 3, 5.0f, 10.0f},
        {LoopType::Incremental, 3, 15.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        float v = 0.0f;
        int completed = 0;
        Tween t = FloatTo(v, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
        Run(1.5f);
        EXPECT_NEAR(v, c.atHalfOfSecondLoop, 1e-4f);
        // Together with the 1.5 s before, this is always longer than the tween, so it is finished
        // before v goes out of scope.
        Run(static_cast<float>(c.loops));
        EXPECT_EQ(v, c.atEnd);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenCore, YoyoMirrorsTheEaseOnTheWayBack) {
    Tweens::To([this] { return x; }, [this](float v) { x = v; }, 10.0f, 1.0f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Run(1.75f);  // three quarters of the way back: where it was at t = 0.25 on the way out
    // The way back replays the curve in reverse, giving 10 * 0.0625 = 0.625. Easing the return
    // trip afresh would give 10 * (1 - 0.5625) = 4.375 instead.
    EXPECT_NEAR(x, 10.0f * Evaluate(Ease::InQuad, 0.25f), 1e-4f);
}

TEST_F(TweenCore, InfiniteLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    int completed = 0;
    Tween t = FloatTo(x, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // An endless tween reports infinity, so code that adds up or compares durations has to expect
    // it.
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    Run(100.5f, 0.25f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    // Complete on an endless tween ends the loop in progress. Loops count from 0, so after 100.5 s
    // it is in loop 100, an even one; an odd loop would have ended at 0.
    t.Complete();  // loop 100 plays forwards, so its end is 10
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCore, VectorsAndColoursTweenEveryChannel) {
    Vec2 p{1.0f, 2.0f};
    Color c = Color::Black();
    Tweens::To([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{5.0f, -2.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    Run(0.5f);
    // Halfway values are allowed a tolerance, but the end must be the exact target in each
    // channel.
    EXPECT_EQ(p, (Vec2{5.0f, -2.0f}));
    EXPECT_EQ(c, (Color{1.0f, 0.5f, 0.0f, 0.0f}));
}

TEST_F(TweenCore, RelativeAndFrom) {
    struct Case {
        bool relative, from;
        float jumpsTo;  // the value right after creation
        float endsAt;
    };
    // Relative adds the start to the given end, so 2 + 10 = 12. From swaps the ends and jumps at
    // once, without waiting for an update: {true, true} jumps to 12 and travels back to 2.
    const Case cases[] = {
        {false, false, 2.0f, 10.0f},
        {true, false, 2.0f, 12.0f},
        {false, true, 10.0f, 2.0f},
        {true, true, 12.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative * 2 + c.from);
        float v = 2.0f;
        // Set before From is called, since From moves the value immediately and the jump to 12
        // needs the relative offset.
        Tween t = FloatTo(v, 10.0f, 1.0f).SetRelative(c.relative);
        if (c.from) t.From();
        EXPECT_EQ(v, c.jumpsTo);
        Run(1.0f);
        EXPECT_EQ(v, c.endsAt);
    }
}

TEST_F(TweenCore, FloatHandsEachValueToItsCallback) {
    std::vector<float> seen;
    Tweens::Float(100.0f, 0.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Run(0.5f);
    // Half a second holds four frames of 0.125 s, with one call for each. The start value 100 is
    // not reported: the first call already comes a quarter of the way in, at 75.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 75.0f, 1e-3f);
    EXPECT_NEAR(seen[1], 50.0f, 1e-3f);
    EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(TweenCore, ScaledTweensStopAtTimeScaleZeroUnscaledOnesKeepGoing) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(unscaled, 1.0f, 1.0f).SetUpdate(true);
    bool called = false;
    Tweens::DelayedCall(0.2f, [&] { called = true; });
    // Update takes the scaled delta first and the unscaled one second, so this is five frames at
    // time scale zero. SetUpdate(true) makes a tween follow the second. The delayed call follows
    // scaled time by default and stays silent although 0.5 s of unscaled time has passed.
    for (int i = 0; i < 5; ++i) tweens.Update(0.0f, 0.1f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    EXPECT_FALSE(called);
    tweens.Update(0.25f, 0.25f);
    EXPECT_TRUE(called);
}

TEST_F(TweenCore, PauseHoldsAndPlayResumes) {
    Tween t = FloatTo(x, 10.0f, 1.0f);
    Run(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time spent paused is not saved up: after Play the tween continues from 2.5 and needs another
    // 0.25 s to reach 5.
    Run(1.0f);
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    t.Play();
    Run(0.25f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
}

TEST_F(TweenCore, KeptTweenCanBeRestartedAndRewound) {
    int completed = 0;
    int starts = 0;
    Tween t = FloatTo(x, 10.0f, 1.0f)
                  .SetDelay(0.5f)
                  .SetAutoKill(false)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completed; });
    Run(2.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(x, 10.0f);
    t.Play();  // a completed tween stays complete
    EXPECT_FALSE(t.IsPlaying());

    t.Restart();
    EXPECT_EQ(x, 0.0f);
    // 0.5 s of this goes to the delay and 0.25 s to the movement, giving 2.5.
    Run(0.75f);  // the delay runs again
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    Run(1.0f);
    EXPECT_EQ(completed, 2);
    // OnStart fires for the first start only, while OnComplete fires once for each play-through.
    EXPECT_EQ(starts, 1);

    // Rewind also goes back to the start but leaves the tween stopped, whereas Restart sets it
    // playing.
    t.Rewind();
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    Run(1.0f);
    EXPECT_EQ(x, 0.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCore, CompleteJumpsToTheEndEvenDuringTheDelay) {
    Tween t = FloatTo(x, 10.0f, 1.0f)
                  .SetDelay(5.0f)
                  .OnStart([&] { log.push_back("start"); })
                  .OnUpdate([&] { log.push_back("update"); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    // Two frames, 0.25 s, well inside the 5 s delay, so the tween has not started yet. Complete
    // must therefore still fire the start callback, and before the others.
    Run(0.2f);
    t.Complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCore, PlainKillNeverCompletes) {
    struct Case {
        bool complete;
        std::vector<std::string> expected;
        float value;
    };
    // Kill() leaves the value where it was, 2.5 after a quarter of the time, and fires only
    // OnKill. Kill(true) moves to the end and fires OnComplete before OnKill.
    const Case cases[] = {
        {false, {"kill"}, 2.5f},
        {true, {"complete", "kill"}, 10.0f},
    };
    for (const Case& c : cases) {
        log.clear();
        float v = 0.0f;
        Tween t = FloatTo(v, 10.0f, 1.0f)
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
        Run(0.25f);
        t.Kill(c.complete);
        // Would move v or add to the log if the killed tween were still being updated.
        Run(1.0f);
        EXPECT_EQ(log, c.expected);
        EXPECT_NEAR(v, c.value, 1e-4f);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

// A handle from an engine that is gone must not reach the tween that took
// its slot in the next engine.
TEST(TweenHandles, DeadHandlesAreHarmless) {
    // Declared outside the inner scope because the orphan's accessors refer to it and its handle
    // is used after the first engine is gone.
    float x = 0.0f;
    Tween orphan;
    {
        Engine gone;
        orphan = Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, 1.0f);
    }
    Engine engine;
    float y = 0.0f;
    Tween live = Tweens::To([&y] { return y; }, [&y](float v) { y = v; }, 1.0f, 10.0f).SetEase(Ease::Linear);
    Tween none;
    Tween finished = Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, 0.1f);
    // Lasts longer than the 0.1 s tween, so finished is dead afterwards, while live has covered
    // only 0.2 of its 10 s and stands at 0.02.
    engine.Tweens().Update(0.2f, 0.2f);
    // Cleared so that any write made through one of the dead handles shows in the check after the
    // loop.
    x = 0.0f;
    for (Tween* t : {&none, &orphan, &finished}) {
        // Setters on a dead handle do nothing but still return something to chain on, so callers
        // need not test the handle first. The completion callback fails the test if it is ever
        // stored and run.
        t->SetEase(Ease::InBack).SetDelay(1).SetLoops(3).SetId("dead").OnComplete([] { FAIL(); });
        t->Pause();
        t->Play();
        t->Restart();
        t->Rewind();
        t->Complete();
        t->Kill(true);
        EXPECT_FALSE(t->IsActive());
        EXPECT_FALSE(t->IsPlaying());
        EXPECT_FALSE(t->IsComplete());
        EXPECT_EQ(t->Elapsed(), 0.0f);
    }
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(live.IsPlaying());
    EXPECT_NEAR(y, 0.02f, 1e-5f);
}

TEST_F(TweenCore, ARecycledSlotDoesNotAnswerToTheOldHandle) {
    Tween first = FloatTo(x, 10.0f, 1.0f);
    first.Kill();
    float y = 0.0f;
    Tween second = FloatTo(y, 10.0f, 1.0f);
    first.Kill();
    // Had the old handle reached the tween now in its slot, this would set y to 10 at once, or the
    // Kill before it would end the tween.
    first.Complete();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    Run(0.5f);
    EXPECT_NEAR(y, 5.0f, 1e-4f);
}

TEST_F(TweenCore, KillAndIsTweeningByIdAndTarget) {
    int targetA = 0, targetB = 0;
    int completed = 0;
    auto make = [&] {
        return Tweens::Float(0, 1, 1, [](float) {}).OnComplete([&] { ++completed; });
    };
    // Text ids, number ids and targets are separate ways to find a tween, and one tween may have
    // both an id and a target. The first tween here can be reached by "bobber" and by &targetA.
    make().SetId("bobber").SetTarget(&targetA);
    make().SetId("bobber").SetTarget(&targetB);
    make().SetId(7).SetTarget(&targetA);
    make().SetId("line");

    EXPECT_TRUE(Tweens::IsTweening("bobber"));
    EXPECT_TRUE(Tweens::IsTweening(7));
    EXPECT_FALSE(Tweens::IsTweening(8));
    EXPECT_FALSE(Tweens::IsTweening("reel"));
    EXPECT_EQ(Tweens::Kill("reel"), 0);

    EXPECT_EQ(Tweens::Kill("bobber"), 2);
    EXPECT_FALSE(Tweens::IsTweening("bobber"));
    EXPECT_TRUE(Tweens::IsTweening(&targetA));
    EXPECT_FALSE(Tweens::IsTweening(&targetB));
    // Only the tween with id 7 is left for this target, since the first went with "bobber"; hence
    // a count of 1. The true argument makes it complete, so completed rises here and nowhere else.
    EXPECT_EQ(Tweens::Kill(&targetA, true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening(7));
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(Tweens::IsTweening("line"));
    // KillAll ends "line" without completing it.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenCore, CallbacksMayCreateAndKillTweensDuringUpdate) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tween tb;
    Tween tc;
    // a's update kills b (not yet updated this frame) and, once, starts c.
    FloatTo(a, 10.0f, 1.0f).OnUpdate([&] {
        tb.Kill();
        if (!tc.IsActive() && c == 0.0f) tc = FloatTo(c, 10.0f, 1.0f);
    });
    // The callback above captured tb by reference, so it sees the handle assigned here. Because a
    // was created first it is updated first, and b dies before its first step.
    tb = FloatTo(b, 10.0f, 1.0f);
    Run(0.125f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);  // tweens made by callbacks wait for the next update
    EXPECT_TRUE(tc.IsActive());
    Run(0.125f);
    EXPECT_NEAR(c, 1.25f, 1e-4f);
    // The two left are a and c. The c == 0 test keeps the callback from starting c again once it
    // has moved.
    EXPECT_EQ(tweens.ActiveCount(), 2u);
}

TEST_F(TweenCore, ATweenMayKillOrRestartItselfFromItsOwnCallbacks) {
    int completed = 0;
    Tween self;
    // A capture too big for std::function's inline buffer: it lives on the heap
    // and must outlast the Kill made from inside the callback that owns it.
    const std::string note(64, 'k');
    self = FloatTo(x, 10.0f, 1.0f).OnUpdate([&, note] {
        // Reached at 0.5 s, when x is exactly 5. The log line after Kill reads the captured note,
        // so the running callback must stay intact until it returns.
        if (x < 5.0f) return;
        self.Kill();
        log.push_back(note);
    }).OnComplete([&] { ++completed; });
    Run(2.0f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(log, (std::vector<std::string>{note}));

    float y = 0.0f;
    int passes = 0;
    Tween again;
    // Restarts after the first and second completion and stops at the third, so three plays of 0.5
    // s fit easily into the 3 s below. Auto-kill is off so that IsComplete can still be asked at
    // the end; a dead handle answers false.
    again = FloatTo(y, 10.0f, 0.5f).SetAutoKill(false).OnComplete([&] {
        if (++passes < 3) again.Restart();
    });
    Run(3.0f);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(again.IsComplete());
    EXPECT_EQ(y, 10.0f);
}

TEST_F(TweenCore, CallbacksMayReplaceThemselves) {
    int first = 0, second = 0;
    Tween t;
    const std::string note(64, 'r');  // heap-held capture, used after the replacement
    t = FloatTo(x, 10.0f, 1.0f).OnUpdate([&, note] {
        ++first;
        t.OnUpdate([&] { ++second; });
        log.push_back(note);
    });
    // Three frames: the first runs the original callback, which replaces itself, and the other two
    // run the replacement. The new callback does not also run in the frame that installed it.
    Run(0.375f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(log, (std::vector<std::string>{note}));
}

TEST_F(TweenCore, KillAllFromACallbackStopsEverything) {
    float a = 0.0f, b = 0.0f;
    FloatTo(a, 10.0f, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    FloatTo(b, 10.0f, 1.0f);
    Run(0.5f);
    // One frame of 0.125 s moved a to 1.25 before its callback ran. b comes later in the same
    // frame and must be skipped, not given a last step.
    EXPECT_NEAR(a, 1.25f, 1e-4f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Each creator names itself when an accessor is missing, whatever its value type.
TEST_F(TweenCore, EveryAccessorTweenRefusesAMissingAccessorByName) {
    struct Case {
        const char* message;
        // Creation is wrapped in a function so that it happens inside the loop, while that case's
        // LogCapture is listening, and not while the table is being built.
        std::function<Tween()> make;
    };
    const Case cases[] = {
        {"To needs both", [] { return Tweens::To([] { return 0.0f; }, nullptr, 1.0f, 1.0f); }},
        {"To needs both", [] { return Tweens::To(nullptr, [](Vec2) {}, Vec2{1, 1}, 1.0f); }},
        {"To needs both", [] { return Tweens::To([] { return Color{}; }, nullptr, Color{}, 1.0f); }},
        {"Punch needs both", [] { return Tweens::Punch(nullptr, [](float) {}, 1.0f, 1.0f); }},
        {"Punch needs both", [] { return Tweens::Punch([] { return Vec2{}; }, nullptr, Vec2{1, 1}, 1.0f); }},
        {"Shake needs both", [] { return Tweens::Shake([] { return 0.0f; }, nullptr, 1.0f, 1.0f); }},
        {"Shake needs both", [] { return Tweens::Shake(nullptr, [](Vec2) {}, 1.0f, Vec2{1, 1}); }},
        {"Jump needs both", [] { return Tweens::Jump(nullptr, [](Vec2) {}, Vec2{1, 1}, 1.0f, 1, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture cap;
        EXPECT_FALSE(c.make().IsActive());
        EXPECT_TRUE(cap.Contains(LogLevel::Error, c.message));
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
    // No slot was taken by the refusals: the next tween is the only one running.
    FloatTo(x, 4.0f, 1.0f);
    Run(1.0f);
    EXPECT_EQ(x, 4.0f);
}

TEST_F(TweenCore, MisuseIsReportedAndIgnored) {
    LogCapture cap;
    EXPECT_FALSE(Tweens::To([] { return 0.0f; }, nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "getter and a setter"));
    EXPECT_FALSE(Tweens::Float(0, 1, 1, nullptr).IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // Each frame tries to advance the manager by another full second from within its own update.
    // The nested call must be refused: had it run, x would have reached its end of 1 instead of
    // 0.5 after half a second.
    FloatTo(x, 1.0f, 1.0f).OnUpdate([&] { tweens.Update(1.0f, 1.0f); });
    Run(0.5f);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "inside a tween callback"));
    EXPECT_NEAR(x, 0.5f, 1e-4f);
}

TEST_F(TweenCore, PunchAndShakeSettleBackOnTheStart) {
    Vec2 p{1.0f, 1.0f};
    float angle = 30.0f;
    float farthest = 0.0f;
    float lowest = 1.0f;
    Tweens::Punch([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{0.0f, 2.0f}, 1.0f, 5, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { lowest = std::min(lowest, p.y); });
    Tweens::Shake([&] { return angle; }, [&](float v) { angle = v; }, 1.0f, 10.0f)
        .OnUpdate([&] { farthest = std::max(farthest, std::abs(angle - 30.0f)); });
    // Steps of 1/64 s are exact in binary and fine enough to catch the short swings. These eight
    // frames cover only the first outward swing.
    Run(0.125f, 1.0f / 64.0f);
    EXPECT_GT(p.y, 2.0f);  // the first swing goes out along the punch
    // The punch has no x part, so x must not change at all, not even by rounding.
    EXPECT_EQ(p.x, 1.0f);
    Run(1.0f, 1.0f / 64.0f);
    EXPECT_EQ(p, (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(angle, 30.0f);
    EXPECT_LT(lowest, 1.0f);   // elasticity swings back past the start
    // With elasticity 0.5 the backward swing is at most half the punch: 0.5 * 2 = 1 below the
    // start at 1, so about 0. The small margin allows for rounding.
    EXPECT_GT(lowest, -0.1f);  // but only half as far
    EXPECT_GT(farthest, 1.0f);
    EXPECT_LE(farthest, 10.0f);
}

// Randomness 0 puts every bounce straight on the axis, so keypoint k of ten
// sits at the full strength without fading and at (10 - k) / 10 of it with.
TEST_F(TweenCore, ShakeWithoutFadeOutKeepsItsStrengthToTheLastBounce) {
    struct Case {
        bool fadeOut;
        float atNinthBounce;
    };
    for (const Case c : {Case{true, 1.0f}, Case{false, 10.0f}}) {
        SCOPED_TRACE(c.fadeOut);
        float angle = 0.0f;
        Tweens::Shake([&] { return angle; }, [&](float v) { angle = v; }, 1.0f, 10.0f, 10, 0.0f, c.fadeOut)
            .SetEase(Ease::Linear);
        // 72 frames of 1/80 s land on 0.9 s, the ninth of ten keypoints. With fading the strength
        // there is 10 * (10 - 9) / 10 = 1, without it the full 10.
        Run(0.9f, 1.0f / 80.0f);
        EXPECT_NEAR(std::abs(angle), c.atNinthBounce, 1e-3f);
        // Carries on past the end at 1 s. Even an unfaded shake has to come back to exactly 0.
        Run(0.2f, 1.0f / 80.0f);
        EXPECT_EQ(angle, 0.0f);
    }
}

// A shake given along one axis bounces along it whatever its random start:
// a sideways shake of 10 never shrinks to a twitch because its first bounce
// happened to point up.
TEST_F(TweenCore, AShakeAlongOneAxisAlwaysMovesAlongIt) {
    struct Case {
        Vec2 strength;
        int axis;
    };
    for (const Case c : {Case{{10.0f, 0.0f}, 0}, Case{{0.0f, 10.0f}, 1}}) {
        // The direction is random, so one run could pass by luck; forty shakes per axis make a
        // weak one likely to show.
        for (int shake = 0; shake < 40; ++shake) {
            SCOPED_TRACE(shake);
            Vec2 p{0.0f, 0.0f};
            float farthest = 0.0f;
            Tweens::Shake([&] { return p; }, [&](Vec2 v) { p = v; }, 0.5f, c.strength, 10, 90.0f)
                .OnUpdate([&] { farthest = std::max(farthest, std::abs(c.axis == 0 ? p.x : p.y)); });
            // 36 frames of 1/60 s outlast the 0.5 s shake, so it has finished before p and
            // farthest go out of scope.
            Run(0.6f, 1.0f / 60.0f);
            EXPECT_GT(farthest, 3.0f);
            EXPECT_EQ(p, (Vec2{0.0f, 0.0f}));
        }
    }
}

TEST_F(TweenCore, JumpHopsOverTheStraightLineAndLands) {
    Vec2 p{0.0f, 0.0f};
    Tweens::Jump([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{4.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    // Two hops in 1 s take 0.5 s each, so the first peaks at 0.25 s. By then the straight line has
    // covered a quarter of 4, giving x = 1, and the hop adds its full height of 2.
    Run(0.25f);  // the top of the first hop
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    Run(0.25f);  // between hops
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(p, (Vec2{4.0f, 0.0f}));
}

TEST_F(TweenCore, LinkedTweenDiesWithoutCompletingWhenItsObjectGoes) {
    auto object = std::make_unique<Object>();
    Tween t = FloatTo(x, 10.0f, 1.0f)
                  .SetLink(object->Handle())
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    Run(0.5f);
    // Only the registry entry is dropped; the object itself still exists. The link therefore goes
    // by the handle's validity, which is looked at on the next update, before the value moves: x
    // stays at 5.
    ObjectRegistry::Invalidate(object->Handle());
    EXPECT_TRUE(t.IsActive());  // until the next update
    Run(0.125f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

// Sequences --------------------------------------------------------------------

class TweenSequence : public TweenCore {
protected:
    std::function<void()> Note(std::string text) {
        // The text is captured by value because the callback runs long after the parameter is
        // gone.
        return [this, text] { log.push_back(text); };
    }
    // Logs "a+" when the tween named a starts and "a-" when it completes, so tweens and plain
    // callbacks can be compared in one ordered list.
    Tween Noted(float& value, float end, float duration, const std::string& name) {
        return FloatTo(value, end, duration).OnStart(Note(name + "+")).OnComplete(Note(name + "-"));
    }
};

TEST_F(TweenSequence, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    Sequence s = Tweens::Sequence();
    // Join starts with the entry appended before it, here at 0, and the longer of the two sets
    // where the next Append goes. Insert takes an absolute time and does not move that point; the
    // inserted tween's own delay is added to it, 0.5 + 0.5 = 1.
    s.Append(FloatTo(a, 10.0f, 1.0f))          // 0..1
        .Join(FloatTo(b, 10.0f, 2.0f))         // 0..2
        .AppendInterval(0.5f)                  // 2..2.5
        .Append(FloatTo(c, 10.0f, 1.0f))       // 2.5..3.5
        .Insert(0.5f, FloatTo(d, 10.0f, 1.0f).SetDelay(0.5f));  // 1..2
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // nested tweens belong to the sequence
    Run(0.5f);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
    EXPECT_NEAR(b, 2.5f, 1e-4f);
    EXPECT_EQ(d, 0.0f);
    Run(1.0f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_NEAR(d, 5.0f, 1e-4f);
    EXPECT_EQ(c, 0.0f);
    Run(1.5f);
    EXPECT_NEAR(c, 5.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(c, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, PrependPushesEverythingLater) {
    float a = 0.0f, b = 0.0f;
    Sequence s = Tweens::Sequence();
    // Each prepend goes to the very front, so the last call comes first: the pause takes 0..0.5, b
    // 0.5..1.5 and a 1.5..2.5.
    s.Append(FloatTo(a, 10.0f, 1.0f)).Prepend(FloatTo(b, 10.0f, 1.0f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Run(1.0f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
    EXPECT_EQ(a, 0.0f);
    Run(1.0f);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
}

// Whatever the frame rate, nested callbacks fire in time order, once each.
TEST_F(TweenSequence, CallbacksFireInTimeOrderOnceWhateverTheDelta) {
    // Entries at the same moment keep the order they were added in: at 1.0 s the end of a comes
    // before "one", and at 1.75 s the end of b comes before "end". "half" was added after a but
    // fires between its start and its end.
    const std::vector<std::string> expected = {"zero", "a+", "half", "a-", "one", "b+", "b-", "end", "done"};
    // The steps run from many small frames to one that covers the whole 1.75 s, and 0.3 and 0.75
    // jump over several entries at once.
    for (float dt : {0.01f, 0.1f, 0.3f, 0.75f, 100.0f}) {
        SCOPED_TRACE(dt);
        log.clear();
        float a = 0.0f, b = 0.0f;
        Sequence s = Tweens::Sequence();
        s.AppendCallback(Note("zero"))
            .Append(Noted(a, 1.0f, 1.0f, "a"))
            .InsertCallback(0.5f, Note("half"))
            .AppendCallback(Note("one"))
            .AppendInterval(0.25f)
            .Append(Noted(b, 1.0f, 0.5f, "b"))
            .AppendCallback(Note("end"))
            .OnComplete(Note("done"));
        tweens.Update(dt, dt);
        while (s.IsActive()) tweens.Update(dt, dt);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 1.0f);
    }
}

TEST_F(TweenSequence, LoopsRepeatEveryCallbackOncePerPass) {
    struct Case {
        LoopType type;
        std::vector<std::string> expected;
        float endValue;
    };
    const Case cases[] = {
        {LoopType::Restart, {"a", "b", "a", "b", "a", "b"}, 10.0f},
        // A yoyo pass runs backwards: its callbacks come in reverse order.
        {LoopType::Yoyo, {"a", "b", "b", "a", "a", "b"}, 10.0f},
    };
    for (const Case& c : cases) {
        log.clear();
        float v = 0.0f;
        Sequence s = Tweens::Sequence();
        s.InsertCallback(0.25f, Note("a")).Append(FloatTo(v, 10.0f, 1.0f)).InsertCallback(0.75f, Note("b"));
        s.SetLoops(3, c.type);
        // A single update spans all three passes of 1 s, so no callback may be lost or merged when
        // whole passes are skipped over. The third Yoyo pass runs forwards, which is why v ends at
        // 10 in both cases.
        tweens.Update(10.0f, 10.0f);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(v, c.endValue);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenSequence, YoyoPlaysNestedTweensBackToTheirStart) {
    float a = 0.0f, b = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(FloatTo(a, 10.0f, 1.0f)).Append(FloatTo(b, 10.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    // The sequence lasts 2 s, so 2.5 s is position 1.5 on the way back: b is halfway and a has not
    // been touched yet. One second later the position is 0.5, with b back at 0 and a halfway.
    Run(2.5f);  // half-way back through b
    EXPECT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
    Run(1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, RestartLoopsRewindEveryValueToItsEarliestStart) {
    // Two tweens drive x one after the other; a third moves y only later on.
    float y = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(FloatTo(x, 10.0f, 1.0f)).Append(FloatTo(x, 20.0f, 1.0f)).Join(FloatTo(y, 5.0f, 1.0f)).SetLoops(2);
    Run(1.875f);
    EXPECT_NEAR(y, 4.375f, 1e-4f);
    // Position 0.125 of the second pass. x must restart from 0, the start of its first tween, not
    // from 10, where its second one began. y must already be back at 0 although its own tween only
    // begins a second into the pass.
    Run(0.25f);
    EXPECT_NEAR(x, 1.25f, 1e-4f);
    EXPECT_EQ(y, 0.0f);
    Run(0.875f);
    EXPECT_NEAR(x, 10.0f, 1e-4f);
    Run(1.0f);
    EXPECT_EQ(x, 20.0f);
}

TEST_F(TweenSequence, ACallbackMayRestartItsSequence) {
    int restarts = 0;
    // Declared before it is assigned so that the callback can capture it by reference and restart
    // the finished sequence object.
    Sequence s;
    s = Tweens::Sequence();
    s.InsertCallback(0.25f, Note("a"))
        .InsertCallback(0.5f, [&] {
            log.push_back("r");
            if (restarts++ == 0) s.Restart();
        })
        .InsertCallback(0.75f, Note("b"));
    tweens.Update(1.0f, 1.0f);  // the restart ends this update where it stands
    EXPECT_EQ(log, (std::vector<std::string>{"a", "r"}));
    // Starts again from 0 with a full second, so "a" and "r" fire a second time. The counter keeps
    // this "r" from restarting once more, and the pass goes on to "b".
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "r", "a", "r", "b"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, CompleteFiresOnlyTheCallbacksNotYetFired) {
    float a = 0.0f, b = 0.0f;
    Sequence s = Tweens::Sequence();
    s.AppendCallback(Note("zero"))
        .Append(Noted(a, 1.0f, 1.0f, "a"))
        .AppendCallback(Note("one"))
        .Append(Noted(b, 1.0f, 1.0f, "b"))
        .AppendCallback(Note("two"))
        .OnComplete(Note("done"))
        .OnKill(Note("killed"));
    Run(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "a+", "a-", "one", "b+"}));
    log.clear();
    s.Complete();
    // b had already started, so "b+" is not repeated; only its end and what comes after it are
    // still due. OnComplete comes before OnKill, as with a single tween.
    EXPECT_EQ(log, (std::vector<std::string>{"b-", "two", "done", "killed"}));
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, CompleteBeforeItStartsPlaysEveryPassInOrder) {
    Sequence s = Tweens::Sequence();
    s.AppendCallback(Note("a")).AppendInterval(1.0f).AppendCallback(Note("b")).SetLoops(2);
    s.Complete();
    // Both passes are played through, so completing early does not cut the callbacks of later
    // loops.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(TweenSequence, KillingTheSequenceKillsItsTweensWithoutCompletion) {
    float a = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(FloatTo(a, 10.0f, 1.0f).OnComplete(Note("a-")).OnKill(Note("a killed")))
        .AppendCallback(Note("end"))
        .OnComplete(Note("done"))
        .OnKill(Note("killed"));
    Run(0.5f);
    s.Kill();
    Run(1.0f);
    // The sequence reports its own kill first and then that of its nested tween. Neither
    // completes, and "end" at 1 s is never reached.
    EXPECT_EQ(log, (std::vector<std::string>{"killed", "a killed"}));
    EXPECT_NEAR(a, 5.0f, 1e-4f);
}

TEST_F(TweenSequence, NestedTweensOnlyMoveWithTheirSequence) {
    LogCapture cap;
    float a = 0.0f;
    Tween nested = FloatTo(a, 10.0f, 1.0f).SetTarget(&a);
    Sequence s = Tweens::Sequence();
    s.Append(nested);
    s.Pause();
    Run(0.5f);
    EXPECT_EQ(a, 0.0f);
    // A nested tween is playing only when its sequence is, so pausing the sequence is enough to
    // change the answer.
    EXPECT_FALSE(nested.IsPlaying());
    nested.Kill();
    nested.Pause();
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "inside a sequence"));
    // Kill and Pause on a nested tween are refused with a warning, since the sequence owns its
    // timing; it is still alive and moves again once the sequence plays.
    EXPECT_TRUE(nested.IsActive());
    s.Play();
    Run(0.5f);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
    EXPECT_TRUE(nested.IsPlaying());
    EXPECT_EQ(Tweens::Kill(&a), 0);  // kill by target sees top-level tweens only
    EXPECT_TRUE(nested.IsActive());
}

TEST_F(TweenSequence, ASequenceCannotChangeOnceStarted) {
    LogCapture cap;
    float a = 0.0f, b = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(FloatTo(a, 10.0f, 1.0f));
    Run(0.125f);
    Tween late = FloatTo(b, 10.0f, 1.0f);
    s.Append(late).AppendCallback(Note("late"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "once it has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Run(0.5f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);  // refused, so it runs on its own

    Sequence other = Tweens::Sequence();
    // Both are refused, for different reasons: s has already started, and an empty handle refers
    // to no tween.
    other.Append(s).Append(Tween{});
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "only a fresh top-level tween"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "is gone"));
}

TEST_F(TweenSequence, NestedSequencesKeepTimeOrder) {
    float a = 0.0f;
    Sequence inner = Tweens::Sequence();
    inner.AppendCallback(Note("inner start")).Append(FloatTo(a, 1.0f, 1.0f)).AppendCallback(Note("inner end"));
    Sequence outer = Tweens::Sequence();
    // The inner sequence takes up 0.5..1.5 of the outer one, so the callback at 1.0 has to fire
    // between the inner start and the inner end. At 1.5 the inner end comes before the outer one,
    // which was added later.
    outer.AppendCallback(Note("outer start"))
        .AppendInterval(0.5f)
        .Append(inner)
        .InsertCallback(1.0f, Note("outer 1.0"))
        .AppendCallback(Note("outer end"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    tweens.Update(5.0f, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "outer 1.0", "inner end", "outer end"}));
    EXPECT_EQ(a, 1.0f);
}

TEST_F(TweenSequence, CallbacksMayKillTheSequenceMidPass) {
    Sequence s;
    s = Tweens::Sequence();
    // All three callbacks sit at time 0, so "never" would be due in the same instant; the kill has
    // to stop the pass before it gets there.
    s.AppendCallback(Note("a")).AppendCallback([&] { s.Kill(); }).AppendCallback(Note("never")).OnKill(Note("killed"));
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "killed"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequence, DelayedCallsAreTimedEntriesToo) {
    Sequence s = Tweens::Sequence();
    // A delayed call takes up its delay on the timeline, so it fires at 1.0 s, after "half",
    // although it was added first.
    s.Append(Tweens::DelayedCall(1.0f, Note("delayed"))).InsertCallback(0.5f, Note("half"));
    tweens.Update(2.0f, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "delayed"}));
}

// GameObject shortcuts through the engine's manager ------------------------------

class TweenShortcuts : public ::testing::Test {
protected:
    Engine engine;
    // The world owns the object, so the fixture keeps a plain pointer and does not delete it. It
    // is initialised from engine, which must therefore be declared first.
    GameObject* go = engine.GetWorld().CreateObject("bobber");
};

TEST_F(TweenShortcuts, MoveScaleAndRotateReachTheirEnds) {
    GameObject* parent = engine.GetWorld().CreateObject("float");
    parent->SetLocalPosition({10.0f, 0.0f});
    go->SetParent(parent);
    // Move works in world space: with the parent at x = 10, reaching 12 means a local x of 2.
    Tweens::Move(go, {12.0f, 3.0f}, 0.5f);
    Tweens::Scale(go, 2.0f, 0.5f);
    Tweens::Rotate(go, 90.0f, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(go));
    engine.StepSeconds(0.6);
    EXPECT_NEAR(go->Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(go->LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(go->LocalScale(), (Vec2{2.0f, 2.0f}));
    EXPECT_EQ(go->LocalRotation(), 90.0f);
    EXPECT_FALSE(Tweens::IsTweening(go));

    // Two tweens run on one position at the same time, so each may write only its own axis;
    // writing the whole vector would undo the other's progress.
    Tweens::LocalMoveX(go, -1.0f, 0.5f);
    Tweens::LocalMoveY(go, 5.0f, 0.5f);
    engine.StepSeconds(0.6);
    EXPECT_EQ(go->LocalPosition(), (Vec2{-1.0f, 5.0f}));
}

TEST_F(TweenShortcuts, KillByObjectStopsItsTweensOnly) {
    GameObject* other = engine.GetWorld().CreateObject("other");
    Tweens::MoveX(go, 5.0f, 1.0f);
    Tweens::PunchScale(go, 0.5f, 1.0f);
    Tween keep = Tweens::MoveY(other, 5.0f, 1.0f);
    // The shortcuts register the object as their target, so one call finds both of its tweens and
    // leaves the other object's alone.
    EXPECT_EQ(Tweens::Kill(go), 2);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);
}

TEST_F(TweenShortcuts, DestroyedObjectKillsItsTweensWithoutCompletion) {
    std::vector<std::string> log;
    Tween move = Tweens::LocalMove(go, {5.0f, 0.0f}, 1.0f)
                     .OnComplete([&] { log.push_back("complete"); })
                     .OnKill([&] { log.push_back("kill"); });
    float shadow = 0.0f;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::ShakeRotation(go, 1.0f))
        .Append(Tweens::Float(0, 1, 1, [&](float v) { shadow = v; }))
        .OnComplete([&] { log.push_back("sequence complete"); });
    engine.StepSeconds(0.5);
    Object::Destroy(go);
    // One step after Destroy is enough for the tweens to notice. At 0.5 s the sequence was still
    // in its shake, so the Float after it never ran and shadow stays 0.
    engine.Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(s.IsActive());  // a nested tween's object went, so the sequence did too
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
    EXPECT_EQ(shadow, 0.0f);
}

TEST_F(TweenShortcuts, ScaledTweensHoldAtTimeScaleZero) {
    Tween scaled = Tweens::LocalMoveX(go, 10.0f, 1.0f).SetEase(Ease::Linear);
    GameObject* menu = engine.GetWorld().CreateObject("menu");
    Tweens::LocalMoveX(menu, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    engine.StepSeconds(0.5);
    EXPECT_EQ(go->LocalPosition().x, 0.0f);
    // At 10 units a second, the tolerance of 0.2 allows for 0.02 s of frame rounding in
    // StepSeconds.
    EXPECT_NEAR(menu->LocalPosition().x, 5.0f, 0.2f);
    EXPECT_TRUE(scaled.IsPlaying());
}

TEST_F(TweenShortcuts, PunchShakeAndJumpReturnTheObjectToItsRestingPlace) {
    go->SetLocalPosition({1.0f, 1.0f});
    Tweens::PunchPosition(go, {0.0f, 1.0f}, 0.5f);
    Tweens::ShakeScale(go, 0.5f, 0.3f);
    Tweens::PunchRotation(go, 20.0f, 0.5f);
    engine.StepSeconds(0.25);
    // At about 0.25 s the 0.3 s shake is still under way, so the scale must be off its rest value;
    // without this check, effects that did nothing would pass the ones below.
    EXPECT_NE(go->LocalScale(), (Vec2{1.0f, 1.0f}));
    engine.StepSeconds(0.35);
    EXPECT_EQ(go->LocalPosition(), (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(go->LocalScale(), (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(go->LocalRotation(), 0.0f);

    Tweens::Jump(go, {3.0f, 1.0f}, 1.0f, 1, 0.5f);
    engine.StepSeconds(0.25);
    // Halfway through its single hop the object is near 1 + 1 = 2. The lower bound of 1.5 leaves
    // room for the frame not landing exactly on the peak.
    EXPECT_GT(go->Position().y, 1.5f);
    engine.StepSeconds(0.35);
    EXPECT_EQ(go->Position(), (Vec2{3.0f, 1.0f}));
}

TEST_F(TweenShortcuts, NullObjectIsReported) {
    LogCapture cap;
    // A null object gives a dead handle and an error naming the call, not a crash, so the result
    // can still be chained on.
    EXPECT_FALSE(Tweens::Move(nullptr, {1.0f, 1.0f}, 1.0f).IsActive());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Move was given no object"));
}

}  // namespace
