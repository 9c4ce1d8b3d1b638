/*
 * Builds the rich text that tells what a skill's bonus gives now and what one more level would
 * give. GetFormattedStats fills a Line with localized texts and colours, reads the current value
 * from PlayerStats, and its switch picks the rule that works out the current value, the next value
 * and the difference for the bonus type. The Line methods turn those numbers into text; their
 * maxed forms leave out the next value and the difference. Names, units and tracker tiers have
 * built-in fallbacks for when the locale returns nothing.
 */
#include "ui/SkillStatText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/Skill.h"
#include "core/ZoneData.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

using T = SkillBonusType;

std::string Entry(std::string_view key) { return engine::Locale::GetString("Skills", key); }

// The keys used here begin with '#', so a text that does is taken for an untranslated key and
// treated like an empty one.
bool Missing(const std::string& text) { return text.empty() || text[0] == '#'; }

// The texts and colours shared by the forms below, filled once per call and then only read. In the
// arguments, c is the current value, n the next and d the difference. While a skill can still
// grow, the current value takes baseHex and the next one valueHex; once maxed, the current value
// takes valueHex.
struct Line {
    std::string statName, maxLabel, percent, valueHex, baseHex;
    bool maxed = false;

    std::string Number(double x, std::string_view format) const { return engine::FormatNumber(x, format); }

    // `money`: the numbers as money texts, the format unused. `fineBelowOne`:
    // amounts under 1 keep two decimals, for the passive income whose steps are
    // hundredths of a gold (one decimal would print a 0.05 step as 0.1).
    std::string Plain(float c, float n, float d, std::string_view format, std::string_view unit, bool money,
                      bool fineBelowOne = false) const {
        auto t = [&](float x) {
            if (!money) return Number(x, format) + std::string(unit);
            // Decided for each number, not for the whole line: going from 0.95 to 1.00 in a step
            // of 0.05, the first and last use the precise form and 1.00 the ordinary one.
            bool fine = fineBelowOne && std::fabs(x) < 1.0f;
            return (fine ? CurrencyFormatter::FormatMoneyPrecise(x) : CurrencyFormatter::FormatMoney(x)) +
                   std::string(unit);
        };
        if (maxed) return statName + ": <color=#" + valueHex + ">" + t(c) + "</color> (" + maxLabel + ")";
        return statName + ": <color=#" + baseHex + ">" + t(c) + "</color> -> <color=#" + valueHex + ">" + t(n) +
               "</color> (+" + t(d) + ")";
    }

    std::string Multiplier(float c, float n, float d, std::string_view format) const {
        if (maxed) return statName + ": <color=#" + valueHex + ">x" + Number(c, format) + "</color> (" + maxLabel + ")";
        return statName + ": <color=#" + baseHex + ">x" + Number(c, format) + "</color> -> <color=#" + valueHex +
               ">x" + Number(n, format) + "</color> (x" + Number(d, format) + ")";
    }

    std::string Reduction(float c, float n) const {
        // Turns cost-like multipliers into percentages taken off: 0.9 and 0.85 become 10 and 15
        // with a gain of 5, printed as -10%, -15% and (-5%).
        float r0 = SkillStatText::SanitizeFloat((1.0f - c) * 100.0f);
        float r1 = SkillStatText::SanitizeFloat((1.0f - n) * 100.0f);
        float g = SkillStatText::SanitizeFloat(r1 - r0);
        // The size of the step sets the decimals for all three numbers, so a small step stays
        // visible: 0.9 to 0.895 prints -10.0%, -10.5% and (-0.5%). The maxed form follows the same
        // step.
        std::string_view format = std::fabs(g) < 1.0f ? "F1" : "F0";
        if (maxed)
            return statName + ": <color=#" + valueHex + ">-" + Number(r0, format) + percent + "</color> (" + maxLabel +
                   ")";
        return statName + ": <color=#" + baseHex + ">-" + Number(r0, format) + percent + "</color> -> <color=#" +
               valueHex + ">-" + Number(r1, format) + percent + "</color> (-" + Number(g, format) + percent + ")";
    }

    std::string Switch(bool on) const {
        // A switch has no further step, so one that is already on reads as complete even when the
        // skill is not marked as maxed.
        if (maxed || on) return statName + ": <color=#" + valueHex + ">Enabled</color> (" + maxLabel + ")";
        return statName + ": <color=#" + baseHex + ">Disabled</color> -> <color=#" + valueHex + ">Enabled</color>";
    }

    std::string Tracker(int tier, int next) const {
        // A step that does not raise the tier, such as a tier 2 skill when the tracker is already
        // at 3, shows the present tier with the maximum label instead of an arrow.
        if (maxed || next <= tier)
            return statName + ": <color=#" + valueHex + ">" + SkillStatText::GetTrackerTierName(tier) + "</color> (" +
                   maxLabel + ")";
        return statName + ": <color=#" + baseHex + ">" + SkillStatText::GetTrackerTierName(tier) +
               "</color> -> <color=#" + valueHex + ">" + SkillStatText::GetTrackerTierName(next) + "</color>";
    }

    std::string ZoneLevel(float synergy, float b, int zoneLevel) const {
        // The bonus counts once per zone level. With a synergy of 0.02, a bonus of 0.01 and zone
        // level 10, the line shows +1% per level and goes from x1.20 to x1.30. The maxed form
        // shows the total from the present synergy alone.
        float level = static_cast<float>(zoneLevel);
        std::string zoneLvl = Entry("#ui.text.zone.lvl");
        if (maxed)
            return engine::Format("{0}: <color=#{1}>+{2:F0}{3}</color> / {4} ({5}: <color=#{6}>x{7:F2}</color>)",
                                  statName, valueHex, b * 100.0f, percent, zoneLvl, Entry("#ui.text.total"), valueHex,
                                  1.0f + synergy * level);
        return engine::Format("{0}: <color=#{1}>+{2:F0}{3}</color> / {4} (x{5:F2} > x{6:F2})", statName, baseHex,
                              b * 100.0f, percent, zoneLvl, 1.0f + synergy * level, 1.0f + (synergy + b) * level);
    }

    std::string Bobber(const PlayerStats& stats, float b) const {
        std::string out;
        // One bonus raises both chances, so the text has a line for each. With a bonus of 2.5, a
        // chance of 5 reads 5.0 to 7.5 (+2.5).
        const std::pair<T, float> parts[] = {{T::add_auto_hook_chance, stats.AutoHookChance()},
                                             {T::add_double_catch_chance, stats.DoubleCatchChance()}};
        for (const auto& [kind, raw] : parts) {
            if (!out.empty()) out += "\n";
            std::string name = SkillStatText::GetLocalizedStatName(kind);
            float v = SkillStatText::SanitizeFloat(raw);
            if (maxed)
                out += engine::Format("{0}: <color=#{1}>{2:F1}{3}</color> ({4})", name, valueHex, v, percent, maxLabel);
            else
                out += engine::Format("{0}: <color=#{1}>{2:F1}{3}</color> -> <color=#{4}>{5:F1}{6}</color> (+{7:F1}{8})",
                                      name, baseHex, v, percent, valueHex, SkillStatText::SanitizeFloat(b + v),
                                      percent, b, percent);
        }
        return out;
    }
};

int TruncatedInt(float value) {
    // Converting NaN or an out-of-range float to int is undefined behaviour, so NaN becomes 0 and
    // the rest is clamped first. The upper bound is the largest float below 2 to the power 31,
    // since 2147483647 itself would round up out of range. Fractions are cut towards zero: 2.9
    // gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0f, 2147483520.0f));
}

double TotalZoneIncome() {
    GameManager* game = GameManager::Instance();
    if (!game) return 0.0;
    double sum = 0.0;
    for (const ZoneData* zone : game->allZones)
        if (zone) sum += zone->GetCurrentPassiveIncome();
    return sum;
}

int CurrentZoneLevel() {
    GameManager* game = GameManager::Instance();
    // Falls back to level 1 without a game or a current zone, so the zone texts show the effect of
    // a single level.
    return game && game->currentZone ? game->currentZone->currentLevel : 1;
}

}  // namespace

// Rounds to four decimals, so 0.12346 becomes 0.1235 and float noise beyond that does not reach
// the texts. Halves go away from zero.
float SkillStatText::SanitizeFloat(float value) {
    return static_cast<float>(engine::RoundHalfAwayFromZero(static_cast<double>(value), 4));
}

std::string SkillStatText::HexRGB(engine::Color color) {
    // Clamps before scaling so that each channel fits two hex digits. A channel of 0.5 gives
    // 127.5, which rounds to the even 128 and prints as 80.
    auto channel = [](float v) {
        return static_cast<int>(engine::RoundHalfToEven(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return engine::Format(engine::Culture::Invariant(), "{0:X2}{1:X2}{2:X2}", channel(color.r), channel(color.g),
                          channel(color.b));
}

// Makes a readable name from the type's own name by dropping the prefix, turning underscores into
// spaces and capitalising each word: "add_crit_click_chance" becomes "Crit Click Chance". A
// capital inside a word also starts a new one, so "autoHook" becomes "Auto Hook".
std::string SkillStatText::GetStatNameFromType_Fallback(SkillBonusType type) {
    std::string name(SkillBonusTypeName(type));
    for (std::string_view prefix : {"add_", "mult_"})
        if (name.starts_with(prefix)) name.erase(0, prefix.size());
    std::string spaced;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // The casts to unsigned char are required, as the character functions are undefined for
        // negative char values.
        bool afterWord = i > 0 && (std::isalnum(static_cast<unsigned char>(name[i - 1])) || name[i - 1] == '_');
        if (std::isupper(static_cast<unsigned char>(c)) && afterWord) spaced += ' ';
        spaced += c == '_' ? ' ' : c;
    }
    bool startOfWord = true;
    for (char& c : spaced) {
        if (c == ' ') {
            startOfWord = true;
        } else if (startOfWord) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            startOfWord = false;
        }
    }
    return spaced;
}

std::string SkillStatText::GetLocalizedStatName(SkillBonusType type) {
    // A type named "add_click_power" is looked up as "#ui.stat.add.click.power".
    std::string key = "#ui.stat." + engine::Replace(SkillBonusTypeName(type), "_", ".");
    std::string text = Entry(key);
    return text.empty() ? GetStatNameFromType_Fallback(type) : text;
}

std::string SkillStatText::GetLocalizedUnit(std::string_view unitKeySuffix) {
    std::string text = Entry("#ui.unit." + std::string(unitKeySuffix));
    if (!text.empty()) return text;
    // Callers join the unit directly to the number, so each fallback carries its own spacing: "
    // XP" gives "5.00 XP" while "s" gives "0.25s". An unknown suffix gives no unit.
    if (unitKeySuffix == "sec") return "s";
    if (unitKeySuffix == "per_sec") return "/s";
    if (unitKeySuffix == "percent") return "%";
    if (unitKeySuffix == "xp") return " XP";
    if (unitKeySuffix == "gold_per_sec") return " G/s";
    if (unitKeySuffix == "gold") return "G";
    return "";
}

std::string SkillStatText::GetTrackerTierName(int tier) {
    // Tiers outside 0 to 3 share the maximum label, and end at "Max" below if that text is missing
    // too.
    std::string key = tier >= 0 && tier <= 3 ? engine::Format("#ui.stat.tracker.tier.{0}", tier) : "#ui.text.max";
    std::string text = Entry(key);
    if (!Missing(text)) return text;
    switch (tier) {
        case 0: return "None";
        case 1: return "Discovery (Presence)";
        case 2: return "Advanced (Habitats)";
        case 3: return "Expert (Hotspots)";
        default: return "Max";
    }
}

std::string SkillStatText::GetFormattedStats(const Skill& skill, bool isMaxed, engine::Color valueColor,
                                             engine::Color baseValueColor) {
    SkillBonusType type = skill.bonusType;
    PlayerStats* stats = PlayerStats::Instance();
    // Types with nothing to compare, and a call made before the stats exist, give an empty text.
    if (!stats || type == T::None || type == T::init_skill || SkillBonusTypeName(type).empty()) return "";

    Line line;
    line.statName = GetLocalizedStatName(type);
    line.maxLabel = Entry("#ui.text.max");
    if (Missing(line.maxLabel)) line.maxLabel = "(Max)";
    line.percent = GetLocalizedUnit("percent");
    line.valueHex = HexRGB(valueColor);
    line.baseHex = HexRGB(baseValueColor);
    line.maxed = isMaxed;
    const std::string sec = GetLocalizedUnit("sec"), perSec = GetLocalizedUnit("per_sec"),
                      xp = GetLocalizedUnit("xp"), goldPerSec = GetLocalizedUnit("gold_per_sec");

    const float b = skill.bonusValue;
    auto S = SanitizeFloat;
    // The add rule: c = S(v), n = S(b + c), d = b.
    auto add = [&](float v, std::string_view format, std::string_view unit, bool money = false) {
        // The next value builds on the rounded current one, while the difference is the bonus as
        // it stands. A value of 1.5 with a bonus of 0.25 in seconds reads 1.50s, 1.75s and
        // (+0.25s).
        float c = S(v);
        return line.Plain(c, S(b + c), b, format, unit, money);
    };
    // For stats already held in percent, so 5 prints as 5%; fractions such as 0.05 go through the
    // hundredfold rule instead.
    auto percentage = [&](float v, std::string_view format) { return add(v, format, line.percent); };
    // The hundredfold rule, for stats kept as fractions and shown as percentages.
    auto hundredfold = [&](float v, std::string_view format) {
        // A stat of 0.05 with a bonus of 0.02 prints as 5.0%, 7.0% and (+2.0%) in the F1 format.
        return line.Plain(S(v * 100.0f), S((b + v) * 100.0f), S(b * 100.0f), format, line.percent, false);
    };
    // The multiply rule: c = v, n = v + b - 1, d = b ("x1.10" for a bonus of 1.1).
    auto multiply = [&](float v, std::string_view format) { return line.Multiplier(v, v + b - 1.0f, b, format); };
    // The same sum with a bonus below 1: a multiplier of 0.9 with a bonus of 0.95 goes to 0.85.
    auto reduction = [&](float v) { return line.Reduction(v, v + b - 1.0f); };

    switch (type) {
        case T::add_click_power: return add(stats->ReelInClickPower(), "", "", true);
        case T::mult_click_power: {
            float v = stats->ClickPowerMultiplier();
            // A multiplier below 0.01 is shown as the neutral 1, so a bonus of 1.1 then reads
            // x1.00 to x1.10.
            if (v < 0.01f) v = 1.0f;
            return multiply(v, "F2");
        }
        case T::add_reaction_time: return add(stats->ReactionTime(), "F2", sec);
        case T::add_auto_hook_chance: return percentage(stats->AutoHookChance(), "F0");
        case T::mult_clicks_required: return reduction(stats->ClicksRequiredMultiplier());
        case T::add_rare_fish_chance: return percentage(stats->RareFishChanceBonus(), "F2");
        case T::mult_rare_fish_chance: return multiply(stats->RareFishChanceMultiplier(), "F3");
        case T::mult_fish_value: return multiply(stats->FishValueMultiplier(), "F2");
        case T::enable_frenzy_mode: return line.Switch(stats->IsFrenzyModeEnabled());
        case T::add_crit_click_chance: return percentage(stats->CritClickChance(), "F0");
        case T::add_crit_click_mult: {
            // The add rule writes no multiplier sign, so an x is put in after the first ": ", just
            // ahead of the current value's colour tag.
            std::string text = add(stats->CritClickMultiplier(), "F2", "");
            std::size_t at = text.find(": ");
            if (at != std::string::npos) text.replace(at, 2, ": x");
            return text;
        }
        case T::add_passive_clicks: return add(static_cast<float>(stats->PassiveClicks()), "F2", "");
        case T::add_passive_click_strength:
            return add(static_cast<float>(stats->PassiveClickStrength()), "", "", true);
        case T::add_passive_click_speed: return add(stats->PassiveClickSpeed(), "F2", perSec);
        case T::mult_passive_click_strength: {
            float c = S(static_cast<float>(stats->PassiveClickStrength()));
            // The bonus may be a full factor or a fraction: 1.5 is used as it is, while 0.25
            // becomes 1.25.
            float f = b >= 1.0f ? b : b + 1.0f;
            // The result is rounded up to a whole number: a strength of 10 with a factor of 1.25
            // gives 12.5 and shows 13, with a difference of 3.
            float n = S(std::ceil(c * f));
            return line.Plain(c, n, n - c, "", "", true);
        }
        case T::mult_pond_unlock_cost: return reduction(stats->PondUnlockCostMultiplier());
        case T::mult_skill_cost: return reduction(stats->SkillCostMultiplier());
        case T::mult_all_costs: return reduction(stats->AllCostsMultiplier());
        case T::add_fish_catch_experience: return add(stats->FishCatchExperienceAdditive(), "F2", xp);
        case T::mult_fish_catch_experience: return multiply(stats->FishCatchExperienceMultiplier(), "F2");
        case T::add_pond_experience: return add(stats->PondExperienceAdditive(), "F2", xp);
        case T::mult_pond_experience: return multiply(stats->PondExperienceMultiplier(), "F2");
        case T::mult_experience_gain: return multiply(stats->ExperienceGainMultiplier(), "F2");
        case T::add_faster_catching: return add(stats->FasterCatchingBonus(), "F2", sec);
        case T::add_perfect_catch_time:
            // The window includes the base time, which is taken off so that only the bonus is
            // shown: a window of 0.5 over a base of 0.3 reads 0.20.
            return add(stats->PerfectCatchTimeWindow() - stats->basePerfectCatchTime, "F2", sec);
        case T::add_perfect_start_progress: return hundredfold(stats->PerfectStartProgressBonus(), "F1");
        case T::add_sponsorship_bonus: return percentage(stats->SponsorshipAdditive(), "F0");
        case T::mult_sponsorship_bonus: return multiply(stats->SponsorshipMultiplier(), "F2");
        case T::add_double_catch_chance: return percentage(stats->DoubleCatchChance(), "F1");
        case T::add_passive_income:
        case T::mult_passive_income: {
            float z = static_cast<float>(TotalZoneIncome());
            float m = stats->PassiveIncomeMultiplier(), a = stats->PassiveIncomeAdditive();
            // The multiplier applies to the zones' income and not to the flat part. An income of
            // 100 with a multiplier of 1.2 and a flat 5 gives 125. A flat bonus of 0.05 leads to
            // 125.05, while a multiplier bonus of 1.1 leads to 100 * 1.3 + 5 = 135.
            float c = z * m + a;
            float n = type == T::add_passive_income ? z * m + S(b + a) : z * (m + b - 1.0f) + a;
            // The multiplier type shows its gain in gold, 10 in that example, and not as a factor.
            float d = type == T::add_passive_income ? b : n - c;
            return line.Plain(c, n, d, "", goldPerSec, true, /*fineBelowOne=*/true);
        }
        case T::add_triple_catch_chance: return percentage(stats->TripleCatchChance(), "F0");
        case T::add_clicking_time:
        case T::add_catch_time: return add(stats->ReelInTimeLimit(), "F2", sec);
        case T::add_hold_click_rate: return add(stats->HoldClickRate(), "F2", perSec);
        case T::add_time_per_crit: return add(stats->TimePerCrit(), "F2", sec);
        case T::add_time_refund_on_perfect_catch: return add(stats->PerfectCatchTimeRefund(), "F2", sec);
        case T::mult_fish_value_based_on_zone_level:
            return line.ZoneLevel(stats->FishValueZoneSynergyBonus(), b, CurrentZoneLevel());
        case T::mult_rare_chance_based_on_zone_level:
            return line.ZoneLevel(stats->RareChanceZoneSynergyBonus(), b, CurrentZoneLevel());
        case T::enable_tracker_tier2: return line.Tracker(stats->FishTrackerTier(), 2);
        case T::enable_tracker_tier3: return line.Tracker(stats->FishTrackerTier(), 3);
        case T::add_tracker_pulse_speed: return hundredfold(stats->TrackerPulseSpeedBonus(), "F0");
        case T::add_fish_tracker_tier:
            // Here the bonus is added to the present tier, unlike the fixed targets of the two
            // types above. A bonus of 1 at tier 1 leads to tier 2; one of 0.5 is cut to 0, and
            // Tracker then shows the present tier as final.
            return line.Tracker(stats->FishTrackerTier(), stats->FishTrackerTier() + TruncatedInt(b));
        case T::add_bobber_synergy: return line.Bobber(*stats, b);
        case T::enable_hold_to_reel: return line.Switch(stats->IsHoldToReelEnabled());
        case T::None:
        case T::init_skill: break;
    }
    return "";
}
