#pragma once
// The stat-bonus vocabulary shared by skills and achievement rewards. The
// prefix of a value's name decides how it aggregates ("add_", "mult_",
// "enable_"); the names are also the stat text keys and the content's spelling.
#include <string_view>
#include <utility>
#include <vector>

enum class SkillBonusType : int {
    None = 0,
    add_click_power = 1,
    mult_click_power = 2,
    add_reaction_time = 3,
    add_auto_hook_chance = 4,
    mult_clicks_required = 5,
    add_rare_fish_chance = 6,
    mult_rare_fish_chance = 7,
    mult_fish_value = 8,
    enable_frenzy_mode = 9,
    add_crit_click_chance = 10,
    add_crit_click_mult = 11,
    add_passive_clicks = 12,
    add_passive_click_strength = 13,
    add_passive_click_speed = 14,
    mult_passive_click_strength = 15,
    mult_pond_unlock_cost = 16,
    mult_skill_cost = 17,
    add_fish_catch_experience = 18,
    mult_fish_catch_experience = 19,
    add_pond_experience = 20,
    mult_pond_experience = 21,
    mult_experience_gain = 22,
    add_faster_catching = 23,
    add_perfect_catch_time = 24,
    add_perfect_start_progress = 25,
    add_sponsorship_bonus = 26,
    mult_sponsorship_bonus = 27,
    add_double_catch_chance = 28,
    mult_all_costs = 29,
    add_passive_income = 30,
    mult_passive_income = 31,
    add_triple_catch_chance = 32,
    add_clicking_time = 33,
    add_hold_click_rate = 34,
    add_time_per_crit = 35,
    init_skill = 36,
    add_time_refund_on_perfect_catch = 37,
    mult_fish_value_based_on_zone_level = 38,
    mult_rare_chance_based_on_zone_level = 39,
    enable_tracker_tier2 = 40,
    enable_tracker_tier3 = 41,
    add_tracker_pulse_speed = 42,
    add_fish_tracker_tier = 43,
    add_bobber_synergy = 44,
    add_catch_time = 45,
    enable_hold_to_reel = 46,
};

inline constexpr int kSkillBonusTypeCount = 47;

enum class SkillBonusKind { None, Add, Mult, Enable };

// "add_click_power" for add_click_power; "" for a value outside the enumeration.
std::string_view SkillBonusTypeName(SkillBonusType type);
// Every value with its name, in enumeration order (for content readers).
const std::vector<std::pair<std::string_view, SkillBonusType>>& SkillBonusTypeNames();
// Decided by the name's prefix; None and init_skill have no effect.
SkillBonusKind GetSkillBonusKind(SkillBonusType type);
// The four price-like factors whose per-level step is always value - 1.
bool IsCostKind(SkillBonusType type);
