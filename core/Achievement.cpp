/*
 * Builds the player-facing texts of an achievement and works out the gold it pays. Names,
 * descriptions and type labels are sought first as localized entries in the "Skills" table; an
 * unusable entry gives way to English from the record, the label table or a sentence built for the
 * requirement type. Description templates are checked before formatting, so a broken translation
 * yields the finished English sentence instead. The table of type names serves parsing, key
 * building and labels alike, which ties its order to the enum.
 */
#include "core/Achievement.h"

#include <array>
#include <cctype>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

// Indexed by the enum's value, so the order has to follow AchievementRequirementType. Raising the
// count without adding a name still compiles and leaves an empty entry at the end. Renaming an
// entry also changes the key that GetLocalizedRequirementType looks up.
constexpr std::array<std::string_view, kAchievementRequirementTypeCount> kTypeNames{
    "total_fish_caught", "catch_specific_fish",   "catch_rarity",       "total_money_earned",
    "total_xp_earned",   "perfect_catches",       "critical_clicks",    "passive_income_earned",
    "passive_fish_caught", "skills_unlocked",     "energy_expended",    "days_completed",
    "multi_catches",     "catch_all_zone_species", "legendary_all_species", "all_skills_maxed",
    "perfect_catch_streak", "multi_catch_streak", "triple_catches",     "one_shot_catch",
};

// Without a running engine the result is empty, which Usable treats as missing, so callers fall
// back to their English text.
std::string Entry(const std::string& key) {
    if (!engine::Engine::HasCurrent()) return {};
    return engine::Locale::GetString("Skills", key);
}

// An entry that is empty or still starts with its key's prefix counts as missing.
bool Usable(const std::string& text, std::string_view prefix) { return !text.empty() && !text.starts_with(prefix); }

// Whether every placeholder of a composite format names one of `count`
// arguments and every brace is balanced; engine::Format copies broken
// placeholders through, and a half-translated template must fall back instead.
bool IsWellFormedTemplate(std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A closing brace outside a placeholder is valid only when doubled.
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        // Reads the argument number: with two arguments "{1}" passes, while "{2}" and "{}" are
        // refused.
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool digits = false;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            index = index * 10 + static_cast<std::size_t>(text[j] - '0');
            // Stopping here keeps a long run of digits from wrapping around to a small index that
            // would look valid.
            if (index > 1000) return false;
            digits = true;
            ++j;
        }
        if (!digits || index >= count) return false;
        // Text between the number and the closing brace, such as ":N0" in "{0:N0}", is accepted
        // unread. Another opening brace in it means the first placeholder was never closed.
        std::size_t close = text.find('}', j);
        if (close == std::string_view::npos) return false;
        if (text.substr(j, close - j).find('{') != std::string_view::npos) return false;
        i = close;
    }
    return true;
}

// The fallback has to be finished text, because it is returned unformatted when the pattern is
// broken. With one argument, a translation "{0} of {1}" fails the check and the English sentence
// is shown.
std::string FormatTemplate(const std::string& key, const std::string& fallback,
                           std::span<const engine::FormatArg> args) {
    std::string entry = Entry(key);
    const std::string& pattern = Usable(entry, "#") ? entry : fallback;
    if (!IsWellFormedTemplate(pattern, args.size())) return fallback;
    return engine::FormatArgs(engine::Culture::Instance(), pattern, args);
}

std::string Fill(std::string_view pattern, std::span<const engine::FormatArg> args) {
    return engine::FormatArgs(engine::Culture::Instance(), pattern, args);
}

// Only a space starts a new word, and the other letters are lowered: "total xp earned" becomes
// "Total Xp Earned".
std::string TitleCase(std::string text) {
    bool start = true;
    for (char& c : text) {
        if (c == ' ') {
            start = true;
            continue;
        }
        // The casts to unsigned char are needed because passing a negative char to these functions
        // is undefined.
        c = static_cast<char>(start ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
        start = false;
    }
    return text;
}

}  // namespace

// A value outside the enum gives an empty name, which callers have to test for.
std::string_view AchievementRequirementTypeName(AchievementRequirementType type) {
    int index = static_cast<int>(type);
    if (index < 0 || index >= kAchievementRequirementTypeCount) return {};
    return kTypeNames[static_cast<std::size_t>(index)];
}

// The inverse of the lookup above: the position of an exact, case-sensitive match is the enum
// value.
std::optional<AchievementRequirementType> ParseAchievementRequirementType(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<AchievementRequirementType>(i);
    return std::nullopt;
}

const std::map<AchievementRequirementType, std::string>& Achievement::RequirementTypeFallbacks() {
    using T = AchievementRequirementType;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::map<T, std::string> labels{
        {T::total_fish_caught, "Total Fish Caught"},
        {T::catch_specific_fish, "Fish Caught"},
        {T::catch_rarity, "Rarity Fish Caught"},
        {T::total_money_earned, "Total Money Earned"},
        {T::total_xp_earned, "Total XP Earned"},
        {T::perfect_catches, "Perfect Catches"},
        {T::critical_clicks, "Critical Clicks"},
        {T::passive_income_earned, "Passive Income Earned"},
        {T::passive_fish_caught, "Passive Fish Caught"},
        {T::skills_unlocked, "Skills Unlocked"},
        {T::energy_expended, "Energy Expended"},
        {T::days_completed, "Days Completed"},
        {T::multi_catches, "Multi Catches"},
        {T::catch_all_zone_species, "Zone Completion"},
        {T::legendary_all_species, "Legendary Collection"},
        {T::all_skills_maxed, "All Skills Maxed"},
        {T::perfect_catch_streak, "Perfect Catch Streak"},
        {T::multi_catch_streak, "Multi Catch Streak"},
        {T::triple_catches, "Triple Catches"},
        {T::one_shot_catch, "One Shot Catches"},
    };
    return labels;
}

// An ID of "first" is looked up as "#ach.first.name"; the record's own name is the fallback.
std::string Achievement::GetLocalizedName() const {
    std::string entry = Entry("#ach." + ID + ".name");
    return Usable(entry, "#ach") ? entry : achievementName;
}

// An entry for this very ID wins over the sentence for its requirement type. The record's
// description is used only for types without a case of their own.
std::string Achievement::GetLocalizedDescription() const {
    std::string entry = Entry("#ach." + ID + ".desc");
    if (Usable(entry, "#ach")) return entry;

    using T = AchievementRequirementType;
    const int value = requirementValue;
    // The same arguments fill the English sentence and the translated template, so {0} and {1}
    // mean the same in both. The English is filled first because FormatTemplate needs a finished
    // fallback.
    auto built = [&](const std::string& key, std::string_view english, auto... args) {
        const std::array<engine::FormatArg, sizeof...(args)> list{engine::FormatArg(args)...};
        return FormatTemplate(key, Fill(english, list), list);
    };
    switch (requirementType) {
        case T::total_fish_caught: return built("#ach.desc.catch.total", "Catch {0} fish in total.", value);
        case T::catch_specific_fish: {
            std::string target = GetLocalizedTarget();
            // A requirement of 1 reads "Catch your first ..." and has its own key. There {0} is
            // the species, whereas in the counted template {0} is the number and {1} the species.
            if (value < 2) {
                const std::array<engine::FormatArg, 1> list{engine::FormatArg(target)};
                return FormatTemplate("#ach.desc.catch.species.first", "Catch your first " + target + ".", list);
            }
            return built("#ach.desc.catch.species.n", "Catch {0} {1}.", value, target);
        }
        case T::catch_rarity: return built("#ach.desc.catch.rarity", "Catch {0} {1} fish.", value, GetLocalizedTarget());
        case T::total_money_earned: return built("#ach.desc.earn.money", "${0} total earned.", value);
        case T::total_xp_earned: return built("#ach.desc.earn.xp", "Earn {0} Total XP.", value);
        case T::catch_all_zone_species: {
            const std::array<engine::FormatArg, 1> list{engine::FormatArg(requirementTarget)};
            return FormatTemplate("#ach.desc.catch.allzone", "Catch every species in " + requirementTarget + ".", list);
        }
        // From here on the types have no shared template key, so a translation can come only from
        // the entry for the achievement's ID.
        case T::legendary_all_species: return "Catch a Legendary of every fish species.";
        case T::all_skills_maxed: return "Buy every skill in the skill tree.";
        case T::perfect_catch_streak: return engine::Format("Land {0} perfect catches in a row.", value);
        case T::multi_catch_streak: return engine::Format("Get {0} multi-catches in a row.", value);
        case T::triple_catches: return engine::Format("Trigger {0} triple catches.", value);
        case T::one_shot_catch: return "Catch a fish with a single click.";
        default: return description;
    }
}

std::string Achievement::GetLocalizedRequirementType() const {
    std::string_view name = AchievementRequirementTypeName(requirementType);
    // A type without a name is shown as its number.
    if (name.empty()) return std::to_string(static_cast<int>(requirementType));
    // Underscores turn into dots, so total_fish_caught is looked up as
    // "#ui.achreq.total.fish.caught".
    std::string entry = Entry("#ui.achreq." + engine::Replace(name, "_", "."));
    if (Usable(entry, "#ui")) return entry;
    const auto& labels = RequirementTypeFallbacks();
    if (auto it = labels.find(requirementType); it != labels.end()) return it->second;
    return TitleCase(engine::Replace(name, "_", " "));
}

// Only rarities and species have translated targets; for other types the raw requirementTarget is
// returned.
std::string Achievement::GetLocalizedTarget() const {
    switch (requirementType) {
        case AchievementRequirementType::catch_rarity:
            return AchievementLocalizationHelper::GetLocalizedRarity(requirementTarget);
        case AchievementRequirementType::catch_specific_fish:
            return AchievementLocalizationHelper::GetLocalizedFishName(requirementTarget);
        default: return requirementTarget;
    }
}

std::string AchievementLocalizationHelper::GetLocalizedFishName(const std::string& speciesName) {
    if (speciesName.empty()) return speciesName;
    // "Golden Trout" gives the key "#fish.golden_trout.name".
    std::string key = "#fish." + engine::Replace(engine::ToLowerInvariant(speciesName), " ", "_") + ".name";
    std::string entry = Entry(key);
    return Usable(entry, "#fish") ? entry : speciesName;
}

std::string AchievementLocalizationHelper::GetLocalizedRarity(const std::string& rarityName) {
    if (rarityName.empty()) return rarityName;
    std::string entry = Entry("#fish.rarity." + engine::ToLowerInvariant(rarityName));
    return Usable(entry, "#fish") ? entry : rarityName;
}

double Achievement::GoldReward() const {
    if (rewardValue <= 0.0f || rewardBonusType != SkillBonusType::None) return 0.0;
    // Halves go to the even neighbour: 2.5 pays 2 and 3.5 pays 4, while a reward of 0.5 rounds to
    // nothing.
    return engine::RoundHalfToEven(static_cast<double>(rewardValue));
}
