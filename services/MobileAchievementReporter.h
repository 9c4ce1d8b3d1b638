#pragma once
// Mirrors in-game achievements to the phone games service through the mapping
// record "AchievementPlatformMappings". A report the service accepted is
// remembered in "MobileAch_" + ID + "_Reported"; the sweep after each sign-in
// sends the completed ones not yet remembered. Never fails toward the caller:
// every problem is a log line.
#include <map>
#include <memory>
#include <string>
#include <vector>

class Achievement;
class PlatformService;

// Which platform achievement belongs to an in-game achievement.
struct PlatformAchievementMapping {
    std::string inGameAchievementId;
    std::string googlePlayAchievementId;  // empty: not mirrored
    std::string gameCenterAchievementId;  // kept for other phones; nothing reads it here
};

class PlatformAchievementMappings {
public:
    static constexpr const char* ResourcesAssetName = "AchievementPlatformMappings";

    // The asset of the running content pack, read once; none when it is
    // absent (said once, not on every report).
    static std::shared_ptr<const PlatformAchievementMappings> LoadDefault();

    explicit PlatformAchievementMappings(std::vector<PlatformAchievementMapping> entries);

    // Exact, case-sensitive IDs; a later entry for an ID replaces an earlier one.
    bool TryGetMapping(const std::string& inGameAchievementId, PlatformAchievementMapping& mapping) const;
    const std::vector<PlatformAchievementMapping>& Mappings() const { return mappings; }

private:
    std::vector<PlatformAchievementMapping> mappings;
    std::map<std::string, PlatformAchievementMapping> lookup;
};

class AchievementIdMap {
public:
    static bool TryGetMapping(const std::string& inGameAchievementId, PlatformAchievementMapping& mapping);
};

class MobileAchievementReporter {
public:
    static constexpr const char* MappingsPath = PlatformAchievementMappings::ResourcesAssetName;
    static constexpr const char* ReportedKeyPrefix = "MobileAch_";
    static constexpr const char* ReportedKeySuffix = "_Reported";

    static void ReportAchievementCompleted(const Achievement* achievement);
    // After a sign-in: every completed achievement not yet reported.
    static void ReportCompletedAchievements();
    static std::string GetReportedKey(const std::string& inGameAchievementId);

    // Reports every completed achievement it hears of.
    static PlatformService& PlatformListener();

private:
    static bool ReportMappedAchievement(const PlatformAchievementMapping& mapping);
};
