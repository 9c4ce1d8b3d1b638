/*
 * Checks the end-of-day receipt: the sums it pays, the lines it groups, and how they are laid out
 * and printed over time. Prepare builds the skills, stats, game manager and zone that the prices
 * depend on, and Catch turns short specs into caught fish. GenerateReceipt then computes the total
 * and starts the print. Tests of sums use a bare component, while tests of widgets take the
 * receipt of the real end-of-day panel through PrepareWithLayout. Those that measure the layout
 * also show the screen and skip the animation first, so that the finished paper is measured.
 */
#include "ui/ReceiptUI.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CaughtFish.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "app/EndOfDayBuilder.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/CaseNames.h"
#include "tests/support/SceneFixture.h"
#include "ui/EndOfDayPanel.h"
#include "ui/FishEntryUI.h"

namespace {

using nlohmann::json;

// One catch. The value is the price of a single unit, so a double catch at 10 has a base of 20
// before any multiplier.
struct FishSpec {
    double value;
    bool perfect = false;
    int units = 1;  // 2: a double catch, 3: a triple catch
    const char* species = "Perch";
    FishRarity rarity = FishRarity::Common;
};

// The defaults are neutral: multipliers of 1 and additions of 0 leave a price as it is, so a case
// names just the numbers it is about.
struct StatSpec {
    float fishValue = 1.0f;          // mult_fish_value
    float zoneSynergy = 0.0f;        // mult_fish_value_based_on_zone_level (own increment below 1)
    float sponsorshipAdd = 0.0f;     // add_sponsorship_bonus
    float sponsorshipMult = 1.0f;    // mult_sponsorship_bonus
};

struct ReceiptCase {
    const char* name;
    std::vector<FishSpec> fish;
    StatSpec stats;
    int zoneLevel;
    // In the cases below this only switches the sponsorship on. The amount itself is not added to
    // the total: with 1.0 passed in, 1000 and a sponsorship of 200 give 1200, not 1201.
    float otherBonuses;
    double expectedTotal;
};
// gtest finds this through the argument's namespace and prints the case name in failures, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ReceiptCase& c, std::ostream* os) { *os << c.name; }

// The receipt prices with the player's stats; they are made from skills, so
// each case buys the skills that give it its numbers.
class ReceiptUITest : public SceneFixture, public ::testing::WithParamInterface<ReceiptCase> {
protected:
    // The order matters: the catalogue is loaded and the levels are set before the stats are
    // recalculated, since the stats are derived from the skills. A level changed after that has no
    // effect until the next recalculation. The receipt comes last, when the stats and the current
    // zone are in place.
    void Prepare(const StatSpec& s, int zoneLevel) {
        auto& world = engine::World::Instance();
        auto* skills = world.CreateObject("SkillManager")->AddComponent<SkillManager>();
        json records = json::array();
        auto add = [&](const char* id, const char* bonus, float value) {
            records.push_back({{"ID", id}, {"skillName", id}, {"MaxLevel", 1}, {"CostFormula", "1"},
                               {"bonusType", bonus}, {"bonusValue", value}});
        };
        add("value", "mult_fish_value", s.fishValue);
        add("synergy", "mult_fish_value_based_on_zone_level", s.zoneSynergy);
        add("sponsor_add", "add_sponsorship_bonus", s.sponsorshipAdd);
        add("sponsor_mult", "mult_sponsorship_bonus", s.sponsorshipMult);
        skills->LoadSkillCatalogue(records, "receipt-test");
        for (const char* id : {"value", "synergy", "sponsor_add", "sponsor_mult"}) skills->skillLevels[id] = 1;
        // A skill whose number is neutral goes back to level 0, so that it counts as not bought
        // and the stat keeps its own default. The added sponsorship needs no such line, as adding
        // 0 changes nothing.
        if (s.zoneSynergy == 0.0f) skills->skillLevels["synergy"] = 0;
        if (s.fishValue == 1.0f) skills->skillLevels["value"] = 0;
        if (s.sponsorshipMult == 1.0f) skills->skillLevels["sponsor_mult"] = 0;
        stats = world.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
        stats->RecalculateAllStats();

        gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
        zone.zoneName = "Receipt Lake";
        zone.currentLevel = zoneLevel;
        // The manager holds a plain pointer to the fixture's zone, so the zone is a member and not
        // a local of this function.
        gm->currentZone = &zone;
        receipt = world.CreateObject("Receipt")->AddComponent<ReceiptUI>();
    }

    // The receipt of the end-of-day screen, with its rows and summary widgets.
    void PrepareWithLayout() {
        Prepare({}, 1);
        auto& world = engine::World::Instance();
        engine::GameObject* canvas = engine::Widgets::CreateCanvas("HUD")->gameObject();
        EndOfDayPanel* panel = brindlecove::BuildEndOfDayPanel(canvas, world.CreateObject("Managers"));
        // Replaces the bare receipt that Prepare made. From here on the tests work on the one that
        // the panel builder wired to its widgets.
        receipt = panel->fishingReceiptUI.Get();
        layoutPanel = panel;
    }
    // Shows the panel's screen so its layout runs, as the end of a day does.
    void ShowScreen() { layoutPanel->panelRoot->SetActive(true); }
    std::size_t Prints() {
        // The count runs from the start of the test and is never reset here, so callers take it
        // before printing and compare the difference.
        return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot, "receipt_print");
    }
    float TotalAlpha() { return receipt->totalEarningsPanelParent->GetComponent<engine::CanvasGroup>()->alpha; }

    std::vector<CaughtFish> Catch(const std::vector<FishSpec>& specs) {
        // Reserving first keeps the elements in place while the loop adds to them, so references
        // into the vector stay valid. This counts on one call per test: the capacity asked for is
        // the size of this list alone, and a second call could move the species of the first.
        species.reserve(specs.size());
        std::vector<CaughtFish> out;
        for (const FishSpec& f : specs) {
            Fish& s = species.emplace_back();
            s.speciesName = f.species;
            RarityData data;
            data.rarity = f.rarity;
            data.value = f.value;
            s.availableRarities.push_back(data);
            CaughtFish fish(s, data);
            fish.isPerfectCatch = f.perfect;
            // Any number of units other than 2 or 3 leaves both flags false, which makes a single
            // catch.
            fish.isDoubleCatch = f.units == 2;
            fish.isTripleCatch = f.units == 3;
            out.push_back(fish);
        }
        return out;
    }

    // Kept in the fixture so that the species live as long as the catches made from them.
    std::vector<Fish> species;
    ZoneData zone;
    GameManager* gm = nullptr;
    PlayerStats* stats = nullptr;
    ReceiptUI* receipt = nullptr;
    EndOfDayPanel* layoutPanel = nullptr;
};

TEST_P(ReceiptUITest, TotalRoundsEachStepHalfToEven) {
    const ReceiptCase& c = GetParam();
    Prepare(c.stats, c.zoneLevel);
    std::vector<CaughtFish> caught = Catch(c.fish);
    // The returned total is compared with the expected sum and also with the receipt's own fields,
    // so a bonus that is paid but missing from the three subtotals fails too.
    double total = receipt->GenerateReceipt(caught, c.otherBonuses);
    EXPECT_DOUBLE_EQ(total, c.expectedTotal);
    // What is printed is what is paid.
    EXPECT_DOUBLE_EQ(receipt->totalEarnings, total);
    EXPECT_DOUBLE_EQ(receipt->basePrices + receipt->perfectBonus + receipt->otherBonusesTotal, total);
}

// Halves go to the even neighbour: 10 x 1.25 = 12.5 gives 12, and 14 x 1.25 = 17.5 gives 18.
// Rounding is done per unit, so two fish at 12.5 pay 24, not 25, and a perfect double at 14 pays 2
// x (14 + 4) = 36. Zone level 5 adds 4 x 2.5 % = 10 %. Sponsorship turns 1000 into Round(100) x
// Round(1.5) = 100 x 2 = 200. In the last case S = 1000 + 14 + 4 = 1018, and both bonuses are
// taken from it: 101.8 rounds to 102 each.
INSTANTIATE_TEST_SUITE_P(
    Sums, ReceiptUITest,
    ::testing::Values(
        ReceiptCase{"EmptyDay", {}, {}, 1, 1.0f, 0.0},
        // H = Round(value x FishValueMultiplier x synergy)
        ReceiptCase{"BaseRoundsDownToEven", {{10.0}}, {1.25f}, 1, 0.0f, 12.0},
        ReceiptCase{"BaseRoundsUpToEven", {{14.0}}, {1.25f}, 1, 0.0f, 18.0},
        // synergy 1 + 0.1 x 3: H = 13; the level-3 zone adds Round(13 x 0.05) = 1
        ReceiptCase{"SynergyScalesWithZoneLevel", {{10.0}}, {1.0f, 0.1f}, 3, 0.0f, 14.0},
        // W = Round(H x 1.25 - H)
        ReceiptCase{"PerfectBonusRoundsDownToEven", {{10.0, true}}, {}, 1, 0.0f, 12.0},
        ReceiptCase{"PerfectBonusRoundsUpToEven", {{14.0, true}}, {}, 1, 0.0f, 18.0},
        ReceiptCase{"DoubleCatchCountsTwoUnits", {{10.0, false, 2}}, {1.25f}, 1, 0.0f, 24.0},
        ReceiptCase{"PerfectDoubleCountsTwoUnits", {{14.0, true, 2}}, {}, 1, 0.0f, 36.0},
        ReceiptCase{"PerfectTripleCountsEveryUnit", {{10.0, true, 3}}, {}, 1, 0.0f, 36.0},
        ReceiptCase{"EachFishIsRoundedBeforeSumming", {{10.0}, {10.0}}, {1.25f}, 1, 0.0f, 24.0},
        // Z = Round(S x gold bonus), 2.5 % per level above 1
        ReceiptCase{"ZoneBonus", {{1000.0}}, {}, 5, 0.0f, 1100.0},
        ReceiptCase{"ZoneBonusRounds", {{25.0}}, {}, 3, 0.0f, 26.0},
        // P = Round(S x add x 0.01) x Round(mult), only with other bonuses
        ReceiptCase{"SponsorshipMultiplierRoundsToEven", {{1000.0}}, {1.0f, 0.0f, 10.0f, 1.5f}, 1, 1.0f, 1200.0},
        ReceiptCase{"NoSponsorshipWithoutOtherBonuses", {{1000.0}}, {1.0f, 0.0f, 10.0f, 1.5f}, 1, 0.0f, 1000.0},
        ReceiptCase{"ZoneAndSponsorshipOnTheSameSubtotal", {{1000.0}, {14.0, true}}, {1.0f, 0.0f, 10.0f, 1.0f}, 5,
                    2.0f, 1018.0 + 102.0 + 102.0}),
    NameField{});

TEST_F(ReceiptUITest, GroupsLinesBySpeciesAndRarity) {
    Prepare({}, 1);
    std::vector<CaughtFish> caught = Catch({{5.0, false, 1, "Perch"},
                                            {5.0, true, 2, "Perch"},
                                            {9.0, false, 1, "Perch", FishRarity::Rare},
                                            {3.0, false, 1, "Bream"}});
    receipt->GenerateReceipt(caught, 0.0f);
    ASSERT_EQ(receipt->lines.size(), 3u);
    const ReceiptUI::ReceiptLineItem& perch = receipt->lines[0];
    // Quantities are units, not catches: the single and the double Common Perch make 3 units, 3 x
    // 5 = 15. The Rare Perch gets a line of its own, and lines keep the order in which their first
    // fish was caught. One perfect catch is enough to mark the whole row as perfect.
    EXPECT_EQ(perch.quantity, 3);
    EXPECT_DOUBLE_EQ(perch.totalBaseValue, 15.0);
    EXPECT_DOUBLE_EQ(perch.totalPerfectBonus, 2.0);  // Round(1.25) = 1, twice
    EXPECT_EQ(perch.perfectCatchCount, 2);
    EXPECT_EQ(receipt->fishRows[0].name, "3x Perch");
    EXPECT_TRUE(receipt->fishRows[0].isPerfectCatch);
    EXPECT_EQ(receipt->fishRows[1].name, "Perch");
    EXPECT_EQ(receipt->fishRows[2].name, "Bream");
    EXPECT_EQ(receipt->perfectCount, 2);
}

TEST_F(ReceiptUITest, ARowCapsAtTheIntRangeWhileTheTotalKeepsTheDouble) {
    Prepare({}, 1);
    std::vector<CaughtFish> caught = Catch({{3.0e9}});
    double total = receipt->GenerateReceipt(caught, 0.0f);
    // 3.0e9 does not fit a 32-bit int, so the row shows the largest one instead of a wrapped
    // number.
    EXPECT_EQ(receipt->fishRows[0].moneyGained, 2147483647);
    EXPECT_DOUBLE_EQ(total, 3.0e9);
}

TEST_F(ReceiptUITest, DotsUseTheDefaultWidthWhenGivenNone) {
    Prepare({}, 1);
    struct Case {
        double money;
        int width;
        std::string expected;
    };
    const std::vector<Case> cases{
        {5.0, 0, "..... 5 G"}, {5.0, -3, "..... 5 G"}, {250.0, 7, ".. 250 G"}, {1234567.0, 5, " 1.2M G"}};
    // The width covers the dots and the amount with its G, but not the space between them: at
    // width 7, "250 G" takes 5 and leaves 2 dots. Zero or less falls back to 8, which puts 5 dots
    // before "5 G". An amount longer than the width, such as "1.2M G" at 5, is not cut; it gets no
    // dots and keeps the leading space.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(receipt->FormatMoneyWithDots(c.money, c.width), c.expected);
    }
}

TEST_F(ReceiptUITest, PrintsOneRowPerLineAndTheSummary) {
    PrepareWithLayout();
    std::vector<CaughtFish> caught = Catch({{5.0, false, 1, "Perch"},
                                            {5.0, true, 2, "Perch"},
                                            {9.0, false, 1, "Perch", FishRarity::Rare},
                                            {3.0, false, 1, "Bream"}});
    double total = receipt->GenerateReceipt(caught, 0.0f);
    ASSERT_EQ(receipt->fishEntries.size(), 3u);
    EXPECT_EQ(receipt->fishEntries[0]->fishText->Text(), "> 3x Perch [Common]");
    EXPECT_EQ(receipt->fishEntries[2]->fishText->Text(), "> Bream [Common]");
    EXPECT_EQ(receipt->receiptDayCounterText->Text(), "DAY 0");
    EXPECT_EQ(receipt->fishCaughtHeading->Text(), "FISH CAUGHT");
    // The base is 15 + 9 + 3 = 27. With the perfect bonus of 2, and nothing from a level 1 zone,
    // the total is 29.
    EXPECT_EQ(receipt->basePricesMoneyText->Text(), "> BASE PRICES" + receipt->FormatMoneyWithDots(27.0, 7));
    EXPECT_EQ(receipt->perfectCatchBonusMoneyText->Text(), "2X" + receipt->FormatMoneyWithDots(2.0, 16));
    EXPECT_EQ(receipt->otherBonusesMoneyText->Text(), "> OTHER BONUSES" + receipt->FormatMoneyWithDots(0.0, 5));
    EXPECT_EQ(receipt->totalEarningsMoneyText->Text(), "29 G");
    EXPECT_DOUBLE_EQ(total, 29.0);
}

// Where a label's text starts and ends on screen, from its laid-out glyphs.
struct TextSpan {
    float left, right, top;
    int lines;
};
// Glyph positions are in the label's own units, so they are scaled by the ratio of its width on
// screen to its layout width, which must not be 0. The top is that of the label's box, not of its
// glyphs. A label with no visible glyph keeps the extreme starting values, with left far beyond
// right, and so fails any comparison of columns.
TextSpan SpanOf(engine::Label* label) {
    const engine::TextLayoutResult& layout = label->Layout();
    engine::Rect box = label->rectTransform()->ScreenRect();
    float scale = box.w / label->rectTransform()->Width();
    TextSpan span{1e9f, -1e9f, box.y, static_cast<int>(layout.lines.size())};
    for (const engine::LaidGlyph& g : layout.glyphs) {
        // Spaces are left out so that padding does not move the measured ends of the text.
        if (!g.visible || g.cp == U' ') continue;
        span.left = std::min(span.left, box.x + g.pen.x * scale);
        span.right = std::max(span.right, box.x + (g.pen.x + g.advance) * scale);
    }
    return span;
}

TEST_F(ReceiptUITest, TheTillRollKeepsOneSizeAndLinesUpItsDotsAndAmounts) {
    PrepareWithLayout();
    std::vector<CaughtFish> caught = Catch({{4.0, true, 1, "Pebble Minnow"},
                                            {10.0, false, 1, "Sunny Gudgeon"},
                                            {6.0, true, 2, "Lilypad Perch", FishRarity::Legendary},
                                            {130.0, false, 1, "Sandskipper Flounder", FishRarity::Uncommon}});
    ShowScreen();
    receipt->GenerateReceipt(caught, 0.0f);
    // Ends the print so that the rows are in their final state; the canvas update then settles the
    // layout before positions are read.
    receipt->SkipAnimation();
    engine::Canvas::ForceUpdateCanvases();

    std::vector<engine::Label*> amounts, names;
    // The fish rows go in first, so amounts[i] belongs to fishEntries[i]; the comparison of the
    // dot columns below depends on it. The summary amounts follow.
    for (const engine::Ref<FishEntryUI>& entry : receipt->fishEntries) {
        names.push_back(entry->fishText.Get());
        amounts.push_back(entry->dotAndMoneyText.Get());
    }
    for (const auto& summary : {receipt->basePricesMoneyText, receipt->perfectCatchBonusMoneyText,
                                receipt->otherBonusesMoneyText})
        amounts.push_back(summary.Get());
    const float size = names.front()->FontSizeUsed();
    const float end = SpanOf(amounts.front()).right;
    for (engine::Label* label : amounts) {
        SCOPED_TRACE(label->Text());
        EXPECT_FLOAT_EQ(label->FontSizeUsed(), size);
        EXPECT_NEAR(SpanOf(label).right, end, 0.5f) << "every amount ends in one column";
        EXPECT_EQ(SpanOf(label).lines, 1);
    }
    for (engine::Label* label : names) EXPECT_FLOAT_EQ(label->FontSizeUsed(), size) << label->Text();
    // The fish lines' dot leaders, padded to one width, start in one column too.
    for (std::size_t i = 1; i < receipt->fishEntries.size(); ++i)
        EXPECT_NEAR(SpanOf(amounts[i]).left, SpanOf(amounts[0]).left, 0.5f) << amounts[i]->Text();
    // The perfect-catch row is one line: its label, then the count and amount beside it.
    TextSpan label = SpanOf(receipt->perfectCatchCountText.Get());
    TextSpan money = SpanOf(receipt->perfectCatchBonusMoneyText.Get());
    EXPECT_NEAR(label.top, money.top, 0.5f);
    EXPECT_LT(label.right, money.left);
}

TEST_F(ReceiptUITest, AnEmptyDayPrintsItsSummaryRightUnderTheHeading) {
    PrepareWithLayout();
    auto paperHeight = [this] {
        engine::Canvas::ForceUpdateCanvases();
        return receipt->summarySectionHeaderParent->Parent()->GetComponent<engine::RectTransform>()->Height();
    };
    ShowScreen();
    // Three different species, since equal ones would be merged into a single line and the paper
    // would hardly grow.
    receipt->GenerateReceipt(Catch({{4.0}, {5.0, false, 1, "Bream"}, {6.0, false, 1, "Pike"}}), 0.0f);
    receipt->SkipAnimation();
    float withLines = paperHeight();
    // Clears the first print, so the second height holds none of its rows.
    receipt->ClearForNewDay();
    receipt->GenerateReceipt({}, 0.0f);
    receipt->SkipAnimation();
    float empty = paperHeight();
    EXPECT_LT(empty, withLines - 60.0f) << "the paper holds what is printed";
    // Under the heading's rule comes the summary, with all its lines at 0.
    float heading = receipt->fishCaughtHeading->rectTransform()->ScreenRect().y;
    float summary = engine::RectTransform::Of(receipt->summarySectionHeaderParent.Get())->ScreenRect().y;
    EXPECT_LT(summary - heading, 80.0f);
    EXPECT_EQ(receipt->basePricesMoneyText->Text(), "> BASE PRICES" + receipt->FormatMoneyWithDots(0.0, 7));
    EXPECT_EQ(receipt->perfectCatchBonusMoneyText->Text(), "0X" + receipt->FormatMoneyWithDots(0.0, 16));
    EXPECT_EQ(receipt->totalEarningsMoneyText->Text(), "0 G");
    EXPECT_FLOAT_EQ(TotalAlpha(), 1.0f);
}

TEST_F(ReceiptUITest, PrintsLineByLineOnGameTimeWithAPrinterSoundEach) {
    PrepareWithLayout();
    std::vector<CaughtFish> caught = Catch({{5.0}, {6.0, false, 1, "Bream"}, {7.0, false, 1, "Pike"}});
    std::size_t before = Prints();
    receipt->GenerateReceipt(caught, 0.0f);
    // Three lines: the total starts 0.35 x 5 + 0.3 + 1.6 + 0.3 s in.
    const double totalStarts = 0.35 * 5 + 0.3 + 1.6 + 0.3;
    // The sum is 3.95 s, so the first check falls at about 3.85 s, just before the total, and the
    // second at about 4.55 s, when it has faded in with the tenth sound.
    StepSeconds(totalStarts - 0.1);
    EXPECT_EQ(TotalAlpha(), 0.0f);
    EXPECT_EQ(Prints() - before, 9u);  // day, heading, three lines, four summary rows
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(TotalAlpha(), 1.0f);
    EXPECT_EQ(Prints() - before, 10u);
    EXPECT_FALSE(receipt->IsPrinting());
}

TEST_F(ReceiptUITest, SkippingFinishesThePrintWithEverySound) {
    PrepareWithLayout();
    std::vector<CaughtFish> caught = Catch({{5.0}, {6.0, false, 1, "Bream"}});
    std::size_t before = Prints();
    receipt->GenerateReceipt(caught, 0.0f);
    // One frame puts the print under way, so the skip has something to cut short.
    Step();
    ASSERT_TRUE(receipt->IsPrinting());
    receipt->SkipAnimation();
    EXPECT_FLOAT_EQ(TotalAlpha(), 1.0f);
    // In order: day and heading, two fish lines, four summary rows, the total, and the skip
    // itself.
    EXPECT_EQ(Prints() - before, 2u + 2u + 4u + 1u + 1u);  // every print, then one more for the skip
    receipt->SkipAnimation();  // nothing left to skip
    EXPECT_EQ(Prints() - before, 10u);
}

TEST_F(ReceiptUITest, ClearingForANewDayEmptiesAndHidesEverything) {
    PrepareWithLayout();
    std::vector<CaughtFish> caught = Catch({{5.0}, {6.0, false, 1, "Bream"}});
    receipt->GenerateReceipt(caught, 0.0f);
    receipt->SkipAnimation();
    receipt->ClearForNewDay();
    Step();
    EXPECT_EQ(receipt->fishEntryParent->ChildCount(), 0u);
    // Cleared text and zero alpha are both checked, because the widgets stay and are used again
    // for the next day.
    EXPECT_EQ(receipt->receiptDayCounterText->Text(), "");
    EXPECT_EQ(TotalAlpha(), 0.0f);
    EXPECT_EQ(receipt->fishCaughtHeading->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
