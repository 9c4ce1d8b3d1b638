// The assembled game answers each of the model's moments: a missing wiring line
// would leave the model talking to no one, with nothing else failing.
#include <functional>
#include <memory>
#include <string>

#include "app/PersistentInterface.h"
#include "core/AchievementManager.h"
#include "core/FishCatalogue.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "fishing/FishTrackerHUD.h"
#include "presentation/SoundManager.h"
#include "services/AnalyticsLogger.h"
#include "services/InAppReviewManager.h"
#include "story/CutsceneManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/EndOfDayPanel.h"
#include "ui/SceneTransitionManager.h"

namespace {

// Most rows raise the static events by hand instead of playing the game up to them, so a failing
// row points at the answering side. SetUp adds an AnalyticsLogger itself and gives it two frames
// to start before the first event.
class GameWiringTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        analytics = engine::World::Instance().CreateObject("AnalyticsLogger")->AddComponent<AnalyticsLogger>();
        Step(2);
        catalogue = FishCatalogue::Instance();
        // The content must hold at least one zone, since front() on an empty list is undefined.
        zone = catalogue->AllZones().front();
    }
    void TearDown() override {
        // The flag is static, so the true left by the row for the day's results would carry into
        // the next test.
        EndOfDayPanel::IsVisible = false;
        SceneFixture::TearDown();
    }
    bool AmbiencePlays() { return E().Audio().IsLoopPlaying(SoundManager::AmbianceChannel); }

    // Borrowed from the world's object; the test must not delete it.
    AnalyticsLogger* analytics = nullptr;
    // Held for the whole test so that zone, a plain pointer taken from the catalogue, stays valid.
    std::shared_ptr<FishCatalogue> catalogue;
    ZoneData* zone = nullptr;
};

TEST_F(GameWiringTest, EachModelMomentReachesWhatAnswersIt) {
    // The rows run in table order in one world, raise before answered, and what one leaves behind
    // is still there for the next.
    struct Case {
        const char* moment;
        std::function<void()> raise;
        std::function<bool()> answered;
    };
    // Shared by reference between raise and answered. Comparing with the count just before the
    // event keeps earlier rows out of it: with 3 pending the answer must be exactly 4, so a
    // doubled subscription fails as well.
    std::size_t rows = 0;
    const Case cases[] = {
        {"a zone entered is an economy row",
         [&] {
             rows = analytics->PendingRowCount();
             GameManager::OnZoneEntered.Invoke(*zone, 10.0);
         },
         [&] { return analytics->PendingRowCount() == rows + 1; }},
        {"a zone entered plays its ambience",
         [&] {
             GameManager::OnZoneEntered.Invoke(*zone, 10.0);
             StepSeconds(3.0);
         },
         [&] { return AmbiencePlays(); }},
        {"returning to the menu stops the ambience",
         [&] {
             // The row above has shown that this entry and wait start the loop, so the silence
             // afterwards comes from the menu event.
             GameManager::OnZoneEntered.Invoke(*zone, 10.0);
             StepSeconds(3.0);
             PlayerManager::OnReturningToMenu.Invoke();
             StepSeconds(3.0);
         },
         [&] { return !AmbiencePlays(); }},
        {"a zone unlocked is an economy row",
         [&] {
             rows = analytics->PendingRowCount();
             GameManager::OnZoneUnlocked.Invoke(*zone, 250.0, 5.0);
         },
         [&] { return analytics->PendingRowCount() == rows + 1; }},
        {"an empty trip unlocks the phone achievement for it",
         [] { PlayerManager::OnTripEnded.Invoke(0); },
         [] { return engine::Prefs::GetInt("MobileAchYouJustBlankedUnlocked", 0) == 1; }},
        {"a completion goes to the phone achievement reporter",
         [] {
             Achievement achievement;
             achievement.ID = "catch_first_fish";
             AchievementManager::OnCompletionRecorded.Invoke(achievement);
         },
         [&] { return log.Contains("[MobileAchievementReporter]"); }},
        {"the play-time milestone asks for a review",
         [] { GameManager::OnPlayTimeMilestone.Invoke(); },
         [] { return InAppReviewManager::Instance() != nullptr; }},
        {"a new day asks the story for its cutscene",
         [] {
             // No frame passes between AddComponent and the event, so the manager has to answer as
             // soon as it is added.
             engine::World::Instance().CreateObject("CutsceneManager")->AddComponent<CutsceneManager>();
             PlayerManager::OnDayStarted.Invoke(7);
         },
         [&] { return log.Contains("(Day 7)"); }},
        {"the tracker sees the day's results",
         [] { EndOfDayPanel::IsVisible = true; },
         [] { return FishTrackerHUD::isDayResultShown && FishTrackerHUD::isDayResultShown(); }},
        {"a scene change goes through the curtain",
         [] {
             // The curtain has to exist before GoToScene, and IsTransitioning is read without a
             // step in between. The row leaves a transition under way, so it stands last.
             brindlecove::EnsurePersistentInterface();
             GameManager::GoToScene("MenuScene");
         },
         [] { return SceneTransitionManager::Instance() && SceneTransitionManager::Instance()->IsTransitioning; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        c.raise();
        // EXPECT rather than ASSERT, so one silent moment does not hide the rows after it.
        EXPECT_TRUE(c.answered());
    }
}

}  // namespace
