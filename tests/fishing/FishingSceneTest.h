#pragma once
// The real fishing scene on the fixture, with the helpers a player's hands
// need: clicking tiles through injected pointer input, pressing in the bite
// window, clicking through the reel-in, and waiting with a bound.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CaughtFish.h"
#include "core/SkillBonusType.h"
#include "engine/math/Vec2.h"
#include "tests/support/SceneFixture.h"

class BiteIndicatorMinigame;
class FishingManager;
class GameGrid;
class PlayerManager;
class PlayerStats;
class ReelInMinigame;
class Tile;

class FishingSceneTest : public SceneFixture {
public:
    // A player past the first days' story, whose next fishing scene opens in
    // `zone` (other fixtures that load the scene use it too).
    static void PastTheFirstDays(const std::string& zone = "Starter Pond");
    // The tile of `grid` nearest a point of the water.
    static Tile* NearestTile(const GameGrid& grid, engine::Vec2 at);

protected:
    void TearDown() override;

    // Loads "FishingScene" in `zone` and runs its first frame.
    void OpenFishing(const std::string& zone = "Starter Pond");
    // Picks up the fishing scene's singletons after each load of it.
    void TakeTheFishingScene();
    // Plays the story as a player does: clicks the dialogue card on while it
    // takes input, skips a timeline with the skip key, and lets the camera ease
    // back once the story lets go. Steps until no dialogue or cutscene holds the
    // scene and `done` (when given) holds; false after `seconds` of real time
    // (a dialogue may stop game time).
    bool PlayThroughStory(const std::function<bool()>& done = {}, double seconds = 300.0);
    // Steps until `scene` is up and the curtain has lifted off it; false on time-out.
    bool ArriveIn(const std::string& scene);

    Tile* TileAt(int x, int y) const;
    // The tile nearest a point of the water.
    Tile* TileNear(engine::Vec2 at) const;
    // A tile no habitat reaches; null when every tile is reached.
    Tile* PlainTile() const;
    engine::Vec2 ScreenPoint(const Tile* tile) const;
    // A left click on the tile through the pointer, stepped until it has landed.
    void ClickTile(const Tile* tile);
    // Steps until `done` holds or `seconds` of game time pass; false on time-out.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    // Waits for the bite-timing sweep, then presses Space so the press lands
    // `framesAfterArming` frames into the sweep (no press when negative).
    bool PressInBiteWindow(int framesAfterArming);
    // Frames into the sweep that land in the middle of the green zone.
    int PerfectFrame() const;
    // Clicks (injected left clicks) until the reel ends; false when it never started.
    bool ClickThroughReel(int framesBetweenClicks = 4);
    // One whole cast as a player plays it: click, perfect press, reel to the end, back to idle.
    bool PlayCast(const Tile* tile);
    // Gives the player a stat through a one-level skill made for the test.
    void GiveBonus(SkillBonusType type, float value);

    FishingManager* fishing = nullptr;
    PlayerManager* day = nullptr;
    BiteIndicatorMinigame* bite = nullptr;
    ReelInMinigame* reel = nullptr;
    PlayerStats* stats = nullptr;
    GameGrid* grid = nullptr;

private:
    nlohmann::json testSkills_ = nlohmann::json::array();
};
