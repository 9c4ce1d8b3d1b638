/*
 * Gives each measurable goal a fixed number, with a pair of functions to turn it into its content
 * name and back.
 */
#pragma once
// What an achievement measures; stored as a 32-bit integer, spelled by name in content.
#include <optional>
#include <string_view>

enum class AchievementRequirementType : int {
    total_fish_caught = 0,
    catch_specific_fish = 1,
    catch_rarity = 2,
    total_money_earned = 3,
    total_xp_earned = 4,
    perfect_catches = 5,
    critical_clicks = 6,
    passive_income_earned = 7,
    passive_fish_caught = 8,
    skills_unlocked = 9,
    energy_expended = 10,
    days_completed = 11,
    multi_catches = 12,
    catch_all_zone_species = 13,
    legendary_all_species = 14,
    all_skills_maxed = 15,
    perfect_catch_streak = 16,
    multi_catch_streak = 17,
    triple_catches = 18,
    one_shot_catch = 19,
};

// The values run from 0 to 19 without a gap, so a new one takes 20 at the end and this count
// becomes 21.
inline constexpr int kAchievementRequirementTypeCount = 20;

// "total_fish_caught"; "" outside the enumeration.
std::string_view AchievementRequirementTypeName(AchievementRequirementType type);
std::optional<AchievementRequirementType> ParseAchievementRequirementType(std::string_view name);
