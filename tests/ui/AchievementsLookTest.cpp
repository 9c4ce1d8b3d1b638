// Pictures of the achievements tab and the passive widgets for a person to
// look at, drawn on the offscreen backend from a save with claimable, claimed
// and hidden achievements. In the suite they go to a temporary folder and
// only have to be drawn and written; to keep them, name a folder:
//   BRINDLECOVE_SHOT_DIR=/some/dir brindlecove_tests --gtest_filter='*AchievementsLook*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/PersistentInterface.h"
#include "core/AchievementManager.h"
#include "core/GameManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/LookFixture.h"
#include "tests/ui/HubFixture.h"
#include "ui/AchievementEntryUI.h"
#include "ui/AchievementsPanel.h"
#include "ui/MenuUIManager.h"
#include "ui/PassiveClickToggleUI.h"
#include "ui/PassiveIncomeTooltip.h"

namespace {

class AchievementsLook : public LookFixture {
protected:
    void Hover(engine::GameObject* go, double seconds = 0.5) {
        E().Input().Injector().MovePointer(engine::RectTransform::Of(go)->ScreenRect().Center());
        StepSeconds(seconds);
    }
    AchievementEntryUI* Row(const std::string& id) {
        for (const auto& ref : MenuUIManager::Instance()->achievementsPanelScript->SpawnedEntries())
            if (AchievementEntryUI* row = ref.Get(); row && row->GetAchievement()->ID == id) return row;
        return nullptr;
    }
};

TEST_P(AchievementsLook, Pictures) {
    // A save some days in: gold, a levelled zone, claimed and claimable goals, one hidden goal met.
    MarkHubTutorialsSeen();
    LoadScene("MenuScene");
    GameManager* game = GameManager::Instance();
    game->totalMoney = 48210;
    while (game->CurrentDay() < 6) game->IncrementDayAndSave();
    game->allZones[0]->currentLevel = 6;
    game->allZones[2]->isUnlocked = true;
    game->allZones[2]->currentLevel = 8;
    AchievementManager* a = AchievementManager::Instance();
    a->totalMoneyEarned = 54321;
    a->totalXpEarned = 620;
    a->perfectCatches = 12;
    a->criticalClicks = 64;
    a->energyExpended = 80;
    game->SaveGameData();
    for (const char* id : {"first_catch", "minnow_friend", "days_1", "skills_1"}) {
        engine::Prefs::SetInt(std::string("Ach_") + id + "_Completed", 1);
        engine::Prefs::SetInt(std::string("Ach_") + id + "_Claimed", 1);
    }
    for (const char* id : {"fish_50", "streak_multi_3", "uncommon_10"})
        engine::Prefs::SetInt(std::string("Ach_") + id + "_Completed", 1);
    engine::Prefs::Save();

    Restart();
    UseOffscreenRenderer();
    brindlecove::EnsurePersistentInterface();
    MarkHubTutorialsSeen();
    LoadScene("MenuScene");
    StepSeconds(1.5);
    MenuUIManager* hub = MenuUIManager::Instance();
    Shot("hub_badge");
    hub->Parts(MenuUIManager::Tab::Achievements).button->onClick.Invoke();
    StepSeconds(1.0);
    Shot("achievements_list");

    for (const char* id : {"kraken_slayer", "uncommon_10", "rare_10"}) ASSERT_NE(Row(id), nullptr) << id;
    Row("kraken_slayer")->selectButton->onClick.Invoke();
    StepSeconds(0.3);
    Shot("achievements_detail_hidden");
    Row("uncommon_10")->selectButton->onClick.Invoke();
    Hover(MenuUIManager::Instance()->achievementsPanelScript->detailRewardBadge.Get());
    Shot("achievements_reward_tooltip");

    // Some way down the list, where in-progress rows give way to claimed ones.
    auto* scroll = MenuUIManager::Instance()->achievementsPanelScript->scrollRect.Get();
    for (int i = 0; i < 30; ++i) {
        E().Input().Injector().MovePointer(engine::RectTransform::Of(scroll->gameObject())->ScreenRect().Center());
        E().Input().Injector().Scroll(-1.0f);
        Step(2);
    }
    StepSeconds(0.5);
    Hover(Row("rare_10")->inProgressRewardBadge.Get());
    Shot("achievements_scrolled");
    scroll->SetVerticalNormalizedPosition(0.0f);
    StepSeconds(0.5);
    Shot("achievements_end");

    hub->OnUpgradesButtonClicked();
    StepSeconds(1.0);
    Shot("passive_toggle_on");
    auto* toggle = engine::World::Instance().FindObjectOfType<PassiveClickToggleUI>();
    E().Input().Injector().Click(engine::RectTransform::Of(toggle->gameObject())->ScreenRect().Center());
    StepSeconds(0.6);
    Shot("passive_toggle_off");
    Hover(engine::World::Instance().FindObjectOfType<PassiveIncomeTooltip>()->gameObject());
    Shot("passive_income_tooltip");
}

INSTANTIATE_TEST_SUITE_P(Sizes, AchievementsLook,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720}));

}  // namespace
