#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/event/Event.h"
#include "engine/object/World.h"

using namespace engine;

TEST(EventTest, SubscriptionEndsWithItsToken) {
    Event<int> ev;
    int sum = 0;
    {
        Subscription s = ev.Add([&](int v) { sum += v; });
        ev.Invoke(2);
    }
    ev.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(EventTest, DestroyedListenerIsNeverCalled) {
    Engine engine;
    Event<> ev;
    GameObject* listener = engine.GetWorld().CreateObject("listener");
    int calls = 0;
    Subscription s = ev.Add(listener->Handle(), [&] { ++calls; });
    ev.Invoke();
    Object::Destroy(listener);
    ev.Invoke();  // destroyed but not yet freed: still skipped
    engine.Step();
    ev.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, DispatchSurvivesHandlersChangingTheList) {
    Event<> ev;
    std::vector<int> order;
    Subscription late;
    Subscription self;
    Subscription other;
    self = ev.Add([&] {
        order.push_back(1);
        self.Reset();  // removes itself mid-dispatch
        late = ev.Add([&] { order.push_back(9); });
    });
    other = ev.Add([&] { order.push_back(2); });
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));  // the new handler waits for the next raise
    order.clear();
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<int>{2, 9}));
}

TEST(EventTest, HandlerRemovedBeforeItsTurnIsSkipped) {
    Event<> ev;
    int second = 0;
    Subscription b;
    Subscription a = ev.Add([&] { b.Reset(); });
    b = ev.Add([&] { ++second; });
    ev.Invoke();
    EXPECT_EQ(second, 0);
}

TEST(EventTest, ReentrantRaiseAndRemoveAll) {
    Event<int> ev;
    std::vector<int> seen;
    Subscription s = ev.Add([&](int depth) {
        seen.push_back(depth);
        if (depth < 2) ev.Invoke(depth + 1);
    });
    ev.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    ev.RemoveAll();
    ev.Invoke(0);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(s.Active() && ev.Count() > 0);
}

TEST(EventTest, TokenOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> ev;
        s = ev.Add([] {});
        EXPECT_TRUE(s.Active());
    }
    // The token holds only a weak link: it sees the event is gone, and
    // resetting it (twice, as a destructor after a manual reset would) touches
    // nothing freed.
    EXPECT_FALSE(s.Active());
    s.Reset();
    EXPECT_FALSE(s.Active());
    s.Reset();
    EXPECT_FALSE(s.Active());
}
