/*
 * Pins the exact tooltip text for skill bonuses, colour tags and rounding included. The kind and
 * step come from a throwaway Skill that Line builds, while the current value comes from the game
 * state, which the tests change through SetLevel and the zone data. The two are independent, so a
 * test can own one skill and ask for the line of another. Table tests set their levels back to 0
 * after use, because leftover levels would shift the current values that follow.
 */
#include "ui/SkillStatText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/HubFixture.h"

namespace {

using T = SkillBonusType;

// The tooltip's own default colours: green new values, grey current ones.
constexpr engine::Color kValue{0.0f, 1.0f, 0.0f, 1.0f};
// Appears in the expected strings as 808080: 0.5 x 255 is 127.5, which rounds to 128, or 80 in
// hexadecimal.
constexpr engine::Color kBase{0.5f, 0.5f, 0.5f, 1.0f};

class SkillStatTextTest : public HubFixture {
protected:
    // Only the kind and the step are filled in; the rest of the Skill keeps its defaults. Whether
    // the skill is maxed is passed in by the caller and not worked out from owned levels.
    std::string Line(T type, float bonus, bool maxed = false) {
        Skill skill;
        skill.bonusType = type;
        skill.bonusValue = bonus;
        return SkillStatText::GetFormattedStats(skill, maxed, kValue, kBase);
    }
};

// Every kind at the content's own step, from a fresh save. The percentage kinds
// are stored as percentage points (auto-hook 3 means 3%) and print unscaled;
// head start and pulse speed are stored as fractions and print a hundredfold.
// A multiplier's bracket shows the factor one level brings (x1.10), and a
// crit chance step of 2.5 prints as 3 in whole percent.
TEST_F(SkillStatTextTest, OneLinePerKindFromAFreshSave) {
    struct Case {
        T type;
        float bonus;
        const char* line;
    };
    // Some rows need a second look. The click strength multiplier turns 1 x 1.25 into 2, because
    // strength is rounded up, and so shows a gain of 1. The income multiplier has no zone income
    // to scale and stays at 0. The bobber kind changes two stats and gives two lines joined by a
    // line break. The zone synergies show no arrow but their step per zone level, with the factor
    // before and after in brackets.
    const std::vector<Case> cases{
        {T::add_click_power, 1.0f, "Click Power: <color=#808080>1</color> -> <color=#00FF00>2</color> (+1)"},
        {T::mult_click_power, 1.1f, "Click Power Multiplier: <color=#808080>x1.00</color> -> <color=#00FF00>x1.10</color> (x1.10)"},
        {T::add_reaction_time, 0.05f, "Reaction Time: <color=#808080>0.70s</color> -> <color=#00FF00>0.75s</color> (+0.05s)"},
        {T::add_auto_hook_chance, 3.0f, "Auto-Hook Chance: <color=#808080>0%</color> -> <color=#00FF00>3%</color> (+3%)"},
        {T::mult_clicks_required, 0.95f, "Clicks Required: <color=#808080>-0%</color> -> <color=#00FF00>-5%</color> (-5%)"},
        {T::add_rare_fish_chance, 0.5f, "Rare Fish Chance: <color=#808080>0.00%</color> -> <color=#00FF00>0.50%</color> (+0.50%)"},
        {T::mult_rare_fish_chance, 1.1f, "Rare Fish Multiplier: <color=#808080>x1.000</color> -> <color=#00FF00>x1.100</color> (x1.100)"},
        {T::mult_fish_value, 1.05f, "Fish Value: <color=#808080>x1.00</color> -> <color=#00FF00>x1.05</color> (x1.05)"},
        {T::enable_frenzy_mode, 1.0f, "Frenzy Mode: <color=#808080>Disabled</color> -> <color=#00FF00>Enabled</color>"},
        {T::add_crit_click_chance, 2.5f, "Critical Click Chance: <color=#808080>0%</color> -> <color=#00FF00>3%</color> (+3%)"},
        {T::add_crit_click_mult, 0.25f, "Critical Click Power: x<color=#808080>2.00</color> -> <color=#00FF00>2.25</color> (+0.25)"},
        {T::add_passive_clicks, 1.0f, "Auto Clicks: <color=#808080>0.00</color> -> <color=#00FF00>1.00</color> (+1.00)"},
        {T::add_passive_click_strength, 1.0f, "Auto Click Strength: <color=#808080>1</color> -> <color=#00FF00>2</color> (+1)"},
        {T::add_passive_click_speed, 0.15f, "Auto Click Speed: <color=#808080>1.00/s</color> -> <color=#00FF00>1.15/s</color> (+0.15/s)"},
        {T::mult_passive_click_strength, 1.25f, "Auto Click Strength Multiplier: <color=#808080>1</color> -> <color=#00FF00>2</color> (+1)"},
        {T::mult_pond_unlock_cost, 0.95f, "Zone Unlock Cost: <color=#808080>-0%</color> -> <color=#00FF00>-5%</color> (-5%)"},
        {T::mult_skill_cost, 0.95f, "Skill Cost: <color=#808080>-0%</color> -> <color=#00FF00>-5%</color> (-5%)"},
        {T::add_fish_catch_experience, 1.0f, "Catch XP: <color=#808080>0.00 XP</color> -> <color=#00FF00>1.00 XP</color> (+1.00 XP)"},
        {T::mult_fish_catch_experience, 1.1f, "Catch XP Multiplier: <color=#808080>x1.00</color> -> <color=#00FF00>x1.10</color> (x1.10)"},
        {T::add_pond_experience, 5.0f, "Zone XP: <color=#808080>0.00 XP</color> -> <color=#00FF00>5.00 XP</color> (+5.00 XP)"},
        {T::mult_pond_experience, 1.1f, "Zone XP Multiplier: <color=#808080>x1.00</color> -> <color=#00FF00>x1.10</color> (x1.10)"},
        {T::mult_experience_gain, 1.1f, "All XP Multiplier: <color=#808080>x1.00</color> -> <color=#00FF00>x1.10</color> (x1.10)"},
        {T::add_faster_catching, 0.2f, "Faster Bites: <color=#808080>0.00s</color> -> <color=#00FF00>0.20s</color> (+0.20s)"},
        {T::add_perfect_catch_time, 0.03f, "Perfect Window: <color=#808080>0.00s</color> -> <color=#00FF00>0.03s</color> (+0.03s)"},
        {T::add_perfect_start_progress, 0.05f, "Perfect Head Start: <color=#808080>10.0%</color> -> <color=#00FF00>15.0%</color> (+5.0%)"},
        {T::add_sponsorship_bonus, 2.0f, "Sponsorship Share: <color=#808080>0%</color> -> <color=#00FF00>2%</color> (+2%)"},
        {T::mult_sponsorship_bonus, 1.1f, "Sponsorship Multiplier: <color=#808080>x1.00</color> -> <color=#00FF00>x1.10</color> (x1.10)"},
        {T::add_double_catch_chance, 2.0f, "Double Catch Chance: <color=#808080>0.0%</color> -> <color=#00FF00>2.0%</color> (+2.0%)"},
        {T::mult_all_costs, 0.96f, "All Costs: <color=#808080>-0%</color> -> <color=#00FF00>-4%</color> (-4%)"},
        {T::add_passive_income, 0.05f, "Passive Income: <color=#808080>0 G/s</color> -> <color=#00FF00>0.05 G/s</color> (+0.05 G/s)"},
        {T::mult_passive_income, 1.15f, "Passive Income Multiplier: <color=#808080>0 G/s</color> -> <color=#00FF00>0 G/s</color> (+0 G/s)"},
        {T::add_triple_catch_chance, 1.0f, "Triple Catch Chance: <color=#808080>0%</color> -> <color=#00FF00>1%</color> (+1%)"},
        {T::add_clicking_time, 0.4f, "Reel Time: <color=#808080>3.00s</color> -> <color=#00FF00>3.40s</color> (+0.40s)"},
        {T::add_hold_click_rate, 1.0f, "Hold Click Rate: <color=#808080>6.00/s</color> -> <color=#00FF00>7.00/s</color> (+1.00/s)"},
        {T::add_time_per_crit, 0.05f, "Time per Critical: <color=#808080>0.00s</color> -> <color=#00FF00>0.05s</color> (+0.05s)"},
        {T::add_time_refund_on_perfect_catch, 0.25f, "Perfect Time Refund: <color=#808080>0.00s</color> -> <color=#00FF00>0.25s</color> (+0.25s)"},
        {T::mult_fish_value_based_on_zone_level, 0.02f, "Zone Value Synergy: <color=#808080>+2%</color> / zone lvl (x1.00 > x1.02)"},
        {T::mult_rare_chance_based_on_zone_level, 0.01f, "Zone Rarity Synergy: <color=#808080>+1%</color> / zone lvl (x1.00 > x1.01)"},
        {T::enable_tracker_tier2, 1.0f, "Fish Tracker: <color=#808080>Discovery (Presence)</color> -> <color=#00FF00>Advanced (Habitats)</color>"},
        {T::enable_tracker_tier3, 1.0f, "Fish Tracker: <color=#808080>Discovery (Presence)</color> -> <color=#00FF00>Expert (Hotspots)</color>"},
        {T::add_tracker_pulse_speed, 0.1f, "Tracker Pulse Speed: <color=#808080>0%</color> -> <color=#00FF00>10%</color> (+10%)"},
        {T::add_fish_tracker_tier, 1.0f, "Fish Tracker: <color=#808080>Discovery (Presence)</color> -> <color=#00FF00>Advanced (Habitats)</color>"},
        {T::add_bobber_synergy, 1.0f, "Auto-Hook Chance: <color=#808080>0.0%</color> -> <color=#00FF00>1.0%</color> (+1.0%)\nDouble Catch Chance: <color=#808080>0.0%</color> -> <color=#00FF00>1.0%</color> (+1.0%)"},
        {T::add_catch_time, 0.5f, "Catch Time: <color=#808080>3.00s</color> -> <color=#00FF00>3.50s</color> (+0.50s)"},
        {T::enable_hold_to_reel, 1.0f, "Hold to Reel: <color=#808080>Disabled</color> -> <color=#00FF00>Enabled</color>"}
    };
    // A new bonus kind needs its own row here and a higher count; the count also catches a row
    // lost in editing.
    ASSERT_EQ(cases.size(), 45u);  // every kind but None and init_skill
    // A mismatch does not stop the loop, and the kind's name is added to the message, so one run
    // reports every line that differs.
    for (const Case& c : cases) EXPECT_EQ(Line(c.type, c.bonus), c.line) << SkillBonusTypeName(c.type);
    // These two kinds have no stat to show and give an empty string, not a line with an empty
    // value.
    EXPECT_EQ(Line(T::None, 1.0f), "");
    EXPECT_EQ(Line(T::init_skill, 0.0f), "");
}

// Current values come from the stats as they are stored after purchases, and
// the next value is what the stats will hold after one more level.
TEST_F(SkillStatTextTest, OwnedLevelsShowTheStoredStat) {
    // The owned skill and its level shape the current value, while type and bonus describe the
    // skill whose line is printed. That is how a tier 3 line can be asked for with only the tier 2
    // skill owned.
    struct Case {
        const char* owned;
        int level;
        T type;
        float bonus;
        bool maxed;
        const char* line;
    };
    // Levels add up and do not compound. Three levels of 1.05 give 1 + 3 x 0.05 = 1.15, where 1.05
    // cubed would print as x1.16. Head start begins at 10%, so two levels of 5 points read 20%.
    // Reaction time reaches 0.70 + 6 x 0.05 = 1.00 s, and as that row is maxed it has no next
    // value.
    const std::vector<Case> cases{
        {"steady_hands", 2, T::add_auto_hook_chance, 3.0f, false,
         "Auto-Hook Chance: <color=#808080>6%</color> -> <color=#00FF00>9%</color> (+3%)"},
        // Whole percentage points only: 2.5 x 3 counts as 7, 2.5 x 4 as 10.
        {"lucky_strike", 3, T::add_crit_click_chance, 2.5f, false,
         "Critical Click Chance: <color=#808080>7%</color> -> <color=#00FF00>10%</color> (+3%)"},
        {"head_start", 2, T::add_perfect_start_progress, 0.05f, false,
         "Perfect Head Start: <color=#808080>20.0%</color> -> <color=#00FF00>25.0%</color> (+5.0%)"},
        {"light_line", 2, T::mult_clicks_required, 0.95f, false,
         "Clicks Required: <color=#808080>-10%</color> -> <color=#00FF00>-15%</color> (-5%)"},
        {"market_smarts", 3, T::mult_fish_value, 1.05f, false,
         "Fish Value: <color=#808080>x1.15</color> -> <color=#00FF00>x1.20</color> (x1.05)"},
        {"keen_eyes", 6, T::add_reaction_time, 0.05f, true, "Reaction Time: <color=#00FF00>1.00s</color> (Max)"},
        // A switch already on reads Enabled with the max label, maxed or not.
        {"hold_to_reel", 1, T::enable_hold_to_reel, 1.0f, false, "Hold to Reel: <color=#00FF00>Enabled</color> (Max)"},
        {"fish_finder", 1, T::enable_tracker_tier2, 1.0f, false,
         "Fish Tracker: <color=#00FF00>Advanced (Habitats)</color> (Max)"},
        {"fish_finder", 1, T::enable_tracker_tier3, 1.0f, false,
         "Fish Tracker: <color=#808080>Advanced (Habitats)</color> -> <color=#00FF00>Expert (Hotspots)</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        SetLevel(c.owned, c.level);
        EXPECT_EQ(Line(c.type, c.bonus, c.maxed), c.line);
        // Back to none owned, so the next row is again measured against a single skill.
        SetLevel(c.owned, 0);
    }
}

// The next value follows each kind's own rule from the stat as it is now, not
// a recomputation of the stat: click power adds the bonus unscaled by its
// multiplier, click strength adds or scales the current whole strength, and a
// discount subtracts its step from the combined factor.
TEST_F(SkillStatTextTest, NextValuesFollowTheKindsRuleFromTheCurrentStat) {
    // A case can own several skills at once, since the rules under test show only when two bonuses
    // meet in one stat.
    struct Owned {
        const char* id;
        int level;
    };
    struct Case {
        const char* name;
        std::vector<Owned> owned;
        T type;
        float bonus;
        const char* line;
    };
    // The numbers are chosen so that recomputing the stat would print something else. Five levels
    // each give (1 + 5) x 1.5 = 9, and a sixth level of the add skill would really make 7 x 1.5 =
    // 10.5, yet the line must read 10. Five levels of the guild discount take off 5 x 4 = 20%,
    // leaving 0.80; subtracting 0.05 reads -25%, where multiplying by 0.95 would leave 0.76 and
    // read -24%.
    const std::vector<Case> cases{
        // 6 x 1.5 = 9 now; one more level reads 9 + 1.
        {"click power beside its multiplier", {{"sturdy_reel", 5}, {"braided_grip", 5}}, T::add_click_power, 1.0f,
         "Click Power: <color=#808080>9</color> -> <color=#00FF00>10</color> (+1)"},
        {"click multiplier owned", {{"braided_grip", 2}}, T::mult_click_power, 1.1f,
         "Click Power Multiplier: <color=#808080>x1.20</color> -> <color=#00FF00>x1.30</color> (x1.10)"},
        // Strength ceil(1.75 x 1) = 2, plus one.
        {"click strength beside its multiplier", {{"power_winder", 3}}, T::add_passive_click_strength, 1.0f,
         "Auto Click Strength: <color=#808080>2</color> -> <color=#00FF00>3</color> (+1)"},
        // Strength ceil(1.5 x 3) = 5; next ceil(5 x 1.25) = 7.
        {"click strength multiplier on owned strength", {{"spring_loaded", 2}, {"power_winder", 2}},
         T::mult_passive_click_strength, 1.25f,
         "Auto Click Strength Multiplier: <color=#808080>5</color> -> <color=#00FF00>7</color> (+2)"},
        {"skill discount under all costs", {{"guild_discount", 5}}, T::mult_skill_cost, 0.95f,
         "Skill Cost: <color=#808080>-20%</color> -> <color=#00FF00>-25%</color> (-5%)"},
        {"zone discount under all costs", {{"guild_discount", 5}}, T::mult_pond_unlock_cost, 0.95f,
         "Zone Unlock Cost: <color=#808080>-20%</color> -> <color=#00FF00>-25%</color> (-5%)"},
        {"clicks required owned", {{"light_line", 3}}, T::mult_clicks_required, 0.95f,
         "Clicks Required: <color=#808080>-15%</color> -> <color=#00FF00>-20%</color> (-5%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All levels of the case are set before the line is built, because the current value
        // combines them.
        for (const Owned& o : c.owned) SetLevel(o.id, o.level);
        EXPECT_EQ(Line(c.type, c.bonus), c.line);
        for (const Owned& o : c.owned) SetLevel(o.id, 0);
    }
}

// Steps that are not whole numbers print as they are: the whole-number stat
// rounds only when it is stored.
TEST_F(SkillStatTextTest, FractionalStepsOfWholeNumberStats) {
    // The step keeps its two decimals, although the stat it feeds holds whole numbers.
    EXPECT_EQ(Line(T::add_passive_clicks, 0.5f),
              "Auto Clicks: <color=#808080>0.00</color> -> <color=#00FF00>0.50</color> (+0.50)");
    // 1.5 prints as 2, and the earlier table has 2.5 printing as 3, so halves go up here and not
    // to the nearest even number.
    EXPECT_EQ(Line(T::add_crit_click_chance, 1.5f),
              "Critical Click Chance: <color=#808080>0%</color> -> <color=#00FF00>2%</color> (+2%)");
}

// Passive income: the add kind adds its step to the additive part, the
// multiply kind scales the zones' sum. Amounts below one gold per second keep
// two decimals (a departure from the one-decimal money text, which would show
// a 0.05 G/s step as 0.1 and a 0.006 G/s gain as 0.0).
TEST_F(SkillStatTextTest, PassiveIncomeLines) {
    ZoneData* streams = Zone("Rapid Streams");
    // Fatal, because the zone is written to right after.
    ASSERT_NE(streams, nullptr);
    // Changes the zone data itself and not a copy, so the new level feeds the income that the
    // lines below read.
    streams->isUnlocked = true;
    streams->currentLevel = 201;  // 200 levels of 0.1 G/s
    struct Case {
        const char* name;
        int compoundLevel;
        T type;
        float bonus;
        const char* line;
    };
    // In the add case 20 + 0.05 still prints as 20, since amounts of one or more lose their
    // decimals here, while the step is below one and keeps them. In the multiply case two levels
    // give 20 x 1.30 = 26 and a third gives 20 x 1.45 = 29, so the gain shown is 3 and not 15% of
    // 26.
    const std::vector<Case> cases{
        {"add", 0, T::add_passive_income, 0.05f,
         "Passive Income: <color=#808080>20 G/s</color> -> <color=#00FF00>20 G/s</color> (+0.05 G/s)"},
        {"multiply on owned levels", 2, T::mult_passive_income, 1.15f,
         "Passive Income Multiplier: <color=#808080>26 G/s</color> -> <color=#00FF00>29 G/s</color> (+3 G/s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each case, with 0 for the add case, so that the multiplier does not touch its 20
        // G/s.
        SetLevel("compound_interest", c.compoundLevel);
        EXPECT_EQ(Line(c.type, c.bonus), c.line);
    }
    // Level 1 earns nothing, as only levels above the first count: (1 - 1) x 0.1 = 0. With the
    // multiplier cleared as well, the next value falls below one and shows its two decimals.
    streams->currentLevel = 1;
    SetLevel("compound_interest", 0);
    EXPECT_EQ(Line(T::add_passive_income, 0.05f),
              "Passive Income: <color=#808080>0 G/s</color> -> <color=#00FF00>0.05 G/s</color> (+0.05 G/s)");
}

TEST_F(SkillStatTextTest, MaxedFormsAndSmallReductions) {
    // A maxed line gives the current stat alone, without arrow or step. Nothing is owned here, so
    // the factor reads x1.00 whatever the bonus is.
    EXPECT_EQ(Line(T::mult_fish_value, 1.05f, true), "Fish Value: <color=#00FF00>x1.00</color> (Max)");
    // The maxed flag alone is enough to read Enabled; the same kind reads Disabled on a fresh save
    // when the flag is off.
    EXPECT_EQ(Line(T::enable_frenzy_mode, 1.0f, true), "Frenzy Mode: <color=#00FF00>Enabled</color> (Max)");
    // The synergy kinds have their own maxed form, with the step per zone level first and the
    // total factor in place of the max label.
    EXPECT_EQ(Line(T::mult_fish_value_based_on_zone_level, 0.02f, true),
              "Zone Value Synergy: <color=#00FF00>+2%</color> / zone lvl (Total: <color=#00FF00>x1.00</color>)");
    // The max label goes on both lines of the two-stat kind.
    EXPECT_EQ(Line(T::add_bobber_synergy, 1.0f, true),
              "Auto-Hook Chance: <color=#00FF00>0.0%</color> (Max)\nDouble Catch Chance: <color=#00FF00>0.0%</color> (Max)");
    // A gain under one point keeps its decimal.
    EXPECT_EQ(Line(T::mult_skill_cost, 0.995f),
              "Skill Cost: <color=#808080>-0.0%</color> -> <color=#00FF00>-0.5%</color> (-0.5%)");
}

TEST_F(SkillStatTextTest, NamesUnitsAndTiersFallBack) {
    // The fallback name is made from the enumerator: the leading add or mult is dropped,
    // underscores become spaces and each word gets a capital.
    EXPECT_EQ(SkillStatText::GetStatNameFromType_Fallback(T::add_passive_click_speed), "Passive Click Speed");
    EXPECT_EQ(SkillStatText::GetStatNameFromType_Fallback(T::mult_fish_value_based_on_zone_level),
              "Fish Value Based On Zone Level");
    struct Unit {
        const char* suffix;
        const char* text;
    };
    // An unknown suffix gives an empty string, so no stray unit is printed after the number.
    for (const Unit& u : std::vector<Unit>{{"per_sec", "/s"}, {"percent", "%"}, {"gold", "G"}, {"furlongs", ""}})
        EXPECT_EQ(SkillStatText::GetLocalizedUnit(u.suffix), u.text) << u.suffix;
    const std::vector<std::string> tiers{"None", "Discovery (Presence)", "Advanced (Habitats)", "Expert (Hotspots)", "Max"};
    for (int tier = 0; tier < 5; ++tier) EXPECT_EQ(SkillStatText::GetTrackerTierName(tier), tiers[tier]) << tier;
    // A negative tier reads Max as well, just like tier 4 above, and not None.
    EXPECT_EQ(SkillStatText::GetTrackerTierName(-1), "Max");
    EXPECT_FLOAT_EQ(SkillStatText::SanitizeFloat(0.30000001f), 0.3f);
    // Gives six upper-case digits without a hash sign. The alpha of 0.2 leaves no trace, and 0.5
    // becomes 80, as in the grey used above.
    EXPECT_EQ(SkillStatText::HexRGB({1.0f, 0.5f, 0.0f, 0.2f}), "FF8000");
}

}  // namespace
