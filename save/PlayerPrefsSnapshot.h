#pragma once
// One whole save taken out of the preferences store: a time stamp, two
// versions, the platform and the keys of the save with their values tagged by
// stored type ("i:3", "f:0.5", "s:text"). It is what the cloud mirror uploads
// and downloads, written as compact JSON with the members in field order.
//
// A snapshot comes from outside (another device, a synced folder), so FromJson
// refuses anything not of this exact shape, and a restore writes only keys the
// save-key registry knows: a file from elsewhere cannot plant other settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brindlecove::Save {

class PlayerPrefsSnapshot {
public:
    std::int64_t savedAtUnixMs = 0;
    std::int32_t saveVersion = 0;
    std::string gameVersion;
    std::string platform;
    std::vector<std::string> keys;
    std::vector<std::string> values;

    struct RestoreCounts {
        int restored = 0;
        int blacklisted = 0;
        int unknown = 0;
    };

    // Every registry key the store holds, each once, in registry order.
    static PlayerPrefsSnapshot Capture(int saveVersion);
    std::string ToJson() const;
    // Nothing for empty text or a file that is not this shape; `error` says why.
    static std::optional<PlayerPrefsSnapshot> FromJson(const std::string& json, std::string* error = nullptr);
    // Writes the known, non-blacklisted keys by their tags and flushes.
    RestoreCounts RestoreToPlayerPrefs() const;

    // The tagged value of `key` in the store, by probing each type with sentinel defaults.
    static std::optional<std::string> ReadTaggedValue(const std::string& key);
    // False when the tag or the value cannot be used; nothing is written then.
    static bool WriteTaggedValue(const std::string& key, const std::string& tagged);
};

}  // namespace Brindlecove::Save
