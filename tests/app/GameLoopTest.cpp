// The whole loop as a player clicks through it: the title's New Game, the hub,
// a day of casts, the end-of-day panel with its receipt, and each of its three
// ways on (next day, replay, return), then the title again and its Continue,
// every scene change through the curtain.
#include <string>

#include "app/PersistentInterface.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/ReelInMinigame.h"
#include "tests/fishing/FishingSceneTest.h"
#include "ui/EndOfDayPanel.h"
#include "ui/MainMenuManager.h"
#include "ui/PauseMenuManager.h"
#include "ui/ReceiptUI.h"
#include "ui/SceneTransitionManager.h"

namespace {

class GameLoopTest : public FishingSceneTest {
protected:
    // A left click in the middle of a widget, through the pointer.
    void ClickOn(engine::GameObject* widget) {
        ASSERT_NE(widget, nullptr);
        engine::Vec2 corners[4];
        engine::RectTransform::Of(widget)->GetScreenCorners(corners);
        engine::Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
        E().Input().Injector().Click(centre);
        for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
        Step();
    }
    void ClickOn(const engine::Ref<engine::Button>& button) { ClickOn(button ? button->gameObject() : nullptr); }
    // The fishing scene's singletons and its end-of-day panel, after each load of it.
    void TakeTheFishingScene() {
        FishingSceneTest::TakeTheFishingScene();
        panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>(true);
        ASSERT_NE(panel, nullptr);
    }
    // The day ended early from the pause menu, then the panel's sequence run to its buttons.
    void EndTheDayFromThePauseMenu() {
        PauseMenuManager* pause = PauseMenuManager::Instance();
        ClickOn(engine::World::Instance().Find("PauseButton"));
        ASSERT_TRUE(pause->isPaused);
        ClickOn(engine::World::Instance().Find("GoToMenu"));
        EXPECT_FALSE(pause->isPaused);
        ASSERT_TRUE(EndOfDayPanel::IsVisible);
        ASSERT_TRUE(StepUntil([this] { return panel->buttonsShown; }, 15.0));
    }

    int TransitionsTo(const std::string& scene) const {
        int n = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.starts_with("[SceneTransition] TransitionToScene('" + scene + "')")) ++n;
        return n;
    }

    EndOfDayPanel* panel = nullptr;
};

TEST_F(GameLoopTest, FromTheTitleThroughADayAndBackToTheHub) {
    brindlecove::EnsurePersistentInterface();
    LoadScene("MainMenu");
    ASSERT_TRUE(ArriveIn("MainMenu"));
    ASSERT_FALSE(engine::Prefs::HasKey("HasSavedGame"));

    // A first start: New Game goes straight to the hub.
    ClickOn(engine::World::Instance().Find("NewGame"));
    ASSERT_TRUE(ArriveIn("MenuScene"));
    EXPECT_TRUE(engine::Prefs::HasKey("HasSavedGame"));
    GameManager* game = GameManager::Instance();
    ASSERT_FALSE(game->allZones.empty());

    game->SelectZone(game->allZones.front());
    EXPECT_TRUE(SceneTransitionManager::Instance()->IsTransitioning);
    ASSERT_TRUE(ArriveIn("FishingScene"));
    TakeTheFishingScene();
    EXPECT_EQ(game->CurrentDay(), 1);

    // A day of casts, clicked tile by tile.
    double moneyBefore = game->totalMoney;
    for (int cast = 0; day->currentEnergy >= stats->EnergyCostPerCast(); ++cast)
        ASSERT_TRUE(PlayCast(TileAt(4 + (cast % 4) * 2, 1 + (cast / 4) % 3))) << "cast " << cast;
    ASSERT_TRUE(EndOfDayPanel::IsVisible);
    ASSERT_TRUE(StepUntil([this] { return panel->buttonsShown; }, 15.0));

    // The receipt is paid once, exactly its printed total.
    ReceiptUI* receipt = panel->fishingReceiptUI.Get();
    ASSERT_NE(receipt, nullptr);
    double total = panel->_finalTotalEarnings;
    EXPECT_GT(total, 0.0);
    EXPECT_DOUBLE_EQ(total, receipt->totalEarnings);
    EXPECT_DOUBLE_EQ(receipt->basePrices + receipt->perfectBonus + receipt->otherBonusesTotal, total);
    EXPECT_DOUBLE_EQ(game->totalMoney, moneyBefore + total);
    StepSeconds(3.0);
    EXPECT_DOUBLE_EQ(game->totalMoney, moneyBefore + total);

    // Next day: fresh casts in the same scene, the same day number.
    ClickOn(panel->startNewDayButton);
    EXPECT_FALSE(EndOfDayPanel::IsVisible);
    EXPECT_EQ(day->currentEnergy, day->GetChosenMaxEnergy());
    EXPECT_TRUE(fishing->inventory->caughtFish.empty());
    EXPECT_EQ(game->CurrentDay(), 1);

    // Replay reloads the scene, which counts a new day.
    EndTheDayFromThePauseMenu();
    ClickOn(panel->replayDayButton);
    ClickOn(panel->replayDayButton);  // a second click while the curtain moves is dropped
    ASSERT_TRUE(ArriveIn("FishingScene"));
    TakeTheFishingScene();
    EXPECT_EQ(game->CurrentDay(), 2);
    EXPECT_EQ(TransitionsTo("FishingScene"), 2);

    // Return saves and opens the hub on the skill tree.
    EndTheDayFromThePauseMenu();
    ClickOn(panel->returnToMenuButton);
    ASSERT_TRUE(ArriveIn("MenuScene"));
    EXPECT_EQ(TransitionsTo("MenuScene"), 2);  // New Game and Return
    EXPECT_EQ(engine::Prefs::GetInt("CurrentDay", 0), 2);

    // From the hub's pause menu back to the title, which now offers Continue;
    // Continue opens the hub on the same save, running at normal speed.
    double money = game->totalMoney;
    ClickOn(engine::World::Instance().Find("PauseButton"));
    ASSERT_TRUE(PauseMenuManager::Instance()->isPaused);
    ClickOn(engine::World::Instance().Find("GoToMenu"));
    ASSERT_TRUE(ArriveIn("MainMenu"));
    EXPECT_FALSE(PauseMenuManager::Instance()->isPaused);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    auto* title = engine::World::Instance().FindObjectOfType<MainMenuManager>(true);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->continueButton && title->continueButton->Interactable());
    ClickOn(title->continueButton);
    ASSERT_TRUE(ArriveIn("MenuScene"));
    EXPECT_EQ(TransitionsTo("MenuScene"), 3);
    game = GameManager::Instance();
    EXPECT_EQ(game->CurrentDay(), 2);
    EXPECT_DOUBLE_EQ(game->totalMoney, money);
}

}  // namespace
