/*
 * Steps an Engine frame by frame and checks which lifecycle calls arrive and in what order.
 * Recorder components append their tag and the call's name to one shared list, and Take hands that
 * list over and empties it, so an expectation covers only what happened since the last Take.
 * Waking happens as soon as a component is added to an active object, Start, Update and LateUpdate
 * run inside Step, and a destroyed object vanishes from lookups at once but gets its last calls at
 * the end of the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/SingleInstance.h"
#include "engine/object/World.h"

using namespace engine;

namespace {

// Shared by all tests and longer-lived than their engines, which is why SetUp clears it.
std::vector<std::string> gCalls;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag_ + ".Start"); }
    void Update() override {
        gCalls.push_back(tag_ + ".Update");
        // The hook runs after the entry is recorded, so whatever it causes appears behind this
        // Update in the list.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { gCalls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }
    std::function<void()> onUpdate;

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    // engine must stay above world, whose initialiser calls it.
    Engine engine;
    World& world = engine.GetWorld();
};

std::vector<std::string> Take() {
    auto v = gCalls;
    gCalls.clear();
    return v;
}

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* go = world.CreateObject("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject* go = world.CreateObject("a");
    // The object is made inactive before the component is added, which is what holds back Awake.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    engine.Step();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable"}));
    // Turning the object off and on before any frame ran does not use up Start; it is still owed
    // and comes exactly once.
    engine.Step();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenParentFirst) {
    GameObject* parent = world.CreateObject("p");
    GameObject* child = world.CreateObject("c", parent);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    engine.Step();
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    // The child's own flag was never touched: it counts as inactive only because its parent is.
    EXPECT_FALSE(child->ActiveInHierarchy());
    engine.Step();
    EXPECT_TRUE(Take().empty());
    // Waking and starting are not repeated on a later activation; only OnEnable is.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedMidFrameIsAbsentAtOnceAndFinishesAtFrameEnd) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    auto* ra = a->AddComponent<Recorder>("a");
    auto* rb = b->AddComponent<Recorder>("b");
    engine.Step();
    Take();
    Ref<Recorder> refB(rb);
    Ref<GameObject> refObjB(b);
    bool seenAbsent = false;
    ra->onUpdate = [&] {
        Object::Destroy(b);
        // Both references must already be empty within the same Update that destroyed b, long
        // before its OnDisable and OnDestroy run.
        seenAbsent = !refB && !refObjB;
        // Clearing the hook makes it run once. It stays the last statement, because the assignment
        // destroys the lambda that holds the captures.
        ra->onUpdate = nullptr;
    };
    engine.Step();
    EXPECT_TRUE(seenAbsent);
    // b is later in the update order but gets no Update once destroyed.
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(refB.Get(), nullptr);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject* a = world.CreateObject("a");
    auto* ra = a->AddComponent<Recorder>("a");
    engine.Step();
    Take();
    ra->onUpdate = [&] {
        world.CreateObject("n")->AddComponent<Recorder>("n");
        ra->onUpdate = nullptr;
    };
    engine.Step();
    // The new object wakes inside a's Update but takes no part in the rest of this frame, not even
    // LateUpdate.
    EXPECT_EQ(Take(), (Calls{"a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
    engine.Step();
    // The frame goes in phases: the owed Start first, then Update for both objects, then
    // LateUpdate for both.
    EXPECT_EQ(Take(), (Calls{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStopsUpdatingButObjectStaysActive) {
    GameObject* a = world.CreateObject("a");
    auto* ra = a->AddComponent<Recorder>("a");
    engine.Step();
    Take();
    ra->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
    ra->SetEnabled(true);
    engine.Step();
    // Enabling again brings OnEnable but no second Start.
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// Behaviours without per-frame work are dropped from the frame's calls after
// the first; those with it keep being called, through any depth of classes.
class LateOnly : public Behaviour {
public:
    void LateUpdate() override { gCalls.push_back("late"); }
};
// Overrides nothing, so PlainChild below shows that an override is found even when the class
// directly above it has none.
class Plain : public Behaviour {};
class PlainChild : public Plain {
public:
    void Update() override { gCalls.push_back("child.Update"); }
};

TEST_F(LifecycleTest, EveryOverriddenFrameCallKeepsComingAndNoOtherIsMissed) {
    GameObject* a = world.CreateObject("a");
    a->AddComponent<LateOnly>();
    a->AddComponent<Plain>();
    a->AddComponent<PlainChild>();
    // One frame would not be enough: behaviours are dropped after their first, so a wrongly
    // dropped call shows only from the second on.
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
        EXPECT_EQ(Take(), (Calls{"child.Update", "late"})) << "frame " << frame;
    }
    // Going inactive and back must put the same calls back into the frame, in the same order.
    a->SetActive(false);
    a->SetActive(true);
    engine.Step();
    EXPECT_EQ(Take(), (Calls{"child.Update", "late"})) << "after a re-enable";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* a = world.CreateObject("a");
    Ref<GameObject> ref(a);
    Object::Destroy(a, 0.5f);
    // 0.4 seconds is short of the 0.5 delay; the next 0.2 brings the total to 0.6 and the object
    // is gone.
    engine.StepSeconds(0.4);
    EXPECT_TRUE(ref);
    engine.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysItsChildren) {
    GameObject* p = world.CreateObject("p");
    GameObject* c = world.CreateObject("c", p);
    c->AddComponent<Recorder>("c");
    Ref<GameObject> refC(c);
    // Throws away the Awake and OnEnable entries, so that only the calls of the destroy are
    // compared.
    Take();
    Object::Destroy(p);
    EXPECT_FALSE(refC);
    engine.Step();
    EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(world.ActiveScene().Roots().empty());
}

class Manager : public SingleInstance<Manager> {
public:
    void Awake() override {
        // ClaimInstance returns false when another Manager already holds the place. Awake must
        // then leave at once, so that a duplicate does none of its setup.
        if (!ClaimInstance(true)) return;
        claimed = true;
    }
    bool claimed = false;
};

TEST_F(LifecycleTest, SecondSingleInstanceDestroysItself) {
    auto* first = world.CreateObject("m1")->AddComponent<Manager>();
    GameObject* secondObject = world.CreateObject("m2");
    Ref<GameObject> secondRef(secondObject);
    // The claim fails during this call, because AddComponent runs Awake. The duplicate's object is
    // destroyed by then, but second is still read below, before the Step that completes the
    // destroy.
    auto* second = secondObject->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(second->claimed);
    EXPECT_FALSE(secondRef);
    engine.Step();
    Object::Destroy(first->gameObject());
    // The place is free as soon as the holder is destroyed, without waiting for the frame to end.
    EXPECT_EQ(Manager::Instance(), nullptr);
    engine.Step();
    // With no instance left this makes one, and its object lives in the persistent scene, not the
    // active one.
    Manager* created = Manager::GetOrCreate();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Manager::Instance(), created);
    EXPECT_EQ(created->gameObject()->GetScene(), &world.PersistentScene());
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesInactiveOnlyWhenAsked) {
    world.CreateObject("a")->AddComponent<Recorder>("a");
    GameObject* b = world.CreateObject("b");
    b->AddComponent<Recorder>("b");
    b->SetActive(false);
    std::vector<Recorder*> active, all;
    world.FindObjectsOfType(active);
    // The second argument asks for inactive objects too, so b is counted here and not in the call
    // above.
    world.FindObjectsOfType(all, true);
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(LifecycleTest, WorldPositionFollowsParentTransform) {
    GameObject* p = world.CreateObject("p");
    GameObject* c = world.CreateObject("c", p);
    p->SetLocalPosition({10, 0});
    p->SetLocalScale({2, 2});
    c->SetLocalPosition({1, 1});
    // The local position is scaled and then moved by the parent: 10 + 2 * 1 = 12 and 0 + 2 * 1 =
    // 2.
    EXPECT_EQ(c->Position(), Vec2(12, 2));
    c->SetPosition({0, 0});
    // Setting a world position works back through the parent: (0 - 10) / 2 = -5 and (0 - 0) / 2 =
    // 0.
    EXPECT_EQ(c->LocalPosition(), Vec2(-5, 0));
}

// Lookups are kept between calls: each answer must follow the adds and
// destroys before it, a miss as much as a hit, and a destroy at once.
class Part : public Behaviour {};
// A Wheel is also a Part, so adding one must change the answer for both types, even after an
// earlier miss was kept.
class Wheel : public Part {};
class Sail : public Behaviour {};

TEST_F(LifecycleTest, GetComponentFollowsAddsAndDestroys) {
    GameObject* go = world.CreateObject("boat");
    Wheel* wheel = nullptr;
    Sail* sail = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool part, wheelFound, sail;
    };
    // The steps build on each other and must run in this order. The lambdas capture wheel and sail
    // by reference, so each check compares with the component added last.
    const Step steps[] = {
        {"nothing yet", [] {}, false, false, false},
        {"a wheel", [&] { wheel = go->AddComponent<Wheel>(); }, true, true, false},
        {"a sail", [&] { sail = go->AddComponent<Sail>(); }, true, true, true},
        {"the wheel destroyed", [&] { Object::Destroy(wheel); }, false, false, true},
        {"the frame ends", [&] { engine.Step(); }, false, false, true},
        {"a second wheel", [&] { wheel = go->AddComponent<Wheel>(); }, true, true, true},
        {"the sail destroyed", [&] { Object::Destroy(sail); }, true, true, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(go->GetComponent<Part>(), step.part ? wheel : nullptr) << step.what;
        EXPECT_EQ(go->GetComponent<Wheel>(), step.wheelFound ? wheel : nullptr) << step.what;
        EXPECT_EQ(go->GetComponent<Sail>(), step.sail ? sail : nullptr) << step.what;
    }
}

}  // namespace
