#pragma once
// The preference keys that make up one player's save, so the whole save can be
// captured into a snapshot and restored from one. Exact keys have fixed names;
// keys built from content (zones, skills, species, achievements, cutscenes) come
// from providers that list them from the managers' state when called. The
// blacklist names keys that belong to the device, never captured or restored.
// Per process, like the content it describes; filled once by SaveRegistryBootstrap.
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Brindlecove::Save {

class SaveKeyRegistry {
public:
    // Nothing (nullopt) when its manager or list is missing.
    using KeyProvider = std::function<std::optional<std::vector<std::string>>()>;

    static void RegisterKey(const std::string& key);
    static void RegisterKeys(const std::vector<std::string>& keys);
    static void RegisterProvider(KeyProvider provider);
    static void Blacklist_Add(const std::string& key);
    static void Blacklist_AddMany(const std::vector<std::string>& keys);

    // The exact keys in registration order, then each provider's keys in turn;
    // blacklisted and empty keys left out, duplicates kept. A provider that
    // throws is logged and skipped.
    static std::vector<std::string> EnumerateAllKeys();
    static bool IsBlacklisted(const std::string& key);

    static int ExactKeyCount() { return static_cast<int>(exactKeys_.size()); }
    static int ProviderCount() { return static_cast<int>(providers_.size()); }
    static int BlacklistCount() { return static_cast<int>(blacklist_.size()); }
    static const std::vector<std::string>& ExactKeys() { return exactKeys_; }

    static void Clear();

private:
    static inline std::vector<std::string> exactKeys_;
    static inline std::unordered_set<std::string> exactKeySet_;
    static inline std::vector<KeyProvider> providers_;
    static inline std::unordered_set<std::string> blacklist_;
};

// This game's keys. RegisterAll runs once per process, before the first
// capture or restore.
class SaveRegistryBootstrap {
public:
    static void RegisterAll();
    static void RegisterExactKeys();
    static void RegisterBlacklist();
    static void RegisterDynamicProviders();
    static bool Registered() { return s_Registered; }

private:
    static inline bool s_Registered = false;
};

}  // namespace Brindlecove::Save
