// The live catch odds box in the assembled fishing scene of a development
// build: the odds under the pointer are the catch roll's and the tracker's,
// the box's header and size for a tile, the sky and no zone, the right-click
// breakdown, the habitat weighting on a zone made for the test, and the box's
// absence from a release build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Fish.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "devtools/FishingOddsDisplay.h"
#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "fishing/CatchRoll.h"
#include "fishing/FishHabitat.h"
#include "fishing/FishTrackerHUD.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/Tile.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

// Drives the fishing scene with an injected pointer and reads the answer from BuildBox, not from
// pixels. A test opens the scene with Open, moves the pointer with Hover or HoverSky, and compares
// the returned Box with figures worked out separately by CatchRoll, the tracker or a habitat. The
// current zone on GameManager is shared state, so the tests that swap it put the remembered zone
// back at their end. The build flag has to be chosen before the scene opens, since the scene is
// assembled with or without the box.
class FishingOddsDisplayTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        // Set after the base SetUp and before Open, so the flag is in place when the scene is
        // assembled. The release test clears it again in its own body.
        engine::Application::Instance().SetDevelopmentBuild(true);  // this engine's
    }
    // Call this before using display or zone, which are null until it has run. The zone is
    // remembered here so that a test can replace the current one and restore it afterwards.
    void Open() {
        OpenFishing("Starter Pond");
        display = FishingOddsDisplay::Instance();
        ASSERT_NE(display, nullptr);
        zone = GameManager::Instance()->currentZone;
        ASSERT_NE(zone, nullptr);
    }
    void Hover(const Tile* tile) {
        E().Input().Injector().MovePointer(ScreenPoint(tile));
        // Two frames let the moved pointer be taken in before a test reads the box.
        Step(2);
    }
    void HoverSky() {
        E().Input().Injector().MovePointer(engine::Camera::Main()->WorldToScreenPoint({0.0f, 40.0f}));
        Step(2);
    }
    // Calls front() on activeHabitats, so the open scene must have at least one habitat.
    Tile* TileNearHabitat() const { return TileNear(fishing->activeHabitats.front()->gameObject()->Position()); }
    // Species lines as the box writes them.
    static std::vector<std::string> Lines(const FishingOddsDisplay::Box& box) {
        // Keeps the order of box.odds, so comparing the result with a list checks the order of the
        // species as well as their texts.
        std::vector<std::string> lines;
        for (const auto& [name, percent] : box.odds) lines.push_back(FishingOddsDisplay::OddsLine(name, percent));
        return lines;
    }

    FishingOddsDisplay* display = nullptr;
    ZoneData* zone = nullptr;
};

TEST_F(FishingOddsDisplayTest, TheOddsUnderThePointerAreTheCatchRollsAndTheTrackers) {
    Open();
    auto* tracker = engine::World::Instance().FindObjectOfType<FishTrackerHUD>();
    ASSERT_NE(tracker, nullptr);
    // One tile within a habitat's reach and one outside it, so boosted and plain weights are both
    // compared. The plain tile comes last because the even-share check after the loop reads the
    // box while the pointer still rests there.
    for (Tile* tile : {TileNearHabitat(), PlainTile()}) {
        ASSERT_NE(tile, nullptr);
        Hover(tile);
        FishingOddsDisplay::Box box = display->BuildBox();
        EXPECT_FALSE(box.waiting);
        EXPECT_TRUE(box.tileHovered);
        EXPECT_EQ(box.header, "Hovering: " + tile->gameObject()->Name());
        ASSERT_EQ(box.odds.size(), zone->possibleCatches.size());
        // The box is 100 high plus 20 for each species line, so five species make 200.
        EXPECT_FLOAT_EQ(box.height, 100.0f + 20.0f * static_cast<float>(box.odds.size()));
        std::vector<CatchRoll::SpeciesWeight> roll = CatchRoll::SpeciesOdds(fishing->CatchContext(tile->Position()));
        auto tracked = tracker->CalculateOdds(tile->Position(), true);
        ASSERT_EQ(roll.size(), box.odds.size());
        ASSERT_EQ(tracked.size(), box.odds.size());
        float sum = 0.0f;
        for (std::size_t i = 0; i < box.odds.size(); ++i) {
            EXPECT_EQ(box.odds[i].first, zone->possibleCatches[i].fishSpecies->speciesName);
            EXPECT_EQ(box.odds[i].first, roll[i].species->speciesName);
            // Exact equality on purpose: the box must carry the same float as the catch roll, not
            // a figure of its own that merely comes close.
            EXPECT_EQ(box.odds[i].second, roll[i].weight) << box.odds[i].first;
            EXPECT_EQ(tracked[i].first, roll[i].species);
            EXPECT_EQ(tracked[i].second, roll[i].weight) << box.odds[i].first;
            sum += box.odds[i].second;
        }
        // The weights are percentages. Adding floats rounds a little, hence the tolerance.
        EXPECT_NEAR(sum, 100.0f, 1e-3f);
    }
    // No habitat reaches the plain tile: the five species share evenly.
    for (const std::string& line : Lines(display->BuildBox())) EXPECT_NE(line.find(": 20.0%"), std::string::npos) << line;
}

TEST_F(FishingOddsDisplayTest, SkyAndMissingZoneGiveTheShortBoxes) {
    Open();
    HoverSky();
    FishingOddsDisplay::Box sky = display->BuildBox();
    EXPECT_EQ(sky.header, "Hovering: Nothing");
    EXPECT_FALSE(sky.tileHovered);
    EXPECT_TRUE(sky.odds.empty());
    EXPECT_EQ(sky.height, 100.0f);

    // Something clickable that is not water (a critter, a prop) names no tile.
    engine::GameObject* prop = engine::World::Instance().CreateObject("Test Prop");
    // The prop is put at the point where HoverSky left the pointer, so stepping is enough to bring
    // it under the pointer without another move.
    prop->SetPosition({0.0f, 40.0f});
    prop->AddComponent<engine::BoxCollider2D>()->size = {4.0f, 4.0f};
    Step(2);
    FishingOddsDisplay::Box other = display->BuildBox();
    EXPECT_EQ(other.header, "Hovering: Non-Tile Object");
    EXPECT_FALSE(other.tileHovered);
    EXPECT_EQ(other.height, 100.0f);

    // Without a zone the box waits, even though the pointer is on a tile.
    GameManager::Instance()->currentZone = nullptr;
    Hover(PlainTile());
    EXPECT_TRUE(display->BuildBox().waiting);
    GameManager::Instance()->currentZone = zone;
}

TEST_F(FishingOddsDisplayTest, RightClickWritesTheBreakdownOfTheHoveredTile) {
    Open();
    Tile* tile = TileNearHabitat();
    FishHabitat* habitat = fishing->activeHabitats.front().Get();
    Fish* boosted = habitat->fishBoosts.front().fishSpecies;
    // Taken from the habitat at this tile's own position, so the expected text follows the scene's
    // data. A boost of 0.5 would print as +50.0% with a final weight of 150.0.
    float boost = habitat->GetBoostPercentage(boosted, tile->Position());
    ASSERT_GT(boost, 0.0f);
    Hover(tile);
    E().Input().Injector().Click(ScreenPoint(tile), engine::MouseButton::Right);
    Step(3);
    EXPECT_TRUE(log.Contains("--- DETAILED ODDS FOR TILE AT ("));
    std::string padded = boosted->speciesName;
    // The breakdown pads names to ten characters. The max keeps resize from cutting a longer name;
    // "Perch" gains five spaces.
    padded.resize(std::max<std::size_t>(padded.size(), 10), ' ');
    EXPECT_TRUE(log.Contains(engine::Format("FISH: {0} | Base: 100 | Boost: +{1:F1}% [{2}: +{1:F1}%] | Final W: {3:F1}",
                                            padded, boost * 100.0f, habitat->gameObject()->Name(),
                                            100.0f * (1.0f + boost))))
        << padded;

    // Without this, the first breakdown would still be in the log and fail the last check.
    log.Clear();
    E().Input().Injector().Click(engine::Camera::Main()->WorldToScreenPoint({0.0f, 40.0f}), engine::MouseButton::Right);
    Step(3);
    EXPECT_TRUE(log.Contains("Not hovering over a Tile."));
    EXPECT_FALSE(log.Contains("DETAILED ODDS"));
}

TEST_F(FishingOddsDisplayTest, HabitatBoostsWeighTheSpeciesOfAZone) {
    Open();
    Tile* tile = PlainTile();
    ASSERT_NE(tile, nullptr);
    std::vector<Fish*> species;
    for (const FishEncounterData& entry : zone->possibleCatches) species.push_back(entry.fishSpecies);
    // Checked before the zone is swapped, because a failed ASSERT leaves the test at once and
    // would skip the restore at the end.
    ASSERT_GE(species.size(), 3u);
    ZoneData testZone;
    testZone.zoneName = "Odds Test";
    GameManager::Instance()->currentZone = &testZone;
    // The scene's own habitats do not reach this tile, so a boost seen below comes from the
    // habitat made for the case. The pointer stays here for all the cases.
    Hover(tile);

    struct Case {
        std::vector<Fish*> catches;
        bool habitat;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{species[0], species[1], species[2]}, false,
         {species[0]->speciesName + ": 33.3%", species[1]->speciesName + ": 33.3%", species[2]->speciesName + ": 33.3%"}},
        // A Strong boost (1.75) at the habitat's centre: weights 275 and 100.
        {{species[0], species[1]}, true, {species[0]->speciesName + ": 73.3%", species[1]->speciesName + ": 26.7%"}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        testZone.possibleCatches.clear();
        // The same encounter value for each fish, so a difference in the odds can come only from
        // the boost.
        for (Fish* fish : c.catches) testZone.possibleCatches.push_back({fish, 1.0f});
        engine::GameObject* spot = nullptr;
        if (c.habitat) {
            spot = engine::World::Instance().CreateObject("Test Habitat");
            spot->SetPosition(tile->Position());
            auto* h = spot->AddComponent<FishHabitat>();
            h->fishBoosts.push_back({species[0], FishHabitat::BoostStrength::Strong});
        }
        // Habitats come and go between cases, so the display looks for them again before the box
        // is read.
        display->RefreshHabitats();
        FishingOddsDisplay::Box box = display->BuildBox();
        EXPECT_EQ(Lines(box), c.lines);
        EXPECT_TRUE(box.tileHovered);  // a hovered tile keeps its hint even when the zone gives no odds
        EXPECT_FLOAT_EQ(box.height, 100.0f + 20.0f * static_cast<float>(c.lines.size()));
        if (spot) {
            // The step lets the destruction take effect, so this habitat does not carry over into
            // the next case.
            engine::Object::Destroy(spot);
            Step();
        }
    }
    GameManager::Instance()->currentZone = zone;
}

TEST_F(FishingOddsDisplayTest, AReleaseBuildHasNoOddsBox) {
    engine::Application::Instance().SetDevelopmentBuild(false);
    OpenFishing("Starter Pond");
    EXPECT_EQ(FishingOddsDisplay::Instance(), nullptr);
    // The tracker's presence shows that the scene did load, so the missing box is due to the build
    // flag.
    EXPECT_NE(engine::World::Instance().FindObjectOfType<FishTrackerHUD>(), nullptr);
}

}  // namespace
