/*
 * Checks how gold earned while the game was closed or paused is worked out, capped, shown and
 * paid. A test launches a GameManager with one earning zone, writes a last-active stamp relative
 * to a fixed clock, runs the offline check, then reads the pending reward, the panel, the stamp
 * and the log. The check puts gold into pendingOfflineReward, and a collect call moves it to
 * totalMoney and clears it. The stamp has to be written after Launch and before the check, because
 * the check measures the absence from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "engine/app/Application.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/DateTime.h"
#include "tests/support/SceneFixture.h"
#include "engine/text/Label.h"
#include "ui/WelcomeBackPanel.h"

namespace {

// Ticks in one second, used to turn seconds into the unit of the stored stamp.
constexpr std::int64_t kSecond = engine::TicksPerSecond;

// One zone earning `perSecond` gold per second, a fixed "now", and the stored
// last-active stamp placed `away` seconds before it.
class OfflineEarningsTest : public SceneFixture {
protected:
    // The clock is pinned to the same value that AwayFor subtracts from, so an absence comes out
    // exact however long the test takes to run.
    void SetUp() override {
        SceneFixture::SetUp();
        now = *engine::TicksFromCivil(2024, 6, 1, 12, 0, 0);
        engine::SetUtcNowOverride(now);
        zone.zoneName = "Test Lake";
        zone.unlockCost = 100;
        zone.currentLevel = 2;
    }
    // Removes the clock override, which is global and would otherwise reach tests that run later
    // in the same process.
    void TearDown() override {
        engine::SetUtcNowOverride(std::nullopt);
        SceneFixture::TearDown();
    }

    // Builds the manager around the fixture's zone. At level 2 the zone earns exactly one
    // passiveIncomePerLevel, so perSecond is the whole income: 601 s at 2 gives 1202.
    GameManager* Launch(double perSecond) {
        auto* gm = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
        zone.passiveIncomePerLevel = static_cast<float>(perSecond);
        // The manager holds a pointer to the fixture's zone, so a test can change the zone after
        // launch and the manager sees it.
        gm->allZones = {&zone};
        gm->LoadGameData();
        // Set after the load, so the zone is unlocked at level 2 whatever the load did to it.
        zone.isUnlocked = true;
        zone.currentLevel = 2;
        return gm;
    }
    // Stores the stamp as decimal text, the form the check parses. Fractions of a tick are cut
    // off. A check that rewrites the stamp ends the absence, so call this again before a second
    // one.
    void AwayFor(double seconds) {
        engine::Prefs::SetString("LastActiveUtcTicks",
                                 std::to_string(now - static_cast<std::int64_t>(seconds * kSecond)));
    }
    std::string Stamp() const { return engine::Prefs::GetString("LastActiveUtcTicks"); }
    std::string NowText() const { return std::to_string(now); }

    std::int64_t now = 0;
    ZoneData zone;
};

// Three thresholds meet here. Under 60 s the check skips and keeps the stamp, so short absences
// can add up; from 60 s the stamp moves to now; gold is paid only past 600 s. Counted time stops
// at 14400 s, so five hours at 1.5 pays 14400 x 1.5 = 21600, not 27000.
TEST_F(OfflineEarningsTest, PaysOnlyPastTenMinutesAndCapsAtFourHours) {
    struct Case {
        double away;
        double perSecond;
        double reward;
        // True when the check should move the stamp to now, false when it should leave the old
        // one.
        bool stampRewritten;
        const char* logged;
    };
    const Case cases[] = {
        {30, 2, 0, false, "[OfflineEarnings] Skipped: away for 30.0s, needs >= 60s."},
        {60, 2, 0, true, "reward=120"},  // logged with its reward, then not paid
        {600, 2, 0, true, "Skipped: reward is 0 (no passive income yet). Resetting timestamp."},
        {601, 2, 1202, true, "Showing WelcomeBackPanel with pendingOfflineReward=1202."},
        {5 * 3600, 1.5, 21600, true, "away=18000.0s, cap=14400s, cappedAway=14400.0s, passive/sec=1.50"},
        {600, 0, 0, true, "reward=0"},         // ten minutes with nothing earning
        {601, 0.001, 0, true, "reward=0"},     // the whole part of 0.6 gold
        {14400, 0.5, 7200, true, "reward=7200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " s at " << c.perSecond << "/s");
        Restart();
        // Cleared so that a line logged for an earlier case cannot satisfy this one.
        log.Clear();
        GameManager* gm = Launch(c.perSecond);
        AwayFor(c.away);
        // Kept because the check may overwrite the stamp, and the 30 s case must find it
        // unchanged.
        std::string before = Stamp();
        gm->CheckOfflineEarnings();
        EXPECT_EQ(gm->pendingOfflineReward, c.reward);
        EXPECT_EQ(gm->totalMoney, 0.0);  // nothing is paid before the panel's collect
        EXPECT_EQ(static_cast<bool>(gm->activeWelcomeBackPanel), c.reward > 0);
        EXPECT_EQ(Stamp(), c.stampRewritten ? NowText() : before);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// Follows one capped absence into the panel's texts: 5 h counts as 4 h, and 14400 x 1.5 = 21600 is
// shown as 21.6K.
TEST_F(OfflineEarningsTest, TheCappedAbsenceAndTheCapReachThePanel) {
    GameManager* gm = Launch(1.5);
    AwayFor(5 * 3600);
    gm->CheckOfflineEarnings();
    // The counted seconds are those after the cap, not the 18000 really spent away.
    EXPECT_EQ(gm->lastOfflineSecondsCounted, 14400.0);
    EXPECT_EQ(gm->lastOfflineCapSeconds, 14400.0);
    WelcomeBackPanel* panel = WelcomeBackPanel::Of(*gm);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->amountText->Text(), "<color=#FFCB36>21.6K G</color>");
    EXPECT_EQ(panel->durationText->Text(), "4h 0m / 4h cap");
}

// A stamp that cannot be used gives a warning, no reward and no panel, and stays in the prefs
// unchanged.
TEST_F(OfflineEarningsTest, BadStampsAreWarnedAboutAndPayNothing) {
    struct Case {
        std::string stored;
        const char* warning;
    };
    // The cases fail at different stages. Text that is not a whole number, or has too many digits
    // for 64 bits, fails to parse; -5 and MaxTicks + 1 parse but lie outside the valid ticks; the
    // last is a valid time one hour ahead of the clock.
    const Case cases[] = {
        {"garbage", "LastActiveUtcTicks value 'garbage' failed to parse."},
        {"", "failed to parse"},
        {"12.5", "failed to parse"},
        {"99999999999999999999", "failed to parse"},
        {"-5", "stored timestamp out of range"},
        {std::to_string(engine::MaxTicks + 1), "stored timestamp out of range"},
        {std::to_string(now + 3600 * kSecond), "the clock moved backwards by 3600.0s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        log.Clear();
        GameManager* gm = Launch(2);
        engine::Prefs::SetString("LastActiveUtcTicks", c.stored);
        gm->CheckOfflineEarnings();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_EQ(gm->pendingOfflineReward, 0.0);
        EXPECT_FALSE(gm->activeWelcomeBackPanel);
        EXPECT_EQ(Stamp(), c.stored);  // left as it is
        EXPECT_FALSE(std::isnan(gm->totalMoney));
    }
}

// The key exists but holds an int, so it must be reported as unreadable, not as a first session.
TEST_F(OfflineEarningsTest, AStampOfTheWrongTypeIsWarnedAbout) {
    GameManager* gm = Launch(2);
    engine::Prefs::SetInt("LastActiveUtcTicks", 42);
    gm->CheckOfflineEarnings();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "failed to parse"));
    EXPECT_EQ(gm->pendingOfflineReward, 0.0);
}

// HasSavedGame decides how a missing stamp is reported: information without it, a warning with it.
// The first check must not write a stamp itself, or the second would find one.
TEST_F(OfflineEarningsTest, AMissingStampIsNormalOnlyBeforeTheFirstSave) {
    GameManager* gm = Launch(2);
    gm->CheckOfflineEarnings();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no LastActiveUtcTicks stored yet (first-ever session)."));

    engine::Prefs::SetInt("HasSavedGame", 1);
    gm->CheckOfflineEarnings();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[OfflineEarnings] Skipped: the save has no LastActiveUtcTicks."));
    EXPECT_EQ(gm->pendingOfflineReward, 0.0);
}

// Either flag alone stops the check. Without them this hour away would earn 7200.
TEST_F(OfflineEarningsTest, APendingNewGameOrPausedIncomeSkipsTheCheck) {
    GameManager* gm = Launch(2);
    AwayFor(3600);
    gm->isNewGamePending = true;
    gm->CheckOfflineEarnings();
    EXPECT_TRUE(log.Contains("[OfflineEarnings] Skipped: isNewGamePending=True, isPassiveIncomePaused=False"));
    // Cleared first, so that the second skip is due to the pause flag alone.
    gm->isNewGamePending = false;
    gm->isPassiveIncomePaused = true;
    gm->CheckOfflineEarnings();
    EXPECT_TRUE(log.Contains("isNewGamePending=False, isPassiveIncomePaused=True"));
    EXPECT_EQ(gm->pendingOfflineReward, 0.0);
}

TEST_F(OfflineEarningsTest, RunsOnTheFirstFrameAndOnEveryResume) {
    GameManager* gm = Launch(2);
    // Written before the first Step, because that frame runs the check: 1000 s at 2 gives 2000.
    AwayFor(1000);
    Step();
    EXPECT_EQ(gm->pendingOfflineReward, 2000.0);
    gm->CollectOfflineEarnings();
    Step(5);
    EXPECT_EQ(gm->totalMoney, 2000.0);  // the first-frame check ran once

    engine::Application::Instance().SetPaused(true);  // saves, which stamps now
    EXPECT_EQ(Stamp(), NowText());
    now += 2 * 3600 * kSecond;
    // The override holds its own copy of the time, so changing now does not move the clock until
    // it is set again.
    engine::SetUtcNowOverride(now);
    // Resuming runs the check against the stamp saved on pause. Two hours are under the cap, and
    // the earlier reward was collected, so just 7200 s at 2 is pending.
    engine::Application::Instance().SetPaused(false);
    EXPECT_EQ(gm->pendingOfflineReward, 2.0 * 7200);
}

// A second check adds to the uncollected reward and updates the open panel instead of creating
// another: 1202 + 1400 = 2602, shown as 2.60K.
TEST_F(OfflineEarningsTest, TwoChecksWithoutACollectShowOnePanelWithTheSum) {
    GameManager* gm = Launch(2);
    AwayFor(601);
    gm->CheckOfflineEarnings();
    WelcomeBackPanel* first = WelcomeBackPanel::Of(*gm);
    // The first check moved the stamp to now, so a new absence has to be written.
    AwayFor(700);
    gm->CheckOfflineEarnings();
    EXPECT_EQ(gm->pendingOfflineReward, 1202.0 + 1400.0);
    EXPECT_EQ(gm->activeWelcomeBackPanel.Get(), first);
    EXPECT_EQ(first->amountText->Text(), "<color=#FFCB36>2.60K G</color>");
}

// Collecting adds the reward, clears it, closes the panel and saves the new total.
TEST_F(OfflineEarningsTest, CollectingPaysOnceAndSaves) {
    GameManager* gm = Launch(2);
    AwayFor(601);
    gm->CheckOfflineEarnings();
    gm->CollectOfflineEarnings();
    EXPECT_EQ(gm->totalMoney, 1202.0);
    EXPECT_EQ(gm->pendingOfflineReward, 0.0);
    EXPECT_FALSE(gm->activeWelcomeBackPanel);
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "1202");
    // With nothing pending, both kinds of collect must leave the total alone.
    gm->CollectOfflineEarnings();
    gm->CollectOfflineEarningsDoubled();
    EXPECT_EQ(gm->totalMoney, 1202.0);
}

// Pays 2 x 1202 = 2404. The second call finds nothing pending.
TEST_F(OfflineEarningsTest, TheDoubledCollectPaysTwiceTheRewardOnce) {
    GameManager* gm = Launch(2);
    AwayFor(601);
    gm->CheckOfflineEarnings();
    gm->CollectOfflineEarningsDoubled();
    gm->CollectOfflineEarningsDoubled();
    EXPECT_EQ(gm->totalMoney, 2404.0);
}

TEST_F(OfflineEarningsTest, ThePanelsCollectButtonPaysThroughTheManagerOnce) {
    GameManager* gm = Launch(2);
    AwayFor(601);
    gm->CheckOfflineEarnings();
    WelcomeBackPanel* panel = WelcomeBackPanel::Of(*gm);
    ASSERT_NE(panel, nullptr);
    panel->OnCollectClicked();
    // The other button, after a collect, must not pay the same reward again.
    panel->OnDoubleCollectClicked();
    EXPECT_EQ(gm->totalMoney, 1202.0);
}

// Resetting must clear the pending gold as well as the panel, or a later collect would pay the old
// game's reward into the new one.
TEST_F(OfflineEarningsTest, ANewGameDropsTheUncollectedReward) {
    GameManager* gm = Launch(2);
    AwayFor(601);
    gm->CheckOfflineEarnings();
    gm->ResetData();
    EXPECT_EQ(gm->pendingOfflineReward, 0.0);
    EXPECT_FALSE(gm->activeWelcomeBackPanel);
    gm->FinalizeNewGame();
    gm->CollectOfflineEarnings();
    EXPECT_EQ(gm->totalMoney, 0.0);
}

TEST_F(OfflineEarningsTest, EverySaveStampsTheLastActiveTime) {
    GameManager* gm = Launch(2);
    gm->SaveGameData();
    EXPECT_EQ(Stamp(), NowText());
}

// The preview ignores the stamp and counts 3600 s. With no income it still gives 1 gold so there
// is something to show; at 2 per second the second call adds 7200 to that.
TEST_F(OfflineEarningsTest, TheDeveloperPreviewCountsAnHourAndAtLeastOneGold) {
    GameManager* gm = Launch(0);
    gm->Cheat_ShowWelcomeBackPanel();
    EXPECT_EQ(gm->pendingOfflineReward, 1.0);
    EXPECT_EQ(gm->lastOfflineSecondsCounted, 3600.0);
    zone.passiveIncomePerLevel = 2;
    gm->Cheat_ShowWelcomeBackPanel();
    EXPECT_EQ(gm->pendingOfflineReward, 1.0 + 7200.0);
}

TEST_F(OfflineEarningsTest, WithoutAPanelTemplateTheRewardIsPaidSilently) {
    // A copy of the pack without the welcome-back panel.
    TempDir pack;
    std::filesystem::copy(contentDir, pack.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(std::filesystem::path(pack.Path()) / "UI" / "WelcomeBackPanel.json");
    // The game is shut down before contentDir changes, so that the next Boot starts from the
    // reduced pack.
    Shutdown();
    contentDir = pack.Path();
    Boot();

    GameManager* gm = Launch(2);
    AwayFor(601);
    gm->CheckOfflineEarnings();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GameManager] WelcomeBackPanel not found"));
    // With no panel there is nothing to collect from, so the check itself pays the reward and
    // leaves none pending.
    EXPECT_EQ(gm->totalMoney, 1202.0);
    EXPECT_EQ(gm->pendingOfflineReward, 0.0);
    // Shut down while the copied pack is still in scope, since the running game uses it as its
    // content.
    Shutdown();
}

}  // namespace
