#include "ui/PauseMenuManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/Display.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

class PauseMenuManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Display::Reset();
    }
    void TearDown() override {
        engine::Display::Reset();
        SceneFixture::TearDown();
    }
    PauseMenuManager* Menu() {
        return engine::World::Current().CreateObject("PauseMenu")->AddComponent<PauseMenuManager>();
    }
};

TEST_F(PauseMenuManagerTest, FrameRateIndexTable) {
    struct Case {
        std::optional<int> stored;
        bool vSync;
        int target;
    };
    const std::vector<Case> cases{
        {std::nullopt, true, -1}, {0, true, -1}, {1, false, 30},  {2, false, 60}, {3, false, 120},
        {4, false, 240},          {5, false, 300}, {6, false, -1}, {7, true, -1},  {-1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Start from the opposite state so each row proves it set both.
        engine::Display::SetVSync(!c.vSync);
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
    engine::Prefs::SetInt(PauseMenuManager::FpsIndexKey, 2);
    Menu();
    EXPECT_FALSE(engine::Display::VSync());
    EXPECT_EQ(engine::Display::TargetFrameRate(), 60);
}

TEST_F(PauseMenuManagerTest, PauseFreezesTimeAndAnySceneLoadLiftsIt) {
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
    EXPECT_FALSE(menu->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(menu->Interactable());
    StepSeconds(0.5);
    EXPECT_FALSE(menu->MenuRootActive());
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
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "42");
    Step(3);
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MainMenu");
}

}  // namespace
