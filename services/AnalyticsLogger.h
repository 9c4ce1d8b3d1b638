#pragma once
// The economy log: one CSV row per money-relevant moment, buffered in memory
// and appended to "money_log_<yyyyMMdd_HHmmss>.csv" in the data folder when
// more than 60 s of real time have passed since the last write, at quit, and
// when the game is paused or loses focus (a phone may end it unnoticed from
// there). The file is created, with its header row, by the first write. Each
// moment also goes to the analytics events, so a caller makes one call for both.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class PlatformService;

class AnalyticsLogger : public engine::SingleInstance<AnalyticsLogger> {
public:
    enum class LogEventType {
        Initial, CaughtFish, MissedFish, BoughtUpgrade, EndOfDay, StatusSnapshot, BoughtZone, EnteredZone,
        // Gold from outside a day's sale: the welcome-back reward and achievement rewards.
        OfflineEarnings, AchievementClaimed
    };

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
    void LogOfflineEarnings(double amount, double moneyAfter);
    // The achievement's ID goes in the AreaID column, the one text column such a row has free.
    void LogAchievementClaimed(const std::string& achievementId, double reward, double moneyAfter);
    void LogEndOfDay(const std::string& areaId, int expeditionCount, const std::vector<CaughtFishData>& fishCaught,
                     double moneyGained, int pondLevel, double totalMoney);
    // Writes every waiting row now.
    void SaveLog();

    const std::string& FilePath() const { return filePath; }
    std::size_t PendingRowCount();

    // Rows kept while writes fail; beyond it the oldest are dropped.
    static constexpr std::size_t MaxBufferedRows = 5000;
    // Real seconds between attempts while writes fail.
    static constexpr double RetryDelaySeconds = 5.0;
    // For tests: a write stops after this many bytes and fails, as on a full disk.
    std::optional<std::size_t> writeFaultAfterBytes;

    // Cell texts as the file holds them.
    static std::string EscapeCsvField(const std::optional<std::string>& field);
    static std::string SerializeFishSummary(const std::vector<CaughtFishData>& fish);
    static int GetZoneIndex(const std::string& areaId);

    float saveInterval = 60.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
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

    bool AppendToFile(const std::string& text, std::string& error);

    std::string filePath;
    std::vector<Row> logEntries;
    int upgradesBoughtSinceSnapshot = 0;
    double lastSaveTime = 0.0;
    double nextAttemptTime = 0.0;
    bool droppedRowsWarned = false;
    std::mutex fileLock;
    engine::Subscription focusChanged_;
};

// One data row of an economy log read back. Cells that do not parse leave
// their field 0 or empty; money beyond the 64-bit range reads as the nearest
// limit, so a late-game fortune is never read as nothing.
struct LogEntry {
    float Timestamp = 0.0f;
    std::int64_t TotalMoney = 0;
    std::int64_t ChangeAmount = 0;
    std::string EventType;
    std::string FishName;
    std::string FishRarity;
    std::string SkillID;
    std::int64_t SkillCost = 0;
    std::string AreaID;
    int ExpeditionCount = 0;
    std::string FishCaughtSummary;
    std::int64_t MoneyGained = 0;
    int PondLevel = 0;

    explicit LogEntry(const std::vector<std::string>& row);

    // The cells of one line: cut at commas outside double quotes, enclosing
    // quotes removed and doubled quotes inside them read as one.
    static std::vector<std::string> SplitRow(std::string_view line);
};
