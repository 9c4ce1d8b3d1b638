/*
 * Checks the pause menu at two levels. The first fixture creates a bare menu component and calls
 * it directly, to test the frame rate setting, frozen time, the hold on a dialogue and the return
 * to the title. The second builds the persistent interface, loads a scene, waits for the curtain
 * and presses Escape through injected input. Both read the outcome from shared engine state,
 * chiefly the time scale and the stored preferences, so a test stores its preferences before it
 * creates the menu or loads the scene they affect.
 */
#include "ui/PauseMenuManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/PersistentInterface.h"
#include "core/GameManager.h"
#include "engine/app/Display.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "story/DialogueManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/SceneTransitionManager.h"
#include "ui/SettingsMenu.h"

namespace {

class PauseMenuManagerTest : public SceneFixture {
protected:
    PauseMenuManager* Menu() {
        return engine::World::Instance().CreateObject("PauseMenu")->AddComponent<PauseMenuManager>();
    }
};

TEST_F(PauseMenuManagerTest, FrameRateIndexTable) {
    struct Case {
        std::optional<int> stored;
        bool vSync;
        int target;
    };
    // Indexes 1 to 5 pick a fixed rate with VSync off, and 6 gives -1 with VSync off. An absent
    // key ends up like index 0, and so do 7 and -1, which lie on either side of the known indexes.
    const std::vector<Case> cases{
        {std::nullopt, true, -1}, {0, true, -1}, {1, false, 30},  {2, false, 60}, {3, false, 120},
        {4, false, 240},          {5, false, 300}, {6, false, -1}, {7, true, -1},  {-1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Start from the opposite state so each row proves it set both.
        engine::Display::SetVSync(!c.vSync);
        // 90 is no row's target, so the rate can only match once the call below has written it.
        engine::Display::SetTargetFrameRate(c.target == 90 ? 60 : 90);
        if (c.stored)
            engine::Prefs::SetInt(PauseMenuManager::FpsIndexKey, *c.stored);
        else
            engine::Prefs::DeleteKey(PauseMenuManager::FpsIndexKey);
        PauseMenuManager::ApplyFrameRateSettings();
        EXPECT_EQ(engine::Display::VSync(), c.vSync);
        EXPECT_EQ(engine::Display::TargetFrameRate(), c.target);
    }
}

TEST_F(PauseMenuManagerTest, CreationAppliesTheStoredFrameRate) {
    // Stored before the menu exists, because the component applies the setting while it is
    // created; nothing here calls ApplyFrameRateSettings.
    engine::Prefs::SetInt(PauseMenuManager::FpsIndexKey, 2);
    Menu();
    EXPECT_FALSE(engine::Display::VSync());
    EXPECT_EQ(engine::Display::TargetFrameRate(), 60);
}

TEST_F(PauseMenuManagerTest, PauseFreezesTimeAndAnySceneLoadLiftsIt) {
    // Past the first day's story, whose dialogue holds the game still on its own.
    engine::Prefs::SetInt("CutsceneSeen_Day_Day_1", 1);
    LoadScene("MenuScene");
    PauseMenuManager* menu = Menu();
    Step();
    menu->PauseGame();
    EXPECT_TRUE(menu->isPaused);
    EXPECT_TRUE(menu->MenuRootActive());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    StepSeconds(0.5);  // the fade runs on unscaled time
    EXPECT_FLOAT_EQ(menu->CanvasAlpha(), 1.0f);

    LoadScene("FishingScene");
    // The load ends the pause at once, in the flag, the time scale and the input lock. The menu
    // root is checked half a second later, to leave time for the fade out.
    EXPECT_FALSE(menu->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(menu->Interactable());
    StepSeconds(0.5);
    EXPECT_FALSE(menu->MenuRootActive());
}

TEST_F(PauseMenuManagerTest, APauseHoldsAShowingDialogueAndResumeReleasesIt) {
    LoadScene("MenuScene");
    PauseMenuManager* menu = Menu();
    DialogueManager* dialogue = DialogueManager::Instance();
    ASSERT_NE(dialogue, nullptr) << "the hub has its dialogue box";
    Step();

    menu->PauseGame();  // no dialogue showing: nothing to hold
    EXPECT_FALSE(dialogue->IsPausedByMenu());
    menu->ResumeGame();

    // Setting the flag by hand stands for a showing dialogue. Resume has to drop the hold although
    // the flag is false again by then; a resume that looked at the flag first would leave the
    // dialogue held.
    dialogue->isCutsceneActive = true;
    menu->PauseGame();
    EXPECT_TRUE(dialogue->IsPausedByMenu());
    dialogue->isCutsceneActive = false;  // it ended while the menu was open
    menu->ResumeGame();
    EXPECT_FALSE(dialogue->IsPausedByMenu());
}

TEST_F(PauseMenuManagerTest, ResumeIsSafeWhenNothingIsPaused) {
    PauseMenuManager* menu = Menu();
    menu->ResumeGame();
    EXPECT_FALSE(menu->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseMenuManagerTest, ReturnOutsideTheFishingSceneSavesAndGoesToTheTitle) {
    LoadScene("MenuScene");
    GameManager* gm = GameManager::Instance();  // every scene brings the persistent managers
    ASSERT_NE(gm, nullptr);
    gm->totalMoney = 42.0;
    PauseMenuManager* menu = Menu();
    menu->PauseGame();
    menu->ReturnToMainMenu();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The money is stored as text, and a whole amount carries no decimals: 42.0 becomes "42". This
    // is checked before any frame runs, so the save belongs to the call itself and not to the
    // scene change.
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "42");
    Step(3);
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MainMenu");
}

// The whole persistent interface as the game builds it, on the real scenes.
class PauseMenuEscapeTest : public SceneFixture {
protected:
    // The interface is built before the scene loads, and the wait matters because Escape does
    // nothing while the curtain moves. The return type must stay void: gtest's ASSERT macros leave
    // the function with a plain return.
    void Open(const std::string& scene) {
        brindlecove::EnsurePersistentInterface();
        // A returning player: the hub's welcome dialogue would hold the game still on its own.
        engine::Prefs::SetInt("IntroDialogueSeen", 1);
        LoadScene(scene);
        StepSeconds(1.5);  // the first reveal of the curtain
        menu = PauseMenuManager::Instance();
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(SceneTransitionManager::Instance()->IsTransitioning);
    }
    void Escape() {
        // The press goes in through the injector, and two frames run so that the callers see its
        // effect.
        E().Input().Injector().PressKey(engine::Key::Escape);
        Step(2);
    }
    SettingsMenu* Settings() { return menu->settingsMenu.Get(); }
    PauseMenuManager* menu = nullptr;
};

TEST_F(PauseMenuEscapeTest, ResumingGivesBackTheTimeScaleOfBeforeThePause) {
    Open("MenuScene");
    for (float before : {1.0f, 20.0f, 0.5f}) {
        SCOPED_TRACE(before);
        engine::Time::SetTimeScale(before);
        menu->PauseGame();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        menu->PauseGame();  // a second pause must not take 0 as the scale to go back to
        menu->ResumeGame();
        EXPECT_EQ(engine::Time::TimeScale(), before);
        menu->ResumeGame();  // nothing paused: the scale stays
        EXPECT_EQ(engine::Time::TimeScale(), before);
    }
}

TEST_F(PauseMenuEscapeTest, EscapeOpensClosesAndOpensAgainInTheHub) {
    Open("MenuScene");
    Escape();
    EXPECT_TRUE(menu->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Escape();
    EXPECT_FALSE(menu->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Escape();
    EXPECT_TRUE(menu->isPaused);
}

TEST_F(PauseMenuEscapeTest, EscapeClosesTheSettingsFirstAndStoresThem) {
    Open("MenuScene");
    Escape();
    menu->OpenSettings();
    StepSeconds(0.5);  // the panel takes clicks once its fade has run, at time scale 0
    ASSERT_TRUE(Settings()->IsVisible());
    EXPECT_FALSE(menu->pauseButtonsPanel->ActiveSelf());
    // Changed without a notification, so no change handler stores it; the value checked below has
    // to be written when the panel closes.
    Settings()->shakeToggle->SetIsOnWithoutNotify(false);

    Escape();
    EXPECT_FALSE(Settings()->IsVisible());
    EXPECT_TRUE(menu->isPaused);
    EXPECT_TRUE(menu->pauseButtonsPanel->ActiveSelf());
    // The fallback is 1, so a key that was never written fails the check as well.
    EXPECT_EQ(engine::Prefs::GetInt(SettingsMenu::PREF_SHAKE, 1), 0);

    Escape();
    EXPECT_FALSE(menu->isPaused);
}

TEST_F(PauseMenuEscapeTest, EscapeDoesNothingOnTheTitleOrWhileTheCurtainMoves) {
    Open("MainMenu");
    Escape();
    EXPECT_FALSE(menu->isPaused);

    SceneTransitionManager::Instance()->TransitionToScene("MenuScene");
    Step();
    // The press falls in the middle of the transition. The second check, after the new scene is
    // up, shows that it was dropped and not kept for later.
    Escape();
    EXPECT_FALSE(menu->isPaused);
    StepSeconds(3.0);
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MenuScene");
    EXPECT_FALSE(menu->isPaused);
}

}  // namespace
