/*
 * Drives the fishing scene as a player would: clicks and key presses are queued on the fixture's
 * injector, and frames are stepped until a condition holds or a bound runs out. OpenFishing marks
 * the story of the first days as seen, loads the scene and fills the singleton pointers, so it has
 * to come before the helpers that read them. PlayCast then joins the smaller helpers into one
 * cast, from the click through the bite and the reel to idle again. The waits report a time-out as
 * false, and PlayCast turns that into a test failure naming the stage.
 */
#include "tests/fishing/FishingSceneTest.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/FishingSceneBuilder.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishHabitat.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "story/CutsceneManager.h"
#include "story/DialogueManager.h"
#include "ui/SceneTransitionManager.h"

void FishingSceneTest::TearDown() {
    brindlecove::SetFishingStartZone("");
    SceneFixture::TearDown();
}

void FishingSceneTest::PastTheFirstDays(const std::string& zone) {
    // Each day gets two marks, one for the day and one for the day in this zone, so a second call
    // with another zone adds that zone's marks and keeps the earlier ones.
    for (int day = 1; day <= 3; ++day) {
        engine::Prefs::SetInt(CutsceneManager::DaySeenKey(day), 1);
        engine::Prefs::SetInt(CutsceneManager::ZoneSeenKey(zone, day), 1);
    }
    brindlecove::SetFishingStartZone(zone);
}

void FishingSceneTest::OpenFishing(const std::string& zone) {
    // The fishing loop alone.
    PastTheFirstDays(zone);
    LoadScene("FishingScene");
    TakeTheFishingScene();
}

Tile* FishingSceneTest::TileNear(engine::Vec2 at) const { return NearestTile(*grid, at); }

// A plain scan of the grid. The strict comparison keeps the first tile in grid order when two are
// equally near, and the result is null only for an empty grid.
Tile* FishingSceneTest::NearestTile(const GameGrid& grid, engine::Vec2 at) {
    Tile* best = nullptr;
    for (const auto& ref : grid.AllTiles())
        if (!best || engine::Vec2::Distance(ref->Position(), at) < engine::Vec2::Distance(best->Position(), at))
            best = ref.Get();
    return best;
}

// A tile exactly on a habitat's radius counts as not reached, which agrees with the boost being 0
// there.
Tile* FishingSceneTest::PlainTile() const {
    for (const auto& ref : grid->AllTiles()) {
        bool reached = false;
        for (const auto& h : fishing->activeHabitats)
            reached |= engine::Vec2::Distance(h->gameObject()->Position(), ref->Position()) < h->radius;
        if (!reached) return ref.Get();
    }
    return nullptr;
}

void FishingSceneTest::TakeTheFishingScene() {
    fishing = FishingManager::Instance();
    day = PlayerManager::Instance();
    bite = BiteIndicatorMinigame::Instance();
    reel = ReelInMinigame::Instance();
    stats = PlayerStats::Instance();
    grid = GameGrid::Instance();
    // A failed assertion returns from this function alone, before the story is played with null
    // pointers.
    ASSERT_TRUE(fishing && day && bite && reel && stats && grid);
    ASSERT_TRUE(PlayThroughStory()) << "the story never let go of the scene";
}

// The story's singletons are looked up again on each pass, since steps taken here may change the
// scene. `done` is tested before the deadline, so a condition met on the last pass still returns
// true.
bool FishingSceneTest::PlayThroughStory(const std::function<bool()>& done, double seconds) {
    double until = engine::Time::UnscaledTime() + seconds;
    bool held = false;
    for (;;) {
        CutsceneManager* cutscenes = CutsceneManager::Instance();
        DialogueManager* box = DialogueManager::Instance();
        bool talking = box && box->isCutsceneActive;
        if (talking || (cutscenes && cutscenes->IsCutsceneActive())) {
            held = true;
            auto& hands = E().Input().Injector();
            // A new press waits until the injector has worked off the last one; otherwise one
            // would be queued per frame.
            if (hands.Idle()) {
                // On the dialogue card, which holds the pointer: never on the water behind it.
                if (talking && box->CanInput())
                    hands.Click({engine::Screen::Width() * 0.5f, engine::Screen::Height() - 150.0f});
                else if (!talking)
                    hands.PressKey(engine::Key::Space);
            }
        } else if (held) {
            // The camera eases back from the cutscene's last shot.
            StepSeconds(1.5);
            // Forget the hold and look again before testing `done`: another dialogue or cutscene
            // may have begun during the wait.
            held = false;
            continue;
        } else if (!done || done()) {
            return true;
        }
        if (engine::Time::UnscaledTime() > until) return false;
        Step();
    }
}

// The scene's name alone is not enough, as the transition may still be running. A missing
// transition manager counts as not arrived.
bool FishingSceneTest::ArriveIn(const std::string& scene) {
    return StepUntil(
        [&] {
            SceneTransitionManager* curtain = SceneTransitionManager::Instance();
            return E().Scenes().ActiveSceneName() == scene && curtain && !curtain->IsTransitioning;
        },
        20.0);
}

// Cell (3, 3) has its centre at (-2.5, 0.5), and cell (0, 0) at (-5.5, -2.5). The small tolerance
// absorbs float error, and a cell outside the pond gives null.
Tile* FishingSceneTest::TileAt(int x, int y) const {
    // The pond's cells are one unit wide, 12 by 6, centred on the origin.
    engine::Vec2 centre{-6.0f + static_cast<float>(x) + 0.5f, -3.0f + static_cast<float>(y) + 0.5f};
    for (const engine::Ref<Tile>& t : grid->AllTiles())
        if (t && engine::Vec2::Distance(t->Position(), centre) < 0.01f) return t.Get();
    return nullptr;
}

// The point is right only for where the camera is now, so take it just before clicking.
engine::Vec2 FishingSceneTest::ScreenPoint(const Tile* tile) const {
    return engine::Camera::Main()->WorldToScreenPoint(tile->gameObject()->Position());
}

void FishingSceneTest::ClickTile(const Tile* tile) {
    E().Input().Injector().Click(ScreenPoint(tile));
    for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
    Step();
}

bool FishingSceneTest::StepUntil(const std::function<bool()>& done, double seconds) {
    double until = engine::Time::TimeSinceStart() + seconds;
    // Bounded in frames too: game time stands still while something holds the time scale at 0.
    for (long frame = 0; !done(); ++frame) {
        // For 10 seconds the frame bound is 3000. At 60 frames a second the clock runs out after
        // about 600, so the frame bound decides only when game time is held.
        if (engine::Time::TimeSinceStart() > until || frame > static_cast<long>(seconds * 240.0) + 600) return false;
        Step();
    }
    return true;
}

// Half the reaction time, in frames of 1/60 s: a reaction time of 0.5 s gives frame 15. A
// different clock step would make the number wrong.
int FishingSceneTest::PerfectFrame() const {
    return static_cast<int>(std::lround(0.5 * stats->ReactionTime() * 60.0));
}

bool FishingSceneTest::PressInBiteWindow(int framesAfterArming) {
    if (!StepUntil([this] { return bite->IsMinigameActive(); }, 10.0)) return false;
    if (framesAfterArming < 0) return true;
    // The arming frame is sweep frame 0; an injected press lands on the frame after the one it is queued in.
    for (int i = 1; i < framesAfterArming; ++i) Step();
    E().Input().Injector().PressKey(engine::Key::Space);
    Step();
    return true;
}

bool FishingSceneTest::ClickThroughReel(int framesBetweenClicks) {
    if (!StepUntil([this] { return reel->IsActive(); }, 10.0)) return false;
    // The reel has to end by itself, through its clicks or its clock. Four frames between clicks
    // make 15 clicks a second.
    while (reel->IsActive()) {
        E().Input().Injector().Click({960, 540});
        Step(framesBetweenClicks);
    }
    return true;
}

bool FishingSceneTest::PlayCast(const Tile* tile) {
    auto fail = [](const char* step) {
        ADD_FAILURE() << "the cast stopped at: " << step;
        return false;
    };
    if (!StepUntil([this] { return fishing->IsIdle(); }, 10.0)) return fail("waiting for idle");
    Step(31);  // past the cast cooldown
    // Spent energy is the sign that the click started a cast; a click that was refused leaves it
    // unchanged.
    int before = day->currentEnergy;
    ClickTile(tile);
    if (day->currentEnergy == before) return fail("the click");
    if (!PressInBiteWindow(PerfectFrame())) return fail("the bite");
    if (!ClickThroughReel()) return fail("the reel-in");
    if (!StepUntil([this] { return fishing->IsIdle() && !fishing->isEndOfDaySequenceRunning; }, 30.0))
        return fail("back to idle");
    return true;
}

// Each call reloads the whole list and sets all its levels to 1, so bonuses given earlier in the
// test stay. The stats are recalculated last, once the levels are in place.
void FishingSceneTest::GiveBonus(SkillBonusType type, float value) {
    // A catalogue of test skills only: a fresh save has no other levels to keep.
    SkillManager* skills = SkillManager::Instance();
    std::string id = "test_bonus_" + std::to_string(testSkills_.size());
    testSkills_.push_back({{"ID", id}, {"skillName", id}, {"MaxLevel", 1}, {"CostFormula", "1"},
                           {"bonusType", SkillBonusTypeName(type)}, {"bonusValue", value}});
    skills->LoadSkillCatalogue(testSkills_, "test");
    skills->skillLevels.clear();
    for (const auto& record : testSkills_) skills->skillLevels[record["ID"].get<std::string>()] = 1;
    stats->RecalculateAllStats();
}
