/*
 * Runs the scene curtain through whole scene changes and checks where it stands, what it logs, how
 * often it sounds and which scene ends up active. A test loads a scene, lets the opening reveal
 * finish through Settle, requests a change and steps frames until the curtain is idle again. That
 * first Settle matters, because requests made during the opening reveal are refused. The resize
 * tests reuse this set-up on a renderer whose output size can change between frames.
 */
#include "ui/SceneTransitionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"
#include "engine/prefs/Prefs.h"
#include "ui/PauseMenuManager.h"

namespace {

class SceneTransitionManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A returning player: the hub's welcome dialogue would hold the game still on its own.
        engine::Prefs::SetInt("IntroDialogueSeen", 1);
        // The interface has to exist before the curtain is fetched. A failed assertion in SetUp
        // keeps the test body from running, so tests can use the pointer without checking it.
        brindlecove::EnsurePersistentInterface();
        curtain = SceneTransitionManager::Instance();
        ASSERT_NE(curtain, nullptr);
        changes_ = E().Scenes().activeSceneChanged.Add(
            [this](const std::string&, const std::string& to) { arrived.push_back(to); });
    }
    void Settle() {
        // The cap of 600 steps ends the loop even if the curtain never finishes, and the assertion
        // then reports it. The assertion returns only from Settle, so the calling test still runs
        // on.
        for (int i = 0; i < 600 && curtain->IsTransitioning; ++i) Step();
        ASSERT_FALSE(curtain->IsTransitioning);
    }
    // Counts accepted requests from the log, matching up to the opening bracket so that the scene
    // name does not matter. A refused request leaves no such line.
    int Requests() const {
        int n = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.starts_with("[SceneTransition] TransitionToScene(")) ++n;
        return n;
    }
    std::size_t CurtainSounds() {
        return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot, "transition_whoosh");
    }

    SceneTransitionManager* curtain = nullptr;
    std::vector<std::string> arrived;

private:
    // Declared after arrived and so destroyed before it; the handler writes to arrived through the
    // captured this.
    engine::Subscription changes_;
};

TEST_F(SceneTransitionManagerTest, TheFirstSceneStartsBehindTheCurtainAndRefusesChangesUntilItHasLifted) {
    LoadScene("MainMenu");
    EXPECT_TRUE(curtain->IsTransitioning);
    EXPECT_FLOAT_EQ(curtain->CurtainPosition(), 0.0f);
    // One frame, 0.2 s and 0.7 s in: each still inside the first reveal.
    for (double wait : {0.0, 0.2, 0.5}) {
        StepSeconds(wait);
        curtain->TransitionToScene("MenuScene");
    }
    // No line was logged for the three refused calls, and MainMenu still being active after Settle
    // shows that none was queued for later either.
    EXPECT_EQ(Requests(), 0);
    Settle();
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MainMenu");
    EXPECT_GT(curtain->CurtainPosition(), 1000.0f);  // raised, clear of the screen
    // The opening reveal is silent, whereas a requested change sounds twice.
    EXPECT_EQ(CurtainSounds(), 0u);
}

TEST_F(SceneTransitionManagerTest, ASecondRequestWhileOneRunsIsDropped) {
    LoadScene("MainMenu");
    Settle();
    // Drops what the initial load recorded, so the comparison below sees only arrivals caused by
    // the requests.
    arrived.clear();
    float raised = curtain->CurtainPosition();

    curtain->TransitionToScene("MenuScene");
    EXPECT_TRUE(curtain->IsTransitioning);
    curtain->TransitionToScene("FishingScene");  // same frame
    StepSeconds(0.5);
    // Positions shrink as the curtain falls: raised is above 1000, 0 covers the screen, and the
    // overshoot goes below 0.
    EXPECT_LT(curtain->CurtainPosition(), raised);
    curtain->TransitionToScene("FishingScene");  // curtain on its way down
    Settle();

    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(arrived, std::vector<std::string>{"MenuScene"});
    EXPECT_FLOAT_EQ(curtain->CurtainPosition(), raised);
    EXPECT_EQ(CurtainSounds(), 2u);  // down and up

    // Once it has lifted, the next change goes through.
    curtain->TransitionToScene("FishingScene");
    Settle();
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "FishingScene");
}

TEST_F(SceneTransitionManagerTest, AChangeIsOneInfoLineWithoutACallStack) {
    LoadScene("MainMenu");
    Settle();
    log.Clear();
    curtain->TransitionToScene("MenuScene");
    Settle();
    std::vector<engine::LogLine> lines;
    for (const engine::LogLine& line : log.Lines())
        if (line.text.starts_with("[SceneTransition] ")) lines.push_back(line);
    // Fatal on purpose, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "[SceneTransition] TransitionToScene('MenuScene') called");
}

TEST_F(SceneTransitionManagerTest, TheCurtainCoversTheScreenWhileTheSceneLoads) {
    LoadScene("MainMenu");
    Settle();
    float raised = curtain->CurtainPosition();
    curtain->TransitionToScene("MenuScene");
    while (E().Scenes().ActiveSceneName() == "MainMenu") Step();
    // Lowered below the bottom edge by the overshoot while the new scene comes in.
    EXPECT_NEAR(curtain->CurtainPosition(), -raised * curtain->overshootAmount, 1.0f);
    Settle();
}

TEST_F(SceneTransitionManagerTest, AChangeLiftsAPauseBeforeTheCurtainMoves) {
    LoadScene("MenuScene");
    Settle();
    float raised = curtain->CurtainPosition();
    PauseMenuManager* pause = PauseMenuManager::Instance();
    pause->PauseGame();
    // Proves the pause took hold; otherwise the checks after the request could pass without
    // anything having been lifted.
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);

    curtain->TransitionToScene("MainMenu");
    // No frame is stepped between the request and these checks, so the pause must be lifted inside
    // the call itself, while the curtain is still at its raised height.
    EXPECT_FALSE(pause->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(curtain->CurtainPosition(), raised);
    Settle();
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MainMenu");
}

// The same curtain on a screen the test can resize, as a player resizing the window.
class SceneTransitionResizeTest : public SceneTransitionManagerTest {
protected:
    void SetUp() override {
        // Installed before the base set-up so that the interface is built against this screen.
        // TearDown goes the other way round: the base is torn down with the screen still
        // installed, and the pointer is cleared before the member dies.
        engine::Renderer::Install(&screen);
        SceneTransitionManagerTest::SetUp();
    }
    void TearDown() override {
        SceneTransitionManagerTest::TearDown();
        engine::Renderer::Install(nullptr);
    }
    float Height() { return engine::RectTransform::Of(curtain->gameObject())->Height(); }
    float CurtainHeight() { return curtain->topImage->sizeDelta.y; }
    // 4:3 instead of 16:9: the canvas grows taller in reference units.
    void Resize() {
        screen.SetOutputSize({1920, 1440});
        Step(2);
    }
    engine::NullRenderer screen{engine::TextureSize{1920, 1080}};
};

TEST_F(SceneTransitionResizeTest, ResizingWhileIdleSnapsTheCurtainToTheNewRaisedPosition) {
    LoadScene("MainMenu");
    Settle();
    float before = Height();
    ASSERT_FLOAT_EQ(curtain->CurtainPosition(), before);
    Resize();
    // Guards the next check: had the canvas not grown clearly, a curtain that ignored the resize
    // would pass too.
    ASSERT_GT(Height(), before + 100.0f);
    EXPECT_FLOAT_EQ(curtain->CurtainPosition(), Height());
    EXPECT_FALSE(curtain->IsTransitioning);
}

TEST_F(SceneTransitionResizeTest, ResizingDuringAChangeOnlyResizesTheCurtainAndTheLiftKeepsItsHeight) {
    LoadScene("MainMenu");
    Settle();
    float h0 = Height();
    curtain->TransitionToScene("MenuScene");
    StepSeconds(0.3);  // on its way down
    float position = curtain->CurtainPosition();
    Resize();
    float h = Height();
    // The image is taller than the canvas by the overshoot share, so an overshoot of 0.1 makes it
    // 1.1 canvas heights.
    EXPECT_FLOAT_EQ(CurtainHeight(), h * (1.0f + curtain->overshootAmount));
    // The tolerance leaves room for the two frames that Resize steps, during which the drop
    // continues.
    EXPECT_NEAR(curtain->CurtainPosition(), position, 0.2f * h0) << "the drop goes on where it was";
    EXPECT_LT(curtain->CurtainPosition(), position);
    Settle();
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MenuScene");
    EXPECT_FLOAT_EQ(curtain->CurtainPosition(), h0) << "the lift goes to the height taken when the change began";
}

}  // namespace
