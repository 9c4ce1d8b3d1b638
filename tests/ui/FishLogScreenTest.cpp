// The hub's fish log tab as the hub builder makes it: the species list, the
// new badges, the species page, the rarity filter, and the layout of a played
// save (written as screenshots when BRINDLECOVE_SHOT_DIR names a folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/HubFixture.h"
#include "ui/FishLogDetailView.h"
#include "ui/FishLogPanel.h"
#include "ui/FishLogSpeciesEntry.h"
#include "ui/MaterialImage.h"
#include "ui/RarityFilterPanel.h"
#include "ui/RarityInfoUI.h"

namespace {

using Tab = MenuUIManager::Tab;

// Catches made through the log, as the fishing loop makes them.
void Catch(const std::string& species, FishRarity rarity, int times = 1) {
    // The asserts return from this helper and not from the test that called it, so a misspelt
    // species is reported while the test goes on. A species that lacks the rarity is reported the
    // same way.
    FishLogManager* log = FishLogManager::Instance();
    Fish* fish = log->FindSpecies(species);
    ASSERT_NE(fish, nullptr) << species;
    const RarityData* data = fish->GetRarityData(rarity);
    ASSERT_NE(data, nullptr) << species;
    // Each pass is a catch of its own with its own notifications, so the list may be rebuilt
    // several times within one call. Row pointers taken earlier must be fetched again afterwards.
    for (int i = 0; i < times; ++i) log->LogFish(CaughtFish(*fish, *data));
}

// Gives the tests short ways to the hub's log, panel, page and rows. The helpers look things up on
// each call and keep nothing, because a catch rebuilds the rows and LoadScene replaces the whole
// hub.
class FishLogScreenTest : public HubFixture {
protected:
    FishLogManager& Log() { return *FishLogManager::Instance(); }
    FishLogPanel& Panel() {
        FishLogPanel* panel = Hub().fishLogPanelScript.Get();
        EXPECT_NE(panel, nullptr) << "the hub holds no fish log";
        return *panel;
    }
    FishLogDetailView& Page() { return *Panel().detailView.Get(); }
    // The live components of kind T on the children of `parent`, in order (a rebuild's old rows are gone).
    template <class T>
    static std::vector<T*> Live(engine::GameObject* parent) {
        // Keeps the order of the children, which the tests rely on when they take index 0 as the
        // top row. Children without a T are passed over.
        std::vector<T*> out;
        for (const auto& child : parent->Children())
            if (child->IsAlive())
                if (auto* t = child->GetComponent<T>()) out.push_back(t);
        return out;
    }
    std::vector<FishLogSpeciesEntry*> Rows() { return Live<FishLogSpeciesEntry>(Panel().speciesListParent.Get()); }
    FishLogSpeciesEntry* Row(const std::string& species) {
        for (FishLogSpeciesEntry* row : Rows())
            if (row->Species() && row->Species()->speciesName == species) return row;
        ADD_FAILURE() << "no row for " << species;
        return nullptr;
    }
    std::vector<RarityInfoUI*> RarityRows() { return Live<RarityInfoUI>(Page().rarityListParent.Get()); }
    std::size_t PreferenceRows() { return Live<FishPreferenceUI>(Page().preferenceListParent.Get()).size(); }
    std::string Shown(const engine::Ref<engine::Label>& label) { return label->Text(); }
};

// Records outside the catalogue: the log counts their catches all the same.
TEST_F(FishLogScreenTest, CaughtSpeciesComeFirstBossesLeadAndUncaughtBossesStayOut) {
    // The catalogue holds raw pointers. Each Fish has its own allocation, so its address stays the
    // same while this vector grows.
    std::vector<std::unique_ptr<Fish>> owned;
    auto species = [&](const std::string& name, bool boss) {
        owned.push_back(std::make_unique<Fish>());
        owned.back()->speciesName = name;
        owned.back()->isBossFish = boss;
        // One default rarity, so that availableRarities[0] is valid when the fish is logged below.
        owned.back()->availableRarities.push_back(RarityData{});
        return owned.back().get();
    };
    // Listed out of order on purpose.
    std::vector<Fish*> catalogue{species("Zz C", false), species("Zz E", true), species("Zz D", false),
                                 species("Zz A", true), species("Zz B", false)};
    // Drops the three characters "Zz " from each name, so an order reads as a short string such as
    // "ABCD".
    auto names = [](const std::vector<Fish*>& list) {
        std::string out;
        for (const Fish* f : list) out += f->speciesName.substr(3);
        return out;
    };
    // Logged as A, C, B, so an order by time of catch would differ from the expected order by
    // name.
    for (const char* caught : {"Zz A", "Zz C", "Zz B"}) {
        Fish* f = *std::find_if(catalogue.begin(), catalogue.end(), [&](Fish* x) { return x->speciesName == caught; });
        Log().LogFish(CaughtFish(*f, f->availableRarities[0]));
    }
    // A is a caught boss and leads, B and C are caught and sorted by name, and D is uncaught and
    // comes last. E is a boss nobody has caught, so it is left out.
    EXPECT_EQ(names(FishLogPanel::SortedSpecies(catalogue)), "ABCD");
    // Index 1 is E. Once caught it joins the other boss at the front, ahead of B and C.
    Log().LogFish(CaughtFish(*catalogue[1], catalogue[1]->availableRarities[0]));
    EXPECT_EQ(names(FishLogPanel::SortedSpecies(catalogue)), "AEBCD");
}

TEST_F(FishLogScreenTest, TheHubListsTheCatalogueAndFollowsTheLog) {
    std::size_t species = Log().allFish.size();
    // Guards the checks below, which index into the rows and compare neighbours; with a nearly
    // empty catalogue they would prove little.
    ASSERT_GT(species, 10u);
    // A fresh save: every species but the Kraken, all unknown, in name order.
    std::vector<FishLogSpeciesEntry*> rows = Rows();
    ASSERT_EQ(rows.size(), species - 1);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1]->Species()->speciesName, rows[i]->Species()->speciesName);
    EXPECT_EQ(rows[0]->speciesNameText->Text(), "?????");
    EXPECT_NE(rows[0]->icon->material, nullptr) << "an unknown species is a silhouette";
    EXPECT_EQ(Panel().selectedFish, rows[0]->Species()) << "the first species is selected";

    // The count is compared before any step, so both rebuilds have to happen inside the LogFish
    // call.
    int builds = Panel().BuildCount();
    Catch("Silver Dart", FishRarity::Common);
    EXPECT_EQ(Panel().BuildCount(), builds + 2) << "a first catch announces its new flag, then the catch";
    Step();
    rows = Rows();
    ASSERT_EQ(rows.size(), species - 1);
    // One catch lifts the species above all the unknown ones, whatever their names. Its real name
    // replaces the question marks, and the silhouette material is taken off the icon.
    EXPECT_EQ(rows[0]->Species()->speciesName, "Silver Dart");
    EXPECT_EQ(rows[0]->speciesNameText->Text(), rows[0]->Species()->LocalizedName());
    EXPECT_EQ(rows[0]->icon->material, nullptr);

    // The Kraken is the boss missing from the count above. Caught, it brings the list to full size
    // and stands ahead of Silver Dart.
    Catch("Kraken", FishRarity::Legendary);
    Step();
    rows = Rows();
    ASSERT_EQ(rows.size(), species) << "a caught boss joins the list";
    EXPECT_EQ(rows[0]->Species()->speciesName, "Kraken");
}

TEST_F(FishLogScreenTest, TheFrameShowsTheBestRarityCaught) {
    struct Case {
        std::vector<FishRarity> caught;
        std::size_t borders;  // frames the row template has
        std::size_t frame;
    };
    using R = FishRarity;
    // The frame index is the highest rarity caught, limited to the last border there is. Common
    // with Epic gives 3, and nothing caught gives 0, the same as Common. Epic with three borders
    // gives min(3, 2) = 2.
    const std::vector<Case> cases{
        {{}, 5, 0}, {{R::Common}, 5, 0}, {{R::Common, R::Epic}, 5, 3}, {{R::Uncommon, R::Rare}, 5, 2}, {{R::Epic}, 3, 2},
    };
    // Copied, not referenced: the catches in the loop rebuild the list, and the row this comes
    // from does not outlast them.
    std::vector<engine::PanelStyle> frames = Rows().front()->rarityBorders;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A species of its own for each case, outside the catalogue.
        Fish fish;
        fish.speciesName = "Frame Test " + std::to_string(i);
        // Added in the order of the enum, because the next line uses the rarity's value as an
        // index into this list.
        for (R r : kAllFishRarities) fish.availableRarities.push_back(RarityData{r, "", 1.0, 1, 1});
        for (R r : c.caught) Log().LogFish(CaughtFish(fish, fish.availableRarities[static_cast<std::size_t>(r)]));
        FishLogSpeciesEntry* row = Rows().front();  // each catch rebuilt the list
        // Cuts the template's borders to the number the case asks for, so the last case meets a
        // list shorter than its rarity. This has to precede Setup, which picks the frame.
        row->rarityBorders.assign(frames.begin(), frames.begin() + static_cast<long>(c.borders));
        row->rarityColors.resize(2);  // a short colour list keeps the last colour it has
        row->Setup(&fish, &Panel());
        EXPECT_EQ(row->borderImage->panel.borderColor, frames[c.frame].borderColor) << "case " << i;
        // Two colours remain, so frame 0 takes the first and every higher frame the second.
        EXPECT_EQ(row->crackerImage->color, row->rarityColors[std::min<std::size_t>(c.frame, 1)]) << "case " << i;
    }
}

TEST_F(FishLogScreenTest, BracketedPhrasesTakeTheAccentColour) {
    struct Case {
        const char* description;
        const char* shown;
    };
    // A phrase runs from an opening bracket to the nearest closing one on the same line, and both
    // brackets give way to the colour tags. With nesting, "[a [b]" is therefore the match: the
    // inner bracket stays as text and " c]" is left plain. An empty pair still gets its tags,
    // while a bracket that is unclosed or broken by a newline passes through unchanged.
    const std::vector<Case> cases{
        {"Plain words.", "Plain words."},
        {"Lives in the [Lantern Deep].", "Lives in the <c=#F0A030>Lantern Deep</c>."},
        {"[One] and [two]", "<c=#F0A030>One</c> and <c=#F0A030>two</c>"},
        {"An [open bracket\non the next] line", "An [open bracket\non the next] line"},
        {"Nested [a [b] c]", "Nested <c=#F0A030>a [b</c> c]"},
        {"Empty [] pair", "Empty <c=#F0A030></c> pair"},
        {"Unclosed [bracket", "Unclosed [bracket"},
    };
    for (const Case& c : cases) EXPECT_EQ(FishLogDetailView::HighlightBrackets(c.description), c.shown) << c.description;
}

TEST_F(FishLogScreenTest, NewBadgesClearWhenTheSpeciesIsSeen) {
    SetDay(2);
    Catch("Silver Dart", FishRarity::Common);
    Catch("Bog Loach", FishRarity::Rare);
    // Reloading builds the hub from the log as it stands, with two species new. The badge and the
    // rows are fetched afterwards, as the earlier ones belong to the old scene.
    LoadScene("MenuScene");
    engine::GameObject* hubBadge = Hub().Parts(Tab::FishLog).badge.Get();
    // Opening selects the first row, "Bog Loach": seen at once, without animation.
    ASSERT_EQ(Panel().selectedFish->speciesName, "Bog Loach");
    EXPECT_FALSE(Log().IsFishNew("Bog Loach"));
    EXPECT_FALSE(Row("Bog Loach")->NewIndicatorShown());
    EXPECT_TRUE(Row("Silver Dart")->NewIndicatorShown());
    EXPECT_TRUE(hubBadge->ActiveSelf()) << "another species is still new";

    // Taken before the click, so the rebuild that the click leads to can be told from those the
    // catches caused.
    int builds = Panel().BuildCount();
    FishLogSpeciesEntry* dart = Row("Silver Dart");
    // The new flag and the selection change within the click. The rebuild waits for the badge's
    // animation, because it would replace the row while the badge is still leaving: none has
    // happened after 0.15 s, and exactly one after 0.4 s.
    dart->OnClicked();
    EXPECT_FALSE(Log().IsFishNew("Silver Dart"));
    EXPECT_EQ(Panel().selectedFish->speciesName, "Silver Dart");
    StepSeconds(0.15);
    EXPECT_EQ(Panel().BuildCount(), builds) << "the log is told only once the badge has gone";
    EXPECT_TRUE(hubBadge->ActiveSelf());
    StepSeconds(0.25);
    EXPECT_EQ(Panel().BuildCount(), builds + 1);
    EXPECT_EQ(Panel().selectedFish->speciesName, "Silver Dart") << "the rebuild keeps the selection";
    // The row is looked up again, since the rebuild replaced the one that was clicked.
    EXPECT_FALSE(Row("Silver Dart")->NewIndicatorShown());
    // The hub's badge goes later than the row's, so it gets more time before the check.
    StepSeconds(0.4);
    EXPECT_FALSE(hubBadge->ActiveSelf()) << "no species is new any more";
}

TEST_F(FishLogScreenTest, TheSpeciesPageShowsWhatTheLogKnows) {
    // Two Common and one Rare make the "Caught: 3" checked below, and the Rare row, at index 2,
    // must count 1 of its own.
    Catch("Silver Dart", FishRarity::Common, 2);
    Catch("Silver Dart", FishRarity::Rare);
    Catch("Kraken", FishRarity::Legendary);
    Fish* dart = Log().FindSpecies("Silver Dart");
    Fish* kraken = Log().FindSpecies("Kraken");
    Fish* unknown = Log().FindSpecies("Bog Loach");

    Panel().OnSpeciesSelected(unknown);
    EXPECT_EQ(Shown(Page().speciesNameText), "?????");
    EXPECT_EQ(Shown(Page().caughtText), "Caught: ??");
    EXPECT_EQ(Shown(Page().levelText), "Lv ??");
    EXPECT_EQ(Shown(Page().xpText), "??? / ??? XP");
    EXPECT_EQ(Shown(Page().baseValueText), "Base value - ???");
    EXPECT_EQ(PreferenceRows(), 0u);
    ASSERT_EQ(RarityRows().size(), unknown->availableRarities.size());
    EXPECT_EQ(RarityRows()[0]->rarityText.find("??%") != std::string::npos, true);
    Step();

    Panel().OnSpeciesSelected(dart);
    EXPECT_EQ(Shown(Page().speciesNameText), dart->LocalizedName());
    EXPECT_EQ(Shown(Page().caughtText), "Caught: 3");
    EXPECT_EQ(Shown(Page().levelText), "Lv " + std::to_string(dart->currentLevel));
    EXPECT_EQ(Shown(Page().xpText), std::to_string(dart->currentXp) + " / " + std::to_string(dart->GetXpForNextLevel()) + " XP");
    EXPECT_NE(Shown(Page().baseValueText).find("<color=yellow>"), std::string::npos);
    EXPECT_EQ(PreferenceRows(), dart->preferences.size());
    ASSERT_EQ(RarityRows().size(), dart->availableRarities.size());
    EXPECT_EQ(RarityRows()[2]->caughtLine, "Caught: 1");
    // The bar moves to its value over time, so it is read after the animation has had time to
    // finish.
    StepSeconds(0.5);
    EXPECT_NEAR(Page().xpBarFill->fillAmount, float(dart->currentXp) / float(dart->GetXpForNextLevel()), 1e-4);

    // A boss has no level to show: the level text is a dash form, the XP text says it is defeated,
    // and the bar fills completely.
    Panel().OnSpeciesSelected(kraken);
    EXPECT_EQ(Shown(Page().levelText), "Lvl --");
    EXPECT_EQ(Shown(Page().xpText), "Defeated!");
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Page().xpBarFill->fillAmount, 1.0f);

    // A curve that asks 0 XP is outside the content's rules; the bar must still be a number.
    dart->xpCurveMultiplier = 0.0f;
    // With 0 XP needed, the share of the bar would be a division by zero, giving NaN or infinity.
    // The page has to show an empty bar instead.
    Panel().OnSpeciesSelected(dart);
    StepSeconds(0.5);
    EXPECT_FALSE(std::isnan(Page().xpBarFill->fillAmount));
    EXPECT_FLOAT_EQ(Page().xpBarFill->fillAmount, 0.0f);
}

TEST_F(FishLogScreenTest, SelectingPlaysTheEntranceARefreshDoesNot) {
    Catch("Silver Dart", FishRarity::Common);
    Fish* dart = Log().FindSpecies("Silver Dart");
    // Sounds are compared with a count taken just before, as earlier actions may have played the
    // same one.
    std::size_t pops = Played("Tooltip_Pop");
    Panel().OnSpeciesSelected(dart);
    EXPECT_EQ(Played("Tooltip_Pop"), pops + 1);
    Step();
    // After one step the scale must already have left 1. The half second that follows lets it
    // return, so a punch seen later could come from nothing but the refresh.
    EXPECT_NE(Page().mainArtwork->gameObject()->LocalScale().x, 1.0f) << "the artwork punches";
    StepSeconds(0.5);
    // A refresh redraws the same species and must neither play the sound again nor restart the
    // punch. Otherwise every change in the log would replay the entrance.
    Panel().RefreshUI();
    Step();
    EXPECT_EQ(Played("Tooltip_Pop"), pops + 1);
    EXPECT_FLOAT_EQ(Page().mainArtwork->gameObject()->LocalScale().x, 1.0f);
}

// The rare-chance skills move the chances on the page; the tree tells the fish log.
TEST_F(FishLogScreenTest, ARareChanceSkillRefreshesThePage) {
    Catch("Silver Dart", FishRarity::Common);
    Panel().OnSpeciesSelected(Log().FindSpecies("Silver Dart"));
    // Joins the text of all rarity rows into one string, so a change in any of them shows. The
    // rows are fetched anew at each call, because a refresh may replace them.
    auto chances = [&] {
        std::string all;
        for (RarityInfoUI* row : RarityRows()) all += row->rarityText + "|";
        return all;
    };
    std::string before = chances();
    // The prerequisite level, the update of the tree and the money are all in place before the
    // unlock is tried, since the attempt itself must succeed for the refresh to follow.
    SetLevel("fish_finder", SkillRecord("rare_bait").requiredPrerequisiteLevel);
    Tree().UpdateTreeVisuals();
    SetMoney(1e12);
    ASSERT_TRUE(Tree().AttemptUnlockSkill(Node("rare_bait")));
    EXPECT_TRUE(log.Contains("[SkillTreePanel] Fish Log UI refreshed successfully"));
    // The species is not selected again in between, so the new text can come from nothing but the
    // skill tree's refresh.
    EXPECT_NE(chances(), before) << "the chances moved toward the rarer tiers";
}

TEST_F(FishLogScreenTest, ASkillTreeResetRefreshesThePage) {
    Catch("Silver Dart", FishRarity::Common);
    Panel().OnSpeciesSelected(Log().FindSpecies("Silver Dart"));
    SetLevel("fish_finder", SkillRecord("rare_bait").requiredPrerequisiteLevel);
    SetLevel("rare_bait", 3);
    // Brings the boosted chances onto the page before they are recorded for the comparison.
    Panel().RefreshUI();
    std::string boosted = RarityRows().front()->rarityText;
    // Clears what the refresh above may have written, so the message looked for below has to come
    // from the reset.
    log.Clear();
    Skills().ResetSkillTree();
    EXPECT_TRUE(log.Contains("[FishLogPanel] Detail view refreshed"));
    EXPECT_NE(RarityRows().front()->rarityText, boosted) << "the chances lost the bonus";
}

TEST_F(FishLogScreenTest, OpeningTheTabScrollsToTheTop) {
    engine::ScrollView* scroll = Panel().speciesListScrollRect.Get();
    ASSERT_NE(scroll, nullptr);
    Hub().OnFishLogButtonClicked();
    // Two steps let the opened tab settle before the list is moved, or its own scroll to the top
    // could undo the move.
    Step(2);
    // Position 0 is the bottom of the list and 1 is the top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step();
    // A precondition for the last check: if the list had stayed near the top, ending at 1 would
    // prove nothing.
    ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.5f) << "the list is long enough to scroll";
    // Leaves for another tab and comes back, so the fish log is opened again and not merely
    // clicked while it is showing.
    Hub().OnZonesButtonClicked();
    Hub().OnFishLogButtonClicked();
    Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

// The pointer lifts a row that is not selected and leaves the selected one as it is.
TEST_F(FishLogScreenTest, HoverLiftsOnlyRowsThatAreNotSelected) {
    std::vector<FishLogSpeciesEntry*> rows = Rows();
    FishLogSpeciesEntry* selected = rows[0];
    FishLogSpeciesEntry* other = rows[1];
    ASSERT_EQ(Panel().selectedFish, selected->Species());
    // Lets the animation of the first selection end, so the scales below come from the pointer
    // alone.
    StepSeconds(0.3);
    engine::PointerEventData e;
    struct Case {
        FishLogSpeciesEntry* row;
        float hoverScale, hoverGlow;
    };
    // An unselected row grows to 1.05 with half glow, and returns to 1 when the pointer leaves.
    // The selected row already stands at 1.1 with full glow and must keep that scale through both
    // events.
    for (const Case& c : std::vector<Case>{{other, 1.05f, 0.5f}, {selected, 1.1f, 1.0f}}) {
        c.row->OnPointerEnter(e);
        StepSeconds(0.3);
        EXPECT_NEAR(c.row->gameObject()->LocalScale().x, c.hoverScale, 1e-3);
        EXPECT_NEAR(c.row->glowImage->color.a, c.hoverGlow, 1e-3);
        c.row->OnPointerExit(e);
        StepSeconds(0.3);
        EXPECT_NEAR(c.row->gameObject()->LocalScale().x, c.row == selected ? 1.1f : 1.0f, 1e-3);
    }
}

// A drag that starts on a row moves the list and glides on after release; the row is not selected.
TEST_F(FishLogScreenTest, ADragOverTheRowsScrollsTheList) {
    Hub().OnFishLogButtonClicked();
    Step(2);
    engine::ScrollView* scroll = Panel().speciesListScrollRect.Get();
    Fish* selected = Panel().selectedFish;
    // The fifth row, which is not the selected one, so a drag mistaken for a click would change
    // the selection.
    FishLogSpeciesEntry* row = Rows()[4];
    engine::Vec2 from = engine::RectTransform::Of(row->gameObject())->ScreenRect().Center();
    auto& input = E().Input().Injector();
    input.Hold(from);
    // Six moves of 40 pixels, with a step after each, so the list sees a steady motion over
    // several frames. A single jump of 240 pixels would not give the glide after release the same
    // speed to start from.
    for (int i = 1; i <= 6; ++i) {
        input.MovePointer(from + engine::Vec2{0, -40.0f * static_cast<float>(i)});
        Step();
    }
    input.Release();
    Step();
    // Read after the frame that handles the release. Any further fall is then movement without the
    // pointer.
    float released = scroll->VerticalNormalizedPosition();
    EXPECT_LT(released, 1.0f) << "the list moved with the pointer";
    Step(5);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), released) << "and glides on";
    EXPECT_EQ(Panel().selectedFish, selected) << "a drag is not a click";
}

// ------------------------------------------------------------------ rarity filter

class RarityFilterTest : public FishLogScreenTest {
protected:
    // Searches on each call, so a panel from before a LoadScene is not used again.
    RarityFilterPanel* Filter() { return engine::World::Instance().FindObjectOfType<RarityFilterPanel>(true); }
    engine::GameObject* Strip() { return Filter()->gateRoot.Get(); }
    // The flag is set before the load, because the panel decides while the scene is being built
    // whether to show its strip.
    void Unlock() {
        engine::Prefs::SetInt("KrakenCaught", 1);
        LoadScene("MenuScene");
    }
    RarityToggleUI* ToggleFor(FishRarity r) {
        for (const auto& ref : Filter()->Toggles())
            if (ref->Rarity() == r) return ref.Get();
        ADD_FAILURE() << "no toggle for " << FishRarityName(r);
        return nullptr;
    }
    // Goes through the toggle rather than the model, so the panel's handler runs with its sound,
    // its change to the stats and its refusal of the last rarity.
    void Click(FishRarity r) {
        engine::Toggle* t = ToggleFor(r)->toggle.Get();
        t->SetIsOn(!t->IsOn());  // what a click does
    }
};

TEST_F(RarityFilterTest, HiddenUntilTheKrakenIsCaughtAndOlderSavesCarryOver) {
    ASSERT_NE(Filter(), nullptr);
    EXPECT_FALSE(Strip()->ActiveSelf());
    // While the gate is closed the toggles are not even made, so nothing may rely on them before
    // the Kraken is caught.
    EXPECT_FALSE(Filter()->Built());
    // A save from before the flag: only the log's count of Legendary Krakens.
    engine::Prefs::SetInt("FishLog_Kraken_Legendary", 1);
    EXPECT_FALSE(engine::Prefs::HasKey("KrakenCaught"));
    // Loading finds the old count, opens the strip and writes the flag that was absent a moment
    // ago. A save converted in this way starts with all five rarities switched on.
    LoadScene("MenuScene");
    EXPECT_TRUE(Strip()->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("KrakenCaught", 0), 1);
    ASSERT_EQ(Filter()->Toggles().size(), 5u);
    for (const auto& ref : Filter()->Toggles()) EXPECT_TRUE(ref->toggle->IsOn());
}

TEST_F(RarityFilterTest, TheLastEnabledRarityCannotBeSwitchedOff) {
    Unlock();
    using R = FishRarity;
    // Switches off four of the five, one at a time, which leaves Legendary as the last. Each
    // accepted click changes the model and the toggle together and plays exactly one pop.
    for (R r : {R::Common, R::Uncommon, R::Rare, R::Epic}) {
        std::size_t pops = Played("Tooltip_Pop");
        Click(r);
        EXPECT_FALSE(Stats().IsRarityEnabled(r));
        EXPECT_FALSE(ToggleFor(r)->toggle->IsOn());
        EXPECT_EQ(Played("Tooltip_Pop"), pops + 1);
    }
    std::size_t errors = Played("Error");
    Click(R::Legendary);
    EXPECT_TRUE(Stats().IsRarityEnabled(R::Legendary));
    EXPECT_TRUE(ToggleFor(R::Legendary)->toggle->IsOn()) << "the refused toggle snaps back on";
    // Exactly one error sound: putting the toggle back on must not count as another click.
    EXPECT_EQ(Played("Error"), errors + 1);
    // The background fades to its new colour, so it is compared once the fade is over.
    StepSeconds(0.5);
    EXPECT_EQ(ToggleFor(R::Legendary)->BgImage->color, ToggleFor(R::Legendary)->FullColor());
    EXPECT_EQ(ToggleFor(R::Common)->BgImage->color, ToggleFor(R::Common)->DesaturatedColor());
}

TEST_F(RarityFilterTest, ARefreshFromTheModelFiresNoHandler) {
    Unlock();
    // The model changes behind the panel's back (a cloud save, another screen).
    ASSERT_TRUE(Stats().SetRarityEnabled(FishRarity::Rare, false));
    int changes = 0;
    // Subscribed after the direct change above, so that change is not counted and any call seen
    // comes from the refresh.
    engine::Subscription s = PlayerStats::OnRarityFilterChanged.Add([&] { ++changes; });
    std::size_t pops = Played("Tooltip_Pop"), errors = Played("Error");
    Filter()->NotifyToggleChanged();
    EXPECT_FALSE(ToggleFor(FishRarity::Rare)->toggle->IsOn());
    // Checked without a step: a refresh sets the colour at once, where a click fades to it.
    EXPECT_EQ(ToggleFor(FishRarity::Rare)->BgImage->color, ToggleFor(FishRarity::Rare)->DesaturatedColor());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Played("Tooltip_Pop"), pops);
    EXPECT_EQ(Played("Error"), errors);
}

// Content may give fewer colours than there are rarities; the rarer tiers take the last one.
TEST_F(RarityFilterTest, ShortColourListsNeverReadPastTheirEnd) {
    // Common takes the first colour and the other four the second: the index is min(rarity, 1).
    const std::vector<engine::Color> two{{0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}};
    for (FishRarity r : kAllFishRarities) {
        engine::Color expected = two[std::min<std::size_t>(static_cast<std::size_t>(r), 1)];
        auto* toggle = engine::World::Instance().CreateObject("Toggle")->AddComponent<RarityToggleUI>();
        toggle->rarityColors = two;
        // The toggle has no panel and none of its images or labels set here, so Setup must get
        // through with those references missing. The row below is set up just as bare.
        toggle->Setup(r, nullptr);
        EXPECT_EQ(toggle->FullColor(), expected) << FishRarityName(r);
        auto* row = engine::World::Instance().CreateObject("Row")->AddComponent<RarityInfoUI>();
        row->rarityColors = two;
        Fish fish;
        fish.speciesName = "Short Colours";
        RarityData data{r, "", 1.0, 1, 1};
        fish.availableRarities.push_back(data);
        row->Setup(fish, data, false);
        EXPECT_EQ(row->bgColor, expected) << FishRarityName(r);
    }
}

TEST(RarityToggleColourTest, DisabledColoursMoveTowardTheirGrey) {
    struct Case {
        engine::Color in;
        float amount;
        engine::Color out;
    };
    // Each channel moves toward one grey value by the given amount, and alpha keeps its value.
    // Pure red has the grey 0.299, so at 0.5 red falls to 1 - 0.5 * 0.701 = 0.6495 and the others
    // rise to 0.1495. Amounts are held between 0 and 1: 3 acts as 1, and -1 leaves the colour as
    // it was.
    const std::vector<Case> cases{
        {{1, 0, 0, 1}, 1.0f, {0.299f, 0.299f, 0.299f, 1}},
        {{1, 0, 0, 0.5f}, 0.5f, {0.6495f, 0.1495f, 0.1495f, 0.5f}},
        {{0, 0, 1, 1}, 3.0f, {0.114f, 0.114f, 0.114f, 1}},  // the amount is clamped
        {{0, 1, 0, 1}, -1.0f, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        engine::Color got = RarityToggleUI::Desaturate(c.in, c.amount);
        EXPECT_NEAR(got.r, c.out.r, 1e-5);
        EXPECT_NEAR(got.g, c.out.g, 1e-5);
        EXPECT_NEAR(got.b, c.out.b, 1e-5);
        EXPECT_FLOAT_EQ(got.a, c.out.a);
    }
}

// ------------------------------------------------------------------ played save

// A played save: a dozen species, one of them new, and for the filter the
// Kraken. Lays the tab out at both screen sizes; with BRINDLECOVE_SHOT_DIR set
// it also writes what it shows to that folder.
class FishLogPlayedSave : public SceneFixture {
protected:
    // The state Show leaves the tab in. List keeps the selection made on opening, Unknown selects
    // a species never caught and scrolls to the bottom, and Filter catches the Kraken and switches
    // Common off.
    enum class Shot { List, Unknown, Filter };
    static engine::Rect RectOf(engine::GameObject* go) { return engine::RectTransform::Of(go)->ScreenRect(); }
    // The comparisons are strict, so parts that only touch do not overlap: one spanning 0 to 10
    // and another starting at 10 are apart.
    static bool Overlap(engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Allows half a pixel on each side, so rounding in the layout does not fail a part that sits
    // exactly on the edge.
    static bool Inside(engine::Rect inner, engine::Rect outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
               inner.y + inner.h <= outer.y + outer.h + 0.5f;
    }

    void Show(int w, int h, Shot shot) {
        // The screen size comes in through the renderer, so it has to be installed before Boot and
        // before any scene is laid out.
        renderer_ = std::make_unique<engine::SoftwareRenderer>(engine::TextureSize{w, h});
        engine::Renderer::Install(renderer_.get());
        // Each size starts from a new save.
        Shutdown();
        // The folder is emptied after Shutdown, so anything written on the way out is removed too
        // and cannot leak into the next save.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Boot();
        brindlecove::EnsurePersistentInterface();
        MarkHubTutorialsSeen();
        LoadScene("MenuScene");
        FishLogManager* log = FishLogManager::Instance();
        using R = FishRarity;
        // Thirteen entries for twelve species, as Pebble Minnow appears with two rarities. Each is
        // caught three times, so the pages show counts above one.
        const std::vector<std::pair<const char*, R>> catches{
            {"Pebble Minnow", R::Common},    {"Pebble Minnow", R::Epic},    {"Lilypad Perch", R::Uncommon},
            {"Button Carp", R::Rare},        {"Dozy Bream", R::Common},     {"Sunny Gudgeon", R::Common},
            {"Mossback Trout", R::Uncommon}, {"Fernfin Roach", R::Common},  {"Acorn Sunfish", R::Rare},
            {"Bramble Pike", R::Epic},       {"Silt Catfish", R::Common},   {"Bog Loach", R::Uncommon},
            {"Gloomgill Eel", R::Legendary}};
        for (auto [name, rarity] : catches)
            for (int i = 0; i < 3; ++i) Catch(name, rarity);
        // The filter is opened as in play, by a logged catch and not by setting the flag. The
        // scene load further down then shows the strip.
        if (shot == Shot::Filter) Catch("Kraken", R::Legendary);
        // Runs after all the catches, because a first catch marks its species as new. Button Carp
        // is left out and keeps the one badge.
        for (Fish* f : log->allFish)
            if (f->speciesName != "Button Carp") log->MarkFishAsSeen(f->speciesName, false);
        GameManager::Instance()->IncrementDayAndSave();
        GameManager::Instance()->IncrementDayAndSave();
        // The hub loaded above was built before this history existed. Loading it again makes it
        // start from the played save, as a returning player would see it.
        LoadScene("MenuScene");
        // The curtain's first reveal matters only to a picture.
        StepSeconds(std::getenv("BRINDLECOVE_SHOT_DIR") ? 1.5 : 0.1);
        MenuUIManager::Instance()->OnFishLogButtonClicked();
        StepSeconds(0.5);
        // Fetched after the second load, which replaced the panel of the first.
        FishLogPanel* panel = MenuUIManager::Instance()->fishLogPanelScript.Get();
        if (shot == Shot::Unknown) {
            // Silver Dart is not among the catches, so its page is masked. Uncaught species stand
            // last, so the bottom of the list shows the unknown rows.
            panel->OnSpeciesSelected(log->FindSpecies("Silver Dart"));
            panel->speciesListScrollRect->SetVerticalNormalizedPosition(0.0f);
            StepSeconds(0.5);
        }
        if (shot == Shot::Filter) {
            panel->OnSpeciesSelected(log->FindSpecies("Bramble Pike"));  // five rarities and two habitats
            for (const auto& ref : engine::World::Instance().FindObjectOfType<RarityFilterPanel>(true)->Toggles())
                if (ref->Rarity() == R::Common) ref->toggle->SetIsOn(false);
            // Time for the page's entrance and the toggle's fade to end before anything is
            // measured.
            StepSeconds(0.5);
        }
    }
    void Save(const std::string& name, int w, int h) {
        const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR");
        // Without the folder this does nothing, so an ordinary run checks the layout and writes no
        // files.
        if (!dir) return;
        StepSeconds(1.5);  // the typing and the fades finish
        engine::RenderSystem::Instance().RenderFrame(false);
        // The size is part of the name, so the two sizes do not overwrite each other, as in
        // "fishlog_list_1280x720.png".
        EXPECT_TRUE(renderer_->SaveScreenshot(std::string(dir) + "/" + name + "_" + std::to_string(w) + "x" +
                                              std::to_string(h) + ".png"));
    }
    // The app shuts down while its renderer is still installed, and the engine's pointer is
    // cleared after that. The renderer itself is freed later, with the fixture, so the engine
    // never keeps a pointer to a dead one.
    void TearDown() override {
        Shutdown();
        engine::Renderer::Install(nullptr);
        SceneFixture::TearDown();
    }

    // Owned here, while the engine is handed a plain pointer, so it has to live as long as it is
    // installed.
    std::unique_ptr<engine::SoftwareRenderer> renderer_;
};

TEST_F(FishLogPlayedSave, ThePartsOfTheTabStayApartAtEitherSize) {
    // The filter's save shows every part at once; the pictures want the other states too.
    std::vector<std::pair<Shot, const char*>> shots{{Shot::Filter, "fishlog_filter"}};
    // An ordinary run lays out one state at two sizes. With the folder set it is three states at
    // two sizes, six saves built from nothing, which takes much longer.
    if (std::getenv("BRINDLECOVE_SHOT_DIR")) {
        shots.emplace_back(Shot::List, "fishlog_list");
        shots.emplace_back(Shot::Unknown, "fishlog_unknown");
    }
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        for (auto [shot, name] : shots) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            Show(w, h, shot);
            // Looked up on each pass, since Show restarts the app and earlier pointers are dead.
            FishLogPanel* panel = MenuUIManager::Instance()->fishLogPanelScript.Get();
            ASSERT_NE(panel, nullptr);
            engine::GameObject* board = panel->gameObject();
            engine::GameObject* list = panel->speciesListScrollRect->gameObject();
            engine::GameObject* page = panel->detailView->gameObject();
            // The pause button lies outside the parts compared with each other, yet it shares the
            // screen with them, so each part is tested against it separately.
            engine::GameObject* pause = engine::World::Instance().Find("PauseButton");
            ASSERT_NE(pause, nullptr);
            std::vector<engine::GameObject*> parts{list, page};
            RarityFilterPanel* filter = engine::World::Instance().FindObjectOfType<RarityFilterPanel>(true);
            // The strip joins the comparison just for the save that opened it. In the other states
            // it is hidden, and its rectangle would say nothing about what the player sees.
            if (shot == Shot::Filter) {
                ASSERT_TRUE(filter->gateRoot->ActiveInHierarchy());
                parts.push_back(filter->gateRoot.Get());
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(Inside(RectOf(parts[i]), RectOf(board))) << parts[i]->Name();
                EXPECT_FALSE(Overlap(RectOf(parts[i]), RectOf(pause))) << parts[i]->Name();
                // Starting at i + 1 takes each pair once and never compares a part with itself;
                // three parts make three pairs.
                for (std::size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(Overlap(RectOf(parts[i]), RectOf(parts[j]))) << parts[i]->Name() << " / " << parts[j]->Name();
            }
            // The page's rows stay on the page.
            for (engine::GameObject* rows : {panel->detailView->rarityListParent.Get(), panel->detailView->preferenceListParent.Get()}) {
                for (const auto& child : rows->Children()) {
                    // Selecting a species rebuilds these rows, and a destroyed one may still be
                    // listed among the children, so it is skipped and not measured.
                    if (!child->IsAlive()) continue;
                    EXPECT_TRUE(Inside(RectOf(child.get()), RectOf(page))) << child->Name();
                }
            }
            // The toggles are made at run time from the rarities, so the strip's own position does
            // not show that they all fit in it.
            if (shot == Shot::Filter) {
                for (const auto& ref : filter->Toggles())
                    EXPECT_TRUE(Inside(RectOf(ref->gameObject()), RectOf(filter->gateRoot.Get())));
            }
            // Comes last, because it steps time further for the picture, while the checks above
            // measure the state Show left.
            Save(name, w, h);
        }
    }
}

}  // namespace
