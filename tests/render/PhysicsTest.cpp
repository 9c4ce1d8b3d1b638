// Pointer picking on world objects: which collider is on top, and the pointer
// events the world dispatch sends as colliders and the pointer come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Writes every pointer event it hears into a shared journal.
class Recorder : public Behaviour, public WorldPointerHandler {
public:
    // The journal is borrowed, not owned. Every recorder in a test writes to the same list, so the
    // order of events between different objects can be checked too.
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerEnter(const WorldPointerEvent&) override { Note("enter"); }
    void OnPointerExit(const WorldPointerEvent&) override { Note("exit"); }
    void OnPointerDown(const WorldPointerEvent&) override { Note("down"); }
    void OnPointerUp(const WorldPointerEvent&) override { Note("up"); }
    void OnPointerClick(const WorldPointerEvent&) override { Note("click"); }

private:
    // Entries read "name:event", such as "tile:enter". The name is the only thing telling objects
    // apart in the journal, so objects in one test need distinct names.
    void Note(const char* what) { journal_->push_back(gameObject()->Name() + ":" + what); }
    std::vector<std::string>* journal_;
};

// The same, hovering under widgets.
class UnderWidgetsRecorder : public Recorder {
public:
    using Recorder::Recorder;
    // This one answer is the whole difference from Recorder; the inherited constructor and journal
    // format stay the same.
    bool HoversUnderWidgets() const override { return true; }
};

// Shared scene for the picking tests: a tagged camera, boxes that record their events, and helpers
// that take world positions and convert them to the screen pixels the input injector expects.
class PhysicsPickTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* cam = World::Instance().CreateObject("cam");
        cam->SetTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
        // Half the view height in world units: 1080 px over 2 * 5 units gives the 108.
        camera->orthographicSize = 5;  // 108 px per unit on the 1920x1080 null screen
    }

    // A 2x2 box at `at`, drawn in `layer` with `order` (no sprite when layer is null).
    GameObject* Box(const std::string& name, Vec2 at, const char* layer = nullptr, int order = 0) {
        GameObject* go = World::Instance().CreateObject(name);
        go->SetPosition(at);
        // The box reaches one unit to each side of its position, which the probe points in the
        // tests rely on.
        go->AddComponent<BoxCollider2D>()->size = {2, 2};
        if (layer) {
            auto* s = go->AddComponent<SpriteRenderer>();
            s->sprite = ProceduralArt::Instance().Shape(ShapeKind::Square);
            s->SetSortingLayer(layer);
            s->sortingOrder = order;
        }
        go->AddComponent<Recorder>(&journal);
        return go;
    }
    Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint(world); }
    void PointAt(Vec2 world) {
        E().Input().Injector().MovePointer(ScreenOf(world));
        Step();
    }
    // Unlike PointAt this runs three steps, so that enter, down, up and click are all in the
    // journal when it returns.
    void ClickAt(Vec2 world) {
        E().Input().Injector().Click(ScreenOf(world));
        Step(3);
    }

    Camera* camera = nullptr;
    std::vector<std::string> journal;
};

TEST_F(PhysicsPickTest, PickReturnsTheTopMostCollider) {
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        const char* expected;
    };
    const Case cases[] = {
        {"higher order wins", "Default", 1, "Default", 0, "a"},
        {"a later layer beats any order", "Background", 50, "Foreground", -50, "b"},
        {"equal depth: the later-created is on top", "Default", 0, "Default", 0, "b"},
        {"a drawn collider beats an undrawn one", "Background", 0, nullptr, 0, "a"},
        {"neither drawn: the later-created", nullptr, 0, nullptr, 0, "b"},
    };
    for (const Case& c : cases) {
        // a covers x from -1 to 1 and b from 0 to 2, so (0.5, 0.5) lies in both and (-0.7, 0) in a
        // alone. a must be created first: the tie cases expect the later-created b.
        GameObject* a = Box("a", {0, 0}, c.layerA, c.orderA);
        GameObject* b = Box("b", {1, 0}, c.layerB, c.orderB);
        Step();
        Collider2D* hit = Physics2D::Pick(*camera, ScreenOf({0.5f, 0.5f}));
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->gameObject()->Name(), c.expected) << c.name;
        // Where only one of them is, that one.
        EXPECT_EQ(Physics2D::Pick(*camera, ScreenOf({-0.7f, 0}))->gameObject(), a) << c.name;
        // Both boxes go before the next case, which reuses the same names and places; a leftover
        // would compete in its picks.
        Object::Destroy(a);
        Object::Destroy(b);
        Step();
    }
    // With the last pair destroyed, a pick over the empty world gives null.
    EXPECT_EQ(Physics2D::Pick(*camera, ScreenOf({0, 0})), nullptr);
}

TEST_F(PhysicsPickTest, ShapesFollowTheirTransform) {
    GameObject* ring = World::Instance().CreateObject("ring");
    ring->SetPosition({3, 0});
    ring->SetLocalScale({2, 2});
    auto* circle = ring->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;  // 1 world unit after the scale
    GameObject* bar = World::Instance().CreateObject("bar");
    bar->SetLocalRotation(90);
    auto* box = bar->AddComponent<BoxCollider2D>();
    box->size = {4, 0.5f};  // stands upright after the turn
    struct Case {
        Vec2 world;
        const Collider2D* expected;
    };
    // The ring spans 1 unit around (3, 0): (3.9, 0) is 0.9 away and hit, while (3.8, 0.8) is about
    // 1.13 away and missed, though a square of that size would hold it. The turned bar reaches 2
    // up and 0.25 sideways, so (0, 1.9) hits and (1.9, 0) misses; unturned, those two would swap.
    const Case cases[] = {{{3.9f, 0}, circle}, {{3.8f, 0.8f}, nullptr}, {{0, 1.9f}, box}, {{1.9f, 0}, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(Physics2D::OverlapPoint(c.world), c.expected) << c.world.x << "," << c.world.y;
}

// A box shrunk to nothing (a prop about to grow in) is hit nowhere, not everywhere.
TEST_F(PhysicsPickTest, ABoxScaledToNothingCoversNoPoint) {
    // Zero on both axes, then on each alone, since one flat axis is enough to leave the box
    // without area. The points are its own centre and one far away.
    for (Vec2 scale : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 0}}) {
        GameObject* prop = World::Instance().CreateObject("prop");
        prop->SetLocalScale(scale);
        prop->AddComponent<BoxCollider2D>();
        for (Vec2 p : {Vec2{0, 0}, Vec2{5, -3}}) EXPECT_EQ(Physics2D::OverlapPoint(p), nullptr) << scale.x << "," << scale.y;
        Object::Destroy(prop);
        Step();
    }
}

TEST_F(PhysicsPickTest, BlockedPointerReachesNothingInTheWorld) {
    Box("tile", {0, 0}, "Default");
    bool overWidget = true;
    // Captured by reference, so assigning overWidget later changes the answer without setting a
    // new query.
    WorldPointer::SetBlockedQuery([&] { return overWidget; });
    PointAt({0, 0});
    ClickAt({0, 0});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(WorldPointer::Hovered(), nullptr);

    overWidget = false;
    ClickAt({0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"tile:enter", "tile:down", "tile:up", "tile:click"}));

    // A widget sliding over the still pointer ends the hover.
    journal.clear();
    overWidget = true;
    // No input is injected here; the step alone notices that the pointer is now blocked.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"tile:exit"}));
}

TEST_F(PhysicsPickTest, AHandlerThatHoversUnderWidgetsFollowsThePointerButTakesNoPressThere) {
    GameObject* box = World::Instance().CreateObject("see");
    box->AddComponent<BoxCollider2D>()->size = {2, 2};
    box->AddComponent<UnderWidgetsRecorder>(&journal);
    bool overWidget = true;
    WorldPointer::SetBlockedQuery([&] { return overWidget; });
    ClickAt({0, 0});
    // The click was injected, yet only the enter arrives: hovering passes under the widget,
    // pressing does not.
    EXPECT_EQ(journal, (std::vector<std::string>{"see:enter"}));
    EXPECT_EQ(WorldPointer::Hovered(), nullptr);
    EXPECT_EQ(WorldPointer::HoveredUnderWidgets(), box->GetComponent<BoxCollider2D>());

    // The widget going away neither repeats the enter nor lets an old press through.
    journal.clear();
    overWidget = false;
    Step();
    EXPECT_TRUE(journal.empty());
    ClickAt({0, 0});
    // No second enter, because the hover that began under the widget carries on.
    EXPECT_EQ(journal, (std::vector<std::string>{"see:down", "see:up", "see:click"}));

    journal.clear();
    overWidget = true;
    // x = 5 is well outside the box, which ends at 1, so the exit arrives even while the widget
    // blocks the pointer.
    PointAt({5, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"see:exit"}));
    EXPECT_EQ(WorldPointer::HoveredUnderWidgets(), nullptr);
}

TEST_F(PhysicsPickTest, EnterAndExitPairUpAsCollidersComeAndGo) {
    // The pointer is placed before any collider exists and never moves again, so every event below
    // comes from colliders changing under it.
    PointAt({0, 0});
    GameObject* low = Box("low", {0, 0}, "Default", 0);
    Step();
    GameObject* high = Box("high", {0, 0}, "Default", 1);  // appears on top
    Step();
    high->SetActive(false);  // vanishes without being destroyed
    Step();
    high->SetActive(true);
    Step();
    Object::Destroy(high);  // destroyed: it hears nothing more, the one below takes over
    Step(2);
    // Only the collider is switched off; the recorder stays active and still hears the exit.
    low->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step();
    // The second "high:enter" is followed directly by "low:enter": deactivating high gave it an
    // exit, destroying it did not.
    EXPECT_EQ(journal, (std::vector<std::string>{"low:enter", "low:exit", "high:enter", "high:exit", "low:enter",
                                                 "low:exit", "high:enter", "low:enter", "low:exit"}));
    EXPECT_EQ(WorldPointer::Hovered(), nullptr);
}

TEST_F(PhysicsPickTest, ReleaseGoesToThePressedColliderAndClicksOnlyOverIt) {
    Box("a", {-3, 0}, "Default");
    Box("b", {3, 0}, "Default");
    // The button stays down until Release, so the move to b happens in the middle of a press.
    E().Input().Injector().Hold(ScreenOf({-3, 0}));
    Step(2);
    E().Input().Injector().MovePointer(ScreenOf({3, 0}));
    Step();
    E().Input().Injector().Release();
    Step(2);
    // Hover follows the pointer to b, but the up goes to a, where the press began. b gets neither
    // down nor up, and nobody gets a click because the release was not over a.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}));
}

}  // namespace
