/*
 * Condenses a save to a few values, read either from the live preferences or from a snapshot's
 * tagged lists, then compares two such summaries and formats one for display. Both builders read
 * the same preference names with the same defaults, so a key absent from both sides does not make
 * two saves look different. Snapshot values pass through small readers that check and strip a type
 * tag before parsing.
 */
#include "save/SaveSummary.h"

#include <time.h>

#include <cmath>
#include <map>
#include <optional>

#include "core/CurrencyFormatter.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/DateTime.h"
#include "save/PlayerPrefsSnapshot.h"

namespace Brindlecove::Save {
namespace {

// Same text as SteamCloudSaveService::LocalLastSaveTsKey, under which the stamp is written; change
// both together, or local summaries lose their save time.
constexpr const char* kLastLocalSaveKey = "__cloud_last_local_save_ts";

using TaggedMap = std::map<std::string, std::string, std::less<>>;

// A value is a tag, one separator character, then the text, so the text starts at index 2. The
// returned view points into the map, which must outlive it.
std::optional<std::string_view> Untagged(const TaggedMap& map, std::string_view key, char tag) {
    auto it = map.find(key);
    if (it == map.end() || it->second.size() <= 1 || it->second[0] != tag) return std::nullopt;
    return std::string_view(it->second).substr(2);
}

int ReadInt(const TaggedMap& map, std::string_view key, int fallback) {
    std::optional<std::string_view> text = Untagged(map, key, 'i');
    std::optional<std::int32_t> value = text ? engine::ParseInt32Invariant(*text) : std::nullopt;
    return value ? *value : fallback;
}

float ReadFloat(const TaggedMap& map, std::string_view key, float fallback) {
    std::optional<std::string_view> text = Untagged(map, key, 'f');
    std::optional<double> value = text ? engine::ParseDoubleInvariant(*text) : std::nullopt;
    return value ? static_cast<float>(*value) : fallback;
}

double ParseMoney(std::string_view text) {
    std::optional<double> value = engine::ParseDoubleInvariant(text);
    return value ? *value : 0.0;
}

}  // namespace

SaveSummary SaveSummary::FromLocalPlayerPrefs() {
    SaveSummary s;
    s.hasSave = engine::Prefs::GetInt("HasSavedGame", 0) == 1;
    // The double key wins whenever it exists; if its text does not parse, the money is 0 rather
    // than the integer TotalMoney.
    s.money = engine::Prefs::HasKey("TotalMoneyDouble") ? ParseMoney(engine::Prefs::GetString("TotalMoneyDouble", "0"))
                                                         : engine::Prefs::GetInt("TotalMoney", 0);
    s.day = engine::Prefs::GetInt("CurrentDay", 1);
    s.totalFishCaught = engine::Prefs::GetInt("TotalGlobalFishCaught", 0);
    s.playTimeSeconds = engine::Prefs::GetFloat("TotalPlayTime", 0.0f);
    std::optional<std::int64_t> stamp = engine::ParseInt64Invariant(engine::Prefs::GetString(kLastLocalSaveKey, "0"));
    s.savedAtUnixMs = stamp ? *stamp : 0;
    return s;
}

SaveSummary SaveSummary::FromSnapshot(const PlayerPrefsSnapshot* snap) {
    SaveSummary s;
    if (!snap) return s;
    TaggedMap map;
    // Stops at the shorter list, so an unpaired key or value is ignored; a repeated key keeps its
    // last value.
    for (std::size_t i = 0; i < std::min(snap->keys.size(), snap->values.size()); ++i)
        map[snap->keys[i]] = snap->values[i];
    s.hasSave = ReadInt(map, "HasSavedGame", 0) == 1;
    auto money = map.find("TotalMoneyDouble");
    s.money = money != map.end() && money->second.size() > 1 ? ParseMoney(std::string_view(money->second).substr(2))
                                                             : ReadInt(map, "TotalMoney", 0);
    s.day = ReadInt(map, "CurrentDay", 1);
    s.totalFishCaught = ReadInt(map, "TotalGlobalFishCaught", 0);
    s.playTimeSeconds = ReadFloat(map, "TotalPlayTime", 0.0f);
    s.savedAtUnixMs = snap->savedAtUnixMs;
    return s;
}

bool SaveSummary::LooksEquivalentTo(const SaveSummary& other) const {
    if (hasSave != other.hasSave || day != other.day || totalFishCaught != other.totalFishCaught) return false;
    if (std::fabs(playTimeSeconds - other.playTimeSeconds) > 1.0f) return false;
    double mean = (std::fabs(money) + std::fabs(other.money)) / 2.0;
    // Two saves without money match here, before a division by 0. Otherwise 100000 against 100050
    // gives 50 / 100025, about 0.0005, and matches; 100 against 101 gives about 0.01 and does not.
    if (!(mean > 0.0)) return true;
    return std::fabs(money - other.money) / mean <= 0.001;
}

std::string SaveSummary::FormatDay() const { return engine::Format("Day {0}", day); }

std::string SaveSummary::FormatMoney() const { return CurrencyFormatter::FormatMoneyPrecise(money); }

std::string SaveSummary::FormatFish() const {
    return totalFishCaught == 1 ? "1 fish" : engine::Format("{0} fish", totalFishCaught);
}

std::string SaveSummary::FormatPlayTime() const {
    long long s = std::isfinite(playTimeSeconds) && playTimeSeconds > 0.0f
                      ? static_cast<long long>(std::floor(static_cast<double>(playTimeSeconds)))
                      : 0;
    // Leftover seconds are dropped: 3599 s gives 59m and 3725 s gives 1h 2m.
    if (s < 3600) return engine::Format("{0}m", s / 60);
    return engine::Format("{0}h {1}m", s / 3600, (s % 3600) / 60);
}

std::string SaveSummary::FormatSavedAt() const {
    if (savedAtUnixMs <= 0) return "—";
    std::int64_t ticks = engine::TicksFromUnixMs(savedAtUnixMs);
    time_t seconds = static_cast<time_t>(savedAtUnixMs / 1000);
    tm local{};
    // The offset is the one in force at the moment of the save, daylight saving included; -18000 s
    // moves the ticks back five hours. If the lookup fails, the time stays in UTC.
    if (localtime_r(&seconds, &local)) ticks += static_cast<std::int64_t>(local.tm_gmtoff) * engine::TicksPerSecond;
    return engine::FormatTicks(ticks, engine::Culture::Instance().shortDateTimePattern);
}

}  // namespace Brindlecove::Save
