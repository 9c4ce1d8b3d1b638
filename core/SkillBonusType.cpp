/*
 * Maps each bonus type to its name and derives from that name how the bonus aggregates. The name
 * table is indexed by the enumeration's numeric value, and both the content reader's list and the
 * kind lookup are built on it.
 */
#include "core/SkillBonusType.h"

#include <array>

namespace {

// A name's position must equal its enumerator's value: a swapped pair compiles, yet content would
// then read one bonus as the other, and the kind could change with it.
constexpr std::array<std::string_view, kSkillBonusTypeCount> kNames{
    "None",
    "add_click_power",
    "mult_click_power",
    "add_reaction_time",
    "add_auto_hook_chance",
    "mult_clicks_required",
    "add_rare_fish_chance",
    "mult_rare_fish_chance",
    "mult_fish_value",
    "enable_frenzy_mode",
    "add_crit_click_chance",
    "add_crit_click_mult",
    "add_passive_clicks",
    "add_passive_click_strength",
    "add_passive_click_speed",
    "mult_passive_click_strength",
    "mult_pond_unlock_cost",
    "mult_skill_cost",
    "add_fish_catch_experience",
    "mult_fish_catch_experience",
    "add_pond_experience",
    "mult_pond_experience",
    "mult_experience_gain",
    "add_faster_catching",
    "add_perfect_catch_time",
    "add_perfect_start_progress",
    "add_sponsorship_bonus",
    "mult_sponsorship_bonus",
    "add_double_catch_chance",
    "mult_all_costs",
    "add_passive_income",
    "mult_passive_income",
    "add_triple_catch_chance",
    "add_clicking_time",
    "add_hold_click_rate",
    "add_time_per_crit",
    "init_skill",
    "add_time_refund_on_perfect_catch",
    "mult_fish_value_based_on_zone_level",
    "mult_rare_chance_based_on_zone_level",
    "enable_tracker_tier2",
    "enable_tracker_tier3",
    "add_tracker_pulse_speed",
    "add_fish_tracker_tier",
    "add_bobber_synergy",
    "add_catch_time",
    "enable_hold_to_reel",
};

}  // namespace

std::string_view SkillBonusTypeName(SkillBonusType type) {
    int index = static_cast<int>(type);
    // An enum variable can hold an integer outside the list, so the range is checked before
    // indexing.
    if (index < 0 || index >= kSkillBonusTypeCount) return {};
    return kNames[static_cast<std::size_t>(index)];
}

const std::vector<std::pair<std::string_view, SkillBonusType>>& SkillBonusTypeNames() {
    // Built once on first use; the views point at string literals and stay valid for the whole
    // run.
    static const auto names = [] {
        std::vector<std::pair<std::string_view, SkillBonusType>> v;
        for (int i = 0; i < kSkillBonusTypeCount; ++i) v.emplace_back(kNames[i], static_cast<SkillBonusType>(i));
        return v;
    }();
    return names;
}

SkillBonusKind GetSkillBonusKind(SkillBonusType type) {
    std::string_view name = SkillBonusTypeName(type);
    // enable_tracker_tier2 gives Enable. An out-of-range type has an empty name, matches no prefix
    // and ends as None.
    if (name.starts_with("add_")) return SkillBonusKind::Add;
    if (name.starts_with("mult_")) return SkillBonusKind::Mult;
    if (name.starts_with("enable_")) return SkillBonusKind::Enable;
    return SkillBonusKind::None;
}

// These four are Mult by prefix as well, so this test refines GetSkillBonusKind rather than
// replacing it.
bool IsCostKind(SkillBonusType type) {
    return type == SkillBonusType::mult_clicks_required || type == SkillBonusType::mult_pond_unlock_cost ||
           type == SkillBonusType::mult_skill_cost || type == SkillBonusType::mult_all_costs;
}
