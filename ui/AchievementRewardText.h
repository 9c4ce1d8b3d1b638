#pragma once
// The player-facing texts of the achievements screen, shared by the rows and
// the detail panel so the two never word a reward differently. Every lookup
// reads the string table "Skills" and treats a missing or empty entry, or one
// that still begins with "#", as missing.
#include <string>
#include <string_view>

class Achievement;

class AchievementRewardText {
public:
    static constexpr const char* kDefaultHiddenTooltip = "A mysterious reward awaits...";

    // The entry of `key`, or `fallback` when it is missing.
    static std::string Lookup(std::string_view key, std::string_view fallback);

    // "250" for a gold reward; "x1.5" or "+5" for a stat reward.
    static std::string Amount(const Achievement& achievement);
    // The reward tooltip: "Money", or the stat label in its prefix's template.
    static std::string Description(const Achievement& achievement);

    // The texts that stand in for what a hidden achievement keeps to itself.
    static std::string MysteriousName();    // name and progress
    static std::string MysteriousAmount();  // reward amount
    static std::string HiddenDescription();
    static std::string HiddenTooltip(std::string_view componentText);
    static std::string ClaimedText();
};
