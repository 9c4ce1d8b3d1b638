/*
 * Loads scenes through the scene manager and checks the order of events, what survives a change,
 * the activation gate and a failed load. Scene "A" creates one object with a Starter, while "B" is
 * empty. Both the loaded callback and Start append to gOrder, so its contents show which ran
 * first. Successful loads need frames to complete, so those tests step the engine before they
 * look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Global because the engine calls Start without arguments, which leaves Starter no other link to
// the test. It outlives each fixture, so SetUp clears it.
std::vector<std::string> gOrder;

class Starter : public Behaviour {
public:
    void Start() override { gOrder.push_back("Start"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gOrder.clear();
        engine.Scenes().RegisterScene("A", [](Scene&) {
            World::Instance().CreateObject("thing")->AddComponent<Starter>();
        });
        engine.Scenes().RegisterScene("B", [](Scene&) {});
        sub = engine.Scenes().sceneLoaded.Add([](Scene& s) { gOrder.push_back("loaded:" + s.Name()); });
    }
    Engine engine;
    // Declared after engine and therefore destroyed before it.
    Subscription sub;
};

TEST_F(SceneTest, LoadedFiresBeforeStartOnEveryLoadIncludingReload) {
    engine.Scenes().LoadScene("A");
    engine.StepFrames(3);
    engine.Scenes().LoadScene("A");
    engine.StepFrames(3);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"loaded:A", "Start", "loaded:A", "Start"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveASceneChange) {
    engine.Scenes().LoadScene("A");
    engine.StepFrames(3);
    GameObject* keep = World::Instance().CreateObject("keep");
    World::Instance().DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    Ref<GameObject> thing(World::Instance().Find("thing"));
    // Without this check, the later test that the reference has gone empty would also pass if the
    // object had never been found.
    ASSERT_TRUE(thing);
    engine.Scenes().LoadScene("B");
    engine.StepFrames(3);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(thing);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "B");
}

TEST_F(SceneTest, ScreenEffectsOfOneSceneDoNotCarryIntoTheNext) {
    engine.Scenes().LoadScene("A");
    engine.StepFrames(1);
    ScreenOverlays::Instance().chromaticAberration = 0.7f;  // e.g. a reel left mid-heat
    ScreenOverlays::Instance().vignetteIntensity = 0.5f;
    engine.Scenes().LoadScene("B");
    engine.StepFrames(1);
    EXPECT_FALSE(ScreenOverlays::Instance().ChromaticAberrationOn());
    EXPECT_FALSE(ScreenOverlays::Instance().VignetteOn());
}

TEST_F(SceneTest, AsyncLoadWaitsForActivationGate) {
    auto op = engine.Scenes().LoadSceneAsync("A");
    op->SetAllowSceneActivation(false);
    engine.StepFrames(5);
    // While the gate is closed, progress stops at 0.9 and the scene's setup has not run.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(gOrder.empty());
    op->SetAllowSceneActivation(true);
    engine.StepFrames(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(gOrder.front(), "loaded:A");
}

TEST_F(SceneTest, UnknownSceneFailsWithoutChangingAnything) {
    // An unknown name still yields an operation object, already finished and failed before any
    // frame is stepped.
    auto op = engine.Scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_FALSE(engine.Scenes().IsLoading());
}

}  // namespace
