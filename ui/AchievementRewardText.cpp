/*
 * Builds the reward and placeholder texts of the achievements screen from the string table, with
 * built-in English for when there is no usable entry. Amount and Description choose their sign and
 * sentence by the prefix of the bonus type's name, so renaming a bonus type can change what the
 * player reads. Nothing is cached; a text is looked up anew whenever it is asked for.
 */
#include "ui/AchievementRewardText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/Achievement.h"
#include "core/SkillBonusType.h"
#include "engine/app/Engine.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

bool NearlyWhole(float value) {
    float rounded = std::round(value);
    float tolerance = std::max(1e-6f * std::max(std::fabs(value), std::fabs(rounded)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(rounded - value) < tolerance;
}

// The stat's own label, or its name made readable: "add_click_power" -> "Click power".
std::string StatLabel(SkillBonusType type) {
    std::string name(SkillBonusTypeName(type));
    using T = SkillBonusType;
    // The three tracker kinds share one label.
    std::string key = type == T::enable_tracker_tier2 || type == T::enable_tracker_tier3 || type == T::add_fish_tracker_tier
                          ? std::string("#ui.stat.tracker.tier")
                          : "#ui.stat." + engine::Replace(name, "_", ".");
    // Other kinds derive the key from the name: "add_click_power" asks for
    // "#ui.stat.add.click.power". With no engine running the table is not touched and the readable
    // name is used.
    std::string entry = engine::Engine::HasCurrent() ? engine::Locale::GetString("Skills", key) : std::string();
    if (!entry.empty() && entry[0] != '#') return entry;
    std::string plain = name;
    for (std::string_view prefix : {"add_", "mult_", "enable_"}) plain = engine::Replace(plain, prefix, "");
    plain = engine::Replace(plain, "_", " ");
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    if (!plain.empty()) plain[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(plain[0])));
    return plain;
}

}  // namespace

std::string AchievementRewardText::Lookup(std::string_view key, std::string_view fallback) {
    // The locale is consulted only while an engine exists, so these texts also work without one
    // and give the fallback.
    std::string entry = engine::Engine::HasCurrent() ? engine::Locale::GetString("Skills", key) : std::string();
    return entry.empty() || entry[0] == '#' ? std::string(fallback) : entry;
}

std::string AchievementRewardText::Amount(const Achievement& a) {
    // A reward without a bonus type is plain money: no sign, rounded to an integer with halves
    // going to the even number, so 2.5 reads "2".
    if (a.rewardBonusType == SkillBonusType::None)
        return engine::FormatInteger(engine::RoundHalfToEvenToInt64(static_cast<double>(a.rewardValue)), "D");
    std::string_view name = SkillBonusTypeName(a.rewardBonusType);
    // Only multipliers get "x"; every other prefix, "enable_" included, gets "+".
    std::string sign = name.starts_with("mult_") ? "x" : "+";
    // A value within a millionth of a whole number reads as that number: its own
    // shortest text would spell out the float's last digits ("x1.0000001").
    if (NearlyWhole(a.rewardValue)) return sign + engine::FormatNumber(std::round(a.rewardValue), "G");
    return sign + engine::FormatNumber(a.rewardValue, "0.##");
}

std::string AchievementRewardText::Description(const Achievement& a) {
    if (a.rewardBonusType == SkillBonusType::None) return Lookup("#ui.achievements.reward.money", "Money");
    std::string_view name = SkillBonusTypeName(a.rewardBonusType);
    std::string label = StatLabel(a.rewardBonusType);
    // The label fills {0}, so a translation can place it anywhere in the sentence. With no table
    // entries, add_click_power gives "Increases Click power". A name with none of the three
    // prefixes yields the bare label.
    std::string pattern;
    if (name.starts_with("add_"))
        pattern = Lookup("#ui.achievements.reward.increases", "Increases {0}");
    else if (name.starts_with("mult_"))
        pattern = Lookup("#ui.achievements.reward.multiplies", "Multiplies {0}");
    else if (name.starts_with("enable_"))
        pattern = Lookup("#ui.achievements.reward.enables", "Enables {0}");
    else
        return label;
    return engine::Format(pattern, label);
}

std::string AchievementRewardText::MysteriousName() { return Lookup("#ui.achievements.mysterious_reward", "???"); }
// Shares its key with MysteriousName, so the two differ only in their fallbacks; a table entry
// replaces both with the same text.
std::string AchievementRewardText::MysteriousAmount() { return Lookup("#ui.achievements.mysterious_reward", "?"); }
std::string AchievementRewardText::HiddenDescription() {
    return Lookup("#ui.achievements.hidden_desc", "Complete other achievements to reveal this one.");
}
std::string AchievementRewardText::HiddenTooltip(std::string_view componentText) {
    // The component's text is only the fallback; a table entry takes precedence over it.
    return Lookup("#ui.achievements.hidden_tooltip", componentText);
}
std::string AchievementRewardText::ClaimedText() { return Lookup("#ui.achievements.claimed", "Claimed!"); }
