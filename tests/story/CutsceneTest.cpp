// The fishing scene's cutscenes as its builder wires them: play-once flags by
// day and visit, the skip key, a timeline that never starts, the queue of
// sequences, and the first day's story holding fishing until it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/anim/Timeline.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "fishing/FishingManager.h"
#include "story/CutsceneManager.h"
#include "story/DialogueManager.h"
#include "story/DialogueSequence.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

std::shared_ptr<const engine::TimelineAsset> Timeline(double seconds) {
    engine::TimelineAsset asset;
    asset.name = "Test";
    asset.duration = seconds;
    return std::make_shared<const engine::TimelineAsset>(std::move(asset));
}

CutsceneEntry Phase(double timelineSeconds, bool playOnce = true, bool skippable = true) {
    CutsceneEntry entry;
    entry.timelineAsset = Timeline(timelineSeconds);
    entry.playOnce = playOnce;
    entry.skippable = skippable;
    return entry;
}

class CutsceneTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        cutscenes = CutsceneManager::Instance();
        ASSERT_NE(cutscenes, nullptr);
        ASSERT_NE(cutscenes->director.Get(), nullptr) << "the zone's scenery registers its timeline player";
        ends_ = CutsceneManager::OnCutsceneEnd.Add([this] { ++ends; });
    }
    void TearDown() override {
        ends_.Reset();
        FishingSceneTest::TearDown();
    }
    bool StepUntilIdle(int frames = 2000) {
        for (int i = 0; i < frames && cutscenes->IsCutsceneActive(); ++i) Step();
        return !cutscenes->IsCutsceneActive();
    }
    ZoneData* Zone(const std::string& name) {
        for (ZoneData* zone : GameManager::Instance()->allZones)
            if (zone->zoneName == name) return zone;
        ADD_FAILURE() << name;
        return nullptr;
    }

    CutsceneManager* cutscenes = nullptr;
    int ends = 0;

private:
    engine::Subscription ends_;
};

// A sequence whose first phase is play-once plays on the first start of its
// day or visit and never again; otherwise it plays every time.
TEST_F(CutsceneTest, PlayOnceIsReadFromTheFirstPhase) {
    struct Case {
        const char* name;
        bool visit;
        bool firstPlayOnce;
        int plays;  // of three starts
    };
    const std::vector<Case> cases{
        {"day, play once", false, true, 1},
        {"day, every time", false, false, 3},
        {"visit, play once", true, true, 1},
        {"visit, every time", true, false, 3},
    };
    ZoneData* lake = Zone("Forest Lake");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Later phases say the opposite: only the first counts.
        std::vector<CutsceneEntry> sequence{Phase(0.1, c.firstPlayOnce), Phase(0.1, !c.firstPlayOnce)};
        cutscenes->dayCutscenes = {{7, sequence}};
        cutscenes->zoneVisitCutscenes.clear();
        engine::Prefs::DeleteKey(CutsceneManager::DaySeenKey(7));
        engine::Prefs::DeleteKey(CutsceneManager::ZoneSeenKey(lake->zoneName, 1));
        int before = ends;
        for (int start = 0; start < 3; ++start) {
            if (c.visit) {
                engine::Prefs::SetInt(CutsceneManager::ExpeditionsKey(lake->zoneName), 0);
                cutscenes->zoneVisitCutscenes = {{lake, 1, sequence}};
                cutscenes->NotifyZoneLoaded(lake);
            } else {
                cutscenes->TryPlayCutsceneForDay(7);
            }
            ASSERT_TRUE(StepUntilIdle());
        }
        EXPECT_EQ(ends - before, c.plays);
    }
}

// Every load counts an expedition; a visit-3 sequence plays on the third and
// on no other.
TEST_F(CutsceneTest, AVisitSequencePlaysOnItsOwnVisitOnly) {
    ZoneData* lake = Zone("Forest Lake");
    engine::Prefs::DeleteKey(CutsceneManager::ExpeditionsKey(lake->zoneName));
    engine::Prefs::DeleteKey(CutsceneManager::ZoneSeenKey(lake->zoneName, 3));
    cutscenes->zoneVisitCutscenes = {{lake, 3, {Phase(0.1, false)}}};
    std::vector<int> played;
    for (int visit = 1; visit <= 4; ++visit) {
        int before = ends;
        cutscenes->NotifyZoneLoaded(lake);
        EXPECT_EQ(lake->expeditionCount, visit);
        ASSERT_TRUE(StepUntilIdle());
        if (ends > before) played.push_back(visit);
    }
    EXPECT_EQ(played, std::vector<int>{3});
    EXPECT_EQ(engine::Prefs::GetInt(CutsceneManager::ExpeditionsKey(lake->zoneName), 0), 4);
}

// Space ends a skippable timeline at its end state; a non-skippable one plays out.
TEST_F(CutsceneTest, TheSkipKeyEndsOnlySkippableTimelines) {
    for (bool skippable : {true, false}) {
        SCOPED_TRACE(skippable);
        cutscenes->PlayCutscene({Phase(3.0, true, skippable)});
        Step(3);
        ASSERT_TRUE(cutscenes->director->IsPlaying());
        E().Input().Injector().PressKey(engine::Key::Space);
        Step(4);
        EXPECT_EQ(cutscenes->IsCutsceneActive(), !skippable);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "SKIP requested"), skippable);
        StepSeconds(3.5);
        EXPECT_FALSE(cutscenes->IsCutsceneActive());
        log.Clear();
    }
}

// A timeline that never reports playing is given up after a few frames and
// the sequence ends: fishing is never held for good.
TEST_F(CutsceneTest, ATimelineThatNeverStartsIsGivenUp) {
    // Its first signal halts the player the moment it starts.
    engine::TimelineAsset halting;
    halting.name = "Halting";
    halting.duration = 5.0;
    engine::TimelineClip halt;
    halt.method = "Halt";
    halting.tracks.push_back({engine::TimelineTrackKind::Signal, "", {halt}});
    engine::TimelinePlayer* player = cutscenes->director.Get();
    player->BindSignal("Halt", [player] { player->Pause(); });
    CutsceneEntry entry;
    entry.timelineAsset = std::make_shared<const engine::TimelineAsset>(halting);
    cutscenes->PlayCutscene({entry});
    EXPECT_TRUE(cutscenes->IsBlockingFishing);
    ASSERT_TRUE(StepUntilIdle(CutsceneManager::kTimelineStartFrames + 40));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Timeline failed to start Playing within timeout. State: Paused"));
    EXPECT_FALSE(cutscenes->IsBlockingFishing);
    EXPECT_EQ(ends, 1);
}

// Two sequences started together play one after the other, never sharing
// the player or the bars.
TEST_F(CutsceneTest, ASecondSequenceWaitsItsTurn) {
    CutsceneEntry barred = Phase(0.5);
    barred.showCinematicBars = true;
    cutscenes->PlayCutscene({barred});
    cutscenes->PlayCutscene({barred});
    EXPECT_EQ(cutscenes->QueuedCount(), 1u);
    int mostBars = 0;
    for (int i = 0; i < 2000 && cutscenes->IsCutsceneActive(); ++i) {
        std::vector<engine::Canvas*> canvases;
        engine::World::Instance().FindObjectsOfType(canvases, true);
        int n = 0;
        for (engine::Canvas* canvas : canvases)
            if (canvas->gameObject()->Name() == "CinematicBars_Canvas") ++n;
        mostBars = std::max(mostBars, n);
        if (ends == 1) {
            EXPECT_TRUE(cutscenes->IsCutsceneActive()) << "the second follows at once";
        }
        Step();
    }
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(cutscenes->QueuedCount(), 0u);
    EXPECT_LE(mostBars, 2) << "one set of bars, and at most the last one going away";
}

class FirstDayStoryTest : public FishingSceneTest {};

// A new player's first day opens on its story: fishing waits until it ends.
TEST_F(FirstDayStoryTest, DayOnePlaysItsCutsceneAndHoldsFishingUntilItEnds) {
    LoadScene("FishingScene");
    fishing = FishingManager::Instance();
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    ASSERT_TRUE(cutscenes && fishing);
    ASSERT_TRUE(cutscenes->IsCutsceneActive()) << "day 1 has a story";
    EXPECT_TRUE(cutscenes->IsBlockingFishing);
    EXPECT_EQ(engine::Prefs::GetInt(CutsceneManager::DaySeenKey(1), 0), 1);
    StepSeconds(0.5);
    TakeTheFishingScene();  // clicks through the story as a player would
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(cutscenes->IsCutsceneActive());
    EXPECT_FALSE(cutscenes->IsBlockingFishing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Timeline PLAYING: PondTour"));
    EXPECT_TRUE(PlayCast(TileAt(4, 2))) << "fishing is open once the story ends";
}

}  // namespace

namespace {

// Every authored day and visit names dialogues and timelines that exist, and
// every line names a speaker with a voice.
TEST_F(CutsceneTest, TheAuthoredStoryIsWhole) {
    ASSERT_FALSE(cutscenes->dayCutscenes.empty());
    ASSERT_FALSE(cutscenes->zoneVisitCutscenes.empty());
    std::vector<const std::vector<CutsceneEntry>*> sequences;
    for (const DayCutsceneEntry& day : cutscenes->dayCutscenes) sequences.push_back(&day.sequence);
    for (const ZoneVisitCutsceneEntry& visit : cutscenes->zoneVisitCutscenes) {
        EXPECT_NE(visit.zone, nullptr);
        sequences.push_back(&visit.sequence);
    }
    for (const auto* sequence : sequences) {
        ASSERT_FALSE(sequence->empty());
        for (const CutsceneEntry& phase : *sequence) {
            EXPECT_TRUE(phase.preDialogue || phase.postDialogue || phase.timelineAsset);
            for (const DialogueSequenceSO* dialogue : {phase.preDialogue, phase.postDialogue})
                if (dialogue)
                    for (const DialogueLine& line : dialogue->lines) {
                        EXPECT_FALSE(line.localizedCharacterName.empty()) << dialogue->id;
                        EXPECT_NE(line.voiceProfile, nullptr) << dialogue->id;
                    }
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
