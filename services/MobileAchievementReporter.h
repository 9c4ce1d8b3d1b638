#pragma once
// Mirrors in-game achievements to the phone games service through the mapping
// record "AchievementPlatformMappings". A report that went out while signed in
// is remembered in "MobileAch_" + ID + "_Reported". Never fails toward the
// caller: every problem is a log line.
#include <string>

class Achievement;
class PlatformService;

class MobileAchievementReporter {
public:
    static constexpr const char* MappingsPath = "AchievementPlatformMappings";
    static constexpr const char* ReportedKeyPrefix = "MobileAch_";
    static constexpr const char* ReportedKeySuffix = "_Reported";

    static void ReportAchievementCompleted(const Achievement* achievement);
    static std::string GetReportedKey(const std::string& inGameAchievementId);

    // Reports every completed achievement it hears of.
    static PlatformService& PlatformListener();
};
