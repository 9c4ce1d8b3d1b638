// Habitats and the water grid: the boost formula, the fish tracker's odds and
// symbols built on it, bubble spots and the outline colours.
#include <string>
#include <vector>

#include "core/Fish.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "fishing/FishHabitat.h"
#include "fishing/FishTrackerHUD.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/OutlineConfig.h"
#include "fishing/Tile.h"
#include "tests/fishing/FishingSceneTest.h"
#include "tests/support/SceneFixture.h"

namespace {

using Strength = FishHabitat::BoostStrength;
using Falloff = FishHabitat::FalloffType;

// Builds just the objects a test needs, without loading the fishing scene. The four fish serve as
// identities: habitats and zones hold their addresses, and as fixture members they outlive the
// test body that hands those out.
class HabitatTest : public SceneFixture {
protected:
    FishHabitat* Habitat(engine::Vec2 at, float radius, Falloff falloff, std::vector<FishHabitat::FishBoost> boosts) {
        auto* h = engine::World::Instance().CreateObject("Habitat")->AddComponent<FishHabitat>();
        h->gameObject()->SetPosition(at);
        h->radius = radius;
        h->falloff = falloff;
        h->fishBoosts = std::move(boosts);
        return h;
    }
    Fish trout, perch, carp, bream;
};

// The boost is the strength's fraction times (1 - distance / radius) raised to the falloff's
// exponent. The table pins the fractions 0.2, 0.4, 0.85, 1.75 and 3.0 from VeryWeak to VeryStrong,
// and the exponents 4, 2, 1, 0.5 and 0.2 from VeryWeak through Linear to VeryStrong. A stronger
// falloff therefore has the smaller exponent and keeps more of the boost further out.
TEST_F(HabitatTest, TheBoostFallsOffWithDistanceByItsExponent) {
    struct Case {
        Strength strength;
        Falloff falloff;
        float distance;
        float expected;
    };
    // At 2.5 of a radius of 5 the base is 0.5, so the factors written out below are its powers:
    // 0.5^0.5 is 0.7071 and 0.5^0.2 is 0.8706. The row at 4.99 has a base of 0.002 and shows that
    // the boost runs down to the edge without a jump.
    const Case cases[] = {
        {Strength::Strong, Falloff::Linear, 2.5f, 0.875f},        // half the radius
        {Strength::Strong, Falloff::VeryWeak, 2.5f, 0.109375f},   // 1.75 x 0.5^4
        {Strength::VeryStrong, Falloff::Linear, 0.0f, 3.0f},      // the full fraction at the centre
        {Strength::Moderate, Falloff::Linear, 5.0f, 0.0f},        // at the radius
        {Strength::Moderate, Falloff::Linear, 4.99f, 0.85f * 0.002f},
        {Strength::Weak, Falloff::Strong, 2.5f, 0.4f * 0.70710677f},
        {Strength::VeryWeak, Falloff::Weak, 2.5f, 0.2f * 0.25f},
        {Strength::Moderate, Falloff::VeryStrong, 2.5f, 0.85f * 0.87055056f},
        {static_cast<Strength>(7), Falloff::Linear, 2.5f, 0.5f},  // unknown strength: fraction 1
        {Strength::Strong, static_cast<Falloff>(9), 2.5f, 0.875f},  // unknown falloff: exponent 1
        {Strength::Strong, Falloff::Linear, 6.0f, 0.0f},          // beyond the radius
    };
    for (const Case& c : cases) {
        FishHabitat* h = Habitat({0, 0}, 5.0f, c.falloff, {{&trout, c.strength}});
        EXPECT_NEAR(h->GetBoostPercentage(&trout, {c.distance, 0.0f}), c.expected, 1e-4f)
            << static_cast<int>(c.strength) << "/" << static_cast<int>(c.falloff) << " at " << c.distance;
        EXPECT_EQ(h->GetBoostPercentage(&perch, {c.distance, 0.0f}), 0.0f);  // not listed
        engine::Object::Destroy(h->gameObject());
    }
    FishHabitat* twice = Habitat({0, 0}, 5.0f, Falloff::Linear, {{&trout, Strength::Weak}, {&trout, Strength::VeryStrong}});
    EXPECT_FLOAT_EQ(twice->GetBoostPercentage(&trout, {0, 0}), 0.4f);  // the first entry counts
    // With exponent 1 the boost halves where 1 - distance / 5 is 0.5, at 2.5. The strength plays
    // no part in this.
    EXPECT_NEAR(twice->HalfStrengthDistance(), 2.5f, 1e-5f);
}

TEST_F(HabitatTest, TheTrackerOddsAndSymbolsFollowTheHabitats) {
    auto* game = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
    ZoneData zone;
    for (Fish* f : {&trout, &perch, &carp, &bream}) zone.possibleCatches.push_back({f, 1.0f});
    game->currentZone = &zone;
    // The tracker reads the catch roll's habitats: those the fishing manager holds.
    engine::World::Instance().CreateObject("Fishing")->AddComponent<FishingManager>();
    auto* tracker = engine::World::Instance().CreateObject("Tracker")->AddComponent<FishTrackerHUD>();

    // Four equal weights of 100 share 400, so each species gets 25 percent.
    auto plain = tracker->CalculateOdds({0, 0}, true);
    ASSERT_EQ(plain.size(), 4u);
    for (const auto& [species, odds] : plain) EXPECT_FLOAT_EQ(odds, 25.0f);

    // A boost of 1.0 at the tile: weights 200, 100, 100, 100.
    Habitat({0, 0}, 5.0f, Falloff::Linear, {{&trout, static_cast<Strength>(99)}});
    // An unknown strength counts as fraction 1, and the tile is at the habitat's centre, so the
    // trout's weight doubles. The total is 500: 200 / 500 is 40 percent, and 100 / 500 is 20
    // percent for each other species. Passing false leaves the habitats out and gives 25 again.
    auto boosted = tracker->CalculateOdds({0, 0}, true);
    auto base = tracker->CalculateOdds({0, 0}, false);
    EXPECT_FLOAT_EQ(boosted[0].second, 40.0f);
    EXPECT_FLOAT_EQ(boosted[1].second, 20.0f);
    EXPECT_FLOAT_EQ(base[0].second, 25.0f);

    // The symbol depends on the difference current - base measured against the threshold, here 2.
    // A difference of 1.5 shows "~", 4 shows "+", 4.5 shows "++" and 15 shows "+++"; -3 shows "-"
    // and -5 shows "--". The Advantage tier shows one sign at most.
    struct Case {
        float current, base;
        FishTrackerHUD::TrackerTier tier;
        const char* symbol;
        bool significant;
    };
    using T = FishTrackerHUD::TrackerTier;
    for (Case c : {Case{40, 25, T::Tier3_Precision, "+++", true}, Case{40, 25, T::Tier2_Advantage, "+", true},
                   Case{20, 25, T::Tier3_Precision, "--", false}, Case{20, 25, T::Tier2_Advantage, "-", false},
                   Case{26.5f, 25, T::Tier3_Precision, "~", false}, Case{29, 25, T::Tier3_Precision, "+", false},
                   Case{29.5f, 25, T::Tier3_Precision, "++", false}, Case{22, 25, T::Tier3_Precision, "-", false}}) {
        engine::Color colour;
        // Starts as true, so the rows that expect false prove that the call writes the flag.
        bool significant = true;
        EXPECT_EQ(FishTrackerHUD::GetAdvantageSymbol(c.current, c.base, 2.0f, c.tier, colour, significant), c.symbol)
            << c.current << " vs " << c.base;
        EXPECT_EQ(significant, c.significant) << c.current;
    }
    // `zone` is a local whose address the game manager holds, so it is taken back here; having no
    // zone must also give an empty list rather than fail.
    game->currentZone = nullptr;
    EXPECT_TRUE(tracker->CalculateOdds({0, 0}, true).empty());
}

// A species' weight is 100 x (1 + the sum of its boosts), and its odds are its share of all
// weights. Boosts from two habitats add and do not multiply: 1 + 1.75 + 0.4 gives 315, and 315 /
// 415 is 75.904 percent. The moderate row is 185 / 285, and the half-way row is 187.5 / 287.5.
TEST_F(HabitatTest, TheTrackerOddsShareTheWeightsOfEveryHeldHabitat) {
    auto* game = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
    engine::World::Instance().CreateObject("Fishing")->AddComponent<FishingManager>();
    auto* tracker = engine::World::Instance().CreateObject("Tracker")->AddComponent<FishTrackerHUD>();
    struct Spot {
        engine::Vec2 at;
        Fish* species;
        Strength strength;
    };
    struct Case {
        const char* name;
        std::vector<Fish*> species;
        std::vector<Spot> spots;
        std::vector<float> odds;  // in catch-list order
    };
    const auto unknown = static_cast<Strength>(99);  // fraction 1
    const Case cases[] = {
        {"no habitat", {&trout, &perch, &carp, &bream}, {}, {25, 25, 25, 25}},
        {"one species doubled", {&trout, &perch, &carp, &bream}, {{{0, 0}, &trout, unknown}}, {40, 20, 20, 20}},
        {"moderate at full strength", {&trout, &perch}, {{{0, 0}, &trout, Strength::Moderate}}, {64.912f, 35.088f}},
        {"two habitats add up", {&trout, &perch}, {{{0, 0}, &trout, Strength::Strong}, {{0, 0}, &trout, Strength::Weak}},
         {75.904f, 24.096f}},
        {"both boosted alike", {&trout, &perch},
         {{{0, 0}, &trout, Strength::VeryStrong}, {{0, 0}, &perch, Strength::VeryStrong}}, {50, 50}},
        {"out of reach", {&trout, &perch}, {{{9, 0}, &trout, Strength::VeryStrong}}, {50, 50}},
        {"half way, linear", {&trout, &perch}, {{{2.5f, 0}, &trout, Strength::Strong}}, {65.217f, 34.783f}},
    };
    for (const Case& c : cases) {
        // The zone lives for one pass only, and the game manager is pointed at the new one before
        // any odds are read.
        ZoneData zone;
        for (Fish* f : c.species) zone.possibleCatches.push_back({f, 1.0f});
        game->currentZone = &zone;
        std::vector<FishHabitat*> made;
        // Radius 5 and linear falloff hold for each spot, so at the origin a spot at distance 2.5
        // gives half its fraction and one at 9 gives nothing.
        for (const Spot& spot : c.spots) made.push_back(Habitat(spot.at, 5.0f, Falloff::Linear, {{spot.species, spot.strength}}));
        auto odds = tracker->CalculateOdds({0, 0}, true);
        ASSERT_EQ(odds.size(), c.odds.size()) << c.name;
        for (std::size_t i = 0; i < odds.size(); ++i) {
            EXPECT_EQ(odds[i].first, c.species[i]) << c.name;
            EXPECT_NEAR(odds[i].second, c.odds[i], 1e-3f) << c.name;
        }
        // Without habitats the species share equally whatever the spots are: 25 percent for four,
        // 50 for two.
        for (const auto& [species, percent] : tracker->CalculateOdds({0, 0}, false))
            EXPECT_FLOAT_EQ(percent, 100.0f / static_cast<float>(c.species.size())) << c.name;
        // Without this the next case would count these boosts as well.
        for (FishHabitat* h : made) h->gameObject()->SetActive(false);  // leaves the fishing manager's list
    }
    game->currentZone = nullptr;
}

// The edges belong to the weaker symbol except at the threshold itself: 2 already shows "+", while
// 4 is still "+" and 6 is still "++". Only a gain above 6, three times the threshold, is
// significant. The lower tier shortens the symbol but keeps the colour and the flag. The function
// is static, so no world is needed.
TEST(TrackerSymbolTest, EdgesAndColoursOfTheAdvantageSymbols) {
    struct Case {
        float d;
        const char* tier3;
        const char* tier2;
        engine::Color colour;
        bool significant;
    };
    // T = 2 against a base of 20.
    const Case cases[] = {
        {0.0f, "~", "~", {1, 1, 1, 1}, false},        {1.99f, "~", "~", {1, 1, 1, 1}, false},
        {-1.99f, "~", "~", {1, 1, 1, 1}, false},      {2.0f, "+", "+", {0.7f, 1, 0.7f, 1}, false},
        {4.0f, "+", "+", {0.7f, 1, 0.7f, 1}, false},  {4.5f, "++", "+", {0, 1, 0, 1}, false},
        {6.0f, "++", "+", {0, 1, 0, 1}, false},       {6.5f, "+++", "+", {0, 1, 1, 1}, true},
        {-2.0f, "-", "-", {1, 0.7f, 0.7f, 1}, false}, {-4.0f, "-", "-", {1, 0.7f, 0.7f, 1}, false},
        {-4.5f, "--", "-", {1, 0, 0, 1}, false},
    };
    using T = FishTrackerHUD::TrackerTier;
    for (const Case& c : cases) {
        for (T tier : {T::Tier3_Precision, T::Tier2_Advantage}) {
            engine::Color colour;
            // Starts as the opposite of the expected value, so the check fails if the call leaves
            // the flag alone.
            bool significant = !c.significant;
            std::string symbol = FishTrackerHUD::GetAdvantageSymbol(20.0f + c.d, 20.0f, 2.0f, tier, colour, significant);
            EXPECT_EQ(symbol, tier == T::Tier3_Precision ? c.tier3 : c.tier2) << c.d;
            EXPECT_EQ(colour, c.colour) << c.d;  // the full symbol's colour at both tiers
            EXPECT_EQ(significant, c.significant) << c.d;
        }
    }
}

TEST(OutlineConfigTest, ColoursAndThicknessPerRarity) {
    OutlineConfig config;
    EXPECT_EQ(config.GetColor(FishRarity::Epic), engine::Color(1, 0, 1, 1));
    EXPECT_EQ(config.GetColor(FishRarity::Legendary), engine::Color(1, 0.5f, 0, 1));
    // A value outside the known rarities falls back to white, and below to a thickness of 9, so
    // bad data still gives an outline.
    EXPECT_EQ(config.GetColor(static_cast<FishRarity>(7)), engine::Color::White());
    EXPECT_EQ(config.GetLineThickness(static_cast<FishRarity>(-1)), 9.0f);
}

// Needs the assembled scene for its real grid, unlike the tests above.
class GridTest : public FishingSceneTest {};

TEST_F(GridTest, TheGridWiresEveryTileAndMarksDistinctBubbleSpots) {
    OpenFishing();
    ASSERT_EQ(grid->AllTiles().size(), 72u);
    // The size runs between the centres of the outermost cells, not their edges: 12 by 6 cells of
    // one unit span -5.5 to 5.5 and -2.5 to 2.5.
    EXPECT_EQ(grid->pondSize(), engine::Vec2(11.0f, 5.0f));
    // Counts marked tiles rather than requests, so a tile picked twice would show up as a count
    // that is too low.
    auto spots = [this] {
        int n = 0;
        for (const auto& tile : grid->AllTiles()) n += tile->IsBubbleSpot() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(spots(), 3);
    grid->CreateBubbleSpots(5);
    EXPECT_EQ(spots(), 5);  // the previous spots are cleared first
    grid->CreateBubbleSpots(500);
    EXPECT_EQ(spots(), 72);  // more than there are: every tile, and the call ends
    // With all 72 tiles marked, any one of them can be used to follow its effect on and off again.
    Tile* tile = TileAt(3, 3);
    EXPECT_TRUE(tile->bubbleEffect->ActiveSelf());
    grid->CreateBubbleSpots(0);
    EXPECT_FALSE(tile->bubbleEffect->ActiveSelf());
    // Still one listener after the repeated calls: marking spots must not wire the tile's click
    // again.
    EXPECT_EQ(tile->onTileClicked.Count(), 1u);
}

}  // namespace
