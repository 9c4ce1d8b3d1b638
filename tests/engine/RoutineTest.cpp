/*
 * Starts coroutines on a Host component, steps the engine by hand and checks when each one resumes
 * and what ends it. The coroutines report through references to locals of the test, so those
 * locals must outlive the last resume. StartRoutine runs a body up to its first wait before it
 * returns, which is why counters read one more than the number of frames stepped. The fixture
 * gives each test a new engine and host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;  // fixed step of 1/60 s
    // Initialised from engine, so it must stay declared after it.
    Host* host = engine.GetWorld().CreateObject("host")->AddComponent<Host>();
};

// Never ends by itself, so whatever stops the count in a test came from outside the coroutine.
Routine Count(int& counter) {
    while (true) {
        ++counter;
        co_await NextFrame();
    }
}

Routine AfterScaled(bool& done, double seconds) {
    co_await WaitSeconds(seconds);
    done = true;
}

Routine AfterRealtime(bool& done, double seconds) {
    co_await WaitRealtime(seconds);
    done = true;
}

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
    int counter = 0;
    host->StartRoutine(Count(counter));
    EXPECT_EQ(counter, 1);
    engine.StepFrames(3);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    bool scaled = false, unscaled = false;
    host->StartRoutine(AfterScaled(scaled, 0.5));
    host->StartRoutine(AfterRealtime(unscaled, 0.5));
    Time::SetTimeScale(0.0f);
    engine.StepSeconds(2.0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    Time::SetTimeScale(1.0f);
    // About 36 frames against the 30 that the wait needs, which leaves room for rounding. The two
    // seconds spent at scale zero counted for nothing.
    engine.StepSeconds(0.6);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    int a = 0;
    host->StartRoutine(Count(a));
    host->SetEnabled(false);
    engine.StepFrames(2);
    EXPECT_EQ(a, 3);
    host->gameObject()->SetActive(false);
    engine.StepFrames(2);
    EXPECT_EQ(a, 3);
    host->gameObject()->SetActive(true);
    engine.StepFrames(2);
    // Reactivating the object does not bring its routines back; they have to be started again.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DestructionStopsRoutinesAtOnce) {
    int a = 0;
    host->StartRoutine(Count(a));
    Object::Destroy(host->gameObject());
    engine.StepFrames(2);
    EXPECT_EQ(a, 1);
}

TEST_F(RoutineTest, StopOneKeepsTheOthers) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(Count(a));
    host->StartRoutine(Count(b));
    host->StopRoutine(ha);
    // Stopping also empties the caller's handle, so it can be tested afterwards.
    EXPECT_FALSE(ha);
    engine.StepFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child-begin");
    co_await NextFrame();
    log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent-begin");
    co_await Child(log);
    log.push_back("parent-after-child");
    co_await Child(log);
    log.push_back("parent-end");
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirCaller) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(log));
    // The child starts within the parent's own step, before StartRoutine returns.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    engine.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-after-child",
                                             "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

// The result stays at its initial -1 until the wait ends, so the caller can tell a pending wait
// from a timeout (0) and a met condition (1).
Routine WaitWithTimeout(bool& flag, int& result, double timeout) {
    bool met = co_await WaitUntil([&] { return flag; }, timeout);
    result = met ? 1 : 0;
}

TEST_F(RoutineTest, WaitUntilReportsConditionOrTimeout) {
    struct Case {
        double timeout;
        int setFlagAtFrame;  // -1: never
        int expected;
    };
    // At 60 frames a second, a timeout of 1.0 is about 60 frames, so the flag raised at frame 10
    // wins; 0.1 is about 6 frames and no flag comes.
    for (Case c : {Case{1.0, 10, 1}, Case{0.1, -1, 0}}) {
        bool flag = false;
        int result = -1;
        host->StartRoutine(WaitWithTimeout(flag, result, c.timeout));
        // The cap of 120 frames turns a wait that never ends into a failed check instead of a
        // hang.
        for (int f = 0; f < 120 && result < 0; ++f) {
            if (f == c.setFlagAtFrame) flag = true;
            engine.Step();
        }
        EXPECT_EQ(result, c.expected) << "timeout " << c.timeout;
    }
}

// Were a satisfied wait to continue without suspending, this loop would never hand control back
// and StartRoutine would not return.
Routine SpinOnSatisfiedWait(int& loops) {
    while (true) {
        ++loops;
        co_await WaitUntil([] { return true; });
    }
}

TEST_F(RoutineTest, SatisfiedWaitStillYieldsAFrame) {
    int loops = 0;
    host->StartRoutine(SpinOnSatisfiedWait(loops));
    engine.StepFrames(5);
    EXPECT_EQ(loops, 6);
}

Routine StopsItsOwner(Host* h, int& after) {
    co_await NextFrame();
    // Stops this routine from inside its own step, so its coroutine frame has to stay alive until
    // the code below reaches the next wait.
    h->gameObject()->SetActive(false);
    ++after;  // finishes the current step, then is gone
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerEndsSafely) {
    int after = 0;
    host->StartRoutine(StopsItsOwner(host, after));
    engine.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

}  // namespace
