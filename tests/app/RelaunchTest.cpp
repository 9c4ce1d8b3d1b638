/*
 * Checks that changing scenes keeps the one GameManager and that its money, day and play time come
 * back after a restart. LoadScene brings the managers in, and SaveGameData has to run before
 * Restart() for the numbers to be found again.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SkillManager.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace {

class RelaunchTest : public SceneFixture {};

TEST_F(RelaunchTest, EveryScenePlacesTheManagersOnce) {
    LoadScene("MainMenu");
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(SkillManager::Instance(), nullptr);
    LoadScene("MenuScene");
    // The same address means the second scene did not replace the first manager.
    EXPECT_EQ(GameManager::Instance(), gm);
}

TEST_F(RelaunchTest, CoreNumbersSurviveAQuitAndRelaunch) {
    LoadScene("MainMenu");
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->AddEarnings(1234.5, "Test");
    gm->IncrementDayAndSave();
    gm->IncrementDayAndSave();
    StepSeconds(2.0);
    const double money = gm->totalMoney;
    const double playTime = gm->totalPlayTime;
    gm->SaveGameData();

    Restart();
    LoadScene("MainMenu");
    // Fetched again, because the earlier pointer belongs to the run that ended.
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_DOUBLE_EQ(gm->totalMoney, money);
    EXPECT_EQ(gm->CurrentDay(), 2);
    EXPECT_NEAR(gm->totalPlayTime, playTime, 0.1);  // the relaunch itself plays a few frames
    EXPECT_TRUE(engine::Prefs::HasKey("LastActiveUtcTicks"));
}

}  // namespace
