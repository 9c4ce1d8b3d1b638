/*
 * Records the game's economy events as rows of a CSV file, one file per run, and forwards many of
 * them to the analytics manager. Game events arrive through the platform listener at the end,
 * become a Row in one of the Log methods and wait in logEntries. SaveLog moves the waiting rows
 * out, formats them and appends them in one write, on a timer and when the game loses focus or
 * pauses; a failed batch goes back to the front of the queue. LogEntry reads such rows back.
 */
#include "services/AnalyticsLogger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ctime>
#include <filesystem>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "core/Achievement.h"
#include "core/CaughtFish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/PlatformService.h"

// The order must match col::Column below: rows are filled by enum position and written by index,
// so a header moved alone would label the wrong cells.
const std::array<std::string_view, AnalyticsLogger::ColumnCount> AnalyticsLogger::ColumnHeaders{
    "Timestamp", "TotalMoney",    "ChangeAmount",      "EventType",   "FishName",   "FishRarity",  "FishValue",
    "FishXP",    "SkillID",       "SkillCost",         "SkillLevel",  "AreaID",     "ExpeditionCount",
    "FishCaughtSummary", "MoneyGained", "PondLevel",   "MoneyPerSec", "ClickDamage", "CurrentZoneLevel",
    "CurrentZoneXP", "CatchDuration"};

namespace {
namespace col {
// Unscoped on purpose of use: the names convert to integers and index a Row directly. Loggers and
// the LogEntry reader share these positions, so a new column also needs a header and a matching
// ColumnCount.
enum Column {
    Timestamp, TotalMoney, ChangeAmount, EventType, FishName, FishRarity, FishValue, FishXP, SkillID, SkillCost,
    SkillLevel, AreaID, ExpeditionCount, FishCaughtSummary, MoneyGained, PondLevel, MoneyPerSec, ClickDamage,
    CurrentZoneLevel, CurrentZoneXP, CatchDuration
};
}  // namespace col

// Indexed by the numeric value of LogEventType in NewRow, so the names have to stay in that enum's
// order.
constexpr std::array<std::string_view, 10> kEventTypeNames{
    "Initial",        "CaughtFish", "MissedFish",  "BoughtUpgrade",   "EndOfDay",
    "StatusSnapshot", "BoughtZone", "EnteredZone", "OfflineEarnings", "AchievementClaimed"};

std::string Money(double v) { return engine::FormatGeneral15(v); }
std::string Duration(float v) { return fmt::format("{:.7G}", static_cast<double>(v)); }

// Game time to 7 significant digits, then fixed with two decimals.
std::string TimestampText() {
    auto t = static_cast<float>(engine::Time::TimeSinceStart());
    // Rounding to 7 digits comes first, so large times lose decimals: 123456.789 becomes 123456.8
    // and is written as "123456.80", while 12.345678 becomes "12.35".
    double rounded = std::stod(fmt::format("{:.7g}", static_cast<double>(t)));
    return fmt::format("{:.2f}", rounded);
}

// Local time to the second, as in 20260501_120000. Two runs started within the same second in one
// data folder get the same file name.
std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &local);
    return buf;
}
}  // namespace

void AnalyticsLogger::Awake() {
    // A duplicate instance stops here, with no file path and no initial row of its own.
    if (!ClaimInstance(/*persistent=*/true)) return;
    // Only the name is fixed here. The file itself appears with the first SaveLog that has rows to
    // write.
    filePath = (std::filesystem::path(engine::Engine::Instance().DataDir()) / ("money_log_" + LocalStamp() + ".csv"))
                   .string();
    engine::Log::Info("Starting new analytics log file: " + filePath);
    StartRoutine(LogInitialMoneyAfterFrame());
}

void AnalyticsLogger::OnEnable() {
    focusChanged_ = engine::Application::Instance().focusChanged.Add(Handle(), [this](bool focused) {
        if (!focused) SaveLog();
    });
}

void AnalyticsLogger::OnDisable() { focusChanged_.Reset(); }

void AnalyticsLogger::OnApplicationPause(bool paused) {
    if (paused) SaveLog();
}

void AnalyticsLogger::Update() {
    double now = engine::Time::RealtimeSinceStartup();
    // lastSaveTime moves only on a successful write, so after a quiet stretch longer than the
    // interval the first new row is saved on the next update. nextAttemptTime holds off the timer
    // after a failure; without it the save would be tried again each frame.
    if (now - lastSaveTime > saveInterval && now >= nextAttemptTime) SaveLog();
}

engine::Routine AnalyticsLogger::LogInitialMoneyAfterFrame() {
    // Waits out the first frame so that the game manager has had a chance to set itself up. If
    // there is still none, the row is written with 0 money and a warning is logged.
    co_await engine::WaitForEndOfFrame();
    double money = 0.0;
    if (GameManager* gm = GameManager::Instance())
        money = gm->totalMoney;
    else
        engine::Log::Warning("AnalyticsLogger couldn't find GameManager to log initial money.");
    LogGameStart(money);
}

// Fills the four columns that the row types share. The rest stay unset, and EscapeCsvField writes
// them as quoted empty fields, so a row still has its full number of columns.
AnalyticsLogger::Row AnalyticsLogger::NewRow(LogEventType type, double totalMoney, double change) const {
    Row row;
    row[col::Timestamp] = TimestampText();
    row[col::TotalMoney] = Money(totalMoney);
    row[col::ChangeAmount] = Money(change);
    row[col::EventType] = std::string(kEventTypeNames[static_cast<std::size_t>(type)]);
    return row;
}

void AnalyticsLogger::Queue(Row row) {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(fileLock);
        logEntries.push_back(std::move(row));
        if (logEntries.size() > MaxBufferedRows) {
            // Rows go from the front, the oldest first. The count is kept so that the warning can
            // be logged after the lock is released.
            dropped = logEntries.size() - MaxBufferedRows;
            logEntries.erase(logEntries.begin(), logEntries.begin() + static_cast<std::ptrdiff_t>(dropped));
        }
    }
    // Only a log that cannot be written grows this far; say so once per stretch.
    if (dropped && !droppedRowsWarned) {
        droppedRowsWarned = true;
        engine::Log::Warning(fmt::format("Analytics log buffer full ({} rows); dropping the oldest rows.", MaxBufferedRows));
    }
}

void AnalyticsLogger::LogGameStart(double initialMoney) { Queue(NewRow(LogEventType::Initial, initialMoney, 0.0)); }

// Change and value are separate because a caught fish passes its value as both, while a missed one
// passes 0 as the change.
AnalyticsLogger::Row AnalyticsLogger::FishRow(LogEventType type, const std::string& fishName,
                                              const std::string& fishRarity, double currentTotalMoney, double change,
                                              double fishValue, int fishXp, float catchDuration) const {
    Row row = NewRow(type, currentTotalMoney, change);
    row[col::FishName] = fishName;
    row[col::FishRarity] = fishRarity;
    row[col::FishValue] = Money(fishValue);
    row[col::FishXP] = std::to_string(fishXp);
    row[col::CatchDuration] = Duration(catchDuration);
    return row;
}

void AnalyticsLogger::LogFishCaught(const std::string& fishName, const std::string& fishRarity,
                                    double currentTotalMoney, double fishValue, int fishXp, float catchDuration) {
    Queue(FishRow(LogEventType::CaughtFish, fishName, fishRarity, currentTotalMoney, fishValue, fishValue, fishXp,
                  catchDuration));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogFishCaught(fishName, fishRarity, fishValue, fishXp, catchDuration, currentTotalMoney);
}

// A missed fish changes no money; its value is still recorded.
void AnalyticsLogger::LogFishMissed(const std::string& fishName, const std::string& fishRarity,
                                    double currentTotalMoney, double fishValue, int fishXp, float catchDuration) {
    Queue(FishRow(LogEventType::MissedFish, fishName, fishRarity, currentTotalMoney, 0.0, fishValue, fishXp,
                  catchDuration));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogFishMissed(fishName, fishRarity, catchDuration);
}

void AnalyticsLogger::LogUpgradeBought(const std::string& skillId, double cost, double moneyAfter, int skillLevel) {
    // Purchases record the balance after payment and the cost as a negative change: paying 250 out
    // of 1250 gives TotalMoney 1000 and ChangeAmount -250.
    Row row = NewRow(LogEventType::BoughtUpgrade, moneyAfter, -cost);
    row[col::SkillID] = skillId;
    row[col::SkillCost] = Money(cost);
    row[col::SkillLevel] = std::to_string(skillLevel);
    Queue(std::move(row));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogSkillPurchased(skillId, skillLevel, cost, moneyAfter);
    // Counts up first, so the fifth purchase makes 5 > 4, resets the count and adds a snapshot row
    // right after that purchase's own row.
    if (++upgradesBoughtSinceSnapshot > 4) {
        upgradesBoughtSinceSnapshot = 0;
        TriggerStatusSnapshot();
    }
}

void AnalyticsLogger::TriggerStatusSnapshot() {
    double moneyPerSec = 0.0, clickDamage = 0.0;
    int zoneLevel = 1, zoneXp = 0;
    GameManager* gm = GameManager::Instance();
    PlayerStats* stats = PlayerStats::Instance();
    // Income and click power are read only when both managers exist, otherwise they stay 0.
    // Without a current zone the row reports level 1 and 0 XP; the money needs only the game
    // manager.
    if (gm && stats) {
        moneyPerSec = gm->GetPassiveIncomePerSecond();
        clickDamage = static_cast<double>(stats->ReelInClickPower());
        if (gm->currentZone) {
            zoneLevel = gm->currentZone->currentLevel;
            zoneXp = gm->currentZone->currentXp;
        }
    }
    LogStatusSnapshot(gm ? gm->totalMoney : 0.0, moneyPerSec, clickDamage, zoneLevel, zoneXp);
}

void AnalyticsLogger::LogStatusSnapshot(double totalMoney, double moneyPerSec, double clickDamage, int zoneLevel,
                                        int zoneXp) {
    Row row = NewRow(LogEventType::StatusSnapshot, totalMoney, 0.0);
    row[col::MoneyPerSec] = Money(moneyPerSec);
    row[col::ClickDamage] = Money(clickDamage);
    row[col::CurrentZoneLevel] = std::to_string(zoneLevel);
    row[col::CurrentZoneXP] = std::to_string(zoneXp);
    Queue(std::move(row));
}

void AnalyticsLogger::LogZoneEntered(const std::string& areaId, double currentTotalMoney) {
    Row row = NewRow(LogEventType::EnteredZone, currentTotalMoney, 0.0);
    row[col::AreaID] = areaId;
    Queue(std::move(row));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogZoneEntered(areaId, currentTotalMoney);
}

void AnalyticsLogger::LogZoneBought(const std::string& areaId, double cost, double moneyAfter) {
    Row row = NewRow(LogEventType::BoughtZone, moneyAfter, -cost);
    row[col::AreaID] = areaId;
    Queue(std::move(row));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogZoneUnlocked(areaId, GetZoneIndex(areaId), cost, moneyAfter);
}

void AnalyticsLogger::LogOfflineEarnings(double amount, double moneyAfter) {
    Queue(NewRow(LogEventType::OfflineEarnings, moneyAfter, amount));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogOfflineEarnings(amount, moneyAfter);
}

void AnalyticsLogger::LogAchievementClaimed(const std::string& achievementId, double reward, double moneyAfter) {
    Row row = NewRow(LogEventType::AchievementClaimed, moneyAfter, reward);
    // The achievement's id shares the AreaID column with zone names, so a reader has to look at
    // EventType before interpreting that cell.
    row[col::AreaID] = achievementId;
    Queue(std::move(row));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogAchievementClaimed(achievementId, reward, moneyAfter);
}

void AnalyticsLogger::LogEndOfDay(const std::string& areaId, int expeditionCount,
                                  const std::vector<CaughtFishData>& fishCaught, double moneyGained, int pondLevel,
                                  double totalMoney) {
    // The day's earnings appear twice in this row, as the change and in the MoneyGained column.
    Row row = NewRow(LogEventType::EndOfDay, totalMoney, moneyGained);
    row[col::AreaID] = areaId;
    row[col::ExpeditionCount] = std::to_string(expeditionCount);
    row[col::FishCaughtSummary] = SerializeFishSummary(fishCaught);
    row[col::MoneyGained] = Money(moneyGained);
    row[col::PondLevel] = std::to_string(pondLevel);
    Queue(std::move(row));
    FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance();
    if (!analytics) return;
    // Zone positions start at 0 and reported levels at 1, so the first zone is level 1. An unknown
    // zone gives -1 and skips the level event, but the day itself is still reported below.
    if (int index = GetZoneIndex(areaId); index >= 0) analytics->LogLevelReached(index + 1, areaId);
    analytics->LogDayComplete(areaId, expeditionCount, static_cast<int>(fishCaught.size()), moneyGained, totalMoney);
}

// Rows that a running SaveLog has already taken out are not counted until a failed write puts them
// back.
std::size_t AnalyticsLogger::PendingRowCount() {
    std::lock_guard lock(fileLock);
    return logEntries.size();
}

void AnalyticsLogger::SaveLog() {
    std::vector<Row> batch;
    {
        std::lock_guard lock(fileLock);
        if (logEntries.empty()) return;
        // Takes the rows in one step, so the lock is not held while they are formatted. Rows
        // queued in the meantime collect in the emptied vector and go out with the next save.
        batch.swap(logEntries);
    }
    std::string buffer;
    bool exists;
    {
        std::lock_guard lock(fileLock);
        std::error_code ec;
        // An empty file is one a failed first write was cut back from: it still needs its header.
        exists = std::filesystem::exists(filePath, ec) && std::filesystem::file_size(filePath, ec) > 0 && !ec;
    }
    // The header goes into the same buffer as the rows, so a failed first write takes both back
    // together and the next attempt writes the header again.
    if (!exists) {
        for (int i = 0; i < ColumnCount; ++i) {
            if (i) buffer += ',';
            buffer += ColumnHeaders[static_cast<std::size_t>(i)];
        }
        buffer += '\n';
    }
    for (const Row& row : batch) {
        for (int i = 0; i < ColumnCount; ++i) {
            if (i) buffer += ',';
            buffer += EscapeCsvField(row[static_cast<std::size_t>(i)]);
        }
        buffer += '\n';
    }
    std::string error;
    bool written;
    {
        std::lock_guard lock(fileLock);
        written = AppendToFile(buffer, error);
    }
    double now = engine::Time::RealtimeSinceStartup();
    if (!written) {
        engine::Log::Error("Failed to save analytics log: " + error);
        // Only the timer in Update respects this delay; a save caused by losing focus or pausing
        // tries at once.
        nextAttemptTime = now + RetryDelaySeconds;
        std::lock_guard lock(fileLock);
        // The batch goes back in front of rows queued since, which keeps the file in time order.
        // The queue may now exceed its limit, so the oldest rows are trimmed as in Queue.
        logEntries.insert(logEntries.begin(), std::make_move_iterator(batch.begin()),
                          std::make_move_iterator(batch.end()));
        if (logEntries.size() > MaxBufferedRows)
            logEntries.erase(logEntries.begin(),
                             logEntries.begin() + static_cast<std::ptrdiff_t>(logEntries.size() - MaxBufferedRows));
        return;
    }
    lastSaveTime = now;
    // A successful write lifts the retry delay and allows the full-buffer warning again, so a
    // later stretch of failures is reported anew.
    nextAttemptTime = 0.0;
    droppedRowsWarned = false;
}

// One append of the whole text. A write that fails part-way is cut back off
// the file, so the retry of the batch does not write its first rows twice.
bool AnalyticsLogger::AppendToFile(const std::string& text, std::string& error) {
    // Creates a missing file but not a missing folder. O_APPEND puts each write at the current end
    // of the file.
    int fd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + filePath + ": " + std::strerror(errno);
        return false;
    }
    // The size before writing is the point to cut back to. If it cannot be read, a partial write
    // stays in the file.
    struct stat before {};
    bool sized = ::fstat(fd, &before) == 0;
    std::string_view part = text;
    // A set fault limit cuts the text short to imitate a partial write: a limit of 10 on 100 bytes
    // writes 10, then the size comparison below fails and they are cut off again. A limit at or
    // above the text's size changes nothing.
    if (writeFaultAfterBytes) part = part.substr(0, std::min(*writeFaultAfterBytes, part.size()));
    bool ok = engine::WriteAllToFd(fd, part) && part.size() == text.size();
    if (!ok) {
        // The message is built before ftruncate, which could overwrite errno.
        error = "cannot append to " + filePath + ": " + (writeFaultAfterBytes ? "write fault" : std::strerror(errno));
        if (sized && ::ftruncate(fd, before.st_size) != 0)
            error += " (the partial write could not be removed)";
    }
    // A write error can surface only on close. The descriptor is no longer usable then, so the
    // file is cut back by its path. If the write had already failed, its own error text is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + filePath + ": " + std::strerror(errno);
        if (sized) {
            std::error_code ec;
            std::filesystem::resize_file(filePath, static_cast<std::uintmax_t>(before.st_size), ec);
        }
    }
    return ok;
}

// Quotes a field only when it needs it. Unset and empty fields both become "", so the difference
// is lost in the file; Perch stays as it is, while 5" hook becomes "5"" hook" with the inner quote
// doubled.
std::string AnalyticsLogger::EscapeCsvField(const std::optional<std::string>& field) {
    if (!field || field->empty()) return "\"\"";
    if (field->find_first_of(",\"\n") == std::string::npos) return *field;
    std::string out = "\"";
    for (char c : *field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Gives text such as Perch(Common,Lvl3);Pike(Rare,Lvl1), and empty text for no fish. The commas
// inside make EscapeCsvField quote the cell; names are not escaped, so a ; or bracket in one would
// blur the entries.
std::string AnalyticsLogger::SerializeFishSummary(const std::vector<CaughtFishData>& fish) {
    std::string out;
    for (std::size_t i = 0; i < fish.size(); ++i) {
        if (i) out += ';';
        out += fmt::format("{}({},Lvl{})", fish[i].Name, fish[i].Rarity, fish[i].Level);
    }
    return out;
}

// Returns the position of the first zone with exactly this name, skipping null entries, or -1 when
// there is no match or no game manager.
int AnalyticsLogger::GetZoneIndex(const std::string& areaId) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return -1;
    for (std::size_t i = 0; i < gm->allZones.size(); ++i)
        if (gm->allZones[i] && gm->allZones[i]->zoneName == areaId) return static_cast<int>(i);
    return -1;
}

namespace {

std::int64_t MoneyCell(const std::string& cell) {
    std::optional<double> v = engine::ParseDoubleInvariant(cell);
    if (!v || std::isnan(*v)) return 0;
    return engine::RoundHalfToEvenToInt64(*v);
}

int IntCell(const std::string& cell) { return engine::ParseInt32Invariant(cell).value_or(0); }

float FloatCell(const std::string& cell) {
    std::optional<double> v = engine::ParseDoubleInvariant(cell);
    // The range is checked before the cast, because converting a double beyond float's range is
    // undefined.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(*v);
}

}  // namespace

LogEntry::LogEntry(const std::vector<std::string>& row) {
    // A row with too few cells reads as if the missing ones were empty, which gives 0 for numbers.
    // The empty string is static because the lambda returns a reference that must outlive its
    // call.
    auto cell = [&](int column) -> const std::string& {
        static const std::string empty;
        return static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : empty;
    };
    Timestamp = FloatCell(cell(col::Timestamp));
    TotalMoney = MoneyCell(cell(col::TotalMoney));
    ChangeAmount = MoneyCell(cell(col::ChangeAmount));
    EventType = cell(col::EventType);
    FishName = cell(col::FishName);
    FishRarity = cell(col::FishRarity);
    SkillID = cell(col::SkillID);
    SkillCost = MoneyCell(cell(col::SkillCost));
    AreaID = cell(col::AreaID);
    ExpeditionCount = IntCell(cell(col::ExpeditionCount));
    FishCaughtSummary = cell(col::FishCaughtSummary);
    MoneyGained = MoneyCell(cell(col::MoneyGained));
    PondLevel = IntCell(cell(col::PondLevel));
}

// Undoes EscapeCsvField for one row: a,"b,""c""",d gives the cells a, then b,"c", then d. An empty
// line gives one empty cell. A quoted field containing a line break is restored only if the caller
// passes the whole row as one line.
std::vector<std::string> LogEntry::SplitRow(std::string_view line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c != '"')
                cells.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                cells.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

namespace {

// Translates game events into logger calls. It holds no state and looks the logger up for each
// event, so events that arrive while no logger exists are dropped.
class Listener final : public PlatformService {
public:
    void FishCaught(const CatchReport& r) override {
        if (AnalyticsLogger* analytics = AnalyticsLogger::Instance())
            analytics->LogFishCaught(r.fish.fishName, r.fish.rarityName, r.totalMoney, r.fish.value, r.fish.xpValue,
                                     r.catchDuration);
    }
    void FishMissed(const CatchReport& r) override {
        if (AnalyticsLogger* analytics = AnalyticsLogger::Instance())
            analytics->LogFishMissed(r.fish.fishName, r.fish.rarityName, r.totalMoney, r.fish.value, r.fish.xpValue,
                                     r.catchDuration);
    }
    void DayReported(const DayReport& r) override {
        AnalyticsLogger* analytics = AnalyticsLogger::Instance();
        if (!analytics) return;
        std::vector<AnalyticsLogger::CaughtFishData> fish;
        FishLogManager* log = FishLogManager::Instance();
        // Each fish is stored with the level the fish log reports at this moment, or 1 when there
        // is no fish log.
        for (const CaughtFish& f : r.fish) fish.push_back({f.fishName, f.rarityName, log ? log->GetFishLevel(f.fishName) : 1});
        // The expedition count is a fixed 0 on this path, and the PondLevel column receives the
        // zone's current level.
        analytics->LogEndOfDay(r.zone.zoneName, 0, fish, r.moneyGained, r.zone.currentLevel, r.totalMoney);
    }
    void ZoneEntered(const ZoneData& zone, double totalMoney) override {
        if (AnalyticsLogger* analytics = AnalyticsLogger::Instance()) analytics->LogZoneEntered(zone.zoneName, totalMoney);
    }
    void ZoneUnlocked(const ZoneData& zone, double cost, double moneyAfter) override {
        if (AnalyticsLogger* analytics = AnalyticsLogger::Instance())
            analytics->LogZoneBought(zone.zoneName, cost, moneyAfter);
    }
    void OfflineRewardPaid(double amount, double totalMoney) override {
        if (AnalyticsLogger* analytics = AnalyticsLogger::Instance()) analytics->LogOfflineEarnings(amount, totalMoney);
    }
    void AchievementClaimed(const Achievement& achievement) override {
        AnalyticsLogger* analytics = AnalyticsLogger::Instance();
        if (!analytics) return;
        GameManager* gm = GameManager::Instance();
        // The event carries no balance, so the total is read from the game manager at this point,
        // or 0 without one.
        analytics->LogAchievementClaimed(achievement.ID, achievement.GoldReward(), gm ? gm->totalMoney : 0.0);
    }
    void UpgradeBought(const std::string& skillId, double cost, double moneyAfter, int skillLevel) override {
        if (AnalyticsLogger* analytics = AnalyticsLogger::Instance())
            analytics->LogUpgradeBought(skillId, cost, moneyAfter, skillLevel);
    }
};

// One object with static lifetime, so the reference that PlatformListener returns does not depend
// on an AnalyticsLogger existing.
Listener listener;

}  // namespace

PlatformService& AnalyticsLogger::PlatformListener() { return listener; }
