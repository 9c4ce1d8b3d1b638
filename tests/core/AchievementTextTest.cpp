/*
 * Checks the name, description and requirement label that an Achievement gives for the current
 * string table. The fixture writes a small English table into a temporary content pack and
 * restarts the game on it, so lookups meet known entries, entries that merely repeat their key,
 * and gaps. Make() then builds achievements whose stored texts are recognisable fallbacks. The
 * last test needs no fixture, since it only walks the requirement types.
 */
#include "core/Achievement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/SceneFixture.h"

namespace {

using T = AchievementRequirementType;

// A string table of our own, so each case knows which entries exist.
class AchievementTextTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        std::filesystem::create_directories(pack.Path() + "/strings/en");
        // Some values equal their own key, as in an untranslated entry. The tests expect these to
        // count as missing, so the raw key must not reach the player.
        nlohmann::json table = {
            {"#fish.golden_trout.name", "Goldie"},
            {"#fish.stale_fish.name", "#fish.stale_fish.name"},
            {"#fish.rarity.epic", "EPIC"},
            {"#ach.named.name", "Named One"},
            {"#ach.stale.name", "#ach.stale.name"},
            {"#ach.custom.desc", "A description of its own."},
            {"#ach.desc.catch.total", "Total {2} fish"},  // refers to an argument it does not get
            {"#ach.desc.catch.species.n", "Land {0} x {1}!"},
            {"#ui.achreq.critical.clicks", "Crits"},
            {"#ui.achreq.days.completed", "#ui.achreq.days.completed"},
        };
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before Restart() runs.
        std::ofstream(pack.Path() + "/strings/en/Skills.json") << table.dump();
        contentDir = pack.Path();
        Restart();
    }
    // The default ID "plain" has no entry in the table, so such an achievement shows a template or
    // a fallback text.
    static Achievement Make(T type, int value, std::string target = "", std::string id = "plain") {
        Achievement a;
        a.ID = std::move(id);
        a.achievementName = "Fallback Name";
        a.description = "Fallback description.";
        a.requirementType = type;
        a.requirementValue = value;
        a.requirementTarget = std::move(target);
        return a;
    }
    TempDir pack;
};

TEST_F(AchievementTextTest, DescriptionsFromEntriesTemplatesAndFallbacks) {
    struct Case {
        Achievement achievement;
        const char* expected;
    };
    // A target such as "Golden Trout" becomes the key part golden_trout, whose entry gives
    // "Goldie". Values 1 and 0 take the "first" wording; 5 goes through the species template with
    // {0} = 5 and {1} = Goldie. A zone target is shown as it stands, and the value 42 lies outside
    // the enum, which leaves the stored description.
    const Case cases[] = {
        {Make(T::catch_specific_fish, 1, "Golden Trout"), "Catch your first Goldie."},
        {Make(T::catch_specific_fish, 0, "Mud Carp"), "Catch your first Mud Carp."},
        {Make(T::catch_specific_fish, 5, "Golden Trout"), "Land 5 x Goldie!"},
        {Make(T::catch_specific_fish, 1, "Stale Fish"), "Catch your first Stale Fish."},
        {Make(T::catch_rarity, 3, "Epic"), "Catch 3 EPIC fish."},
        {Make(T::catch_rarity, 3, "Rare"), "Catch 3 Rare fish."},
        {Make(T::total_fish_caught, 10), "Catch 10 fish in total."},  // the broken template falls back
        {Make(T::total_money_earned, 1500000), "$1500000 total earned."},
        {Make(T::total_xp_earned, 250), "Earn 250 Total XP."},
        {Make(T::catch_all_zone_species, 1, "golden trout"), "Catch every species in golden trout."},
        {Make(T::critical_clicks, 100), "Fallback description."},
        {Make(T::days_completed, 7, "", "custom"), "A description of its own."},
        {Make(T::legendary_all_species, 1), "Catch a Legendary of every fish species."},
        {Make(T::all_skills_maxed, 1), "Buy every skill in the skill tree."},
        {Make(T::perfect_catch_streak, 5), "Land 5 perfect catches in a row."},
        {Make(T::multi_catch_streak, 3), "Get 3 multi-catches in a row."},
        {Make(T::triple_catches, 4), "Trigger 4 triple catches."},
        {Make(T::one_shot_catch, 1), "Catch a fish with a single click."},
        {Make(static_cast<T>(42), 1), "Fallback description."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.achievement.GetLocalizedDescription(), c.expected)
            << AchievementRequirementTypeName(c.achievement.requirementType);
}

TEST_F(AchievementTextTest, NamesAndRequirementLabels) {
    EXPECT_EQ(Make(T::critical_clicks, 1, "", "named").GetLocalizedName(), "Named One");
    EXPECT_EQ(Make(T::critical_clicks, 1, "", "stale").GetLocalizedName(), "Fallback Name");
    EXPECT_EQ(Make(T::critical_clicks, 1, "", "absent").GetLocalizedName(), "Fallback Name");

    // A label comes from its entry, else from a built-in text; an entry that repeats its key
    // counts as absent. A type outside the enum shows its number.
    EXPECT_EQ(Make(T::critical_clicks, 1).GetLocalizedRequirementType(), "Crits");
    EXPECT_EQ(Make(T::days_completed, 1).GetLocalizedRequirementType(), "Days Completed");
    EXPECT_EQ(Make(T::catch_all_zone_species, 1).GetLocalizedRequirementType(), "Zone Completion");
    EXPECT_EQ(Make(static_cast<T>(42), 1).GetLocalizedRequirementType(), "42");
}

TEST(AchievementRequirementTypeTest, NamesRoundTrip) {
    // Casting the counter relies on the enumerators running from 0 up to the count without gaps.
    for (int i = 0; i < kAchievementRequirementTypeCount; ++i) {
        auto type = static_cast<T>(i);
        EXPECT_EQ(ParseAchievementRequirementType(AchievementRequirementTypeName(type)), type);
        EXPECT_TRUE(Achievement::RequirementTypeFallbacks().contains(type));
    }
    // Parsing is case-sensitive, so a capitalised spelling gives no type.
    EXPECT_FALSE(ParseAchievementRequirementType("Total_Fish_Caught"));
}

}  // namespace
