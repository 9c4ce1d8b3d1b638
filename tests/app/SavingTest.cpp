// Saves that fail are told truthfully (log, player, exit status), and the gold
// of a day reaches the disk with the catches that earned it, even when the
// game is killed a moment after paying.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/PersistentInterface.h"
#include "core/AchievementManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "fishing/GameGrid.h"
#include "tests/fishing/FishingSceneTest.h"
#include "ui/EndOfDayPanel.h"

namespace {
namespace fs = std::filesystem;

class SavingTest : public FishingSceneTest {
protected:
    // Every save fails from now on: the temporary file's name is taken by a folder.
    void BlockSaves() { fs::create_directory(dataDir + "/prefs.json.tmp"); }
    void UnblockSaves() { fs::remove_all(dataDir + "/prefs.json.tmp"); }
    static engine::GameObject* NoticeObject() {
        engine::GameObject* root = engine::World::Instance().Find("SaveProblemNotice");
        return root ? root->FindChild("Notice") : nullptr;
    }
};

TEST_F(SavingTest, AFailedSaveIsLoggedAsOneAndThePlayerIsToldWhereInEveryScene) {
    brindlecove::EnsurePersistentInterface();
    LoadScene("MainMenu");
    engine::GameObject* notice = NoticeObject();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->ActiveSelf());

    BlockSaves();
    log.Clear();
    GameManager::Instance()->SaveGameData();
    Step();
    EXPECT_FALSE(log.Contains("All game data saved!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Save] The game data could not be saved to " + dataDir));
    EXPECT_TRUE(notice->ActiveSelf());
    engine::GameObject* whereObject = notice->FindChild("Where");
    engine::Label* where = whereObject ? whereObject->GetComponent<engine::Label>() : nullptr;
    ASSERT_NE(where, nullptr);
    EXPECT_NE(where->Text().find(dataDir + "/prefs.json"), std::string::npos) << where->Text();

    for (const char* scene : {"MenuScene", "FishingScene", "MainMenu"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        ASSERT_EQ(NoticeObject(), notice) << "one notice for the whole run";
        EXPECT_TRUE(notice->ActiveSelf());
    }

    UnblockSaves();
    log.Clear();
    GameManager::Instance()->SaveGameData();
    Step();
    EXPECT_TRUE(log.Contains("All game data saved!"));
    EXPECT_FALSE(notice->ActiveSelf());
}

// A run forked off the test plays a day in the fishing scene and is killed with
// SIGKILL the frame after the end-of-day panel paid; the save on disk must hold
// the gold and the catches that earned it.
TEST_F(SavingTest, AKillRightAfterTheDaysPayKeepsTheGoldWithTheCatches) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        // Nothing of the test framework runs here: any failure just ends the child.
        OpenFishing();
        GameManager* game = GameManager::Instance();
        const double before = game->totalMoney;
        Tile* tile = TileAt(5, 2);
        while (day->currentEnergy > 0)
            if (!PlayCast(tile)) _exit(3);
        for (int frame = 0; frame < 60 * 60 && game->totalMoney == before; ++frame) Step();
        if (game->totalMoney == before) _exit(4);
        std::string paid = engine::FormatRoundTrip(game->totalMoney) + "\n";
        if (write(report[1], paid.data(), paid.size()) != static_cast<ssize_t>(paid.size())) _exit(5);
        for (;;) pause();  // killed here
    }
    close(report[1]);
    pollfd wait{report[0], POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 120'000), 1) << "the child never paid the day";
    char buffer[64] = {};
    ssize_t n = read(report[0], buffer, sizeof buffer - 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_GT(n, 0) << "the child ended without paying (status " << status << ")";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string paid(buffer, static_cast<std::size_t>(n));
    paid.pop_back();

    engine::PreferencesStore onDisk(dataDir + "/prefs.json");
    EXPECT_EQ(onDisk.GetString("TotalMoneyDouble"), paid);
    EXPECT_GT(onDisk.GetInt("TotalGlobalFishCaught"), 0) << "the catches that earned it";
}

TEST_F(SavingTest, AClaimedGoldRewardIsSavedWithTheClaim) {
    LoadScene("MainMenu");
    AchievementManager* achievements = AchievementManager::Instance();
    const Achievement* gold = nullptr;
    for (const Achievement& a : achievements->allAchievements)
        if (a.rewardBonusType == SkillBonusType::None && a.rewardValue > 0.0f) {
            gold = &a;
            break;
        }
    ASSERT_NE(gold, nullptr);
    std::string id = gold->ID;
    achievements->completedState[id] = true;
    achievements->ClaimAchievement(id);
    double money = GameManager::Instance()->totalMoney;
    ASSERT_GT(money, 0.0);

    engine::PreferencesStore onDisk(dataDir + "/prefs.json");
    EXPECT_EQ(onDisk.GetInt("Ach_" + id + "_Claimed"), 1);
    EXPECT_EQ(onDisk.GetString("TotalMoneyDouble"), engine::FormatRoundTrip(money));
}

}  // namespace
