// The fish tracker in the assembled fishing scene: what it lists for the
// hovered tile at each tier, that its odds are the catch roll's, its pulse
// and freezes; and the tiles' own hover rules and decoration.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/fishing/TrackerBuilder.h"
#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TypewriterText.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/CatchRoll.h"
#include "fishing/FishHabitat.h"
#include "fishing/FishTrackerHUD.h"
#include "fishing/FishTrackerRow.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/Tile.h"
#include "fishing/TileFishData.h"
#include "fishing/TileHoverEffect.h"
#include "story/CutsceneManager.h"
#include "story/EndOfGamePanel.h"
#include "tests/fishing/FishingSceneTest.h"
#include "ui/EndOfDayPanel.h"

namespace {

using Tier = FishTrackerHUD::TrackerTier;

class FishTrackerTest : public FishingSceneTest {
protected:
    // The two flags are static and outlive the scene. Clearing them here also covers a test that
    // stops at a failed ASSERT while one is still set.
    void TearDown() override {
        EndOfGamePanel::IsVisible = false;
        EndOfDayPanel::IsVisible = false;
        FishingSceneTest::TearDown();
    }

    // Call this before any other helper, since they read the pointers it fills in. A test that
    // opens a scene twice gets fresh pointers and must not keep old ones. The habitat check backs
    // FirstHabitat, which takes the front of the list unconditionally.
    void Open(const std::string& zoneName = "Starter Pond") {
        OpenFishing(zoneName);
        tracker = engine::World::Instance().FindObjectOfType<FishTrackerHUD>();
        ASSERT_NE(tracker, nullptr);
        zone = GameManager::Instance()->currentZone;
        ASSERT_NE(zone, nullptr);
        ASSERT_FALSE(fishing->activeHabitats.empty());
    }

    // Moving the pointer only feeds the input. The tiles and the tracker react when frames run, so
    // at least one step is needed.
    void Hover(const Tile* tile, int frames = 1) {
        E().Input().Injector().MovePointer(ScreenPoint(tile));
        Step(frames);
    }
    // The pointer on the land above the pond, where no tile is.
    void HoverAway() {
        E().Input().Injector().MovePointer(engine::Camera::Main()->WorldToScreenPoint({0.0f, 4.6f}));
        Step();
    }
    // The base value reaches the effective tier only through the recalculation. No frame is run
    // here, so the tracker picks the new tier up on the next step.
    void SetTier(int tier) {
        stats->baseFishTrackerTier = tier;
        stats->RecalculateAllStats();
    }
    // One logged catch of the first listed rarity is enough to turn the species from a mystery row
    // into a named one.
    void Catch(Fish* species) {
        FishLogManager::Instance()->LogFish(CaughtFish(*species, species->availableRarities.front()));
    }
    void CatchAll() {
        for (const FishEncounterData& entry : zone->possibleCatches) Catch(entry.fishSpecies);
    }
    FishHabitat* FirstHabitat() const { return fishing->activeHabitats.front().Get(); }
    Fish* BoostedSpecies() const { return FirstHabitat()->fishBoosts.front().fishSpecies; }
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (FishTrackerRow* row : tracker->Rows()) texts.push_back(row->fishText->Text());
        return texts;
    }
    FishTrackerRow* RowOf(const Fish* species) const {
        for (FishTrackerRow* row : tracker->Rows())
            if (row->fishText->Text().rfind(species->LocalizedName(), 0) == 0 ||
                row->fishText->Text().find(">" + species->LocalizedName() + "<") != std::string::npos) {
                return row;
            }
        return nullptr;
    }
    float PanelAlpha() const { return tracker->PanelGroup()->Alpha(); }
    float ScanFill() const { return tracker->scanningBarImage->fillAmount; }

    FishTrackerHUD* tracker = nullptr;
    ZoneData* zone = nullptr;
};

TEST_F(FishTrackerTest, HoveringTheWaterShowsThePanelWithEveryZoneSpeciesMostLikelyFirst) {
    Open();
    EXPECT_EQ(PanelAlpha(), 0.0f);  // nothing hovered yet
    Tile* tile = TileNear(FirstHabitat()->gameObject()->Position());
    // Forty frames let the fade-in finish; a single one would leave the alpha somewhere on the
    // way.
    Hover(tile, 40);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(tracker->statusText.Text(), tile->gameObject()->Name());
    std::vector<FishTrackerRow*> rows = tracker->Rows();
    ASSERT_EQ(rows.size(), zone->possibleCatches.size());
    // The habitat's species leads; the rows stand in the container in list order.
    auto odds = tracker->CalculateOdds(tile->Position(), true);
    // The best entry is searched for, so the check does not lean on the order in which
    // CalculateOdds returns the species.
    auto best = std::max_element(odds.begin(), odds.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(best->first, BoostedSpecies());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->gameObject()->SiblingIndex(), static_cast<int>(i));
        // The printed rank is the row's place capped at 4, so in a list of five the rows read 1,
        // 2, 3, 4, 4.
        EXPECT_EQ(rows[i]->positionText->Text(), "<c=#888888>" + std::to_string(std::min<int>(static_cast<int>(i) + 1, 4)) + "</c>");
    }
    // A fresh save has caught nothing: every row is a black mystery.
    for (FishTrackerRow* row : rows) {
        EXPECT_EQ(row->fishText->Text(), "???");
        EXPECT_EQ(row->fishIcon->color, engine::Color(0, 0, 0, 1));
    }
    // Leaving the water keeps the panel up with its reading.
    HoverAway();
    Step(60);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(tracker->Rows().size(), rows.size());

    // Without a zone the list empties: every row shrinks out and is gone.
    GameManager::Instance()->currentZone = nullptr;
    Hover(tile);
    // Rows() is empty at once, while the row objects stay in the container until their shrink has
    // played. That is why the child count is checked only after 0.4 seconds.
    EXPECT_TRUE(tracker->Rows().empty());
    StepSeconds(0.4);
    EXPECT_EQ(tracker->listContainer->ChildCount(), 0u);
    GameManager::Instance()->currentZone = zone;
}

TEST_F(FishTrackerTest, EachTierShowsItsOwnDetailForTheBoostedAndTheOtherSpecies) {
    Open();
    // Every species is caught first, since a mystery row would hide the name and the marks
    // compared below.
    CatchAll();
    Tile* hotspot = TileNear(FirstHabitat()->gameObject()->Position());
    Fish* boosted = BoostedSpecies();
    const std::string name = boosted->LocalizedName();
    // Some other species of the zone: no habitat here boosts it.
    Fish* other = nullptr;
    // A habitat may boost several species, so the comparison fish is picked by its boost of
    // exactly zero at this tile.
    for (const FishEncounterData& e : zone->possibleCatches)
        if (e.fishSpecies != boosted && FirstHabitat()->GetBoostPercentage(e.fishSpecies, hotspot->Position()) == 0.0f)
            other = e.fishSpecies;
    ASSERT_NE(other, nullptr);
    // Five species, one with boost near 1.75: the boosted one is far above the
    // 20 % of a plain tile and the others are more than 2T below it.
    struct Case {
        // With weights of 1.75 and four times 1 the total is 5.75. The boosted species then has
        // about 30.4 % and each other one 17.4 %, against 20 % on a plain tile.
        int tier;
        std::string boostedText, otherText;
        bool glows;
    };
    const std::string otherName = other->LocalizedName();
    const Case cases[] = {
        {1, "<c=#888888>" + name + "</c>", "<c=#888888>" + otherName + "</c>", false},
        {2, name + " <c=#00FFFF>+</c>", otherName + " <c=#FF0000>-</c>", false},
        {3, name + " <c=#00FFFF>+++</c>", otherName + " <c=#FF0000>--</c>", true},
        {1, "<c=#888888>" + name + "</c>", "<c=#888888>" + otherName + "</c>", false},  // the glow stops
    };
    for (const Case& c : cases) {
        // The tier changes before the pointer leaves and comes back, so the re-entry reads the
        // tile under the new tier without waiting for a pulse.
        SetTier(c.tier);
        HoverAway();
        Hover(hotspot, 30);  // entering the water from elsewhere reads at once
        EXPECT_EQ(tracker->currentTier, static_cast<Tier>(c.tier));
        FishTrackerRow* row = RowOf(boosted);
        ASSERT_NE(row, nullptr) << c.tier;
        EXPECT_EQ(row->fishText->Text(), c.boostedText) << c.tier;
        EXPECT_EQ(tracker->Rows().front(), row) << c.tier;
        FishTrackerRow* plain = RowOf(other);
        ASSERT_NE(plain, nullptr) << c.tier;
        EXPECT_EQ(plain->fishText->Text(), c.otherText) << c.tier;
        EXPECT_EQ(row->IsGlowing(), c.glows) << c.tier;
        EXPECT_FALSE(plain->IsGlowing()) << c.tier;
        // White shows the icon in its own colours, the mark of a caught species, where a mystery
        // icon is tinted black.
        EXPECT_EQ(row->fishIcon->color, engine::Color::White()) << c.tier;
    }
    // A hotspot row still glows after the pulse's refresh punched it.
    SetTier(3);
    HoverAway();
    Hover(hotspot, 30);
    // Without a bonus the pulse takes 4 seconds, so 4.1 seconds guarantee one refresh of the rows
    // after the first reading.
    StepSeconds(4.1);
    EXPECT_TRUE(RowOf(boosted)->IsGlowing());
    // Written when the loop above went from its second case to its third.
    EXPECT_TRUE(log.Contains("[FishTrackerHUD] Tier updated: Tier2_Advantage -> Tier3_Precision (Stat: 3)"));
}

TEST_F(FishTrackerTest, TierNoneNeverShowsThePanel) {
    Open();
    SetTier(0);
    // The tier is already zero when the pointer arrives, and 120 frames are far more than a
    // fade-in takes, so an alpha of zero means the panel never started to show.
    Hover(TileAt(4, 2), 120);
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EXPECT_TRUE(tracker->Rows().empty());
}

TEST_F(FishTrackerTest, PlainTileListsEqualOddsByNameWithTildesAndMysteriesStayMysteries) {
    Open();
    SetTier(3);
    Tile* plain = PlainTile();
    ASSERT_NE(plain, nullptr);
    std::vector<Fish*> species;
    for (const FishEncounterData& e : zone->possibleCatches) species.push_back(e.fishSpecies);
    // Only one species is caught, so a single list shows both a named row and the mysteries around
    // it.
    Fish* caught = species.back();
    Catch(caught);
    Hover(plain, 30);
    // Nothing is boosted here, so the odds split evenly: five species get 20 % each.
    for (const auto& [s, odds] : tracker->CalculateOdds(plain->Position(), true))
        EXPECT_FLOAT_EQ(odds, 100.0f / static_cast<float>(species.size()));
    // Equal odds are ordered by speciesName, not by the text on the row. The mysteries keep their
    // alphabetical places too, so the caught fish stands wherever its name falls among them.
    std::sort(species.begin(), species.end(), [](Fish* a, Fish* b) { return a->speciesName < b->speciesName; });
    std::vector<std::string> expected;
    // The white tilde marks odds level with a plain tile, and even tier 3 adds nothing more to it.
    for (Fish* s : species) expected.push_back(s == caught ? s->LocalizedName() + " <c=#FFFFFF>~</c>" : "???");
    EXPECT_EQ(RowTexts(), expected);
    for (FishTrackerRow* row : tracker->Rows()) EXPECT_FALSE(row->IsGlowing());
}

TEST_F(FishTrackerTest, TheOddsAreTheCatchRollsOwn) {
    Open();
    Tile* tile = TileNear(FirstHabitat()->gameObject()->Position());
    // A habitat the fishing manager does not hold is no part of the roll, so
    // the tracker must not count it either.
    FishHabitat* stray = engine::World::Instance().CreateObject("Stray")->AddComponent<FishHabitat>();
    stray->gameObject()->SetPosition(tile->Position());
    stray->fishBoosts = {{zone->possibleCatches.front().fishSpecies, FishHabitat::BoostStrength::VeryStrong}};
    // The stray lies right on the tile with a very strong boost, so counting it would visibly
    // raise the first species' odds against the rolls below.
    FishingManager::UnregisterHabitat(stray);

    auto odds = tracker->CalculateOdds(tile->Position(), true);
    // The manager builds this context itself, so the rolls see the habitats a real cast at this
    // tile would see.
    CatchRollContext context = fishing->CatchContext(tile->Position());
    constexpr int kRolls = 40000;
    std::map<Fish*, int> drawn;
    for (int i = 0; i < kRolls; ++i) ++drawn[CatchRoll::RollSpecies(context)];
    float total = 0.0f;
    for (const auto& [species, percent] : odds) {
        total += percent;
        // At a share of 30 % the standard deviation over 40000 rolls is about 0.23 points, so 0.8
        // leaves room for some three and a half.
        EXPECT_NEAR(100.0f * static_cast<float>(drawn[species]) / kRolls, percent, 0.8f) << species->speciesName;
    }
    EXPECT_NEAR(total, 100.0f, 1e-3f);
    // Reading drawn[species] above has already added a zero for any species that never came up.
    // Equal sizes therefore mean that the rolls gave no fish the tracker leaves out.
    EXPECT_EQ(drawn.size(), odds.size());
}

TEST_F(FishTrackerTest, ThePulseRereadsTheTileAndABonusShortensIt) {
    struct Case {
        float bonus;
        float interval;
    };
    // The two cases fit an interval of 4 / (1 + bonus): 4 seconds without a bonus and 2 seconds
    // with a bonus of 1. The scene is opened anew for each.
    for (Case c : {Case{0.0f, 4.0f}, Case{1.0f, 2.0f}}) {
        Open();
        CatchAll();
        SetTier(2);
        if (c.bonus > 0.0f) GiveBonus(SkillBonusType::add_tracker_pulse_speed, c.bonus);
        ASSERT_FLOAT_EQ(stats->TrackerPulseSpeedBonus(), c.bonus);
        Tile* hotspot = TileNear(FirstHabitat()->gameObject()->Position());
        Tile* plain = PlainTile();
        HoverAway();
        Hover(hotspot, 30);
        // This text carries the plus of the hotspot. It serves as the old reading, which must stay
        // on screen until the pulse completes.
        const std::string boostedText = RowOf(BoostedSpecies())->fishText->Text();
        ASSERT_NE(boostedText.find("+"), std::string::npos) << boostedText << " " << c.bonus;
        // Straight to another tile: its name at once, its reading when the bar is full.
        Hover(plain);
        EXPECT_EQ(tracker->statusText.Text(), plain->gameObject()->Name());
        // Changing tiles restarts the scan, so one frame later the bar is almost empty.
        EXPECT_LT(ScanFill(), 0.05f);
        StepSeconds(c.interval * 0.5);
        EXPECT_NEAR(ScanFill(), 0.5f, 0.03f) << c.bonus;
        // Halfway through, the status line already names the new tile while the rows still
        // describe the old one.
        EXPECT_EQ(RowOf(BoostedSpecies())->fishText->Text(), boostedText) << c.bonus;
        // The extra 0.05 seconds carry the scan just past its end. The rows now show the plain
        // tile's tilde, and the bar has begun again: 0.05 of 4 seconds is about 1 %, and of 2
        // seconds about 3 %.
        StepSeconds(c.interval * 0.5 + 0.05);
        EXPECT_NE(RowOf(BoostedSpecies())->fishText->Text().find("~"), std::string::npos) << c.bonus;
        EXPECT_LT(ScanFill(), 0.1f) << c.bonus;
    }
}

TEST_F(FishTrackerTest, TheDayResultsFreezeTheReadingAndTheEndOfGameStopsIt) {
    Open();
    SetTier(2);
    Tile* hotspot = TileNear(FirstHabitat()->gameObject()->Position());
    Hover(hotspot, 30);
    // With the day's results up the panel fades in but reads nothing new.
    HoverAway();
    // The panel is hidden first, so its return to full alpha below proves that a fade-in still
    // happens behind the day's results.
    tracker->ForceHide();
    Step(30);
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EndOfDayPanel::IsVisible = true;
    // Rows and bar are recorded before the pointer moves, to be compared after the wait.
    std::vector<std::string> before = RowTexts();
    float fill = ScanFill();
    Hover(PlainTile(), 1);
    // Five seconds outlast the 4-second pulse, so a scan that was still running would have reread
    // the tile by now.
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(RowTexts(), before);
    EXPECT_FLOAT_EQ(ScanFill(), fill);
    // Even the name, which normally changes at once, keeps its old value while the results are up.
    EXPECT_NE(tracker->statusText.Text(), PlainTile()->gameObject()->Name());
    EndOfDayPanel::IsVisible = false;
    Step();
    // The pointer has not moved since. One frame after the flag clears, the tracker takes up the
    // tile already under it.
    EXPECT_EQ(tracker->statusText.Text(), PlainTile()->gameObject()->Name());

    // Behind the end-of-game screen nothing brings it back after a hide.
    tracker->ForceHide();
    EndOfGamePanel::IsVisible = true;
    Hover(hotspot, 60);
    // This is stricter than the day's results: there the panel fades in and stays frozen, here it
    // does not appear at all.
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EndOfGamePanel::IsVisible = false;
    // Clearing the flag is enough. The pointer still rests on the hotspot, so the panel returns
    // without a new move.
    Step(60);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
}

TEST_F(FishTrackerTest, AfterForceHideTheNextHoverFadesInOnceTheFadeOutEnds) {
    Open();
    Tile* tile = TileAt(5, 3);
    Hover(tile, 40);
    ASSERT_FLOAT_EQ(PanelAlpha(), 1.0f);
    tracker->ForceHide();
    // Raycasts are released at once and not when the fade ends, so a panel on its way out no
    // longer takes the pointer from what lies beneath it.
    EXPECT_FALSE(tracker->PanelGroup()->blocksRaycasts);
    // The fade-out runs to its end though the tile stays hovered, then the panel comes back.
    float lowest = 1.0f, previous = 1.0f;
    bool fell = true;
    // Runs frame by frame until the alpha reaches zero and notes any rise on the way, which would
    // mean the hover had cut the fade-out short. The time limit below ends the loop if zero is
    // never reached, and the check on lowest then fails.
    while (previous > 0.0f && lowest > 0.0f) {
        Step();
        fell &= PanelAlpha() <= previous;
        previous = PanelAlpha();
        lowest = std::min(lowest, previous);
        if (engine::Time::TimeSinceStart() > 100.0) break;
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(lowest, 0.0f);
    Step(40);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
}

// Drawn on the offscreen backend at both shipped sizes: the panel stays on
// screen, under the gold card and clear of the reel-in panel, with every row
// inside it. Set BRINDLECOVE_SHOT_DIR to keep the frames as PNG files.
TEST_F(FishTrackerTest, AtTierThreeThePanelFitsItsCornerAtBothScreenSizes) {
    struct Case {
        engine::TextureSize size;
        const char* zone;
    };
    // A five-species zone and one of the six-species ones, the most any zone lists.
    for (Case c : {Case{{1920, 1080}, "Starter Pond"}, Case{{1280, 720}, "Forest Lake"}}) {
        const engine::TextureSize size = c.size;
        engine::SoftwareRenderer renderer(size);
        // Installed before the scene opens, so the interface is laid out for this case's screen
        // size.
        engine::Renderer::Install(&renderer);
        Open(c.zone);
        CatchAll();
        SetTier(3);
        Tile* hotspot = TileNear(FirstHabitat()->gameObject()->Position());
        HoverAway();
        Hover(hotspot);
        // Waits for the fade and the row animations to settle, because rectangles measured midway
        // could differ from the final layout.
        StepSeconds(1.5);
        engine::GameObject* hud = tracker->gameObject()->Parent();
        // Looks panels up by name under the tracker's parent, so the names used below must match
        // those in the assembled scene.
        auto rectOf = [hud](const char* name) { return engine::RectTransform::Of(hud->FindChild(name))->ScreenRect(); };
        // Half a unit of slack on each side absorbs rounding in the layout.
        auto inside = [](engine::Rect inner, engine::Rect outer) {
            return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
                   inner.y + inner.h <= outer.y + outer.h + 0.5f;
        };
        // Two rectangles are apart when one ends before the other begins on either axis. Touching
        // edges count as apart.
        auto apart = [](engine::Rect a, engine::Rect b) {
            return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        };
        const engine::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        engine::Rect panel = rectOf("FishTrackerPanel");
        EXPECT_TRUE(inside(panel, screen)) << size.width;
        EXPECT_TRUE(apart(panel, rectOf("MoneyPanel"))) << size.width;
        EXPECT_TRUE(apart(panel, rectOf("ReelPanel"))) << size.width;
        // Screen y grows downwards here, so the larger value is the lower panel.
        EXPECT_GT(panel.y, rectOf("MoneyPanel").y) << "under the gold card";
        ASSERT_EQ(tracker->Rows().size(), zone->possibleCatches.size());
        for (FishTrackerRow* row : tracker->Rows())
            EXPECT_TRUE(inside(engine::RectTransform::Of(row->gameObject())->ScreenRect(), panel)) << size.width;
        FishTrackerRow* boostedRow = RowOf(BoostedSpecies());
        ASSERT_NE(boostedRow, nullptr);
        EXPECT_TRUE(boostedRow->IsGlowing());
        // No zone lists more species than the panel has room for.
        for (ZoneData* z : GameManager::Instance()->allZones) {
            // The loop covers all zones and not only the two opened here, so a new zone with too
            // many species fails this test.
            EXPECT_LE(z->possibleCatches.size(), static_cast<std::size_t>(brindlecove::kTrackerMaxRows)) << z->zoneName;
        }

        engine::RenderSystem::Instance().RenderFrame(false);
        if (const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR")) {
            // The width in the name keeps the two sizes from overwriting each other:
            // tracker_1920.png and tracker_1280.png.
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(dir) + "/tracker_" + std::to_string(size.width) + ".png"));
        }
        // The renderer is a local of this loop pass, so it has to be uninstalled before it goes
        // out of scope, or the engine would be left with a dangling pointer.
        engine::Renderer::Install(nullptr);
    }
}

// ---------------------------------------------------------------- tiles

class TileHoverTest : public FishTrackerTest {
protected:
    // Counts the tile's events from now on. All watched tiles share the same three counters, so
    // watch one tile per test for the numbers to mean anything.
    void Watch(Tile* tile) {
        subscriptions += tile->onTileHoverEntered.Add([this](Tile*) { ++entered; });
        subscriptions += tile->onTileHoverExited.Add([this](Tile*) { ++exited; });
        subscriptions += tile->onTileClicked.Add([this](Tile*) { ++clicked; });
    }
    // The light is the tile's own sprite, which reacts at once. The ring read by RingAlpha is a
    // second sprite that follows after a delay.
    float LightAlpha(Tile* tile) const {
        return tile->gameObject()->GetComponent<TileHoverEffect>()->tileSpriteRenderer->color.a;
    }
    float RingAlpha(Tile* tile) const {
        return tile->gameObject()->GetComponent<TileHoverEffect>()->delayedVisualsSprite->color.a;
    }
    engine::SubscriptionBag subscriptions;
    int entered = 0, exited = 0, clicked = 0;
};

TEST_F(TileHoverTest, EveryTileCarriesItsHoverDecorationAndCatchRecord) {
    Open();
    for (const auto& ref : grid->AllTiles()) {
        auto* effect = ref->gameObject()->GetComponent<TileHoverEffect>();
        ASSERT_NE(effect, nullptr) << ref->gameObject()->Name();
        EXPECT_NE(ref->gameObject()->GetComponent<TileFishData>(), nullptr);
        ASSERT_TRUE(effect->tileSpriteRenderer && effect->delayedVisualsSprite);
        EXPECT_EQ(RingAlpha(ref.Get()), 0.0f);
        // The ring is hidden by its alpha of zero alone. Its object stays active, so raising the
        // alpha is enough to show it.
        EXPECT_TRUE(effect->delayedVisualsSprite->gameObject()->ActiveSelf());
        // No tile has been hovered yet, so the stored colour must be the sprite's resting one.
        EXPECT_EQ(effect->originalColor, effect->tileSpriteRenderer->color);
    }
}

TEST_F(TileHoverTest, AHeldHoverLightsTheTileAtOnceAndRaisesTheRingAfterItsDelay) {
    Open();
    Tile* tile = TileAt(6, 2);
    auto* effect = tile->gameObject()->GetComponent<TileHoverEffect>();
    Watch(tile);
    Hover(tile);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(effect->IsHovered());
    // One frame is enough: the light jumps to the hover colour and does not fade in.
    EXPECT_FLOAT_EQ(LightAlpha(tile), effect->hoverColor.a);
    StepSeconds(0.2);
    EXPECT_EQ(RingAlpha(tile), 0.0f);  // still inside the hover delay
    // This makes 0.8 seconds of hovering in all, enough for both the delay and the rise to the
    // ring's full alpha of 0.8.
    StepSeconds(0.6);
    EXPECT_NEAR(RingAlpha(tile), 0.8f, 1e-3f);
    EXPECT_NEAR(effect->delayedVisualsSprite->gameObject()->LocalScale().x, effect->scaleValue, 1e-3f);
    // Moving straight to the neighbour must end the old hover exactly once, and 0.3 seconds later
    // both light and ring are gone.
    Hover(TileAt(7, 2));
    EXPECT_EQ(exited, 1);
    StepSeconds(0.3);
    EXPECT_NEAR(LightAlpha(tile), 0.0f, 1e-3f);
    EXPECT_NEAR(RingAlpha(tile), 0.0f, 1e-3f);
    EXPECT_TRUE(TileAt(7, 2)->gameObject()->GetComponent<TileHoverEffect>()->IsHovered());
}

TEST_F(TileHoverTest, ATileUnderAWidgetIsHoveredButNotClicked) {
    Open();
    Tile* tile = TileAt(3, 3);
    Watch(tile);
    // A widget that takes the pointer, over the whole HUD.
    engine::GameObject* hud = tracker->gameObject()->Parent();
    engine::Image* cover = engine::Widgets::CreateImage("Cover", hud, {0, 0}, {100, 100}, engine::Color(0, 0, 0, 0.2f));
    // Stretching over the parent puts the cover above every tile, so the exact tile chosen does
    // not matter.
    cover->rectTransform()->Stretch();
    cover->raycastTarget = true;
    E().Input().Injector().MovePointer(ScreenPoint(tile));
    Step();
    // Checked first, because without a widget under the pointer the rest would pass or fail for
    // the wrong reason.
    ASSERT_TRUE(engine::EventSystem::IsPointerOverUI());
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(tile->gameObject()->GetComponent<TileHoverEffect>()->IsHovered());
    int casts = day->currentEnergy;
    Step(31);
    ClickTile(tile);
    EXPECT_EQ(clicked, 0);
    // Unchanged energy shows that no cast was made, even by a path that does not raise
    // onTileClicked.
    EXPECT_EQ(day->currentEnergy, casts);
    EXPECT_EQ(tracker->statusText.Text(), tile->gameObject()->Name());  // the tracker reads it too
}

TEST_F(TileHoverTest, ABlockingCutsceneOrTheEndOfGameDropsTheHoverButNeverTheExit) {
    struct Case {
        const char* name;
        // Turns the blocking state on or off. The lambdas below capture nothing, so they convert
        // to a plain function pointer.
        void (*block)(bool on);
    };
    const Case cases[] = {
        {"cutscene", [](bool on) { CutsceneManager::Instance()->IsBlockingFishing = on; }},
        {"end of game", [](bool on) { EndOfGamePanel::IsVisible = on; }},
    };
    Open();
    Tile* tile = TileAt(8, 3);
    Watch(tile);
    for (const Case& c : cases) {
        HoverAway();
        // Reset after HoverAway, because leaving the tile hovered at the end of the previous case
        // raises an exit that must not count here.
        entered = exited = 0;
        c.block(true);
        Hover(tile);
        EXPECT_EQ(entered, 0) << c.name;
        EXPECT_FALSE(tile->gameObject()->GetComponent<TileHoverEffect>()->IsHovered()) << c.name;
        HoverAway();
        // The exit arrives although no enter was raised, so a listener must cope with an exit that
        // has no matching enter.
        EXPECT_EQ(exited, 1) << c.name;
        // The block is lifted while the pointer is off the water, so the enter below comes from a
        // fresh move onto the tile.
        c.block(false);
        Hover(tile);
        EXPECT_EQ(entered, 1) << c.name;
    }
}

// ---------------------------------------------------------------- the tile record

TEST(TileFishDataTest, MultipliersByListedSpecies) {
    // The carp stays out of the record at first and stands for an unlisted species.
    Fish trout, perch, carp;
    trout.speciesName = "Trout";
    perch.speciesName = "Perch";
    // The capture has to exist before the record is used, or the message checked further down
    // would be missed.
    engine::LogCapture log;
    TileFishData data;
    // Trout is listed twice, with 2.0 and 9.0. Lookups stop at the first match, so the 9.0 is
    // never returned.
    data.fishKeys = {&trout, &perch, &trout};
    data.multiplierValues = {2.0f, 0.5f, 9.0f};
    struct Case {
        const Fish* fish;
        float expected;
    };
    // An unlisted species and a null one both give the neutral 1.0, so a caller can multiply by
    // the result without checking.
    for (Case c : {Case{&trout, 2.0f}, Case{&perch, 0.5f}, Case{&carp, 1.0f}, Case{nullptr, 1.0f}})
        EXPECT_FLOAT_EQ(data.GetMultiplier(c.fish), c.expected);

    data.SetMultiplier(&perch, 3.0f);  // replaced in place
    data.SetMultiplier(&carp, 1.5f);   // appended
    // Three keys became four: Perch was overwritten in its place and only Carp was added.
    EXPECT_EQ(data.fishKeys.size(), 4u);
    EXPECT_FLOAT_EQ(data.GetMultiplier(&perch), 3.0f);
    EXPECT_FLOAT_EQ(data.GetMultiplier(&carp), 1.5f);

    // A species listed twice gives one entry, the first value.
    auto boosts = data.GetAllBoosts();
    // Four keys give three entries, since the second Trout is skipped. The order is that of the
    // first appearances.
    ASSERT_EQ(boosts.size(), 3u);
    EXPECT_EQ(boosts[0], std::make_pair(&trout, 2.0f));
    EXPECT_EQ(boosts[1], std::make_pair(&perch, 3.0f));
    EXPECT_TRUE(log.Contains("Adding boost To output Trout (Fish)"));

    // A key with no value beside it counts as no boost, and setting it fills the gap.
    TileFishData uneven;
    uneven.fishKeys = {&trout, &perch};
    uneven.multiplierValues = {4.0f};
    EXPECT_FLOAT_EQ(uneven.GetMultiplier(&perch), 1.0f);
    // Perch is the second key but has no second value. Setting it must extend the values to the
    // key's own place and leave Trout's 4.0 alone.
    uneven.SetMultiplier(&perch, 6.0f);
    EXPECT_FLOAT_EQ(uneven.GetMultiplier(&perch), 6.0f);
    EXPECT_FLOAT_EQ(uneven.GetMultiplier(&trout), 4.0f);
}

}  // namespace
