#pragma once
// The economy log: one CSV row per money-relevant moment, buffered in memory
// and appended to "money_log_<yyyyMMdd_HHmmss>.csv" in the data folder when
// more than 60 s of real time have passed since the last write, and at quit.
// The file is created, with its header row, by the first write. The rows stay
// on this machine: no analytics service receives the moments.
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/SingleInstance.h"

class PlatformService;

class AnalyticsLogger : public engine::SingleInstance<AnalyticsLogger> {
public:
    enum class LogEventType { Initial, CaughtFish, MissedFish, BoughtUpgrade, EndOfDay, StatusSnapshot, BoughtZone, EnteredZone };

    struct CaughtFishData {
        std::string Name;    // species name
        std::string Rarity;  // rarity name
        int Level = 0;       // the species' level in the fish log
    };

    static constexpr int ColumnCount = 21;
    static const std::array<std::string_view, ColumnCount> ColumnHeaders;

    void LogFishCaught(const std::string& fishName, const std::string& fishRarity, double currentTotalMoney,
                       double fishValue, int fishXp, float catchDuration);
    void LogFishMissed(const std::string& fishName, const std::string& fishRarity, double currentTotalMoney,
                       double fishValue, int fishXp, float catchDuration);
    // A skill level bought; every 5th purchase of a launch is followed by a status snapshot.
    void LogUpgradeBought(const std::string& skillId, double cost, double moneyAfter, int skillLevel);
    // The player's numbers now: passive income, click power, the current zone.
    void TriggerStatusSnapshot();
    void LogStatusSnapshot(double totalMoney, double moneyPerSec, double clickDamage, int zoneLevel, int zoneXp);
    void LogZoneEntered(const std::string& areaId, double currentTotalMoney);
    void LogZoneBought(const std::string& areaId, double cost, double moneyAfter);
    void LogEndOfDay(const std::string& areaId, int expeditionCount, const std::vector<CaughtFishData>& fishCaught,
                     double moneyGained, int pondLevel, double totalMoney);
    // Writes every waiting row now.
    void SaveLog();

    const std::string& FilePath() const { return filePath; }
    std::size_t PendingRowCount();

    // Cell texts as the file holds them.
    static std::string EscapeCsvField(const std::optional<std::string>& field);
    static std::string SerializeFishSummary(const std::vector<CaughtFishData>& fish);
    static int GetZoneIndex(const std::string& areaId);

    float saveInterval = 60.0f;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override { SaveLog(); }

    // Turns the platform moments into rows of the instance's log, when there is one.
    static PlatformService& PlatformListener();

private:
    using Row = std::array<std::optional<std::string>, ColumnCount>;

    Row NewRow(LogEventType type, double totalMoney, double change) const;
    Row FishRow(LogEventType type, const std::string& fishName, const std::string& fishRarity,
                double currentTotalMoney, double change, double fishValue, int fishXp, float catchDuration) const;
    void Queue(Row row);
    void LogGameStart(double initialMoney);
    engine::Routine LogInitialMoneyAfterFrame();

    std::string filePath;
    std::vector<Row> logEntries;
    int upgradesBoughtSinceSnapshot = 0;
    double lastSaveTime = 0.0;
    std::mutex fileLock;
};
