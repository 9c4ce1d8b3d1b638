#pragma once
// The stats line of the skill tooltip: what one more level of a skill does to
// the stat it changes ("Reaction Time: 0.70s -> 0.75s (+0.05s)"), or the
// current value and the max label at the top level. Every bonus kind has its
// own recipe (which stat, which line form, number format and unit); the
// numbers are read from PlayerStats as they are now, so the line follows
// purchases at once. The next value comes from the kind's own rule applied
// to the current stat (add the step, multiply by it, or scale the whole
// number), and the bracket shows the step itself: "(+0.05s)", "(x1.10)".
#include <string>
#include <string_view>

#include "core/SkillBonusType.h"
#include "engine/math/Color.h"

class Skill;

class SkillStatText {
public:
    // Empty for a skill without a bonus (None, init_skill).
    static std::string GetFormattedStats(const Skill& skill, bool isMaxed, engine::Color valueColor,
                                         engine::Color baseValueColor);

    // "#ui.stat." + the kind's name with "." for "_", else the fallback.
    static std::string GetLocalizedStatName(SkillBonusType type);
    // The kind's name without "add_"/"mult_", words split and title-cased.
    static std::string GetStatNameFromType_Fallback(SkillBonusType type);
    static std::string GetLocalizedUnit(std::string_view unitKeySuffix);
    static std::string GetTrackerTierName(int tier);
    // Four decimals, midpoints away from zero: 0.30000001 prints as 0.30.
    static float SanitizeFloat(float value);
    // RRGGBB, upper case.
    static std::string HexRGB(engine::Color color);
};
